// Phase warps, read-frequency estimate and morphed read; see WavetableOscillatorMath.h.
#include "engine/oscillators/WavetableOscillatorMath.h"

#include "engine/generators/GeneratorMath.h"
#include "engine/oscillators/OscillatorConstants.h"
#include "engine/wavetable/WavetableReaders.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
using Generators::frac;

float powerOf (float x, float k) noexcept { return std::exp (k * std::log (x)); }

// A soft restart inside the cycle: rises to `top` at g, falls smoothly to m at
// f and rises to 1 at the end, blended in by a smoothstep of the amount.
float softSyncMap (float x, float b) noexcept
{
    const auto c = std::clamp (b, 0.0f, 1.0f);
    const auto d = c * c * (3.0f - 2.0f * c);
    const auto e = 0.78f - 0.52f * d;
    const auto h = (0.16f - 0.08f * d) * 0.5f;
    const auto g = std::max (e - h, 0.02f);
    const auto top = 0.86f + 0.12f * d;
    float v;

    if (x <= g)
    {
        v = top / std::max (g, 1e-6f) * x;
    }
    else
    {
        const auto f = std::min (h + e, 0.98f);
        const auto m = 0.16f - 0.13f * d;

        if (x >= f)
        {
            v = (1.0f - m) / std::max (1.0f - f, 1e-6f) * (x - f) + m;
        }
        else
        {
            const auto u = (x - g) / std::max (f - g, 1e-6f);
            v = top + (m - top) * u * u * (3.0f - 2.0f * u);
        }
    }

    return x + (v - x) * d;
}

// sin (x) for x in -π..π by a rational approximation.
float rationalSine (float x) noexcept
{
    const auto y = x * x;
    return x * (1.151134e10f - 1.6406359e9f * y + 52785430.0f * y * y - 479249.0f * y * y * y)
           / (1.151134e10f + 2.779207e8f * y + 3177720.0f * y * y + 18361.0f * y * y * y);
}

float warpedPhase (float p, int mode, float a) noexcept
{
    if (a == 0.0f)
        return p;

    switch (mode)
    {
        case 1:
        {
            const auto k = 1.0f + 3.0f * std::abs (a);
            return a > 0.0f ? powerOf (std::max (p, 1e-9f), k) : 1.0f - powerOf (std::max (1.0f - p, 1e-9f), k);
        }
        case 2:
        {
            const auto k = 1.0f + 8.0f * std::abs (a);
            return a > 0.0f ? p * k : 1.0f - frac ((1.0f - p) * k);
        }
        case 3:
        {
            if (a > 0.0f)
            {
                const auto c = 1.0f - a;
                return p > c ? 2.0f * c - p : p;
            }

            const auto c = std::abs (a);
            return p < c ? 2.0f * c - p : p;
        }
        case 4:
            return p - 0.25f * a * rationalSine (kTwoPi * (p - 0.5f));
        case 5:
        {
            const auto c = std::abs (a);
            const auto n = (float) std::clamp ((int) std::round (64.0f - 60.0f * c), 4, 64);
            const auto q = a > 0.0f ? std::floor (n * p) / n : 1.0f - std::floor ((1.0f - p) * n) / n;
            return p + (q - p) * c;
        }
        case 6:
            return p + 0.12f * a * std::sin (2.0f * kTwoPi * p);
        case 7:
            return a > 0.0f ? softSyncMap (p, a) : 1.0f - softSyncMap (1.0f - p, -a);
        default:
            return p;
    }
}
} // namespace

//==============================================================================
float applyPhaseWarp (float phase, int mode, float amount) noexcept
{
    if (mode == 0)
        return phase;

    const auto warped = warpedPhase (phase, mode, std::isfinite (amount) ? amount : 0.0f);
    const auto wrapped = warped - std::floor (warped);
    return std::isfinite (wrapped) && wrapped < 1.0f ? wrapped : 0.0f;
}

float warpBandwidthFactor (int mode, float amount) noexcept
{
    const auto r = std::isfinite (amount) ? std::clamp (std::abs (amount), 0.0f, 1.0f) : 0.0f;

    switch (mode)
    {
        case 1: return 1.0f + 3.0f * r;
        case 2: return 1.0f + 8.0f * r;
        case 3: return 1.0f + 2.0f * r;
        case 4: return 1.0f + 1.6f * r;
        case 5: return 1.0f + 4.0f * r;
        case 6: return 1.0f + 1.55f * r;
        case 7: return 1.0f + 17.0f * r * r * (3.0f - 2.0f * r);
        default: return 1.0f;
    }
}

float effectiveReadFrequency (WavetableVoice& voice, float frequency, float phaseStep, float phaseInput,
                              int warpMode, float warpAmount, float sampleRate) noexcept
{
    const auto rate = std::isfinite (sampleRate) && sampleRate > 0.0f ? sampleRate : 44100.0f;
    const auto input = std::isfinite (phaseInput) ? phaseInput : 0.0f;
    auto delta = 0.0f;

    if (voice.hasLastPhaseInput)
        delta = input - voice.lastPhaseInput;
    else
        voice.hasLastPhaseInput = true;

    voice.lastPhaseInput = input;
    auto speed = std::abs (delta + phaseStep) * rate;

    if (! std::isfinite (speed))
        speed = 0.0f;

    const auto played = std::isfinite (frequency) ? std::abs (frequency) : 0.0f;
    const auto f = std::max (speed, played) * warpBandwidthFactor (warpMode, warpAmount);

    if (! std::isfinite (f) || f < 1.0f)
        return 1.0f;

    return std::min (f, std::max (0.49f * rate, 1.0f));
}

float readMorphedFrame (const WavetableSet& set, float phase, float morph, float readFrequency, float sampleRate, int quality) noexcept
{
    return readWavetableVoiceSample (set, phase, morph, readFrequency, sampleRate, quality);
}
} // namespace OMBRIX::Oscillators
