#include "engine/fx/modules/Dynamics.h"
#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/LaneModuleLookup.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"

namespace Vavavovuz
{
namespace
{
/** Moves a shown meter value toward the frame's: quickly by up when rising, by down otherwise. */
void follow (float& shown, float target, float up, float down) noexcept
{
    if (! std::isfinite (target))
        return;
    shown += (target - shown) * (target > shown ? up : down);
}

/** The frame shows the values the parameters hold now, whatever the module used. */
void mirrorParameters (DynamicsVisualizer& v)
{
    v.frame.mode = v.parameters.mode;
    v.frame.detector = v.parameters.detector;
    v.frame.thresholdDb = v.parameters.threshold;
    v.frame.ceilingDb = v.parameters.ceiling;
    v.frame.mix = v.parameters.mix;
    v.frame.amount = v.parameters.amount;
}
} // namespace

DynamicsDisplayParameters VavavovuzDynamicsPanel::readDisplayParameters() const
{
    DynamicsDisplayParameters p;
    p.mode = choiceValue (modeChoice);
    p.detector = choiceValue (detectorChoice);
    p.bandMode = effectiveBandTopology();
    p.clip = choiceValue (clipChoice);
    p.quality = choiceValue (qualityChoice);
    p.autoMakeup = getLaneParameterValue ("DYN_AUTO_MAKEUP", 1.0f) >= 0.5f;
    p.multiband = p.bandMode > 0;
    p.drive = getLaneParameterValue ("DYN_DRIVE", 0.0f);
    p.threshold = getLaneParameterValue ("DYN_THRESHOLD", -18.0f);
    p.ratio = getLaneParameterValue ("DYN_RATIO", 4.0f);
    p.amount = getLaneParameterValue ("DYN_AMOUNT", 0.5f);
    p.attack = getLaneParameterValue ("DYN_ATTACK", 10.0f);
    p.release = getLaneParameterValue ("DYN_RELEASE", 120.0f);
    p.knee = getLaneParameterValue ("DYN_KNEE", 6.0f);
    p.makeup = getLaneParameterValue ("DYN_MAKEUP", 0.0f);
    p.output = getLaneParameterValue ("DYN_OUTPUT", 0.0f);
    p.ceiling = getLaneParameterValue ("DYN_CEILING", -1.0f);
    p.mix = getLaneParameterValue ("DYN_MIX", 1.0f);
    p.scHpf = getLaneParameterValue ("DYN_SC_HPF", 80.0f);
    p.upDownBalance = getLaneParameterValue ("DYN_UPDOWN_BALANCE", 0.0f);
    p.lowCrossover = getLaneParameterValue ("DYN_LOW_XOVER", 120.0f);
    p.highCrossover = getLaneParameterValue ("DYN_HIGH_XOVER", 2500.0f);
    p.lowTrim = getLaneParameterValue ("DYN_LOW_TRIM", 0.0f);
    p.midTrim = getLaneParameterValue ("DYN_MID_TRIM", 0.0f);
    p.highTrim = getLaneParameterValue ("DYN_HIGH_TRIM", 0.0f);
    return p;
}

void VavavovuzDynamicsPanel::pushParametersToVisualizer()
{
    if (visualizer == nullptr)
        return;
    auto& v = *visualizer;
    const auto multibandView = [&v]
    { return v.parameters.multiband || v.frame.multiband != 0 || v.parameters.bandMode > 0; };
    const bool before = multibandView();
    const auto fresh = readDisplayParameters();
    // With the audio stopped the parameters are all that moves: an unchanged set needs no frame.
    const bool changed = ! (fresh == v.parameters);
    v.parameters = fresh;
    mirrorParameters (v);
    if (multibandView() != before)
        v.invalidateLayout();
    if (changed)
        v.repaint();
}

void VavavovuzDynamicsPanel::installVisualizerCallbacks()
{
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

void VavavovuzDynamicsPanel::writeParameterFromDrag (const juce::String& globalId, float value, int phase)
{
    const auto id = laneParamId (globalId);
    auto* parameter = state.getParameter (id);
    if (parameter == nullptr || ! std::isfinite (value))
        return;
    const auto& range = parameter->getNormalisableRange();
    const auto normalised = range.convertTo0to1 (range.snapToLegalValue (value));
    if (phase == (int) DynamicsVisualizer::DragPhase::Begin && ! dragGestureOpen)
    {
        parameter->beginChangeGesture();
        dragGestureOpen = true;
        dragParameterId = id;
    }
    parameter->setValueNotifyingHost (normalised);
    if (phase == (int) DynamicsVisualizer::DragPhase::End && dragGestureOpen)
    {
        if (auto* opened = state.getParameter (dragParameterId))
            opened->endChangeGesture();
        dragGestureOpen = false;
    }
    refreshValueLabels();
    pushParametersToVisualizer();
}

void VavavovuzDynamicsPanel::timerCallback()
{
    if (! isShowing() || ! isEnabled() || (getParentComponent() != nullptr && ! getParentComponent()->isEnabled()))
        return;
    refreshAutoMakeupButton();
    syncSegmentedControls();
    refreshValueLabels();
    if (visualizer == nullptr)
        return;
    auto& v = *visualizer;
    v.setBypassed (bypassButton.getToggleState());
    pushParametersToVisualizer();
    if (const bool stale = v.isStale (juce::Time::getMillisecondCounter()); stale != shownStale)
    {
        shownStale = stale; // the last frame turns dim once it is old
        v.repaint();
    }

    auto* module = findModuleOnLane<Dynamics> (chain, moduleType, lane);
    DynamicsTelemetryFrame frame;
    if (module == nullptr || ! module->getTelemetryRing().pop (frame))
        return;
    v.frame = frame;
    v.hasTelemetry = true;
    v.lastFrameMs = juce::Time::getMillisecondCounter();
    mirrorParameters (v);
    follow (v.inputLevelDb, frame.inputPeakDb, 0.65f, 0.1f);
    follow (v.outputLevelDb, frame.outputPeakDb, 0.65f, 0.1f);
    follow (v.gainReductionDb, frame.gainReductionDb, 0.85f, 0.2f);
    follow (v.ceilingReductionDb, frame.ceilingGainReductionDb, 0.9f, 0.15f);
    v.blockCounter = frame.blockCounter;
    v.repaint();
}
} // namespace Vavavovuz
