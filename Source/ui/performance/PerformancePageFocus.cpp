// The genome's focus: which strand entry the camera frames and the renderer highlights, how it follows
// the genome when the sound changes (the same id, else the same region, else the same place), how the
// wheel and the map move it, and what the renderer is told about the window, the focus, the selection
// and the coloured region runs along the track.
#include "ui/performance/PerformancePagePanel.h"

#include "ui/performance/GenomeReadoutTexts.h"
#include "ui/performance/PerformancePageLayout.h"

#include <cmath>
#include <limits>

namespace OMBRIX::UI
{
using namespace Performance;

namespace
{
// Sideways movement counts when there is next to no vertical movement.
float wheelDelta (const juce::MouseWheelDetails& wheel) noexcept
{
    return std::abs (wheel.deltaY) > 0.0001f ? wheel.deltaY : wheel.deltaX;
}
} // namespace

// Copies the entry at a strand index into focus and tells the renderer. False means either that
// the index was refused or that nothing changed, so a caller that needs to know which must check
// the index itself.
bool PerformancePagePanel::setFocusIndex (int index)
{
    const auto& snapshot = genome.getSnapshot();
    if (! genome.isBuilt() || index < 0 || index >= (int) snapshot.strand.size())
        return false;
    const auto& id = snapshot.strand[(size_t) index];
    const auto* entry = genome.findEntry (id);
    if (entry == nullptr)
        return false;
    // Compared before the fields below are overwritten, or it would never report a change.
    const bool changed = index != focus.index || id != focus.id || focus.generation != snapshot.generation
                         || focus.structureRevision != snapshot.structureRevision;
    if (focus.structureRevision != snapshot.structureRevision || id != focus.id)
        focusPointValid = false;
    const auto inWindow = index - snapshot.windowStart;
    focus.generation = snapshot.generation;
    focus.structureRevision = snapshot.structureRevision;
    focus.index = index;
    // The slot counts only when the window really holds this id there. With windowStart 40, index
    // 45 is slot 5 if visibleIds[5] is the same id, else -1.
    focus.windowIndex = inWindow >= 0 && inWindow < (int) snapshot.visibleIds.size() && snapshot.visibleIds[(size_t) inWindow] == id ? inWindow : -1;
    focus.id = id;
    focus.paramId = entry->paramId;
    focus.display = entry->display;
    focus.region = entry->region;
    focus.accent = toColour (Genome::regionColour (entry->region));
    // Sent even when the focus is unchanged, because the window may have moved under it.
    pushFocusToRenderer();
    return changed;
}

bool PerformancePagePanel::setFocusId (const juce::Identifier& id)
{
    const auto index = genome.isBuilt() ? genome.indexOfStrandId (id) : -1;
    return index >= 0 && setFocusIndex (index);
}

// The window moves first, so that setFocusIndex works out the slot in the new window.
void PerformancePagePanel::moveFocusTo (int index)
{
    genome.centreWindowOn (index);
    setFocusIndex (index);
}

void PerformancePagePanel::ensureFocus (bool preferVisible)
{
    const auto& snapshot = genome.getSnapshot();
    if (! sceneEnabled() || ! genome.isBuilt() || snapshot.strand.empty())
    {
        clearPickState();
        return;
    }
    // A stored 0 means that no focus has been taken yet, which does not count as a new genome.
    const bool changed = (focus.structureRevision != 0 && focus.structureRevision != snapshot.structureRevision)
                         || (focus.generation != 0 && focus.generation != snapshot.generation);

    // During a drag the focus stays on the gesture's rung, and the window is centred on it again
    // only after the genome has changed.
    if (editDragging)
    {
        if (const auto index = genome.indexOfStrandId (editGesture.currentId()); index >= 0)
        {
            if (changed)
                genome.centreWindowOn (index);
            setFocusIndex (index);
        }
        return;
    }

    const auto last = (int) snapshot.strand.size() - 1;
    if (changed && focus.index >= 0)
    {
        // A new genome: the same entry when it is still there, else the same region, else the same place.
        if (const auto index = genome.indexOfStrandId (focus.id); index >= 0)
            return moveFocusTo (index);
        if (focus.region.isNotEmpty())
            for (const auto& segment : snapshot.segments)
                if (segment.region == focus.region)
                {
                    // The old index is kept as far as the region allows. For a region of 10
                    // entries from 40, index 57 becomes 49 and index 30 becomes 40. An empty
                    // segment counts as one entry.
                    const auto segmentLast = segment.first + std::max (segment.count, 1) - 1;
                    return moveFocusTo (focus.index >= segment.first ? std::min (focus.index, segmentLast) : segment.first);
                }
        return moveFocusTo (std::min (focus.index, last));
    }

    // (setFocusIndex answers whether the focus changed, so each target is checked before it is taken.)
    if (juce::Identifier best; preferVisible && findBestVisibleEntry (best))
    {
        setFocusIndex (genome.indexOfStrandId (best));
        return;
    }
    if (const auto index = genome.indexOfStrandId (focus.id); index >= 0)
    {
        setFocusIndex (index);
        return;
    }
    // The last resort is the middle of the window, such as 66 for a start of 40 and a size of 52,
    // or the window's start when the middle has no entry.
    const auto middle = juce::jlimit (0, last, snapshot.windowStart + snapshot.windowSize / 2);
    if (genome.findEntry (snapshot.strand[(size_t) middle]) != nullptr)
        setFocusIndex (middle);
    else
        setFocusIndex (snapshot.windowStart);
}

// Gives each entry of the current pick frame a cost in pixels and returns the cheapest. The base
// is the distance to the middle of the viewport; being off screen, far away, behind the camera or
// small adds to it. Without a frame or a match it returns false and leaves id alone.
bool PerformancePagePanel::findBestVisibleEntry (juce::Identifier& id) const
{
    const auto frame = currentPickFrame();
    if (frame == nullptr)
        return false;
    const auto vw = (float) frame->viewportWidth, vh = (float) frame->viewportHeight;
    const auto cx = vw * 0.5f, cy = vh * 0.5f;
    auto best = std::numeric_limits<float>::max();
    bool found = false;
    for (const auto& entry : frame->entries)
    {
        // The frame can be older than the genome, so entries that have left the strand are passed
        // over.
        if (genome.indexOfStrandId (entry.label) < 0)
            continue;
        auto cost = std::hypot (entry.screenX - cx, entry.screenY - cy);
        // The distance past the nearest edge, 0 inside the viewport. An entry 30 px beyond the
        // left edge pays 2.5 * 30 + 640 = 715 more.
        const auto outside = std::hypot (std::max ({ 0.0f, -entry.screenX, entry.screenX - vw }),
                                         std::max ({ 0.0f, -entry.screenY, entry.screenY - vh }));
        if (outside > 0.0f)
            cost += 2.5f * outside + 640.0f;
        // Depth is free up to 2.25, costs 59.5 at 4 and stops at 260 from about 9.9. A depth of 0
        // or less costs at least 5000, which puts such an entry far behind those in front.
        cost += entry.depth > 0.0f ? juce::jlimit (0.0f, 260.0f, 34.0f * (entry.depth - 2.25f)) : 120.0f * std::abs (entry.depth) + 5000.0f;
        // A pick radius below 18 costs 9 for each missing pixel, so a radius of 10 adds 72.
        cost += 9.0f * std::max (18.0f - entry.pickRadius, 0.0f);
        // On equal cost the earlier entry stays.
        if (cost < best)
        {
            best = cost;
            id = entry.label;
            found = true;
        }
    }
    return found;
}

bool PerformancePagePanel::findPickEntryForId (const juce::Identifier& id, Genome::GenomePickEntry& hit) const
{
    if (! id.isValid() || ! genome.isBuilt())
        return false;
    if (const auto frame = currentPickFrame())
        for (const auto& entry : frame->entries)
            if (entry.label == id)
            {
                hit = entry;
                return true;
            }
    return false;
}

juce::String PerformancePagePanel::entryValueText (const juce::Identifier& id) const
{
    const auto* entry = genome.findEntry (id);
    const auto* sample = genome.findSample (id);
    if (entry == nullptr || sample == nullptr)
        return {};
    return genomeReadoutTexts (*entry, *sample, sources.parameters.getParameter (entry->paramId)).value;
}

// Sends the region runs only when they have changed, and the focus and selection marks on each
// call. It also looks up the selection again, so setFocusIndex and markSelection both end here.
void PerformancePagePanel::pushFocusToRenderer()
{
    if (! genomeShown())
    {
        // The runs are cleared once. Resetting the key makes the next call with a genome send them
        // again.
        if (runsKey.sent)
            renderer->setRegionRuns ({}, 0, 0, false);
        runsKey = {};
        renderer->setFocusMarks (-1.0f, -1.0f, -1, -1);
        return;
    }
    const auto& snapshot = genome.getSnapshot();
    const auto size = (int) snapshot.strand.size();
    const auto window = snapshot.visibleIds.empty() ? 1 : std::min (size, (int) snapshot.visibleIds.size());
    // The start is pulled back until the whole window fits: with 100 entries and a window of 52, a
    // start of 60 becomes 48.
    const auto start = juce::jlimit (0, std::max (size - window, 0), snapshot.windowStart);

    if (! runsKey.sent || runsKey.revision != snapshot.structureRevision || runsKey.strandSize != size || runsKey.start != start
        || runsKey.size != window)
    {
        Genome::GenomeRegionRuns runs {};
        int count = 0;
        // Half a slot, about 0.0096, is added at both ends, so a run of a single entry still has a
        // width.
        const auto halfSlot = 0.5f / 52.0f;
        for (const auto& segment : snapshot.segments)
        {
            if (count >= Genome::kMaxRegionRuns)
                break;
            // The part of the segment inside the window: entries 30 to 49 against a window from 40
            // to 91 leave 40 to 49, which are slots 0 to 9. An empty segment or one outside the
            // window ends up with first above last and is skipped.
            const auto first = std::max (segment.first, start);
            const auto last = std::min (segment.first + segment.count - 1, start + window - 1);
            if (first > last)
                continue;
            const auto family = Genome::regionFamilyFor (segment.region);
            auto& run = runs[(size_t) count++];
            run.start = juce::jlimit (0.0f, 1.0f, Genome::trackSlotPosition (first - start, window) - halfSlot);
            run.end = juce::jlimit (0.0f, 1.0f, Genome::trackSlotPosition (last - start, window) + halfSlot);
            run.weight = 1.0f;
            run.red = family.colour.red;
            run.green = family.colour.green;
            run.blue = family.colour.blue;
            run.intensity = 1.1f;
        }
        renderer->setRegionRuns (runs, count, snapshot.structureRevision, count > 0);
        runsKey = { snapshot.structureRevision, size, start, window, true };
    }

    const auto inWindow = [&] (int index)
    { return index >= start && index < start + window; };
    // -1 stands for no mark. The position needs only an index inside the window, while the slot
    // also needs the id match made in setFocusIndex and must lie below kTrackSlots.
    const auto focusPosition = focus.index >= 0 && inWindow (focus.index) ? Genome::trackSlotPosition (focus.index - start, window) : -1.0f;
    const auto focusSlot = focusPosition >= 0.0f && focus.windowIndex >= 0 && focus.windowIndex < std::min (Genome::kTrackSlots, window)
                               ? focus.windowIndex
                               : -1;
    auto selectionPosition = -1.0f;
    if (selection.id.isValid())
    {
        // The id is what is kept; its index is looked up again here because the strand may have
        // changed. A selection whose id has gone is dropped.
        selection.index = genome.indexOfStrandId (selection.id);
        if (selection.index < 0)
            selection = {};
        else
        {
            selection.windowIndex = inWindow (selection.index) ? selection.index - start : -1;
            if (selection.windowIndex >= 0)
                selectionPosition = Genome::trackSlotPosition (selection.windowIndex, window);
        }
    }
    renderer->setFocusMarks (juce::jlimit (-1.0f, 1.0f, focusPosition), juce::jlimit (-1.0f, 1.0f, selectionPosition),
                             juce::jlimit (-1, 63, focusSlot), juce::jlimit (-1, 63, selection.windowIndex));
}

// Works only while the focused entry is in the current pick frame; otherwise it returns false and
// shows nothing.
bool PerformancePagePanel::showFocusReadout()
{
    Genome::GenomePickEntry hit;
    if (focus.index < 0 || ! findPickEntryForId (focus.id, hit))
        return false;
    const auto frame = currentPickFrame();
    const auto side = [] (float v)
    { return v < 2.0f ? 1.0f : v; };
    // From viewport pixels to panel pixels: x 600 in a viewport of 1600 becomes 300 in a panel of
    // 800.
    readoutAnchor = { side ((float) getWidth()) * hit.screenX / side ((float) frame->viewportWidth),
                      side ((float) getHeight()) * hit.screenY / side ((float) frame->viewportHeight) };
    showEntryReadout (hit, readoutAnchor, 0, true);
    return true;
}

bool PerformancePagePanel::focusIndexFromMap (int index)
{
    if (! genomeShown() || editGesture.isActive())
        return false;
    index = juce::jlimit (0, (int) genome.getSnapshot().strand.size() - 1, index);
    dismissReadout();
    setFocusIndex (index);
    if (genome.centreWindowOn (index))
        renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);
    // Repeated because centring may have moved the window, which makes the slot found by the first
    // call out of date.
    setFocusIndex (index);
    showFocusReadout();
    updateCamera();
    resized();
    return true;
}

int PerformancePagePanel::wheelStepTarget (float delta) const
{
    // Down the wheel (a negative delta) walks forward along the strand.
    const auto& snapshot = genome.getSnapshot();
    const auto last = (int) snapshot.strand.size() - 1;
    const auto from = focus.index >= 0 ? focus.index : juce::jlimit (0, last, snapshot.windowStart + snapshot.windowSize / 2);
    // One entry per event, however large the delta: from 12 a negative delta gives 13 and a
    // positive one 11. At either end the result equals the focus, and the callers then move
    // nothing.
    return juce::jlimit (0, last, from + (delta < 0.0f ? 1 : -1));
}

bool PerformancePagePanel::handleGenomeMapWheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! genomeShown() || ! genomeMapBounds ((float) getWidth(), (float) getHeight(), mapCollapsed).contains (e.position))
        return false;
    const auto delta = wheelDelta (wheel);
    // Over the map the wheel counts as handled even when nothing moves: with the map collapsed,
    // during a drag or for a tiny delta.
    if (mapCollapsed || editDragging || std::abs (delta) <= 0.0001f)
        return true;
    if (const auto target = wheelStepTarget (delta); target != focus.index)
        focusIndexFromMap (target);
    return true;
}

bool PerformancePagePanel::stepFocusByWheel (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! sceneEnabled() || ! settings.semanticSurfaceVisible || editPending || editDragging || e.mods.isShiftDown()
        || e.mods.isCtrlDown() || e.mods.isAltDown())
        return false;
    const auto delta = wheelDelta (wheel);
    if (std::abs (delta) <= 0.0001f)
        return true;
    if (! genome.isBuilt())
        genome.prime();
    if (! genome.isBuilt() || genome.getSnapshot().strand.empty())
        return true;
    // Takes the best entry in view as the focus first, so the step starts from what the camera
    // shows and not from an entry that has gone out of sight.
    ensureFocus (true);
    const auto target = wheelStepTarget (delta);
    if (target == focus.index)
        return true;
    dismissReadout();
    setFocusIndex (target);
    // The focus is set again only if the window moved, since its slot depends on the window's
    // start.
    if (genome.centreWindowOn (target))
    {
        setFocusIndex (target);
        renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);
    }
    showFocusReadout();
    updateCamera();
    resized();
    return true;
}

void PerformancePagePanel::inspectFocus()
{
    if (! sceneEnabled())
        return;
    if (focus.index < 0)
        ensureFocus (false);
    if (focus.index < 0)
        return;
    // Copied because setFocusIndex rewrites focus, and the same index is needed again after
    // centring.
    const auto index = focus.index;
    setFocusIndex (index);
    markSelection (focus.id);
    if (genome.centreWindowOn (index))
    {
        setFocusIndex (index);
        renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);
    }
    const auto stage = camera.getStage();
    // The first call goes to the detail stage, a second from there to the inspection stage, and
    // further calls stay at inspection.
    setCameraStage (stage == detailStage || stage == inspectionStage ? (int) inspectionStage : (int) detailStage, true);
    repaint();
    renderer->triggerRepaint();
}
} // namespace OMBRIX::UI
