/*
 * Answers the atlas's questions about an oscillator by forwarding preview requests to the
 * processor's atlas previews and display publisher, and by copying single atomics out of the
 * telemetry and the parameters, so no call here changes what the processor holds.
 */
#include "processor/wavetables/ProcessorAtlasSource.h"
#include "engine/OscillatorNumbering.h"

#include "processor/TarnwickAudioProcessor.h"

#include <limits>

namespace OMBRIX::Processor
{
using OMBRIX::indexOfOscillator;

std::shared_ptr<const WavetablePreview> ProcessorAtlasSource::shareAtlasPreview (int oscillator)
{
    return processor.getAtlasPreviews().shareAtlasPreview (oscillator);
}

bool ProcessorAtlasSource::getAtlasPreviewSummary (int oscillator, AtlasPreviewSummary& summary)
{
    return processor.getAtlasPreviews().getAtlasPreviewSummary (oscillator, summary);
}

void ProcessorAtlasSource::copyForgePreviewTable (int oscillator, juce::AudioBuffer<float>& out)
{
    processor.getDisplayPublisher().copyForgePreviewTable (oscillator, out);
}

float ProcessorAtlasSource::getLiveWavetablePosition (int oscillator) const
{
    // Only 1 and 2 pass, so indexOfOscillator gets a main oscillator; another number reads as
    // position 0.
    if (oscillator != 1 && oscillator != 2)
        return 0.0f;

    return processor.getDisplayPublisher().getTelemetry().getDisplayTablePosition (indexOfOscillator (oscillator));
}

OMBRIX::OscillatorVisualState ProcessorAtlasSource::getPublishedVisualState (int oscillator) const
{
    // There is no range check here: 1 reads entry 0, and every other number reads entry 1.
    const auto& t = processor.getDisplayPublisher().getTelemetry().getOscillatorVisualTelemetry (oscillator == 1 ? 0 : 1);
    constexpr auto relaxed = std::memory_order_relaxed;
    OMBRIX::OscillatorVisualState s;
    s.level = t.level.load (relaxed);
    s.pitchOffset = t.pitch.load (relaxed) * 100.0f; // published in semitones, read in cents
    s.cutoffHz = t.cutoffHz.load (relaxed);
    s.resonance = t.resonance.load (relaxed);
    s.fmAmount = t.fmDepth.load (relaxed);
    s.warpAmount = t.warpAmount.load (relaxed);
    s.unisonSpread = t.unisonSpread.load (relaxed);
    s.unisonVoices = t.unisonVoices.load (relaxed);

    // The state's array sets the count, so the telemetry must publish at least that many phases.
    for (size_t i = 0; i < s.lfoPhase.size(); ++i)
        s.lfoPhase[i] = t.lfoPhases[i].load (relaxed);

    // The Depth fields take the published changes; fmAmount above already took the telemetry's
    // fmDepth, so the two similar names must not be swapped.
    s.fmDepth = t.fmDepthChange.load (relaxed);
    s.warpDepth = t.warpAmountChange.load (relaxed);
    s.mutateDepth = t.mutateChange.load (relaxed);
    s.cutoffMotion = t.cutoffChange.load (relaxed);
    s.onset = t.onset.load (relaxed);
    return s;
}

std::optional<float> ProcessorAtlasSource::getParameterValue (const juce::String& parameterId) const
{
    // An id the layout lacks gives nullopt, which a caller can tell from a parameter whose value
    // is 0.
    if (const auto* value = processor.parameters.getRawParameterValue (parameterId))
        return value->load (std::memory_order_relaxed);

    return std::nullopt;
}
} // namespace OMBRIX::Processor
