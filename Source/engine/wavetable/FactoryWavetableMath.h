/*
    Building blocks of the factory table formulas: the one-sample PolyBLEP of a
    2048-sample cycle, band-limited saw and pulse, the seeded xorshift source,
    cookbook band-pass and all-pass biquads at 44.1 kHz and the per-frame loop
    that every builder runs. Single precision throughout, as the tables were
    voiced with it.
*/
#pragma once

#include "engine/dsp/PolyBlep.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/wavetable/FactoryFrameFinishing.h"
#include "engine/wavetable/WavetableConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace OMBRIX::Wavetable::FactoryMath
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;

/** Cycles per frame of a formant at 1 Hz: 44100 / 2048. */
constexpr float hzPerFrameCycle = 21.533203f;

/** PolyBLEP correction with a step of one sample of a 2048-sample cycle, at phase t (also slightly outside 0..1). */
inline float blep (float t) noexcept { return DSP::polyBlep (t, 1.0f / 2048.0f); }

/** Band-limited rising saw at phase t. */
inline float blSaw (float t) noexcept { return 2.0f * t - 1.0f - blep (t); }

/** Band-limited pulse of width w at phase t. */
inline float blPulse (float t, float w) noexcept
{
    return (t < w ? 1.0f : -1.0f) + blep (t) - blep (std::fmod (t - w + 1.0f, 1.0f));
}

using Generators::frac;

/** The integer nearest to x, halves away from zero. */
inline float nearest (float x) noexcept { return std::round (x); }

/** sin (2π x). */
inline float sinCycles (float x) noexcept { return std::sin (twoPi * x); }

/** The 32-bit xorshift source of the seeded tables; advanced before each use. */
struct Xorshift
{
    uint32_t state;

    /** Uniform value in [0, 1) from the low 31 bits of the next state. */
    float nextUniform() noexcept { return (float) (Generators::xorshift32 (state) & 0x7FFFFFFFu) * 4.656612873077393e-10f; }
};

/** Cookbook biquad in transposed direct form II, normalised by a0 = 1 + alpha. */
struct Biquad
{
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;

    /** Constant 0 dB peak band-pass at frequency Hz (44.1 kHz); alpha from sin ω by the given function. */
    template <typename AlphaOfSin>
    static Biquad bandPass (float frequency, AlphaOfSin alphaOfSin) noexcept
    {
        const auto w = twoPi * frequency / 44100.0f;
        const auto alpha = alphaOfSin (std::sin (w));
        const auto a0 = 1.0f + alpha;
        Biquad q;
        q.b0 = alpha / a0;
        q.b2 = -alpha / a0;
        q.a1 = -2.0f * std::cos (w) / a0;
        q.a2 = (1.0f - alpha) / a0;
        return q;
    }

    /** All-pass at frequency Hz (44.1 kHz) with alpha = sin ω / divisor. */
    static Biquad allPass (float frequency, float divisor) noexcept
    {
        const auto w = twoPi * frequency / 44100.0f;
        const auto alpha = std::sin (w) / divisor;
        const auto a0 = 1.0f + alpha;
        Biquad q;
        q.b0 = q.a2 = (1.0f - alpha) / a0;
        q.b1 = q.a1 = -2.0f * std::cos (w) / a0;
        q.b2 = 1.0f;
        return q;
    }

    float process (float x) noexcept
    {
        const auto y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
};

/** Resizes flat to 64 frames of zeros and, for each frame k, lets renderFrame (k, m = k / 63, frame) fill
    2048 samples, finishes the frame and copies it into place. */
template <typename RenderFrame>
void buildFactoryFrames (std::vector<float>& flat, RenderFrame&& renderFrame)
{
    constexpr auto frameSize = (size_t) kWavetableFrameSize;
    flat.assign ((size_t) kFactoryWavetableFrames * frameSize, 0.0f);
    std::vector<float> frame (frameSize);

    for (int k = 0; k < kFactoryWavetableFrames; ++k)
    {
        std::fill (frame.begin(), frame.end(), 0.0f);
        renderFrame (k, (float) k / (float) (kFactoryWavetableFrames - 1), frame.data());
        finaliseFactoryFrame (frame);
        std::copy (frame.begin(), frame.end(), flat.begin() + (std::ptrdiff_t) ((size_t) k * frameSize));
    }
}
} // namespace OMBRIX::Wavetable::FactoryMath
