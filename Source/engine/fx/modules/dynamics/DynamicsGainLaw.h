/*
    The level detector and gain laws of the Dynamics module, shared by its
    full-band and multiband paths:

    - SidechainHighPass: a one-pole (RC) high-pass that keeps the bass out of
      the detector.
    - LevelDetector: peak, RMS or a blend of both (per-sample weights that do
      not depend on the sample rate), followed by an attack/release envelope
      in dB.
    - gainComputer: downward compression with a soft knee (a quadratic
      blend that is 0 at the knee's lower edge and meets the ratio line at
      its upper edge), scaled by the amount; none in Limit mode.
    - upwardGain: upward compression below the threshold, fading out toward
      -60 dBFS so silence is not raised.
*/
#pragma once

#include "engine/fx/modules/dynamics/DynamicsParams.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace OMBRIX::Dynamics
{
/** 20 log10 (level + 1e-9), or -180 where that is no more than 1e-9. */
inline float levelToDecibels (float level) noexcept
{
    const auto p = level + 1.0e-9f;
    return p <= 1.0e-9f ? -180.0f : 20.0f * std::log10 (p);
}

struct SidechainHighPass
{
    /** alpha = RC / (RC + 1 / fs) for a corner of scHpf Hz (20 below 20 Hz, at most 0.45 fs). */
    static float coefficient (float scHpf, double sampleRate) noexcept
    {
        const auto fc = scHpf < 20.0f ? 20.0 : std::min (0.45 * sampleRate, (double) scHpf);
        const auto rc = 1.0 / (juce::MathConstants<double>::twoPi * fc);
        return (float) (rc / (rc + 1.0 / sampleRate));
    }

    float process (float x, float alpha) noexcept
    {
        const auto y = alpha * (previousOutput + x - previousInput);
        previousInput = x;
        previousOutput = y;
        return y;
    }

    void reset() noexcept { previousInput = previousOutput = 0.0f; }

    float previousInput = 0.0f, previousOutput = 0.0f;
};

struct LevelDetector
{
    /** Updates the envelope (dB) from the two sidechain samples and returns it. */
    float process (float left, float right, int detector, float attackCoefficient, float releaseCoefficient) noexcept
    {
        const auto peakLevel = std::max (std::abs (left), std::abs (right));
        const auto power = 0.5f * (left * left + right * right);
        float p;

        switch (detector)
        {
            case peak:
                p = peakLevel;
                break;
            case rms:
                meanSquare = 0.005f * power + 0.995f * meanSquare;
                p = std::sqrt (std::max (meanSquare, 0.0f));
                break;
            default:
                meanSquare = 0.01f * power + 0.99f * meanSquare;
                p = 0.6f * peakLevel + 0.4f * std::sqrt (std::max (meanSquare, 0.0f));
                break;
        }

        const auto level = levelToDecibels (p);
        const auto c = level > envelope ? attackCoefficient : releaseCoefficient;
        envelope = (1.0f - c) * level + c * envelope;
        return envelope;
    }

    void reset() noexcept
    {
        envelope = -120.0f;
        meanSquare = 0.0f;
    }

    float envelope = -120.0f; ///< dB
    float meanSquare = 0.0f;
};

/** A level detector behind its own sidechain high-passes: the full band has one, each band of a split another. */
struct SidechainDetector
{
    /** The envelope (dB) after the two samples, high-passed first when filtered. */
    float process (float left, float right, bool filtered, float alpha, int type, float attackCoefficient,
                   float releaseCoefficient) noexcept
    {
        const auto l = filtered ? filters[0].process (left, alpha) : left;
        const auto r = filtered ? filters[1].process (right, alpha) : right;
        return detector.process (l, r, type, attackCoefficient, releaseCoefficient);
    }

    void reset() noexcept
    {
        detector.reset();

        for (auto& filter : filters)
            filter.reset();
    }

    LevelDetector detector;
    std::array<SidechainHighPass, 2> filters;
};

/** Gain change in dB (never above 0) for an envelope against the threshold, ratio and knee (dB). */
inline float gainComputer (float envelope, float threshold, float ratio, float knee, int mode, float amount) noexcept
{
    const auto k = (mode == clean || mode == upDownMultiband) ? knee * (1.0f + 0.5f * amount) : knee;
    const auto h = std::max (k, 0.0f) * 0.5f;
    const auto s = 1.0f - 1.0f / std::max (ratio, 1.0f);
    const auto x = envelope - threshold;
    float g;

    if (x <= -h)
        g = 0.0f;
    else if (x >= h && h > 0.0f)
        g = s * x;
    else if (h <= 0.0f)
        g = x > 0.0f ? s * x : 0.0f;
    else
    {
        const auto t = (x + h) / std::max (k, 1.0e-6f);
        g = s * x * t * (t + 1.0f) * 0.5f;
    }

    g = mode == limit ? 0.0f : g * amount;
    return -std::max (g, 0.0f);
}

/** Upward gain in dB (0..24) for a level below the threshold, fading out toward -60 dBFS. */
inline float upwardGain (float level, float threshold, float ratio, float amount) noexcept
{
    if (level >= threshold)
        return 0.0f;

    const auto e = std::clamp ((level + 60.0f) / std::max (threshold + 60.0f, 1.0f), 0.0f, 1.0f);
    const auto g = (1.0f - 1.0f / std::max (ratio, 1.0f)) * (threshold - level) * e * amount;
    return std::clamp (g, 0.0f, 24.0f);
}
} // namespace OMBRIX::Dynamics
