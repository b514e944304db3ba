// Sub oscillator and the scalar form of the virtual-analog waveforms.
#include "engine/oscillators/SubOscillator.h"

#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace OMBRIX::Oscillators
{
namespace
{
using OMBRIX::Generators::floatBits;

// 2^exponent, for exponents a double holds as a normal number.
double powerOfTwo (std::int64_t exponent) noexcept
{
    const auto bits = (std::uint64_t) (exponent + 1023) << 52;
    double result;
    std::memcpy (&result, &bits, sizeof (result));
    return result;
}

// The float of a 32-bit pattern (floatBits turned round).
float floatOf (std::uint32_t bits) noexcept
{
    float x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}
} // namespace

float renderVaWaveform (int waveform, float t, float dt, float pulseWidth) noexcept
{
    switch (waveform)
    {
        case 0:
            return 2.0f * t - 1.0f - polyBlep (t, dt);

        case 1:
            return polyBlep (t, dt) + (pulseWidth > t ? 1.0f : -1.0f)
                   - polyBlep (wrapPhase (t - pulseWidth + 1.0f), dt);

        case 2:
            return std::sin (kTwoPi * t);

        case 3:
        {
            const auto d = std::min (dt, 0.5f);
            const auto opposite = t < 0.5f ? t + 0.5f : t - 0.5f;
            return 8.0f * d * polyBlamp (t, d) + (1.0f - 4.0f * std::abs (t - 0.5f)) - 8.0f * d * polyBlamp (opposite, d);
        }

        default:
            return 0.0f;
    }
}

int SubOscillator::waveformForSubWave (int subWaveChoice) noexcept
{
    switch (subWaveChoice)
    {
        case 1: return 1;
        case 2: return 3;
        default: return 2;
    }
}

float SubOscillator::render (float frequency, float pulseWidth, float phaseOffset, double sampleRate) noexcept
{
    wrapped = false;
    const auto t = wrapPhase (phase + finiteOr (phaseOffset, 0.0f));
    const auto dt = phaseIncrement (frequency, sampleRate);
    const auto y = renderVaWaveform (waveform, t, std::abs (dt), finiteOr (pulseWidth, 0.5f));
    const auto advanced = phase + dt;
    wrapped = advanced >= 1.0f;
    phase = wrapPhase (advanced);
    return std::isfinite (y) ? y : 0.0f;
}

void SubOscillator::advance (float frequency, double sampleRate, int numSamples) noexcept
{
    // The phase stays in 0..1 and a step below one half, so a sum lies in
    // -0.5..1.5, where one add or subtract wraps it exactly as a floor would.
    const auto dt = phaseIncrement (frequency, sampleRate);

    if (numSamples >= kShortestLeapedRun && dt >= kSmallestLeapedStep && dt <= kLargestLeapedStep)
    {
        leapForward (dt, numSamples);
        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto advanced = phase + dt;
        wrapped = advanced >= 1.0f;
        const auto raised = advanced + 1.0f; // a tiny negative sum rounds up to 1, which wraps to 0
        phase = wrapped ? advanced - 1.0f : (advanced < 0.0f ? (raised < 1.0f ? raised : 0.0f) : advanced);
    }
}

void SubOscillator::leapForward (float dt, int numSamples) noexcept
{
    // Float sums p + dt with p inside one power-of-two range [2^e, 2^(e+1))
    // round to a multiple of that range's spacing u, and unless dt's part
    // below u is exactly u / 2 (a tie, which rounds by p's last bit) every
    // such sum adds the same multiple: dt rounded to u. So the steps that stay
    // inside the range land at p + k (dt rounded), worked out at once; the
    // step that leaves it (into the next range, or past 1 where the phase
    // wraps) and the steps of a tie are taken one by one as the loop above
    // takes them. The phases are those of that loop bit for bit. Below
    // kLeapedStepsBelow steps from 0 a range holds only a few steps, so each
    // cycle's first steps go one by one too: a leap over a range costs more
    // than that many single steps.
    //
    // In units of u a phase of the range is its 24-bit significand, so a leap
    // adds to the significand and keeps the exponent bits. Each cycle passes
    // through the same ranges, so the step in units of each range's spacing is
    // kept for the step it was worked out for.
    if (floatBits (dt) != floatBits (incrementsStep))
    {
        incrementsStep = dt;
        increments.fill (kUnknownIncrement);
    }

    auto p = phase;
    const auto leapsFrom = dt * (float) kLeapedStepsBelow;

    for (int left = numSamples; left > 0;)
    {
        if (p >= leapsFrom && p >= dt && p >= std::numeric_limits<float>::min())
        {
            const auto bits = floatBits (p);
            const auto increment = incrementInRange ((int) (bits >> 23), dt);

            if (increment == 0)
            {
                // Too small a step to move the phase: every sum rounds back to it.
                wrapped = false;
                phase = p;
                return;
            }

            if (increment != kTieIncrement)
            {
                // The steps that stay below the range's end: all that are left when the last of
                // them does (the usual case, a run shorter than the range), else as many as fit.
                constexpr std::int64_t significandEnd = (std::int64_t) 1 << 24;
                const auto position = (std::int64_t) ((bits & 0x7fffffu) | 0x800000u);
                const auto room = significandEnd - 1 - position;
                const auto taken = (std::int64_t) left * increment <= room ? left : (int) (room / increment);

                if (taken > 0)
                {
                    const auto landed = (std::uint32_t) (position + taken * increment);
                    p = floatOf ((bits & 0xff800000u) | (landed & 0x7fffffu));
                    wrapped = false;
                    left -= taken;
                }
            }
        }

        // The step that leaves the range, or one that could not leap.
        if (left > 0)
        {
            const auto advanced = p + dt;
            wrapped = advanced >= 1.0f;
            p = wrapped ? advanced - 1.0f : advanced;
            --left;
        }
    }

    phase = p;
}

std::int64_t SubOscillator::incrementInRange (int biasedExponent, float dt) noexcept
{
    const auto cached = biasedExponent - kFirstCachedRange;
    const auto inCache = cached >= 0 && cached < kCachedRanges;

    if (inCache && increments[(size_t) cached] != kUnknownIncrement)
        return increments[(size_t) cached];

    // Scaled by powers of two, so exactly: the step in units of the range's spacing.
    const auto quotient = (double) dt * powerOfTwo (127 + 23 - (std::int64_t) biasedExponent);
    const auto whole = (double) (std::int64_t) quotient;
    const auto below = quotient - whole;
    const auto increment = below == 0.5 ? kTieIncrement : (std::int64_t) whole + (below > 0.5 ? 1 : 0);

    if (inCache)
        increments[(size_t) cached] = (std::int32_t) increment;

    return increment;
}
} // namespace OMBRIX::Oscillators
