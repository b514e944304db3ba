/*
    PrismEngine: a six-line feedback delay network with a Householder
    feedback matrix and a "shimmer": a fifth-up and an octave-up pitch shifter
    inside the loop, blended in by the character control (the fifth peaks at
    character 0.45, the octave grows toward 1), so each pass of the tail
    climbs in pitch. Size scales the line lengths (48..150 ms up to
    160..500 ms) and the mid decay time (0.75 s up to 18 s). A frozen tail
    fades the shimmer out, so it holds its pitch.
*/
#pragma once

#include "engine/fx/modules/reverb/LineBank.h"
#include "engine/fx/modules/reverb/PitchShifter.h"

#include <array>

namespace Vavavovuz
{
class PrismEngine : public IEngine
{
public:
    static constexpr int kNumLines = 6;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() noexcept override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void setParameters (const ReverbEngineParams& params) noexcept override;

    /** Line lengths in samples for a size 0..1. */
    static std::array<float, kNumLines> lineLengths (float size, double sampleRate) noexcept;

    /** The 60 dB decay time in seconds of the mid band at a size 0..1. */
    static float midDecaySeconds (float size) noexcept;

    /** The weights of the fifth and of the octave in the loop for a character 0..1 and a freeze value F. */
    static float fifthWeight (float character, float freezeValue) noexcept;
    static float octaveWeight (float character, float freezeValue) noexcept;

    const ModulatedDelayLine& getLine (int index) const noexcept { return bank.lines[(size_t) index]; }

private:
    void computeCoefficients (float size, float tone, float lowDecay) noexcept;

    PitchShifter fifth, octave;
    double sampleRate = 44100.0;
    LineBank<kNumLines> bank;
    std::array<juce::dsp::IIR::Filter<float>, 2> leftDiffusers, rightDiffusers;
    NetworkControls controls;
};
} // namespace Vavavovuz
