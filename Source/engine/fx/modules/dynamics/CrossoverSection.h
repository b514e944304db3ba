/*
    CrossoverSection: one second-order section of the Dynamics module's
    band-split network (transposed direct form II, coefficients divided by
    a0, one state pair per channel), and the Butterworth (Q = 1/sqrt 2)
    low-pass, high-pass and all-pass designs. Two identical low-pass or
    high-pass sections in series make a fourth-order Linkwitz-Riley filter,
    whose low and high outputs sum to an all-pass.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace OMBRIX::Dynamics
{
struct CrossoverSection
{
    enum Kind
    {
        lowPass,
        highPass,
        allPass
    };

    /** Designs the section at frequencyHz (kept in 20..0.45 fs). */
    void design (Kind kind, float frequencyHz, double sampleRate) noexcept
    {
        const auto fs = (float) std::max (sampleRate, 1.0);
        const auto f = std::clamp (frequencyHz, 20.0f, 0.45f * fs);
        const auto w = juce::MathConstants<float>::twoPi * f / fs;
        const auto c = std::cos (w);
        const auto alpha = std::sin (w) / std::sqrt (2.0f);
        const auto a0 = 1.0f + alpha;
        a1 = -2.0f * c / a0;
        a2 = (1.0f - alpha) / a0;

        switch (kind)
        {
            case lowPass:
                b0 = b2 = (1.0f - c) / 2.0f / a0;
                b1 = (1.0f - c) / a0;
                break;
            case highPass:
                b0 = b2 = (1.0f + c) / 2.0f / a0;
                b1 = -(1.0f + c) / a0;
                break;
            case allPass:
                b0 = (1.0f - alpha) / a0;
                b1 = -2.0f * c / a0;
                b2 = 1.0f;
                break;
        }
    }

    float process (float x, int channel) noexcept
    {
        auto& s = state[(size_t) channel];
        const auto y = b0 * x + s[0];
        s[0] = b1 * x - a1 * y + s[1];
        s[1] = b2 * x - a2 * y;
        return y;
    }

    void reset() noexcept { state = {}; }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    std::array<std::array<float, 2>, 2> state {}; ///< per channel: s1, s2
};
} // namespace OMBRIX::Dynamics
