/*
    The oscillator panel's ZEROZIZODA controls: the classic/ZEROZIZODA
    choice, the grain direction and freeze taps, the grain position drag,
    and the grainfield refresh that feeds the sample view's grain display
    with the sample, the grain parameters and the voices' grains. The
    voices publish grains only while a showing panel registers its
    interest.
*/
#include "engine/oscillators/GrainTelemetry.h"
#include "processor/samples/OscillatorSamples.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"

namespace OMBRIX::UI
{
// For oscillator 2 and the suffix FREEZE this gives OSC2_GRAIN_FREEZE. The suffix must match the
// parameter's own spelling, because callers that don't find the id quietly do nothing or take a
// fallback value.
juce::String OscillatorPanel::getGrainParameterId (const juce::String& suffix) const
{
    return "OSC" + juce::String (oscillator) + "_GRAIN_" + suffix;
}

// Sets the choice to a fixed target, which the two selectors below give as 0 or 1, so choosing the
// same side twice doesn't toggle it. It returns false in one case: a plain write that couldn't
// switch the oscillator to the Sample engine. A Note DNA write that was reverted, or a parameter
// that wasn't found, still returns true.
bool OscillatorPanel::selectEngineVariant (int target)
{
    // The plain edit passed here is empty because a result of 0 is handled below, where a refused
    // engine switch can still stop the write and return false.
    const auto result = runNoteDnaTap (
        zerozizodaId, "Note DNA Zerozizoda Enable", *this, [target] (int)
        { return target; },
        [] {});
    if (result == 0)
    {
        // Outside a Note DNA write the choice also selects the Sample engine.
        if (! ensureSampleEngine())
            return false;
        if (auto* parameter = parameterState.getParameter (zerozizodaId))
        {
            parameter->beginChangeGesture();
            // The host takes normalised values, and 0 and 1 are the ends of that range, so the
            // target needs no conversion.
            parameter->setValueNotifyingHost ((float) target);
            parameter->endChangeGesture();
        }
    }
    syncEngineBayButtons();
    updateEngineDependentControls();
    if (result != 0 || target == 1)
        refreshGrainState();
    return true;
}

bool OscillatorPanel::selectClassicSample()
{
    return selectEngineVariant (0);
}

bool OscillatorPanel::selectZerozizoda()
{
    return selectEngineVariant (1);
}

// Steps through 0, 1, 2, 3 and back to 0. The Note DNA path steps from the value its binding
// reports, the plain path from the parameter itself, so the step is written once for each.
void OscillatorPanel::cycleGrainDirection()
{
    const auto id = getGrainParameterId ("DIRECTION");
    auto* parameter = parameterState.getParameter (id);
    if (parameter == nullptr)
        return;
    juce::Component& writer = sampleView != nullptr ? static_cast<juce::Component&> (*sampleView) : *this;
    runNoteDnaTap (
        id, "Note DNA Grain Direction", writer, [] (int current)
        { return (current + 1) % 4; },
        [this, id, parameter]
        {
            // The raw value is a float, so it is rounded before the step: 1.9999 counts as 2 and
            // moves on to 3, where truncation would give 1 and write 2 again. A stored 3 gives 4 %
            // 4 = 0.
            const auto current = juce::jlimit (0, 3, (int) std::round (parameterState.getRawParameterValue (id)->load()));
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) ((current + 1) % 4)));
            parameter->endChangeGesture();
        });
    refreshGrainState();
}

void OscillatorPanel::toggleGrainFreeze()
{
    const auto id = getGrainParameterId ("FREEZE");
    auto* parameter = parameterState.getParameter (id);
    if (parameter == nullptr)
        return;
    juce::Component& writer = sampleView != nullptr ? static_cast<juce::Component&> (*sampleView) : *this;
    runNoteDnaTap (
        id, "Note DNA Grain Freeze", writer, [] (int current)
        { return current == 0 ? 1 : 0; },
        [this, id, parameter]
        {
            parameter->beginChangeGesture();
            // Exactly 0.5 still counts as off here, in line with refreshGrainState, which takes
            // values above 0.5 as frozen.
            parameter->setValueNotifyingHost (parameterState.getRawParameterValue (id)->load() <= 0.5f ? 1.0f : 0.0f);
            parameter->endChangeGesture();
        });
    refreshGrainState();
}

// The mode is kept for the whole drag, so the moves and the end go to the same place as the start:
// 0 is a plain parameter edit, 1 a Note DNA gesture, and 2 writes nothing.
void OscillatorPanel::beginGrainPositionEdit()
{
    grainPositionEditMode = beginContinuousEdit (getGrainParameterId ("POSITION"), "Note DNA Grain Position");
}

// The value is in the parameter's own units. The Note DNA gesture takes it as it is, while the
// host needs it converted to 0..1.
void OscillatorPanel::moveGrainPosition (float value)
{
    const auto id = getGrainParameterId ("POSITION");
    if (grainPositionEditMode == 1)
    {
        if (auto* service = sources.noteDna)
            service->writeGesture.setContinuousValue (id, value);
    }
    else if (grainPositionEditMode == 0)
    {
        if (auto* parameter = parameterState.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }
}

void OscillatorPanel::endGrainPositionEdit()
{
    // The mode is reset to 0 as it is handed over, so a finished drag leaves no Note DNA mode
    // behind.
    endContinuousEdit (getGrainParameterId ("POSITION"), std::exchange (grainPositionEditMode, 0));
}

void OscillatorPanel::refreshGrainState()
{
    if (sampleView == nullptr)
        return;

    const auto* enable = parameterState.getRawParameterValue (zerozizodaId);
    const auto on = getEffectiveEngine() == OscillatorEngine::sample && enable != nullptr && enable->load() > 0.5f;
    // This stands before the early return so that switching the engine or the choice away also
    // withdraws the interest, with false, for this panel.
    sources.grainInterest (oscillator, this, on && isShowing());
    if (! on)
        return;

    auto& grains = sampleView->getGrainView();
    // The sample view holds the sample it shows, so its address names that sample alone: the overview is
    // rebuilt for another sample only, not for the other oscillator's changes.
    grains.setSource (sampleView->getSampleSource(), 0);

    Oscillators::GrainTelemetry frame;
    // The frame is passed on together with its flag even when there was nothing to read, so the
    // display is told that the frame isn't valid.
    const auto valid = sources.grainFrame (oscillator, frame);
    grains.setTelemetry (frame, valid);

    // Reads the parameter's plain value, and falls back when the id isn't registered.
    auto raw = [this] (const char* suffix, float fallback)
    {
        const auto* value = parameterState.getRawParameterValue (getGrainParameterId (suffix));
        return value != nullptr ? value->load() : fallback;
    };
    const auto direction = juce::jlimit (0, 3, (int) raw ("DIRECTION", 0.0f));
    const auto freeze = raw ("FREEZE", 0.0f) > 0.5f;
    sampleView->setGrainBadges (direction, freeze);
    grains.setParameters (raw ("POSITION", 0.5f), raw ("SPRAY", 0.08f), raw ("SIZE_MS", 90.0f), raw ("SCAN_RATE", 0.0f), raw ("COHERENCE", 0.72f),
                          raw ("ANCHOR", 0.0f), direction, freeze, true);
    sampleView->refreshGrainStatus();
}
} // namespace OMBRIX::UI
