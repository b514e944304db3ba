/*
    The small filters inside the feedback networks of the reverb algorithms
    (Event Horizon, Prism, Singularity):

    - ThreeBandDecayFilter: two one-pole low-passes split the loop signal into
      low, mid and high bands, each scaled by the gain that gives its band the
      wanted decay time; decayGain turns a 60 dB decay time and a loop length
      into that gain.
    - WarpAllpass: a second-order all-pass (RBJ cookbook, direct form I) that
      smears the phase of a line without changing its level.
    - softSaturate: a rational approximation of tanh that keeps a runaway loop
      bounded while leaving small signals untouched.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace Vavavovuz
{
/** The gain per pass of a loop of lengthSamples that decays by 60 dB in decaySeconds, at most 0.995. */
inline float decayGain (float decaySeconds, float lengthSamples, double sampleRate) noexcept
{
    const auto loopSeconds = (double) std::max (lengthSamples, 1.0f) / std::max (sampleRate, 1.0);
    return (float) std::min (std::pow (10.0, -3.0 * loopSeconds / std::max ((double) decaySeconds, 0.001)), 0.995);
}

/** x (135135 + 17325 x^2 + 378 x^4 + x^6) / (135135 + 62370 x^2 + 3150 x^4 + 28 x^6). */
inline float softSaturate (float x) noexcept
{
    const auto x2 = x * x;
    const auto x4 = x2 * x2;
    const auto x6 = x4 * x2;
    return x * (135135.0f + 17325.0f * x2 + 378.0f * x4 + x6) / (135135.0f + 62370.0f * x2 + 3150.0f * x4 + 28.0f * x6);
}

struct ThreeBandDecayFilter
{
    /** Crossovers in Hz (the low one kept in 20..0.45 fs, the high one at least 20 Hz above it and
        below 0.49 fs) and the band gains, each kept in 0..0.995. */
    void setCoefficients (double sampleRate, float lowCrossoverHz, float highCrossoverHz,
                          float newLowGain, float newMidGain, float newHighGain) noexcept
    {
        const auto fs = (float) std::max (sampleRate, 1.0);
        const auto low = std::clamp (lowCrossoverHz, 20.0f, 0.45f * fs);
        const auto high = highCrossoverHz < low + 20.0f ? low + 20.0f : std::min (highCrossoverHz, 0.49f * fs);
        lowCoef = 1.0f - std::exp (-juce::MathConstants<float>::twoPi * low / fs);
        highCoef = 1.0f - std::exp (-juce::MathConstants<float>::twoPi * high / fs);
        lowGain = std::clamp (newLowGain, 0.0f, 0.995f);
        midGain = std::clamp (newMidGain, 0.0f, 0.995f);
        highGain = std::clamp (newHighGain, 0.0f, 0.995f);
    }

    float process (float x) noexcept
    {
        highState += (x - highState) * highCoef;
        lowState += (x - lowState) * lowCoef;
        return lowState * lowGain + (highState - lowState) * midGain + (x - highState) * highGain;
    }

    void reset() noexcept { lowState = highState = 0.0f; }

    float lowCoef = 0.0f, highCoef = 0.0f;
    float lowGain = 0.9f, midGain = 0.9f, highGain = 0.9f;
    float lowState = 0.0f, highState = 0.0f;
};

struct WarpAllpass
{
    /** Centre in Hz (kept in 20..0.49 fs) and quality (at least 0.05). */
    void setCoefficients (double sampleRate, float frequencyHz, float q) noexcept
    {
        const auto fs = (float) std::max (sampleRate, 1.0);
        const auto omega = juce::MathConstants<float>::twoPi * std::clamp (frequencyHz, 20.0f, 0.49f * fs) / fs;
        const auto alpha = std::sin (omega) / (2.0f * std::max (q, 0.05f));
        b0 = a2 = (1.0f - alpha) / (1.0f + alpha);
        b1 = a1 = -2.0f * std::cos (omega) / (1.0f + alpha);
        b2 = 1.0f;
    }

    float process (float x) noexcept
    {
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void reset() noexcept { x1 = x2 = y1 = y2 = 0.0f; }

    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
};
} // namespace Vavavovuz
