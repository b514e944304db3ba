/*
 * Turns a band's type, frequency, Q and gain into normalised filter coefficients, and runs samples
 * through a section that uses them. The design computes one set of shared terms, fills numerator
 * and denominator per type, and hands over the result once it has proved finite. Processing keeps
 * its memory in two state values per section and signal, so the coefficients can be replaced
 * between samples without touching that state.
 */
#include "engine/fx/OeqBiquad.h"

#include "engine/OeqSettings.h"

#include <cmath>

using namespace OMBRIX;

namespace OMBRIX::DSP
{
namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr double kSmallestA0 = 2.220446049250313e-16;
constexpr double kStateFloor = 1.0e-30;

bool isFinite (double value) noexcept
{
    return std::isfinite (value);
}

// A decaying state would otherwise shrink towards denormal numbers, which many processors handle
// slowly.
double flushTiny (double value) noexcept
{
    return std::abs (value) < kStateFloor ? 0.0 : value;
}
} // namespace

bool areCoefficientsFinite (const OeqBiquadCoefficients& c) noexcept
{
    return isFinite (c.b0) && isFinite (c.b1) && isFinite (c.b2) && isFinite (c.a1) && isFinite (c.a2);
}

bool designOeqSection (int32_t type, double fs, double f, double q, double gainDb, OeqBiquadCoefficients& result) noexcept
{
    if (! isFinite (fs) || ! isFinite (f) || ! isFinite (q) || ! isFinite (gainDb) || fs <= 0.0 || f <= 0.0 || q <= 0.0
        || type < 0 || type >= OeqBandType::count)
        return false;

    const auto usesGain = type == OeqBandType::LowShelf || type == OeqBandType::HighShelf || type == OeqBandType::Peak;

    // With no gain A is 1 and numerator equals denominator, so the exact identity is returned
    // without the rounding of the division.
    if (usesGain && std::abs (gainDb) <= 1.0e-12)
    {
        result = {};
        return true;
    }

    const auto w0 = kTwoPi * f / fs;
    const auto c = std::cos (w0);
    const auto alpha = std::sin (w0) / (2.0 * q);
    // A is the square root of the linear gain, since the peak formulas apply it once above and
    // once below the fraction: at 12 dB A is about 2, and A * A about 3.98 at the centre.
    const auto A = std::pow (10.0, gainDb / 40.0);

    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a0 = 1.0, a1 = 0.0, a2 = 0.0;

    switch (type)
    {
        // At 0 Hz both coefficient sums are 2 - 2c, so the passband gain is 1 whatever the Q.
        case OeqBandType::LowPass:
            b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
            a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
            break;
        case OeqBandType::HighPass:
            b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
            a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
            break;
        case OeqBandType::Peak:
            b0 = 1.0 + alpha * A, b1 = -2.0 * c, b2 = 1.0 - alpha * A;
            a0 = 1.0 + alpha / A, a1 = -2.0 * c, a2 = 1.0 - alpha / A;
            break;
        case OeqBandType::Notch:
            b0 = 1.0, b1 = -2.0 * c, b2 = 1.0;
            a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
            break;
        // b0 and b2 scale with alpha, so the gain at the centre frequency stays 1 whatever the Q;
        // a higher Q only narrows the band.
        case OeqBandType::BandPass:
            b0 = alpha, b1 = 0.0, b2 = -alpha;
            a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
            break;
        case OeqBandType::LowShelf:
        {
            const auto beta = 2.0 * std::sqrt (A) * alpha;
            b0 = A * ((A + 1.0) - (A - 1.0) * c + beta);
            b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * c);
            b2 = A * ((A + 1.0) - (A - 1.0) * c - beta);
            a0 = (A + 1.0) + (A - 1.0) * c + beta;
            a1 = -2.0 * ((A - 1.0) + (A + 1.0) * c);
            a2 = (A + 1.0) + (A - 1.0) * c - beta;
            break;
        }
        case OeqBandType::HighShelf:
        default:
        {
            const auto beta = 2.0 * std::sqrt (A) * alpha;
            b0 = A * ((A + 1.0) + (A - 1.0) * c + beta);
            b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * c);
            b2 = A * ((A + 1.0) + (A - 1.0) * c - beta);
            a0 = (A + 1.0) - (A - 1.0) * c + beta;
            a1 = 2.0 * ((A - 1.0) - (A + 1.0) * c);
            a2 = (A + 1.0) - (A - 1.0) * c - beta;
            break;
        }
    }

    if (! isFinite (a0) || std::abs (a0) <= kSmallestA0)
        return false;

    // Built in a local first, so that a failed check leaves the caller's previous coefficients in
    // place.
    const OeqBiquadCoefficients designed { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };

    if (! areCoefficientsFinite (designed))
        return false;

    result = designed;
    return true;
}

float OeqBiquadState::process (const OeqBiquadCoefficients& c, float input) noexcept
{
    const auto x = std::isfinite (input) ? (double) input : 0.0;
    // The output needs s1 from the previous sample, and both new states need this output, so the
    // order of these three lines matters.
    const auto y = c.b0 * x + s1;
    const auto next1 = c.b1 * x - c.a1 * y + s2;
    const auto next2 = c.b2 * x - c.a2 * y;

    // Checked before anything is stored: a NaN in the state would feed back into the samples that
    // follow.
    if (! isFinite (y) || ! isFinite (next1) || ! isFinite (next2))
    {
        clear();
        return 0.0f;
    }

    s1 = flushTiny (next1);
    s2 = flushTiny (next2);
    return (float) y;
}
} // namespace OMBRIX::DSP
