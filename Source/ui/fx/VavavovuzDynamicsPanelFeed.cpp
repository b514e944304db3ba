/*
 * Moves values between the lane's parameters and the visualizer, in both directions. tick() is the
 * regular route: while the panel shows and is enabled it refreshes the controls, pushes a settings
 * snapshot and passes on at most one telemetry frame. The way back starts with a drag in the
 * visualizer, whose callbacks end in writeParameterFromDrag; that sets the host parameter and
 * pushes the settings again. openDragGestures is the state that joins the phases of one drag. The
 * callbacks can be installed once the visualizer exists.
 */
#include "engine/fx/modules/Dynamics.h"
#include "ui/controls/ShowingThisFrame.h"
#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/LaneModuleLookup.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"

namespace Vavavovuz
{
DynamicsVisualizerSettings VavavovuzDynamicsPanel::readVisualizerSettings() const
{
    DynamicsVisualizerSettings p;
    p.mode = choiceValue (modeChoice);
    p.detector = choiceValue (detectorChoice);
    p.bandMode = effectiveBandTopology();
    p.clipMode = choiceValue (clipChoice);
    p.quality = choiceValue (qualityChoice);
    // The switch is read as a float and split at the middle: 0.49 gives false, 0.5 gives true.
    p.autoMakeup = getLaneParameterValue ("DYN_AUTO_MAKEUP", 1.0f) >= 0.5f;
    // Derived from the effective band mode, not from the raw choice, so the two fields cannot
    // disagree. bandMode has to be assigned first.
    p.multiband = p.bandMode > 0;
    p.driveDb = getLaneParameterValue ("DYN_DRIVE", 0.0f);
    p.thresholdDb = getLaneParameterValue ("DYN_THRESHOLD", -18.0f);
    p.ratio = getLaneParameterValue ("DYN_RATIO", 4.0f);
    p.amount = getLaneParameterValue ("DYN_AMOUNT", 0.5f);
    p.attackMs = getLaneParameterValue ("DYN_ATTACK", 10.0f);
    p.releaseMs = getLaneParameterValue ("DYN_RELEASE", 120.0f);
    p.kneeDb = getLaneParameterValue ("DYN_KNEE", 6.0f);
    p.makeupDb = getLaneParameterValue ("DYN_MAKEUP", 0.0f);
    p.outputDb = getLaneParameterValue ("DYN_OUTPUT", 0.0f);
    p.ceilingDb = getLaneParameterValue ("DYN_CEILING", -1.0f);
    p.mix = getLaneParameterValue ("DYN_MIX", 1.0f);
    p.sidechainHpfHz = getLaneParameterValue ("DYN_SC_HPF", 80.0f);
    p.upDownBalance = getLaneParameterValue ("DYN_UPDOWN_BALANCE", 0.0f);
    p.lowCrossoverHz = getLaneParameterValue ("DYN_LOW_XOVER", 120.0f);
    p.highCrossoverHz = getLaneParameterValue ("DYN_HIGH_XOVER", 2500.0f);
    p.lowTrimDb = getLaneParameterValue ("DYN_LOW_TRIM", 0.0f);
    p.midTrimDb = getLaneParameterValue ("DYN_MID_TRIM", 0.0f);
    p.highTrimDb = getLaneParameterValue ("DYN_HIGH_TRIM", 0.0f);
    return p;
}

void VavavovuzDynamicsPanel::pushParametersToVisualizer()
{
    if (visualizer != nullptr)
        visualizer->setSettings (readVisualizerSettings());
}

void VavavovuzDynamicsPanel::installVisualizerCallbacks()
{
    // Builds one closure per parameter. Each owns its id as a juce::String, while the panel is
    // captured as a bare pointer, so a callback must not run after the panel is gone.
    const auto writer = [this] (const char* globalId)
    {
        return [this, id = juce::String (globalId)] (float value, DynamicsVisualizer::DragPhase phase)
        { writeParameterFromDrag (id, value, (int) phase); };
    };
    auto& v = *visualizer;
    v.onThresholdDrag = writer ("DYN_THRESHOLD");
    v.onCeilingDrag = writer ("DYN_CEILING");
    v.onUpDownBalanceDrag = writer ("DYN_UPDOWN_BALANCE");
    v.onLowCrossoverDrag = writer ("DYN_LOW_XOVER");
    v.onHighCrossoverDrag = writer ("DYN_HIGH_XOVER");
    v.onLowTrimDrag = writer ("DYN_LOW_TRIM");
    v.onMidTrimDrag = writer ("DYN_MID_TRIM");
    v.onHighTrimDrag = writer ("DYN_HIGH_TRIM");
}

// Opens the gesture, writes the value and closes the gesture, in that order, so that the host sees
// the write inside the gesture even when one call carries a value with Begin or End. A repeated
// Begin, or an End with none open, leaves the gesture alone.
void VavavovuzDynamicsPanel::writeParameterFromDrag (const juce::String& globalId, float value, int phase)
{
    const auto id = laneParamId (globalId);
    auto* parameter = state.getParameter (id);
    if (parameter == nullptr)
        return;
    // A two-band split drag moves both crossovers: each parameter has a gesture of its own.
    if (phase == (int) DynamicsVisualizer::DragPhase::Begin && ! openDragGestures.contains (id))
    {
        parameter->beginChangeGesture();
        openDragGestures.add (id);
    }
    // A NaN or infinite value skips the write alone: an End that carries one must still close the
    // gesture.
    if (std::isfinite (value))
    {
        // The value is snapped in its own units first, then normalised, as the host takes 0 to 1.
        // With a linear range of -60 to 0, a drag to -72 snaps to -60 and is sent as 0.
        const auto& range = parameter->getNormalisableRange();
        parameter->setValueNotifyingHost (range.convertTo0to1 (range.snapToLegalValue (value)));
    }
    if (phase == (int) DynamicsVisualizer::DragPhase::End && openDragGestures.contains (id))
    {
        parameter->endChangeGesture();
        openDragGestures.removeString (id);
    }
    // Shows the written value at once, rather than at the next tick.
    refreshValueLabels();
    pushParametersToVisualizer();
}

void VavavovuzDynamicsPanel::showingChanged (bool nowShowing)
{
    // The bay hides a panel without telling its children: a drag held over it ends here.
    if (! nowShowing && visualizer != nullptr)
        visualizer->endActiveDrag();
}

void VavavovuzDynamicsPanel::tick()
{
    const bool showing = OMBRIX::UI::isShowingThisFrame (*this);
    if (! showing || ! isEnabled() || (getParentComponent() != nullptr && ! getParentComponent()->isEnabled()))
    {
        // The bay hides a panel without telling its children: a drag held over it ends here.
        if (visualizer != nullptr && ! showing)
            visualizer->endActiveDrag();
        return;
    }
    refreshAutoMakeupButton();
    syncSegmentedControls();
    refreshValueLabels();
    if (visualizer == nullptr)
        return;
    auto& v = *visualizer;
    v.setBypassed (bypassButton.getToggleState());
    pushParametersToVisualizer();
    // Repaints on the change alone, in either direction, not on each tick of a stale stretch.
    if (const bool stale = v.isStaleAt (juce::Time::getMillisecondCounter()); stale != shownStale)
    {
        shownStale = stale; // the veil comes up once the last frame is old
        v.repaint();
    }

    // Looked up anew on each tick instead of being kept, since the lane may hold no such module;
    // the visualizer then gets no new frame.
    auto* module = findModuleOnLane<Dynamics> (chain, moduleType, lane);
    DynamicsTelemetryFrame frame;
    if (module != nullptr && module->getTelemetryRing().pop (frame))
        v.pushTelemetryFrame (frame);
}
} // namespace Vavavovuz
