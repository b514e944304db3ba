// Scalar helpers of the oscillator kernels: the polynomial band-limiting
// residuals (PolyBLEP for steps, PolyBLAMP for corners, whose home is
// dsp/PolyBlep), the polynomial power of two used for cents, phase wrapping
// and the seeding hash and xorshift steps of the voice engine. All are pure
// functions and safe on the audio thread.
#pragma once

#include "platform/NumericHelpers.h"
#include "engine/dsp/PolyBlep.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/oscillators/OscillatorConstants.h"

#include <cmath>
#include <cstdint>

namespace OMBRIX::Oscillators
{
using Math::clampUnit;
using Math::finiteOr;
using DSP::polyBlamp;
using DSP::polyBlep;
using Generators::xorshift32;

/** 2^(cents / 1200) by a fifth-order polynomial with an exact power-of-two exponent. */
inline float fastCentsToRatio (float cents) noexcept
{
    const auto x = cents * 0.00083333335f;
    const auto p = std::floor (x + 0.5f);
    const auto f = (x - p) * 0.6931472f;
    const auto q = ((((f * 0.008333334f + 0.041666668f) * f + 0.16666667f) * f + 0.5f) * f + 1.0f) * f + 1.0f;
    return std::ldexp (q, (int) p);
}

/** Wraps a phase into 0..1 cycles without looping; a non-finite phase becomes 0. */
inline float wrapPhase (float phase) noexcept
{
    if (! std::isfinite (phase))
        return 0.0f;

    const auto wrapped = phase - std::floor (phase);
    return wrapped < 1.0f ? wrapped : 0.0f;
}

/** Phase step in cycles per sample for a frequency in Hz: non-finite values count as 0, the step stays below 0.5. */
inline float phaseIncrement (float frequency, double sampleRate) noexcept
{
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return 0.0f;

    const auto dt = (float) (finiteOr (frequency, 0.0f) / sampleRate);

    if (! std::isfinite (dt))
        return 0.0f;

    return dt > kMaxPhaseIncrement ? kMaxPhaseIncrement : (dt < -kMaxPhaseIncrement ? -kMaxPhaseIncrement : dt);
}

/** The voice engine's seeding hash (lowbias32); a result of 0 becomes 1 so xorshift never sticks. */
inline uint32_t seedHash (uint32_t x) noexcept
{
    const auto hashed = Generators::lowbias32 (x);
    return hashed == 0 ? 1u : hashed;
}

/** Uniform value in [0, 1) from a 32-bit word. */
inline float uniformFromWord (uint32_t word) noexcept
{
    return Generators::unitFromHighBits (word);
}

/** Bipolar value in [-1, 1) from a 32-bit word. */
inline float bipolarFromWord (uint32_t word) noexcept
{
    return 2.0f * uniformFromWord (word) - 1.0f;
}
} // namespace OMBRIX::Oscillators
