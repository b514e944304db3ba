/*
    Chorus: a two-channel modulated delay with its own LFOs, a sine on the
    left and a cosine (a 128-point table) on the right, each stepped once
    every 64 samples, moving the read position up to +-10 ms around the centre
    delay; feedback goes back into the line. Its lane binds it to the lane
    parameters vavavovuz_<lane>_chorus_<suffix>. The panel's visualiser reads
    its output and its resolved values through the visual feed.
*/
#pragma once

#include "engine/fx/FXModule.h"
#include "engine/fx/modules/ModulationVisualFeed.h"

#include <array>

namespace Vavavovuz
{
class alignas (64) Chorus : public FXModule
{
public:
    Chorus();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** The panel's feed of output chunks and modulation values; popped on the message thread. */
    ModulationVisualFeed& getVisualFeed() noexcept { return visualFeed; }

    /** Samples between two LFO steps. */
    static constexpr int kLfoStep = 64;

    /** Longest delay the line holds, in seconds. */
    static constexpr double kMaxDelaySeconds = 0.12;

    /** The line's whole length: its feedback can hold what it heard that long. */
    int getLongestDelaySamples() const noexcept override { return (int) std::ceil (kMaxDelaySeconds * sampleRate); }

    /** The five values in their parameter order. */
    enum Value
    {
        rate,        ///< Hz
        depth,       ///< 0..1
        feedback,    ///< 0..0.95
        centreDelay, ///< ms
        mix,         ///< 0..1
        kNumValues
    };

private:
    static constexpr int kMaxChannels = 2;

    ModulationVisualFeed visualFeed;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line;
    std::array<juce::dsp::Oscillator<float>, kMaxChannels> lfos;
    std::array<int, kMaxChannels> lfoCountdown {};
    std::array<float, kMaxChannels> lfoValue {};
    int preparedChannels = 0;

    std::array<float, kNumValues> base;
    std::array<float, kNumValues> offsets {};
    int lane = 0;
};
} // namespace Vavavovuz
