// Editing a genome rung by dragging it: a press picks the rung, the edit starts once the pointer has
// moved 4 px, the value follows the drag right or up, and the release ends the gesture. Whatever
// takes the rung away mid-drag (a new sound, the surface switched off, the page leaving) ends it too.
#include "ui/performance/PerformancePagePanel.h"

#include "ui/controls/OmbrixNativeReadoutOverlay.h"

namespace OMBRIX::UI
{
using namespace Performance;

namespace
{
constexpr float kDeadZonePixels = 4.0f;
} // namespace

// The entry's position is in pixels of the viewport it was picked in, so it is scaled to the
// panel: x 400 in a viewport of 1600 becomes 200 in a panel of 800. Sizes below 2 count as 1,
// which avoids dividing by zero.
juce::Point<float> PerformancePagePanel::editAnchor() const
{
    const auto side = [] (float v)
    { return v < 2.0f ? 1.0f : v; };
    return { side ((float) getWidth()) * editTarget.entry.screenX / side ((float) editTarget.viewportWidth),
             side ((float) getHeight()) * editTarget.entry.screenY / side ((float) editTarget.viewportHeight) };
}

void PerformancePagePanel::clearEdit()
{
    editPending = editDragging = false;
    editTarget = {};
}

void PerformancePagePanel::endEdit (bool commit)
{
    if (editGesture.isActive())
        editGesture.end (commit);
    clearEdit();
}

// An id that is not on the strand clears the selection. The slot in the window starts as -1 and is
// worked out by pushFocusToRenderer, which also passes the mark on.
void PerformancePagePanel::markSelection (const juce::Identifier& id)
{
    const auto index = genome.isBuilt() ? genome.indexOfStrandId (id) : -1;
    selection = index >= 0 ? Selection { id, index, -1 } : Selection {};
    pushFocusToRenderer();
}

bool PerformancePagePanel::beginEditAt (const juce::MouseEvent& e)
{
    if (! sceneEnabled() || ! settings.semanticSurfaceVisible)
        return false;
    if (! genome.isBuilt())
        genome.prime();
    if (! genome.isBuilt() || ! genome.isEnabled() || ! genome.refreshStructure())
        return false;
    renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);

    Genome::GenomePickEntry hit;
    if (! pickEntryAt (e.position, hit))
        return false;
    const auto frame = currentPickFrame();
    if (const auto index = genome.indexOfStrandId (hit.label); index >= 0)
        setFocusIndex (index);
    markSelection (hit.label);
    updateCamera();
    editPending = true;
    // The viewport size and token of the picked frame are kept with the entry, so the drag goes on
    // using those of the press while newer frames arrive.
    editTarget = { hit, frame->sourceToken, frame->viewportWidth, frame->viewportHeight, e.position };
    showEntryReadout (hit, editAnchor(), 0, true);
    return true;
}

void PerformancePagePanel::updateEditDrag (const juce::MouseEvent& e)
{
    if ((! editPending && ! editDragging) || validateEditTarget())
        return;
    const auto moved = e.position - editTarget.press;
    // 32 px to the right adds 0.1, about 0.035 with Shift or Alt and about 0.18 with Ctrl. Shift
    // or Alt wins when Ctrl is held too.
    const auto divisor = e.mods.isShiftDown() || e.mods.isAltDown() ? 920.0f : (e.mods.isCtrlDown() ? 180.0f : 320.0f);
    // Right or up raises the value; the offset counts from the press, not from the end of the dead zone.
    const auto delta = (moved.x - moved.y) / divisor;

    if (editPending)
    {
        // Right and down cancel out: a move of (10, 10) is 14 px long but has a delta of 0, so the
        // edit stays pending.
        if (moved.getDistanceFromOrigin() < kDeadZonePixels || std::abs (delta) <= 1.0e-6f)
            return;
        if (! editGesture.begin (genome.getSnapshot(), editTarget.entry.label, editTarget.token, this))
        {
            const auto refused = editGesture.wasRefusedByNoteDna();
            // The entry and the anchor are copied first because clearEdit empties editTarget,
            // which both come from.
            const auto entry = editTarget.entry;
            const auto anchor = editAnchor();
            clearEdit();
            if (! refused)
                showEntryReadout (entry, anchor, 0, true);
            resized();
            return;
        }
        editPending = false;
        editDragging = true;
        if (const auto index = genome.indexOfStrandId (editTarget.entry.label); index >= 0)
            setFocusIndex (index);
        updateCamera();
        if (! editGesture.isNoteDnaMode())
            showEntryReadout (editTarget.entry, editAnchor(), 1, true);
    }

    // delta is the whole offset since the press, not the step since the last event.
    if (! editGesture.applyDelta (genome.getSnapshot().generation, delta))
    {
        clearEdit();
        dismissReadout();
    }
    else if (! editGesture.isNoteDnaMode())
    {
        if (genome.refreshStructure())
        {
            // The refresh may have taken the rung off the strand. validateEditTarget has then
            // already ended the edit, and nothing below may use the target.
            if (validateEditTarget())
                return;
            ensureFocus (false);
            renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);
        }
        showEntryReadout (editTarget.entry, editAnchor(), 1, true);
    }
    resized();
}

void PerformancePagePanel::endEditDrag()
{
    if (! editDragging)
        return;
    // The mode is read before the gesture is closed, as the branch below depends on it. editTarget
    // stays filled until the last line, because the focus and the readout still need its entry.
    const bool wasNoteDna = editGesture.isNoteDnaMode();
    editGesture.end (false);
    editPending = editDragging = false;
    const auto label = editTarget.entry.label;
    if (wasNoteDna)
    {
        if (const auto index = genome.indexOfStrandId (label); index >= 0)
            setFocusIndex (index);
    }
    else if (genome.refreshStructure())
    {
        if (const auto index = genome.indexOfStrandId (label); index >= 0)
            setFocusIndex (index);
        else
            ensureFocus (false);
        renderer->setSemanticList (genome.getSnapshot(), settings.semanticSurfaceVisible);
    }
    // The number passed is the phase of the edit: 0 at the press, 1 during the drag, 2 at the
    // release.
    showEntryReadout (editTarget.entry, editAnchor(), 2, true);
    if (readoutOverlay != nullptr)
        readoutOverlay->hideFor (this);
    readoutShown = false;
    readoutEntryId = {};
    editTarget = {};
}

bool PerformancePagePanel::validateEditTarget()
{
    if (! editPending && ! editDragging)
        return false;
    // A pending edit is checked by the rung that was pressed, a running one by the id the gesture
    // reports. True means the edit was ended here, so the caller must stop.
    const auto id = editDragging ? editGesture.currentId() : editTarget.entry.label;
    if (id.isValid() && genome.indexOfStrandId (id) >= 0)
        return false;
    // The rung went (a new sound, another engine): what was set stays, and the focus moves on.
    endEdit (true);
    dismissReadout();
    ensureFocus (false);
    repaint();
    renderer->triggerRepaint();
    return true;
}
} // namespace OMBRIX::UI
