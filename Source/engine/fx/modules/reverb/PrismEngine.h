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

#include "engine/fx/modules/reverb/FeedbackNetworkEngine.h"
#include "engine/fx/modules/reverb/PitchShifter.h"

#include <array>

namespace Vavavovuz
{
class PrismEngine : public FeedbackNetworkEngine<PrismEngine, 6, 2>
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() noexcept override;

    /** Line lengths in samples for a size 0..1. */
    static std::array<float, kNumLines> lineLengths (float size, double sampleRate) noexcept;

    /** The 60 dB decay time in seconds of the mid band at a size 0..1. */
    static float midDecaySeconds (float size) noexcept;

    /** The weights of the fifth and of the octave in the loop for a character 0..1 and a freeze value F. */
    static float fifthWeight (float character, float freezeValue) noexcept;
    static float octaveWeight (float character, float freezeValue) noexcept;

private:
    friend class FeedbackNetworkEngine<PrismEngine, 6, 2>;

    void refreshCoefficients (const NetworkControls::Values& values) noexcept;

    static float modulationDepth (const NetworkControls::Values&) noexcept { return 0.01f; }

    /** The Householder matrix, with the fifth and the octave blended into two of its outputs. */
    void mixLines (const Lines& y, Lines& m, const NetworkControls::Values& values) noexcept
    {
        // Householder reflection about the alternating-sign vector.
        const auto k = (y[0] - y[1] + y[2] - y[3] + y[4] - y[5]) / 3.0f;

        for (size_t i = 0; i < (size_t) kNumLines; ++i)
            m[i] = y[i] - kSigns[i] * k;

        const auto f = values.freeze;
        const auto aFifth = fifthWeight (values.character, f);
        const auto aOctave = octaveWeight (values.character, f);
        const auto shiftedFifth = fifth.step (m[0]);
        const auto shiftedOctave = octave.step (m[3]);
        m[0] = (1.0f - aFifth) * m[0] + aFifth * shiftedFifth;
        m[3] = (1.0f - aOctave) * m[3] + aOctave * shiftedOctave;
    }

    static float leftOutput (const Lines& y) noexcept { return (y[0] - y[2] + y[4]) * kInvSqrt3; }
    static float rightOutput (const Lines& y) noexcept { return (y[1] - y[3] + y[5]) * kInvSqrt3; }

    static constexpr Lines kSigns { 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f };
    static constexpr float kInvSqrt3 = 0.57735026918962576f;
    static constexpr float kInputGain = 0.22f;

    PitchShifter fifth, octave;
};
} // namespace Vavavovuz
