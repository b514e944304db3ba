/*
 * Computes four world-dependent quantities: a minimum level for a partial, a notch depth, a set of
 * band-share targets and a ripple amount. The functions switch on the world and evaluate closed
 * formulas, so nothing is stored between calls and they can be called in any order. The first two
 * also read tables and controls from the shared state, while the band targets need only the world,
 * one flag and, in the default branch, the frame. Frames are mapped to a 0..1 position by dividing
 * by 63.
 */
#include "engine/generators/aion/AionWorldCurves.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/aion/AionHashes.h"
#include "engine/generators/aion/AionMath.h"

namespace OMBRIX::Generators::Aion
{
namespace
{
float sinTurns (float turns) noexcept { return std::sin (turns * kTwoPi); }
} // namespace

// The result is a product: a power-law decay over the partial number, a world-specific factor T
// near 1, a gain from the state and a weight from the anchor.
float partialFloor (const AionState& st, int k, int z, float g, float anchor) noexcept
{
    // Partial 0 is treated as partial 1, which keeps the negative power below finite.
    const auto n = (float) std::max (k, 1);
    const auto s = (float) z / 63.0f;
    const auto C = (st.row.fundamentalFloor * 0.042f + 0.024f + g * 0.026f) / std::pow (n, st.floorSlope * 0.18f + 0.82f);

    float T;
    switch (st.in.world)
    {
        case 0: T = sinTurns (n * 0.071f + s * 0.19f) * 0.06f + 1.08f; break;
        case 1: T = std::sin (n * 0.73f + s * 0.4f) * 0.12f + 0.7f; break;
        case 2: T = std::sin (s * kTwoPi * 0.5f) * 0.05f + (k > 3 ? 0.12f : 0.42f) + 1.3f; break;
        case 3: T = sinTurns (std::log2 (n + 1.0f) * 0.42f + s * st.timeRate) * 0.22f + 1.02f; break;
        case 4:
        {
            const auto d = (n - 7.0f - st.floorSlope * 3.0f) / 5.5f;
            // A resonance-shaped bump: T peaks at 1.18 where n = 7 + 3 * floorSlope and is down to
            // 1.09 at 5.5 partials either side.
            T = 0.18f / (d * d + 1.0f) + 1.0f;
            break;
        }
        // The floor holds the value still within a step, so the level jumps between steps instead
        // of gliding.
        case 5: T = (sinTurns (std::floor (s * st.stepCount) * 0.17f + n * 0.11f) * 0.5f + 0.5f) * 0.24f + 0.96f; break;
        case 6: T = (k == 2 || k == 3) ? 1.26f : 1.1f; break;
        case 7: T = sinTurns (std::sqrt (n) * 0.19f + s * 0.11f) * 0.18f + 0.68f; break;
        default: T = sinTurns (n * 0.05f + s * 0.25f) * 0.1f + ss (c01 (s)) * 0.18f + 0.96f; break;
    }

    // An anchor of 0 still leaves 30 % of the floor, and an anchor of 1 gives all of it.
    return std::max ((st.floorGain * 0.42f + 0.82f) * T * C * (anchor * 0.7f + 0.3f), 0.0f);
}

// Each world builds a raw depth from the bin and the frame position; the limit to 0..1 is applied
// once at the end, so a branch may overshoot.
float worldNotch (const AionState& st, int k, int z) noexcept
{
    const auto n = (float) std::max (k, 1);
    const auto c = std::log2 (n + 1.0f);
    const auto s = (float) z / 63.0f;
    const auto g = c01 ((n - 48.0f) / 672.0f);
    float notch;

    switch (st.in.world)
    {
        case 0: notch = smoothRamp (128.0f, 720.0f, n) * 0.2f * (sinTurns (s * 0.11f + c * 4.0f) * 0.5f + 0.5f); break;
        case 1:
            // The seventh power makes the cosine peaks narrow, so the first term stays deep except
            // in slots about 15 bins apart (2 pi / 0.41).
            notch = ss (g) * ((1.0f - ipow<7> (c01 (std::cos (s * 3.2f + n * 0.41f) * 0.5f + 0.5f))) * 0.72f + ipow<2> (std::sin (n * 0.017f)) * 0.18f);
            break;
        case 2: notch = smoothRamp (64.0f, 620.0f, n) * (1.0f - ipow<2> (c01 (std::sin (n * 0.115f + s * 7.0f) * 0.5f + 0.5f))) * 0.38f; break;
        case 3:
            notch = st.in.flagB ? smoothRamp (46.0f, 360.0f, n) * 0.72f
                                : (1.0f - (std::sin (s * st.timeRate * kTwoPi + c * st.spectralRate) * 0.5f + 0.5f)) * smoothRamp (96.0f, 760.0f, n) * 0.22f;
            break;
        case 4:
        {
            float sum = 0.0f;
            for (int i = 0; i < 5; ++i)
            {
                const auto centre = (sinTurns (((float) i * 0.02f + 0.12f) * s) * 0.1f + 1.0f) * st.formantCentres[(size_t) i];
                const auto d = c - std::log2 (centre + 1.0f);
                // Distance is measured in octaves, so a formant shelters a similar musical width
                // wherever it lies. Bins far from all five centres get the deepest notch.
                sum += 1.0f / (d * d * st.formantWidths[(size_t) i] * 1.65f + 1.0f);
            }
            notch = ss (c01 ((n - 28.0f) / 392.0f)) * (1.0f - c01 (0.25f * sum)) * 0.56f;
            break;
        }
        case 5:
            notch = smoothRamp (42.0f, 700.0f, n)
                    * (ipow<2> (c01 (std::sin (n * 0.043f + s * 4.0f) * 0.5f + 0.5f)) * 0.2f
                       + (1.0f - ipow<4> (c01 (std::cos (std::floor (s * st.stepCount) * 1.7f + n * 0.092f) * 0.5f + 0.5f))) * 0.62f);
            break;
        case 6:
            notch = (1.0f - bell ((float) logBinIndex (k) / 255.0f, std::sin (s * kTwoPi * 0.31f) * st.bandSwing + st.bandCentre, 0.085f))
                    * smoothRamp (72.0f, 720.0f, n) * 0.45f;
            break;
        case 7:
        {
            // Gates cover blocks of 23 bins and the 16 entries repeat every 368 bins. Raising
            // gateBias from 0 to 1 lowers the threshold from 0.78 to 0.60, so more blocks open.
            const auto gate = st.bandGate[(size_t) ((k / 23) % 16)] > 0.78f - st.gateBias * 0.18f ? 0.55f : 0.0f;
            notch = smoothRamp (22.0f, 760.0f, n) * (0.78f - ipow<3> (c01 (std::sin (std::sqrt (n) * 1.7f + s * 1.1f) * 0.5f + 0.5f)) * gate);
            break;
        }
        default:
        {
            const auto o = ss (c01 ((s - 0.22f) / 0.32000002f));
            const auto t = ss (c01 ((s - 0.62f) / 0.27999997f));
            // A window over the middle of the table: its rise spans positions 0.22 to 0.54 and its
            // fall 0.62 to 0.89.
            const auto U = (1.0f - t) * o;
            const auto C = ss (c01 ((s - 0.58f) / 0.32f));
            notch = ((1.0f - C) * (1.0f - U) * 0.26f + U * 0.16f + C * 0.34f * ipow<2> (std::sin (n * 0.013f))) * ss (c01 ((n - 70.0f) / 670.0f));
            break;
        }
    }

    return c01 (notch);
}

// In each row the four shares add up to 1; keep that when editing one.
BandTargets bandTargets (const AionState& st, int z) noexcept
{
    BandTargets r;
    switch (st.in.world)
    {
        case 0: r = { { 0.55f, 0.30f, 0.11f, 0.04f }, 0.055f, 0.62f, 0.32f, 0.16f }; break;
        case 1: r = { { 0.20f, 0.23f, 0.30f, 0.27f }, 0.06f, 0.72f, 0.70f, 0.32f }; break;
        case 2: r = { { 0.72f, 0.18f, 0.07f, 0.03f }, 0.045f, 0.7f, 0.38f, 0.10f }; break;
        case 3:
            r = st.in.flagB ? BandTargets { { 0.66f, 0.25f, 0.07f, 0.02f }, 0.05f, 0.76f, 0.46f, 0.06f }
                            : BandTargets { { 0.36f, 0.36f, 0.18f, 0.10f }, 0.065f, 0.56f, 0.24f, 0.42f };
            break;
        case 4: r = { { 0.38f, 0.40f, 0.17f, 0.05f }, 0.055f, 0.7f, 0.48f, 0.14f }; break;
        case 5: r = { { 0.30f, 0.29f, 0.26f, 0.15f }, 0.06f, 0.7f, 0.66f, 0.24f }; break;
        case 6: r = { { 0.38f, 0.27f, 0.23f, 0.12f }, 0.06f, 0.55f, 0.22f, 0.54f }; break;
        case 7: r = { { 0.33f, 0.27f, 0.18f, 0.22f }, 0.05f, 0.78f, 0.78f, 0.12f }; break;
        default:
        {
            // The shares move from a low-heavy balance to an even one across the table.
            const auto s = (float) z / 63.0f;
            const auto o = ss (c01 ((s - 0.24f) / 0.3f));
            const auto T = ss (c01 ((s - 0.58f) / 0.3f));
            // What o takes from the first share (0.22) it gives to the other three (0.08 + 0.10 +
            // 0.04), so the sum stays 1.
            const auto r0 = 0.56f - o * 0.22f;
            const auto r1 = o * 0.07999998f + 0.3f;
            const auto r2 = o * 0.1f + 0.1f;
            const auto r3 = o * 0.04f + 0.04f;
            // T then blends towards 0.28, 0.25, 0.27 and 0.20, which also add up to 1.
            r = { { r0 + (0.28f - r0) * T, r1 + (0.25f - r1) * T, r2 + (0.27f - r2) * T, r3 + (0.2f - r3) * T },
                  0.06f,
                  0.66f,
                  0.42f,
                  T * 0.16f + 0.36f };
            break;
        }
    }
    return r;
}

// Worlds 6 and 7 share the default with any index outside the table.
float worldJitter (int world) noexcept
{
    switch (world)
    {
        case 0: return 0.008f;
        case 1:
        case 3: return 0.035f;
        case 2: return 0.015f;
        case 4: return 0.025f;
        case 5:
        case 8: return 0.04f;
        default: return 0.018f;
    }
}
} // namespace OMBRIX::Generators::Aion
