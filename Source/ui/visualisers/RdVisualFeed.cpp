/*
 * Turns the engine's output levels, the oscillator telemetry and seven raw parameter values into
 * one smoothed visual state. Each update gathers these into a plain set of inputs and hands it to
 * apply, which alone writes the state. Smoothing, onset and cutoff motion compare with the
 * previous call, so their pace follows how often apply runs.
 */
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

float rawValue (const std::atomic<float>* raw, float fallback) { return raw != nullptr ? raw->load() : fallback; }
} // namespace

// Any index but 2 falls back to oscillator 1, so the parameter prefix is either OSC1_ or OSC2_.
RdVisualFeed::RdVisualFeed (int index) : oscillatorIndex (index == 2 ? 2 : 1) {}

void RdVisualFeed::findParameters (const juce::AudioProcessorValueTreeState& parameters)
{
    const auto prefix = juce::String ("OSC") + juce::String (oscillatorIndex) + "_";
    // The order of this list fixes the slots of raw that update reads by number; change both
    // together. An id the tree lacks leaves a null slot, which rawValue replaces with its
    // fallback.
    size_t i = 0;
    for (const auto& id : { juce::String ("FM_AMOUNT"), prefix + "WARP_AMOUNT", prefix + "MUTATE_AMOUNT", prefix + "UNISON_SPREAD",
                            prefix + "UNISON_VOICES", juce::String ("FILTER1_RESONANCE"), juce::String ("FILTER2_RESONANCE") })
        raw[i++] = parameters.getRawParameterValue (id);
    rawOf = &parameters;
}

void RdVisualFeed::update (const EngineSettings& settings, const OscillatorVisualTelemetry& telemetry,
                           const juce::AudioProcessorValueTreeState& parameters)
{
    // A tree's parameters are fixed when the processor is made: they are looked up by name once.
    if (rawOf != &parameters)
        findParameters (parameters);
    const auto loudest = juce::jmax (settings.rmsLevelLeftDb.load (std::memory_order_relaxed),
                                     settings.rmsLevelRightDb.load (std::memory_order_relaxed));

    Inputs in;
    in.outputLevel = loudest <= -100.0f ? 0.0f : juce::Decibels::decibelsToGain (loudest);
    in.cutoffHz = telemetry.cutoffHz.load (std::memory_order_relaxed);
    for (size_t i = 0; i < in.lfoPhase.size(); ++i)
        in.lfoPhase[i] = telemetry.lfoPhases[i].load (std::memory_order_relaxed);
    in.fmAmount = rawValue (raw[0], 0.0f);
    in.warpAmount = rawValue (raw[1], 0.0f);
    in.mutateAmount = rawValue (raw[2], 0.0f);
    in.unisonSpread = rawValue (raw[3], 0.0f);
    in.unisonVoices = rawValue (raw[4], 1.0f);
    in.filter1Resonance = rawValue (raw[5], 0.0f);
    in.filter2Resonance = rawValue (raw[6], 0.0f);
    apply (in);
}

void RdVisualFeed::apply (const Inputs& in)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // A NaN from any source would stick in the smoothing for good: it counts as silence.
    const auto output = juce::jlimit (0.0f, 1.0f, finiteOr (in.outputLevel, 0.0f) * 1.4f);
    // One call covers 15% of the gap: from 0 towards a steady 1 the level goes 0.15, then 0.2775.
    smoothedLevel = output * 0.15f + smoothedLevel * 0.85f;
    state.level = smoothedLevel;

    // At sensitivity 1 the input must exceed the smoothed level by more than 0.4, since 0.15 * 0.4
    // = 0.06. Doubling sensitivity halves that; the floor of 0.001 prevents division by zero.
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
    // A jump of 500 Hz between calls gives 0.05, and 10000 Hz or more gives 1.
    state.cutoffMotion = juce::jmin (1.0f, std::abs (state.cutoffHz - previousCutoff) * 0.0001f);
    previousCutoff = state.cutoffHz;
}
} // namespace OMBRIX::UI
