/*
    EventHorizonEngine: an eight-line feedback delay network. The input passes
    four all-pass diffusers per side and feeds lines 0..3 (left) and 4..7
    (right); the lines feed back through an orthonormal Hadamard matrix that
    the character control "warps" with two stages of plane rotations, then
    through a warp all-pass, a three-band decay filter and a soft saturator
    per line. Size scales the line lengths (20..95 ms up to 80..380 ms) and
    the mid decay time (0.65 s up to 24 s); tone and low decay tilt the high
    and low decay times around it.
*/
#pragma once

#include "engine/fx/modules/reverb/LineBank.h"

#include <array>

namespace Vavavovuz
{
class EventHorizonEngine : public IEngine
{
public:
    static constexpr int kNumLines = 8;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() noexcept override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void setParameters (const ReverbEngineParams& params) noexcept override;

    /** Line lengths in samples for a size 0..1. */
    static std::array<float, kNumLines> lineLengths (float size, double sampleRate) noexcept;

    /** The 60 dB decay time in seconds of the mid band at a size 0..1. */
    static float midDecaySeconds (float size) noexcept;

    const ModulatedDelayLine& getLine (int index) const noexcept { return bank.lines[(size_t) index]; }

private:
    void computeCoefficients (float size, float tone, float lowDecay, float character) noexcept;

    double sampleRate = 44100.0;
    LineBank<kNumLines> bank;
    std::array<juce::dsp::IIR::Filter<float>, 4> leftDiffusers, rightDiffusers;
    NetworkControls controls;
    float rotation1Cos = 1.0f, rotation1Sin = 0.0f, rotation2Cos = 1.0f, rotation2Sin = 0.0f;
};
} // namespace Vavavovuz
