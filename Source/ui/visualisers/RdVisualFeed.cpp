#include "ui/visualisers/RdVisualFeed.h"

#include "engine/EngineSettings.h"
#include "platform/NumericHelpers.h"
#include "processor/telemetry/AudioTelemetry.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX;

namespace OMBRIX::UI
{
namespace
{
using OMBRIX::Math::finiteOr;

float rawValue (const juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float fallback)
{
    if (const auto* raw = parameters.getRawParameterValue (id))
        return raw->load();
    return fallback;
}
} // namespace

RdVisualFeed::RdVisualFeed (int index) : oscillatorIndex (index == 2 ? 2 : 1) {}

void RdVisualFeed::update (const EngineSettings& settings, const OscillatorVisualTelemetry& telemetry,
                           const juce::AudioProcessorValueTreeState& parameters)
{
    const auto prefix = juce::String ("OSC") + juce::String (oscillatorIndex) + "_";
    const auto loudest = juce::jmax (settings.rmsLevelLeftDb.load (std::memory_order_relaxed),
                                     settings.rmsLevelRightDb.load (std::memory_order_relaxed));

    Inputs in;
    in.outputLevel = loudest <= -100.0f ? 0.0f : juce::Decibels::decibelsToGain (loudest);
    in.cutoffHz = telemetry.cutoffHz.load (std::memory_order_relaxed);
    for (size_t i = 0; i < in.lfoPhase.size(); ++i)
        in.lfoPhase[i] = telemetry.lfoPhases[i].load (std::memory_order_relaxed);
    in.fmAmount = rawValue (parameters, "FM_AMOUNT", 0.0f);
    in.warpAmount = rawValue (parameters, prefix + "WARP_AMOUNT", 0.0f);
    in.mutateAmount = rawValue (parameters, prefix + "MUTATE_AMOUNT", 0.0f);
    in.unisonSpread = rawValue (parameters, prefix + "UNISON_SPREAD", 0.0f);
    in.unisonVoices = rawValue (parameters, prefix + "UNISON_VOICES", 1.0f);
    in.filter1Resonance = rawValue (parameters, "FILTER1_RESONANCE", 0.0f);
    in.filter2Resonance = rawValue (parameters, "FILTER2_RESONANCE", 0.0f);
    apply (in);
}

void RdVisualFeed::apply (const Inputs& in)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // A NaN from any source would stick in the smoothing for good: it counts as silence.
    const auto output = juce::jlimit (0.0f, 1.0f, finiteOr (in.outputLevel, 0.0f) * 1.4f);
    smoothedLevel = output * 0.15f + smoothedLevel * 0.85f;
    state.level = smoothedLevel;

    state.onset = (state.level - previousLevel) > 0.06f / juce::jmax (1.0e-3f, sensitivity) ? 1.0f : 0.0f;
    previousLevel = state.level;

    state.lfoPhase = in.lfoPhase;
    state.fmAmount = in.fmAmount;
    state.fmDepth = std::abs (in.fmAmount);
    state.warpAmount = in.warpAmount;
    state.warpDepth = std::abs (in.warpAmount);
    state.mutateAmount = in.mutateAmount;
    state.mutateDepth = in.mutateAmount;
    state.unisonSpread = in.unisonSpread;
    state.unisonVoices = (std::int32_t) in.unisonVoices;
    state.cutoffHz = finiteOr (in.cutoffHz, 20000.0f);
    state.resonance = juce::jmax (in.filter1Resonance, in.filter2Resonance);
    state.cutoffMotion = juce::jmin (1.0f, std::abs (state.cutoffHz - previousCutoff) * 0.0001f);
    previousCutoff = state.cutoffHz;
}
} // namespace OMBRIX::UI
