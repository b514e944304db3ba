/*
 * Runs the step grid as a view over the step parameters and the engine's trigger times. While the
 * component shows, tick polls the tempo, the latest trigger and a hash of the shown values, and
 * repaints the step area when one of them calls for it. mouseDown picks a drag mode, mouseDrag
 * acts on it, and mouseUp or mouseExit ends it. Dragged values go through beginEdit and
 * endLaneGesture, which pair the host gesture with an undo step. Selection changes are copied to
 * the shared tree by writeSelectionTree.
 */
#include "ui/arp/RiredaArpComponent.h"

#include "engine/arp/RiredaArpEngine.h"
#include "ui/arp/ArpPatternActions.h"
#include "ui/arp/ArpStepClock.h"

#include <cstring>

using namespace OMBRIX::Arp;

namespace OMBRIX::UI
{
namespace
{
// Completes the undo names, as in "Edit Arp Step Pitch".
const char* laneName (FocusLane lane)
{
    switch (lane)
    {
        case FocusLane::pitch: return "Pitch";
        case FocusLane::ratchet: return "Ratchet";
        case FocusLane::probability: return "Probability";
        case FocusLane::humanizeTiming: return "Timing Humanize";
        case FocusLane::humanizeVelocity: return "Velocity Humanize";
    }
    return "";
}

// Takes the float's exact bits, so the smallest change of a value counts. The multiplication after
// each xor makes the order of the values matter as well.
juce::uint64 mix (juce::uint64 hash, float value)
{
    juce::uint32 bits = 0;
    std::memcpy (&bits, &value, sizeof bits);
    return (hash ^ bits) * 1099511628211ull;
}
} // namespace

RiredaArpComponent::RiredaArpComponent (juce::AudioProcessorValueTreeState& state, ActivityClock& c)
    : parameters (state),
      clock (c),
      stepParameters (state),
      rateIndexValue (state.getRawParameterValue ("ARP_RATE_SYNC")),
      rng (std::random_device {}())
{
    const std::pair<juce::TextButton*, const char*> buttons[] = { { &randomizeButton, "Randomize pattern" },
                                                                  { &humanizeButton, "Humanize pattern" },
                                                                  { &clearButton, "Clear pattern" } };
    for (const auto& [button, tip] : buttons)
    {
        button->setTooltip (tip);
        button->setLookAndFeel (&arpLookAndFeel);
        addAndMakeVisible (*button);
    }
    clearButton.getProperties().set ("arpCoreQuiet", true);
    randomizeButton.onClick = [this]
    {
        juce::Random random;
        random.setSeedRandomly();
        randomizeArpPattern (stepParameters, undoSteps, random);
        repaint();
    };
    humanizeButton.onClick = [this]
    {
        // Humanize needs an engine, while the other two buttons work on the parameters without
        // one.
        if (arpEngine == nullptr)
            return;
        humanizeArpPattern (stepParameters, undoSteps, rng);
        repaint();
    };
    clearButton.onClick = [this]
    {
        clearArpPattern (stepParameters, undoSteps);
        repaint();
    };

    setOpaque (true);
    // Setting the size runs resized, which places the buttons.
    setSize (1024, 498);
}

RiredaArpComponent::~RiredaArpComponent()
{
    // An edit still open is closed first, so that neither the host's gesture nor the undo step
    // stays open.
    endLaneGesture();
    frames.reset();
    for (auto* button : { &randomizeButton, &humanizeButton, &clearButton })
        button->setLookAndFeel (nullptr);
    onSelectionWritten = nullptr;
}

//==============================================================================
void RiredaArpComponent::setArpEngine (const RiredaArpEngine* engine)
{
    // With a null engine the grid ignores presses and drags, and stepView leaves switch, velocity
    // and gate at their defaults.
    arpEngine = engine;
    repaint();
}

void RiredaArpComponent::setStepSeconds (double seconds)
{
    // tick calls this on every frame, so an equal value must return before the repaint and the
    // callback.
    if (seconds == stepSeconds)
        return;
    stepSeconds = seconds;
    repaint (geometry().stepRepaintArea());
    if (onStepSecondsChanged)
        onStepSecondsChanged (seconds);
}

void RiredaArpComponent::setShowStepColours (bool on)
{
    showStepColours = on;
    repaint();
}

void RiredaArpComponent::setShowVisualizer (bool on)
{
    showVisualizer = on;
    repaint (geometry().gridArea().toNearestInt());
}

ArpGridGeometry RiredaArpComponent::geometry() const noexcept
{
    return { (float) getWidth(), (float) getHeight(), numSteps() };
}

int RiredaArpComponent::numSteps() const noexcept
{
    return ArpStepParameters::kNumSteps;
}

// Falls in a straight line from 0.72 at the trigger to 0.36 at half of kWaveMs and 0 at its end. A
// trigger time later than now gives 0.
float RiredaArpComponent::triggerWaveStrength (double ageMs) noexcept
{
    if (ageMs < 0.0 || ageMs >= kWaveMs)
        return 0.0f;
    return (float) (0.72 * (1.0 - ageMs / kWaveMs));
}

// Collects what is shown of one step. i must be a valid step, since it indexes the parameter
// arrays directly.
RiredaArpComponent::StepView RiredaArpComponent::stepView (int i) const
{
    StepView v;
    const auto k = (size_t) i;
    if (arpEngine != nullptr)
    {
        if (auto* p = stepParameters.on[k])
            v.on = p->getValue() >= 0.5f;
        if (auto* p = stepParameters.velocity[k])
            v.velocity = nativeValueOf (*p);
        if (auto* p = stepParameters.gate[k])
            v.gate = nativeValueOf (*p);
        v.lastTriggerMs = arpEngine->getStep (i).lastTriggerMs.load (std::memory_order_relaxed);
        v.lastNote = arpEngine->getStepNote (i);
    }
    // The lane value does not depend on the engine. A missing parameter shows the lane's reset
    // value.
    if (auto* p = stepParameters.lane (focusLane, i))
        v.laneValue = nativeValueOf (*p);
    else
        v.laneValue = laneResetValue (focusLane);
    return v;
}

// Hashes the values the grid shows, so that tick can notice edits from any source without
// listening to each parameter. Only the focused lane is included, and the notes only while step
// colours are on.
juce::uint64 RiredaArpComponent::valueSignature() const
{
    juce::uint64 hash = 14695981039346656037ull;
    for (size_t k = 0; k < (size_t) ArpStepParameters::kNumSteps; ++k)
    {
        // A missing parameter counts as -1, which no normalised value from 0 to 1 can equal.
        for (auto* p : { stepParameters.on[k], stepParameters.velocity[k], stepParameters.gate[k],
                         stepParameters.lanes[(size_t) focusLane][k] })
            hash = mix (hash, p != nullptr ? p->getValue() : -1.0f);
        if (showStepColours && arpEngine != nullptr)
            hash = mix (hash, (float) arpEngine->getStepNote ((int) k));
    }
    return mix (hash, (float) stepSeconds);
}

//==============================================================================
void RiredaArpComponent::followShowing()
{
    if (isShowing())
    {
        // Both callbacks may report the same state repeatedly; the check keeps a running
        // subscription from being replaced.
        if (! frames.isSubscribed())
            frames = clock.subscribe (
                *this, kTickMs, [this]
                { tick(); },
                kRestTickMs);
    }
    else
    {
        frames.reset();
    }
}

void RiredaArpComponent::visibilityChanged()
{
    followShowing();
}

void RiredaArpComponent::parentHierarchyChanged()
{
    followShowing();
}

// Starts the playhead flash at a new trigger. Comparing the time as well as the step lets the same
// step flash again when it is triggered twice in a row.
bool RiredaArpComponent::followTrigger()
{
    if (arpEngine == nullptr)
        return false;
    const auto c = arpEngine->getLastTriggeredStep();
    const auto t = c >= 0 && c < numSteps() ? arpEngine->getStep (c).lastTriggerMs.load (std::memory_order_relaxed) : 0.0;
    if (t > 0.0 && (c != flashStep || t != flashTriggerMs))
    {
        playheadFlash = 1.0f;
        flashStep = c;
        flashTriggerMs = t;
        return true;
    }
    return false;
}

bool RiredaArpComponent::tick()
{
    // Hiding a parent changes isShowing without a call to visibilityChanged here, so the frames
    // are also given up from inside tick.
    if (frames.isSubscribed() && ! isShowing())
        frames.reset();

    if (tempoSource != nullptr)
    {
        // Without the rate parameter, index 12 is used.
        const auto rate = rateIndexValue != nullptr ? juce::roundToInt (rateIndexValue->load()) : 12;
        setStepSeconds (arpStepSeconds (tempoSource->load (std::memory_order_relaxed), rate));
    }

    bool moving = false;
    // The fade runs before followTrigger, so a new flash is painted at its full 1.0 before it
    // first loses strength.
    if (playheadFlash > 0.0f)
    {
        playheadFlash = juce::jmax (0.0f, playheadFlash - kFlashFadePerTick);
        moving = true;
    }
    // followTrigger stands on the left on purpose: behind "moving ||" it would be skipped during a
    // fade and a trigger could be missed.
    moving = followTrigger() || moving;

    if (showVisualizer && arpEngine != nullptr)
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        // One step with a live wave is enough, so the search stops there and is skipped when a
        // repaint is already due.
        for (int i = 0; i < numSteps() && ! moving; ++i)
        {
            const auto s = arpEngine->getStep (i).lastTriggerMs.load (std::memory_order_relaxed);
            // One tick past the wave's end repaints it away.
            moving = s > 0.0 && now - s >= 0.0 && now - s < kWaveMs + kTickMs;
        }
    }

    const auto signature = valueSignature();
    // Unchanged values and no motion mean the picture on screen is still right.
    if (! moving && signature == paintedSignature)
        return false;
    paintedSignature = signature;
    repaint (geometry().stepRepaintArea());
    return true;
}

// Accepts -1 and other steps outside the grid, so callers can pass an old or empty hover without a
// test.
void RiredaArpComponent::repaintColumn (int step)
{
    if (step < 0 || step >= numSteps())
        return;
    repaint (geometry().cell (step).column.expanded (2.0f).getSmallestIntegerContainer());
}

//==============================================================================
void RiredaArpComponent::resized()
{
    const auto g = geometry();
    randomizeButton.setBounds (g.button (0));
    humanizeButton.setBounds (g.button (1));
    clearButton.setBounds (g.button (2));
    // The cached background was drawn for the old size.
    backgroundLayer.clear();
}

// Only the lane row counts as hovered. Without an engine the result is -1, which also clears an
// earlier hover.
void RiredaArpComponent::mouseMove (const juce::MouseEvent& e)
{
    auto hovered = -1;
    if (arpEngine != nullptr)
    {
        const auto g = geometry();
        const auto column = g.columnAt (e.position);
        if (column >= 0 && rowContains (g.cell (column).lane, e.position))
            hovered = column;
    }
    if (hovered == hoveredStep)
        return;
    const auto old = hoveredStep;
    hoveredStep = hovered;
    repaintColumn (old);
    repaintColumn (hovered);
}

// Drops whatever was going on; a lasso still open here ends without adding steps.
void RiredaArpComponent::mouseExit (const juce::MouseEvent&)
{
    endLaneGesture();
    lassoActive = false;
    pressedStep = hoveredStep = -1;
    dragMode = DragMode::none;
    repaint();
}

void RiredaArpComponent::mouseDown (const juce::MouseEvent& e)
{
    if (arpEngine == nullptr)
        return;
    endLaneGesture();
    dragMode = DragMode::none;
    pressedStep = -1;

    const auto g = geometry();
    const auto p = e.position;
    const bool shift = e.mods.isShiftDown();
    // Tabs and footer are tested before the columns, so a press on them leaves the selection
    // alone.
    for (int i = 0; i < kNumFocusLanes; ++i)
    {
        if (rowContains (g.focusTab (i), p))
        {
            focusLane = (FocusLane) i;
            repaint();
            return;
        }
    }
    if (rowContains (g.footer(), p))
        return;

    const auto column = g.columnAt (p);
    if (column >= 0)
    {
        pressedStep = column;
        const auto l = g.cell (column);
        // A press anywhere in a column selects its step, whichever row it hits; the row only
        // decides what a drag will do.
        selectStep (column, shift);
        if (rowContains (l.header, p))
        {
            dragMode = DragMode::select;
        }
        else if (rowContains (l.activity, p))
        {
            dragMode = DragMode::activity;
        }
        else if (rowContains (l.lane, p))
        {
            // With shift held, a press in the lane changes the selection only and never the value.
            if (shift)
            {
                dragMode = DragMode::select;
            }
            else if (auto* lane = stepParameters.lane (focusLane, column))
            {
                // The gesture must be open before the first value is set, so that the press itself
                // belongs to the undo step.
                beginEdit (lane, juce::String ("Edit Arp Step ") + laneName (focusLane));
                dragMode = DragMode::laneEdit;
                setLaneValueFromY (column, p.y);
            }
        }
        else if (rowContains (l.toggle, p))
        {
            dragMode = DragMode::toggle;
            toggleStep (column);
        }
        else if (rowContains (l.velocity, p))
        {
            // Velocity and gate only note the mode here; their edit starts with the first drag, so
            // a plain click changes no value.
            dragMode = DragMode::velocity;
        }
        else if (rowContains (l.gate, p))
        {
            dragMode = DragMode::gate;
        }
    }
    else
    {
        // A press beside the columns starts a lasso. With shift the earlier selection stays and
        // the lasso adds to it.
        if (! shift)
            selection.clear();
        lassoActive = true;
        dragMode = DragMode::lasso;
        lassoStart = { (int) p.x, (int) p.y };
        lassoBounds = { lassoStart.x, lassoStart.y, 0, 0 };
        writeSelectionTree();
    }
    repaint();
}

void RiredaArpComponent::mouseDrag (const juce::MouseEvent& e)
{
    if (arpEngine == nullptr)
        return;
    const auto p = e.position;
    if (dragMode == DragMode::lasso)
    {
        if (! lassoActive)
            return;
        const juce::Point<int> end ((int) p.x, (int) p.y);
        lassoBounds = juce::Rectangle<int> (lassoStart, end);
        repaint();
        return;
    }
    if (pressedStep < 0 || pressedStep >= numSteps())
        return;

    // The cell is that of the pressed step, not the one under the mouse, so a sideways drag keeps
    // editing the same step.
    const auto l = geometry().cell (pressedStep);
    const auto k = (size_t) pressedStep;
    if (dragMode == DragMode::velocity)
    {
        // The top of the row is 1 and the bottom 0: a quarter of the way down gives 0.75, and
        // positions beyond the row are held to its ends.
        const auto v = 1.0f - juce::jlimit (0.0f, 1.0f, (p.y - l.velocity.getY()) / l.velocity.getHeight());
        // beginEdit leaves gestureParameter null when the step has no such parameter, hence the
        // second test before writing.
        if (gestureParameter == nullptr)
            beginEdit (stepParameters.velocity[k], "Edit Arp Step Velocity");
        if (gestureParameter != nullptr)
            gestureParameter->setValueNotifyingHost (normalisedForNative (*gestureParameter, v));
    }
    else if (dragMode == DragMode::gate)
    {
        // Measured from the left edge; the floor of 0.01 keeps a drag from setting the gate to 0.
        const auto gate = juce::jlimit (0.01f, 1.0f, (p.x - l.gate.getX()) / l.gate.getWidth());
        if (gestureParameter == nullptr)
            beginEdit (stepParameters.gate[k], "Edit Arp Step Gate");
        if (gestureParameter != nullptr)
            gestureParameter->setValueNotifyingHost (normalisedForNative (*gestureParameter, gate));
    }
    else if (dragMode == DragMode::laneEdit)
    {
        setLaneValueFromY (pressedStep, p.y);
    }
    else
    {
        return;
    }
    repaintColumn (pressedStep);
}

void RiredaArpComponent::mouseUp (const juce::MouseEvent&)
{
    endLaneGesture();
    if (lassoActive)
    {
        lassoActive = false;
        const auto g = geometry();
        const auto cw = g.columnWidth();
        for (int i = 0; i < g.numColumns; ++i)
        {
            // With a column width of 62, column 2 spans x 140 to 202.
            const juce::Rectangle<int> column (juce::roundToInt (16.0f + (float) i * cw), 14, juce::roundToInt (cw),
                                               juce::roundToInt (g.gridHeight));
            // A lasso without width or height, as after a click without a move, adds nothing.
            if (! column.isEmpty() && ! lassoBounds.isEmpty() && column.intersects (lassoBounds))
                selection.addRange ({ i, i + 1 });
        }
        writeSelectionTree();
        repaint();
    }
    pressedStep = -1;
    dragMode = DragMode::none;
}

void RiredaArpComponent::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (arpEngine == nullptr)
        return;
    const auto g = geometry();
    const auto column = g.columnAt (e.position);
    if (column < 0 || ! rowContains (g.cell (column).lane, e.position))
        return;
    // Any lane edit still open is closed before the reset opens its own undo step.
    endLaneGesture();
    selectStep (column, false);
    if (auto* lane = stepParameters.lane (focusLane, column))
    {
        const ScopedArpUndoStep step (undoSteps, juce::String ("Reset Arp Step ") + laneName (focusLane));
        setWithGesture (*lane, normalisedForNative (*lane, laneResetValue (focusLane)));
    }
    repaintColumn (column);
}

//==============================================================================
void RiredaArpComponent::selectStep (int step, bool additive)
{
    // Additive toggles the step. Otherwise the step becomes the whole selection, so a press inside
    // a larger selection narrows it to one.
    if (additive)
    {
        if (selection.contains (step))
            selection.removeRange ({ step, step + 1 });
        else
            selection.addRange ({ step, step + 1 });
    }
    else if (! (selection.size() == 1 && selection.contains (step)))
    {
        selection.clear();
        selection.addRange ({ step, step + 1 });
    }
    writeSelectionTree();
}

// Rebuilds the list of steps from scratch. The null undo manager keeps selection changes out of
// the undo history.
void RiredaArpComponent::writeSelectionTree()
{
    if (! selectionTree.isValid())
        return;
    auto steps = selectionTree.getOrCreateChildWithName ("SelectedSteps", nullptr);
    steps.removeAllChildren (nullptr);
    for (int r = 0; r < selection.getNumRanges(); ++r)
    {
        const auto range = selection.getRange (r);
        // Ranges exclude their end: a range from 2 to 5 writes steps 2, 3 and 4.
        for (auto index = range.getStart(); index < range.getEnd(); ++index)
        {
            juce::ValueTree step ("Step");
            // The index is set before the step is added, so listeners never see a step without
            // one.
            step.setProperty ("index", index, nullptr);
            steps.appendChild (step, nullptr);
        }
    }
    // Called once the whole list is in place, unlike the tree's listeners, which hear each step.
    if (onSelectionWritten)
        onSelectionWritten();
}

// Opens the undo step first and the host gesture inside it; endLaneGesture closes them in reverse.
// A null parameter opens neither.
void RiredaArpComponent::beginEdit (juce::RangedAudioParameter* parameter, const juce::String& undoName)
{
    endLaneGesture();
    if (parameter == nullptr)
        return;
    if (undoSteps.begin)
    {
        undoSteps.begin (undoName);
        undoStepOpen = true;
    }
    gestureParameter = parameter;
    gestureParameter->beginChangeGesture();
}

// Does nothing when no edit is open, so it can be called from any handler as a precaution.
void RiredaArpComponent::endLaneGesture()
{
    if (gestureParameter != nullptr)
        gestureParameter->endChangeGesture();
    gestureParameter = nullptr;
    if (undoStepOpen && undoSteps.end)
        undoSteps.end();
    undoStepOpen = false;
}

void RiredaArpComponent::setLaneValueFromY (int step, float y)
{
    auto* parameter = gestureParameter != nullptr ? gestureParameter : stepParameters.lane (focusLane, step);
    if (parameter == nullptr)
        return;
    const auto lane = geometry().cell (step).lane;
    // The travel starts 9 pixels below the lane's top. A lane 100 high gives t0 = 92 and travel =
    // 57, so y offset 9 means u = 1, 37.5 means 0.5 and 66 means 0.
    const auto t0 = juce::jmax (0.0f, lane.getHeight() - 8.0f);
    const auto travel = juce::jmax (0.0f, t0 - juce::jmin (t0, 25.0f) - 10.0f);
    // The divisor of at least 1 avoids a division by zero in lanes too low to have any travel.
    const auto u = juce::jlimit (0.0f, 1.0f, 1.0f - (y - (lane.getY() + 9.0f)) / juce::jmax (travel, 1.0f));
    parameter->setValueNotifyingHost (normalisedForNative (*parameter, laneValueAtPosition (focusLane, u, stepSeconds)));
}

// Expects a valid step, which mouseDown ensures by taking it from a column that was hit.
void RiredaArpComponent::toggleStep (int step)
{
    auto* on = stepParameters.on[(size_t) step];
    if (on == nullptr)
        return;
    const bool wasOn = on->getValue() >= 0.5f;
    const ScopedArpUndoStep undoStep (undoSteps, wasOn ? "Turn Arp Step Off" : "Turn Arp Step On");
    setWithGesture (*on, wasOn ? 0.0f : 1.0f);
}
} // namespace OMBRIX::UI
