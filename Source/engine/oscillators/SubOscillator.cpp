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
// 2^exponent, for exponents a double holds as a normal number.
double powerOfTwo (std::int64_t exponent) noexcept
{
    const auto bits = (std::uint64_t) (exponent + 1023) << 52;
    double result;
    std::memcpy (&result, &bits, sizeof (result));
    return result;
}

// The exponent of the spacing of the floats in the power-of-two range that holds the normal, positive p.
std::int64_t spacingExponent (float p) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &p, sizeof (bits));
    return (std::int64_t) (bits >> 23) - 127 - 23;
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
    // takes them. The phases are those of that loop bit for bit.
    auto p = phase;

    for (int left = numSamples; left > 0;)
    {
        if (p >= dt && p >= std::numeric_limits<float>::min())
        {
            // Scaled by powers of two, so exactly: positions and steps in units of the spacing.
            const auto exponent = spacingExponent (p);
            const auto spacing = powerOfTwo (exponent), perSpacing = powerOfTwo (-exponent);
            const auto quotient = (double) dt * perSpacing;
            const auto whole = (double) (std::int64_t) quotient;
            const auto below = quotient - whole;

            if (below != 0.5)
            {
                const auto increment = (std::int64_t) whole + (below > 0.5 ? 1 : 0);

                if (increment == 0)
                {
                    // Too small a step to move the phase: every sum rounds back to it.
                    wrapped = false;
                    phase = p;
                    return;
                }

                // The steps that stay below the range's end: a quotient of integers below 2^25, whose
                // double lies closer to it than any integer it is not.
                const auto position = (std::int64_t) ((double) p * perSpacing);
                const auto inside = (std::int64_t) ((double) (((std::int64_t) 1 << 24) - 1 - position) / (double) increment);
                const auto taken = (int) std::min ((std::int64_t) left, inside);

                if (taken > 0)
                {
                    p = (float) ((double) (position + taken * increment) * spacing);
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
} // namespace OMBRIX::Oscillators
