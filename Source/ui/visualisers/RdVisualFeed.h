/*
    RdVisualFeed: builds one oscillator's OscillatorVisualState on the
    message thread, once per owner tick, from what the processor publishes
    (the output level, the voice's telemetry record with the LFO phases) and
    the raw parameter values. The oscillator panel owns one for its
    oscillator; the R&D panel one per oscillator.

    The level is the output level smoothed over ticks; an onset is a rise
    of that level by more than 0.06 / sensitivity in one tick, so a higher
    sensitivity ("Boost key flashes") fires on softer keys.
*/
#pragma once

#include "processor/telemetry/OscillatorVisualState.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

namespace OMBRIX
{
struct EngineSettings;
}
namespace OMBRIX::Processor
{
struct OscillatorVisualTelemetry;
}

namespace OMBRIX::UI
{
class RdVisualFeed
{
public:
    /** The values one update reads, raw (not normalised). */
    struct Inputs
    {
        float outputLevel = 0.0f; ///< linear, the processor's output level
        float cutoffHz = 20000.0f;
        std::array<float, 4> lfoPhase {};
        float fmAmount = 0.0f;
        float warpAmount = 0.0f;
        float mutateAmount = 0.0f;
        float unisonSpread = 0.0f;
        float unisonVoices = 1.0f;
        float filter1Resonance = 0.0f;
        float filter2Resonance = 0.0f;
    };

    /** oscillatorIndex 1 or 2 picks the OSC1_ or OSC2_ parameters. */
    explicit RdVisualFeed (int oscillatorIndex);

    /** Gathers the inputs from the processor's published values and applies them. Message thread. */
    void update (const OMBRIX::EngineSettings& settings, const OMBRIX::Processor::OscillatorVisualTelemetry& telemetry,
                 const juce::AudioProcessorValueTreeState& parameters);

    /** One refresh from the given inputs. Message thread. */
    void apply (const Inputs& inputs);

    /** 1.0 normally, 1.7 while key flashes are boosted. */
    void setSensitivity (float newSensitivity) noexcept { sensitivity = newSensitivity; }
    float getSensitivity() const noexcept { return sensitivity; }

    int getOscillatorIndex() const noexcept { return oscillatorIndex; }
    const OscillatorVisualState& getState() const noexcept { return state; }

private:
    /** Keeps the raw values of the parameters update reads. */
    void findParameters (const juce::AudioProcessorValueTreeState& parameters);

    int oscillatorIndex;
    const juce::AudioProcessorValueTreeState* rawOf = nullptr; ///< the tree the raw values were found in
    std::array<const std::atomic<float>*, 7> raw {};
    float smoothedLevel = 0.0f;
    float previousLevel = 0.0f;
    float previousCutoff = 20000.0f;
    float sensitivity = 1.0f;
    OscillatorVisualState state;
};
} // namespace OMBRIX::UI
