// Phase warps, read-frequency estimate and morphed read; see WavetableOscillatorMath.h.
#include "engine/oscillators/WavetableOscillatorMath.h"

#include "engine/generators/GeneratorMath.h"
#include "engine/oscillators/OscillatorConstants.h"
#include "engine/oscillators/PhaseWarpLanes.h"
#include "engine/wavetable/WavetableReaders.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Oscillators
{
namespace
{
using Generators::frac;

} // namespace

//==============================================================================
PhaseWarpConstants phaseWarpConstants (int mode, float amount) noexcept
{
    PhaseWarpConstants w {};
    // A NaN or infinite amount would otherwise reach every derived field; the fields a mode does
    // not set stay zero.
    const auto a = std::isfinite (amount) ? amount : 0.0f;
    const auto size = std::abs (a);
    w.mode = mode;
    w.positive = a > 0.0f;
    w.amount = a;

    switch (mode)
    {
        case 1: w.k = 1.0f + 3.0f * size; break;
        case 2: w.k = 1.0f + 8.0f * size; break;
        // The sign picks the side of the fold: 0.3 gives 0.7, while -0.3 gives 0.3.
        case 3: w.c = a > 0.0f ? 1.0f - a : size; break;
        case 5:
            w.c = size;
            // Size 0 gives 64 steps, 0.5 gives 34 and 1 gives 4; the clamp keeps at least 4 when
            // the size exceeds 1.
            w.steps = (float) std::clamp ((int) std::round (64.0f - 60.0f * size), 4, 64);
            break;
        case 7:
        {
            // A soft restart inside the cycle: rises to top at g, falls
            // smoothly to m at f and rises to 1 at the end, blended in by a
            // smoothstep of the amount.
            const auto c = std::clamp (size, 0.0f, 1.0f);
            // At size 0.5 this is 0.5, which puts g at 0.46, f at 0.58, top at 0.92 and m at
            // 0.095, so riseSlope is 2.
            w.d = c * c * (3.0f - 2.0f * c);
            const auto e = 0.78f - 0.52f * w.d;
            const auto h = (0.16f - 0.08f * w.d) * 0.5f;
            w.g = std::max (e - h, 0.02f);
            w.top = 0.86f + 0.12f * w.d;
            w.f = std::min (h + e, 0.98f);
            w.m = 0.16f - 0.13f * w.d;
            w.riseSlope = w.top / std::max (w.g, 1e-6f);
            w.fallSpan = std::max (w.f - w.g, 1e-6f);
            w.endSlope = (1.0f - w.m) / std::max (1.0f - w.f, 1e-6f);
            break;
        }
        default: break;
    }

    return w;
}

float applyPhaseWarp (float phase, int mode, float amount) noexcept
{
    if (mode == 0)
        return phase;

    // The one-lane form of the kernels' warp, so both give the same phase.
    float warped;
    Kernels::warpLanes (Kernels::F1::set (phase), phaseWarpConstants (mode, amount)).store (&warped);
    return warped;
}

float warpBandwidthFactor (int mode, float amount) noexcept
{
    // Unlike the warp constants, the size is capped at 1 here for every mode, so the widening
    // never passes 18.
    const auto r = std::isfinite (amount) ? std::clamp (std::abs (amount), 0.0f, 1.0f) : 0.0f;

    switch (mode)
    {
        case 1: return 1.0f + 3.0f * r;
        case 2: return 1.0f + 8.0f * r;
        case 3: return 1.0f + 2.0f * r;
        case 4: return 1.0f + 1.6f * r;
        case 5: return 1.0f + 4.0f * r;
        case 6: return 1.0f + 1.55f * r;
        // Follows the same smoothstep as the blend d in phaseWarpConstants: 0.5 gives 9.5.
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

    // Without a previous input the delta stays 0, so a note starting at a non-zero phase input
    // does not count as a jump.
    if (voice.hasLastPhaseInput)
        delta = input - voice.lastPhaseInput;
    else
        voice.hasLastPhaseInput = true;

    // Stores the cleaned value, so one NaN input cannot spoil the next sample's delta.
    voice.lastPhaseInput = input;
    // Cycles per sample times rate gives Hz: at 48000, a step of 0.01 plus an input change of 0.02
    // reads at 1440 Hz.
    auto speed = std::abs (delta + phaseStep) * rate;

    if (! std::isfinite (speed))
        speed = 0.0f;

    // Phase input moving backwards can cancel the step; the played frequency then keeps the
    // estimate from dropping to zero.
    const auto played = std::isfinite (frequency) ? std::abs (frequency) : 0.0f;
    const auto f = std::max (speed, played) * warpBandwidthFactor (warpMode, warpAmount);

    if (! std::isfinite (f) || f < 1.0f)
        return 1.0f;

    // The inner max keeps the ceiling from falling below the 1 Hz floor at very low rates.
    return std::min (f, std::max (0.49f * rate, 1.0f));
}

float readMorphedFrame (const WavetableSet& set, float phase, float morph, float readFrequency, float sampleRate, int quality,
                        bool byWeights) noexcept
{
    return readWavetableVoiceSample (set, phase, morph, readFrequency, sampleRate, quality, byWeights);
}
} // namespace OMBRIX::Oscillators
