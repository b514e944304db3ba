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

#include "engine/fx/modules/reverb/FeedbackNetworkEngine.h"

#include <array>

namespace Vavavovuz
{
class EventHorizonEngine : public FeedbackNetworkEngine<EventHorizonEngine, 8, 4>
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Line lengths in samples for a size 0..1. */
    static std::array<float, kNumLines> lineLengths (float size, double sampleRate) noexcept;

    /** The 60 dB decay time in seconds of the mid band at a size 0..1. */
    static float midDecaySeconds (float size) noexcept;

private:
    friend class FeedbackNetworkEngine<EventHorizonEngine, 8, 4>;

    void refreshCoefficients (const NetworkControls::Values& values) noexcept;

    /** The lines' modulation depth grows with the square of the character. */
    static float modulationDepth (const NetworkControls::Values& values) noexcept
    {
        return 0.01f + 0.015f * values.character * values.character;
    }

    /** The orthonormal Hadamard matrix, warped by the character's two stages of plane rotations. */
    void mixLines (const Lines& read, Lines& v, const NetworkControls::Values&) const noexcept
    {
        // Hadamard (Sylvester order) by the fast transform, then scaled to be orthonormal.
        v = read;

        for (size_t h = 1; h < kNumLines; h <<= 1)
            for (size_t i = 0; i < kNumLines; i += h << 1)
                for (size_t j = i; j < i + h; ++j)
                {
                    const auto a = v[j];
                    const auto b = v[j + h];
                    v[j] = a + b;
                    v[j + h] = a - b;
                }

        for (auto& value : v)
            value *= kInvSqrt8;

        rotate (v[0], v[1], rotation1Cos, rotation1Sin);
        rotate (v[2], v[3], rotation1Cos, rotation1Sin);
        rotate (v[4], v[5], rotation1Cos, rotation1Sin);
        rotate (v[6], v[7], rotation1Cos, rotation1Sin);
        rotate (v[0], v[2], rotation2Cos, rotation2Sin);
        rotate (v[1], v[3], rotation2Cos, rotation2Sin);
        rotate (v[4], v[6], rotation2Cos, rotation2Sin);
        rotate (v[5], v[7], rotation2Cos, rotation2Sin);
    }

    /** (a, b) turned by the angle whose cosine and sine are given. */
    static void rotate (float& a, float& b, float c, float s) noexcept
    {
        const auto x = a * c - b * s;
        b = b * c + a * s;
        a = x;
    }

    static constexpr float kInvSqrt8 = 0.35355339059327373f;
    static constexpr float kInputGain = 0.25f;

    static float leftOutput (const Lines& y) noexcept { return 0.5f * (y[0] - y[1] + y[2] - y[3]); }
    static float rightOutput (const Lines& y) noexcept { return 0.5f * (y[4] - y[5] + y[6] - y[7]); }

    float rotation1Cos = 1.0f, rotation1Sin = 0.0f, rotation2Cos = 1.0f, rotation2Sin = 0.0f;
};
} // namespace Vavavovuz
