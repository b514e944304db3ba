/*
 * Computes the three window shapes from their formulas and serves them from tables. The tables are
 * filled by the first call to tables(), made at load time; after that, lookups only read them.
 */
#include "engine/oscillators/GrainWindows.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
constexpr int kTableSize = kGrainWindowTableSize;
constexpr float kTwoPiF = 6.2831855f;
constexpr float kPiF = 3.1415927f;

using Table = std::array<float, kTableSize + 2>; // one guard point past the end

struct Tables
{
    Tables()
    {
        for (int w = 0; w < kNumGrainWindows; ++w)
        {
            for (int i = 0; i <= kTableSize; ++i)
                windows[(size_t) w][(size_t) i] = grainWindowFormula (w, (float) i / (float) kTableSize);

            // At phase 1 a read lands on index 4096 and also fetches 4097, so the guard repeats
            // the last value and the blend adds nothing.
            windows[(size_t) w][kTableSize + 1] = windows[(size_t) w][kTableSize];
        }
    }

    std::array<Table, kNumGrainWindows> windows {};
};

const Tables& tables() noexcept
{
    // A function-local static is built once even if threads race to it, or if another file's
    // initialiser gets here first.
    static const Tables t;
    return t;
}

// Built while the library loads, so no voice pays for the first fill.
[[maybe_unused]] const Tables& builtAtLoad = tables();
} // namespace

float grainWindowFormula (int window, float phase) noexcept
{
    const auto p = std::isfinite (phase) ? std::clamp (phase, 0.0f, 1.0f) : 0.0f;

    switch (window)
    {
        case 1:
            return 0.35875f - 0.48829f * std::cos (kTwoPiF * p) + 0.14128f * std::cos (2.0f * kTwoPiF * p)
                   - 0.01168f * std::cos (3.0f * kTwoPiF * p);
        case 2:
            // The flank climbs from 0 to 1 over the first quarter: phase 0.125 gives 0.5 * (1 +
            // cos (-pi / 2)) = 0.5.
            if (p < 0.25f)
                return 0.5f * (1.0f + std::cos ((4.0f * p - 1.0f) * kPiF));
            if (p <= 0.75f)
                return 1.0f;
            return 0.5f * (1.0f + std::cos ((4.0f * p - 3.0f) * kPiF));
        default:
            return 0.5f - 0.5f * std::cos (kTwoPiF * p);
    }
}

const float* grainWindowTable (int window) noexcept
{
    return tables().windows[(size_t) (window >= 0 && window < kNumGrainWindows ? window : 0)].data();
}

float grainWindow (int window, float phase) noexcept
{
    // readGrainWindow does not check its phase, and turning NaN into an index is undefined, so the
    // phase is made finite and clamped here.
    return readGrainWindow (grainWindowTable (window), std::isfinite (phase) ? std::clamp (phase, 0.0f, 1.0f) : 0.0f);
}
} // namespace OMBRIX::Oscillators
