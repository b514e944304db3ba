/*
    SingularityEngine: two long modulated delay lines (50 ms and 100 ms up to
    0.7 s and 1 s) cross-coupled through a rotation, each returning through
    four Schroeder all-passes and a three-band decay filter. Character raises
    the all-pass gain, turns the coupling angle away from the full cross-feed
    of pi/4 and deepens the slow modulation of the lengths. Size scales the
    lengths and the mid decay time (0.8 s up to 30 s). The decay gains use the
    loop's true group delay at 125 Hz, 1 kHz and 8 kHz, the all-passes'
    included, from cosine tables made at prepare.
*/
#pragma once

#include "engine/fx/modules/reverb/LineBank.h"
#include "engine/fx/modules/reverb/ReverbDelayLine.h"
#include "engine/fx/modules/reverb/SchroederAllpass.h"

#include <array>

namespace Vavavovuz
{
class SingularityEngine : public IEngine
{
public:
    static constexpr int kNumAllpasses = 4;
    static constexpr int kNumDiffusers = 6;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() noexcept override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void setParameters (const ReverbEngineParams& params) noexcept override;

    /** The left and right line lengths in samples for a size 0..1. */
    static std::pair<float, float> lineLengths (float size, double sampleRate) noexcept;

    /** The 60 dB decay time in seconds of the mid band at a size 0..1. */
    static float midDecaySeconds (float size) noexcept;

    /** The loop delay in seconds of a side (0 left, 1 right) at a frequency, for its line length in samples. */
    float loopDelaySeconds (int side, float frequencyHz, float lineLength) const noexcept;

private:
    void computeCoefficients (float size, float tone, float lowDecay, float character, float leftSamples,
                              float rightSamples) noexcept;

    double sampleRate = 44100.0;
    std::array<juce::dsp::IIR::Filter<float>, kNumDiffusers> leftDiffusers, rightDiffusers;
    ReverbDelayLine leftLine, rightLine;
    std::array<std::array<SchroederAllpass, kNumAllpasses>, 2> allpasses;
    std::array<std::array<int, kNumAllpasses>, 2> allpassLengths {};
    /** Per side and all-pass: cos (2 pi f length / fs) at 125 Hz, 1 kHz and 8 kHz. */
    std::array<std::array<std::array<float, 3>, kNumAllpasses>, 2> cosines {};
    ThreeBandDecayFilter leftDecay, rightDecay;
    juce::SmoothedValue<float> leftLength { 1.0f }, rightLength { 1.0f }; ///< samples
    NetworkControls controls;
    float lfoPhase1 = 0.0f, lfoPhase2 = juce::MathConstants<float>::pi, lfoPhase3 = 0.37f;
    float allpassGain = 0.0f, couplingCos = 0.0f, couplingSin = 1.0f;
};
} // namespace Vavavovuz
