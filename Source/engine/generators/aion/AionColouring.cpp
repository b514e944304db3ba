// AION colouring: world signatures, band balance with ripple, and the phase laws.
#include "engine/generators/aion/AionColouring.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/aion/AionHashes.h"
#include "engine/generators/aion/AionMath.h"
#include "engine/generators/aion/AionWorldCurves.h"

namespace OMBRIX::Generators::Aion
{
namespace
{
// Lower limit for the energy total, so that a silent frame divides by a small positive number. It
// is also the share below which a band counts as empty.
constexpr float kTiny = 0.00000001f;

// The angle is given in turns, so 0.25 yields 1. Plain std::sin and std::cos calls further down
// take radians.
float sinTurns (float turns) noexcept { return std::sin (turns * kTwoPi); }

// colourForWorld and balanceBands both hand this value to partialFloor, so the low bins are held
// up by the same anchor in both passes.
float anchorOf (const AionState& st) noexcept
{
    return std::max (st.row.anchorFloor * 0.6f, st.in.LA);
}

struct Colour
{
    // Replaces the old magnitude of the bin; it is not added to it.
    float magnitude;
    // Added to the phase of the bin, in radians.
    float nudge;
};

/** The per-frame parts of the world colours, worked out once per frame. */
struct ColourFrame
{
    std::array<float, 16> partialCentres {}, partialWidths {}; ///< world 1
    std::array<float, 5> formantLog {};                        ///< world 4
};

// Fills only the arrays that the current world reads and leaves the others at zero. Case 1 of
// worldColour divides by partialWidths, so the frame must come from the same state with the same
// world.
ColourFrame colourFrame (const AionState& st, int z) noexcept
{
    ColourFrame frame;
    const auto s = (float) z / 63.0f;

    if (st.in.world == 1)
        for (size_t i = 0; i < 16; ++i)
        {
            const auto rho = st.partialRatios[i];
            // The ratio is scaled to a bin position that wobbles by up to 8 percent over the
            // frames.
            const auto r = (sinTurns (rho * 0.07f + s * 0.31f) * 0.08f + 1.0f) * (st.genomeBias[0] * 2.0f + 5.0f) * rho;
            frame.partialCentres[i] = r;
            // The width is 6 percent of the centre but at least 2 bins: a centre at bin 20 gets 2
            // instead of 1.2, one at bin 100 gets 6.
            frame.partialWidths[i] = std::max (0.06f * r, 2.0f);
        }

    if (st.in.world == 4)
        for (size_t i = 0; i < 5; ++i)
        {
            const auto centre = (sinTurns (((float) i * 0.03f + 0.13f) * s + st.phaseOffsets[i] * 0.07f) * 0.1f + 1.0f) * st.formantCentres[i];
            // Stored as log2 (centre + 1), the same scale as Lk in worldColour, so the two can be
            // subtracted directly.
            frame.formantLog[i] = std::log2 (centre + 1.0f);
        }

    return frame;
}

/** World w's new magnitude for bin k of frame z (old magnitude a) and its phase nudge. */
Colour worldColour (const AionState& st, const ColourFrame& frame, int k, int z, float a) noexcept
{
    const auto& in = st.in;
    const auto& ch = st.character;
    const auto kf = (float) k;
    const auto s = (float) z / 63.0f;
    const auto Lk = std::log2 (kf + 1.0f);
    const auto y = (float) logBinIndex (k) / 255.0f;
    const auto pc = st.phaseCoupling;

    switch (in.world)
    {
        case 0:
        {
            // Neighbouring bins use different cycle weights, twelve in turn, so the ripple along
            // Lk differs from bin to bin.
            const auto e = ipow<2> (c01 (sinTurns ((st.cycleWeights[(size_t) (k % 12)] + 2.0f) * Lk + s * 0.17f) * 0.5f + 0.5f));
            auto m = ((1.0f - ss (c01 ((kf - 120.0f) / 600.0f))) * in.GR * ch[0] * e + 1.0f) * a;
            // Bins 1, 4, 7 and so on up to 94 also get an additive part, which gives them energy
            // even where the old magnitude was zero.
            if (k <= 96 && k % 3 == 1)
                m += ch[0] * 0.012f * in.GR / std::pow (kf, 0.72f);
            return { m, ss (c01 ((kf - 32.0f) / 224.0f)) * pc * 0.05f * e };
        }
        case 1:
        {
            float sum = 0.0f;
            for (size_t i = 0; i < 16; ++i)
            {
                const auto d = (kf - frame.partialCentres[i]) / frame.partialWidths[i];
                // A peak that contributes 1 at its centre and falls off with the squared distance,
                // measured in partial widths.
                sum += 1.0f / (ch[1] * 52.0f * d * d + 1.0f);
            }
            // The scale of 0.28 means that a single peak reaches only 0.28, while four coinciding
            // ones would reach the limit.
            const auto I = c01 (0.28f * sum);
            return { (I * 0.52f + 0.76f) * a + ss (c01 ((kf - 18.0f) / 742.0f)) * (in.IP * 0.105f + 0.014f) * ch[1] * I, pc * 0.16f * I * Lk };
        }
        case 2:
        {
            // Blocks of 17 bins share one phase offset; with 32 offsets the pattern repeats after
            // 544 bins.
            const auto d = ipow<2> (c01 (std::sin (kf * 0.091f + s * 7.0f + st.phaseOffsets[(size_t) ((k / 17) % 32)]) * 0.5f + 0.5f));
            const auto c = ss (c01 ((kf - 48.0f) / 336.0f)) * (std::sin (kf * 0.17f + s * 9.0f) * 0.35f + 0.65f);
            return { (in.EI * ch[2] * c * (d * 0.52f + 0.18f) + 1.0f) * a, (std::sin (kf * 0.013f) * 0.05f + d * 0.22f) * in.EI * pc * c };
        }
        case 3:
        {
            const auto g = std::sin (s * st.timeRate * kTwoPi + Lk * st.spectralRate);
            // The wave g also moves the centre of the bell, between 0.20 and 0.64 of the
            // logarithmic axis.
            const auto f = bell (y, g * 0.22f + 0.42f, 0.24f);
            // The division by the root of kf relies on the callers starting at bin 1.
            return { (in.SF * ch[3] * 0.28f * g * f + 1.0f) * a + ch[3] * 0.02f * f * (in.BT + 0.6f) / std::sqrt (kf), pc * 0.12f * f * g };
        }
        case 4:
        {
            float sum = 0.0f;
            for (size_t i = 0; i < 5; ++i)
            {
                const auto d = Lk - frame.formantLog[i];
                sum += 1.0f / (d * d * (in.BR * 1.2f + 1.4f) * st.formantWidths[i] + 1.0f);
            }
            const auto F = c01 (0.22f * sum);
            return { (F * 0.36f + 0.88f) * a + in.BR * ch[4] * (F * 0.132f + 0.024f) / std::pow (kf, 0.34f), pc * 0.28f * F * (in.BR + 0.4f) };
        }
        case 5:
        {
            // Time is held in steps: with a stepCount of 8, s = 0.3 gives floor (2.4) / 8 = 0.25
            // for every frame of that step.
            const auto q = std::floor (st.stepCount * s) / std::max (st.stepCount, 1.0f);
            const auto aq = ipow<2> (c01 (sinTurns (q * st.stepCount + y * 11.0f) * 0.5f + 0.5f));
            const auto ar = ipow<3> (c01 (std::cos (kf * 0.073f + q * 5.0f) * 0.5f + 0.5f));
            auto m = (ss (c01 ((kf - 16.0f) / 664.0f)) * (ar * 0.34f + aq * 0.2f) * ch[5] + 1.0f) * a;
            // From bin 29 upward, the valleys of the ar pattern lose a further 28 percent, which
            // deepens the gaps between its ridges.
            if (ar < 0.18f && k > 28)
                m *= 0.72f;
            return { m, ss (c01 ((kf - 48.0f) / 464.0f)) * pc * 0.14f * aq };
        }
        case 6:
        {
            // The band centre swings around bandCentre over the frames. Where o is 0 the magnitude
            // drops to 0.88 of its old value, so the band stands out against a dimmed background.
            const auto o = bell (y, std::sin (s * 0.31f * kTwoPi) * st.bandSwing + st.bandCentre, 0.07f);
            return { ((in.BT * 0.62f + 0.28f) * ch[6] * o + 0.88f) * a + ss (c01 ((kf - 96.0f) / 524.0f)) * ch[6] * 0.009f * o, pc * 0.04f * o };
        }
        case 7:
        {
            // Each gate covers 23 bins, and the 16 gates repeat after 368 bins.
            const auto gate = st.bandGate[(size_t) ((k / 23) % 16)] > 0.7f ? 1.0f : 0.0f;
            const auto t = ipow<2> (c01 (std::sin (std::sqrt (kf) * 1.9f + s * 1.3f) * 0.5f + 0.5f)) * gate;
            const auto b = ((1.0f - ss (c01 ((kf - 24.0f) / 696.0f))) * 0.24f + 0.58f) * a;
            const auto d = kf - st.partialRatios[(size_t) (k % 16)] * 18.0f;
            // The constant 0.45 keeps part of the added energy in bins far from their partial; the
            // phase nudge depends on the gated t alone.
            return { b + ss (c01 ((kf - 116.0f) / 644.0f)) * (t * 0.05f + 0.004f) * ch[7] * (1.0f / (d * d * 0.14f + 1.0f) + 0.45f), pc * 0.08f * t };
        }
        default:
        {
            // V weights the travelling wave R in the middle of the frame range, U weights the
            // fixed band G toward its end. The texture T has its own weight, which is tied to the
            // early frames.
            const auto V = (1.0f - ss (c01 ((s - 0.72f) / 0.27999997f))) * ss (c01 ((s - 0.18f) / 0.54f));
            const auto U = ss (c01 ((s - 0.58f) / 0.42000002f));
            const auto R = std::sin (s * st.timeRate * kTwoPi + Lk * st.spectralRate);
            const auto G = bell (y, st.bandCentre, 0.13f);
            const auto T = ipow<2> (c01 (sinTurns (Lk * 4.5f + s * 0.15f) * 0.5f + 0.5f));
            return { ((1.0f - ss (c01 ((s - 0.2f) / 0.38f))) * 0.22f * T + 1.0f + V * 0.28f * R + U * 0.32f * G) * a, (G * U + R * V) * pc * 0.08f };
        }
    }
}

// The upper edges are inclusive: bin 18 is band 0, 19 is band 1, 192 is band 2 and 193 is band 3.
// The result indexes arrays of four. The first edge equals the last bin held up by partialFloor.
int bandOf (int k) noexcept
{
    return k <= 18 ? 0 : k <= 64 ? 1
                     : k <= 192  ? 2
                                 : 3;
}
} // namespace

// Rewrites magnitudes and phases in place from their old values, so a second call would colour the
// spectrum twice. Bins 0 and kBins - 1 are left alone. The nudged phases later enter applyPhaseLaw
// as the incoming phase.
void colourForWorld (AionState& st) noexcept
{
    const auto A = anchorOf (st);

    for (int z = 0; z < kFrames; ++z)
    {
        auto& magnitudes = st.magnitudes[(size_t) z];
        auto& phases = st.phases[(size_t) z];
        const auto frame = colourFrame (st, z);

        for (int k = 1; k < kBins - 1; ++k)
        {
            const auto ki = (size_t) k;
            const auto colour = worldColour (st, frame, k, z, magnitudes[ki]);
            auto m = colour.magnitude;
            phases[ki] += colour.nudge;

            // The floor comes after the colour, so a world that dims the spectrum cannot take the
            // low partials below it.
            if (k <= 18)
                m = std::max (m, partialFloor (st, k, z, st.in.GR, A));

            // Negative, infinite and NaN results become 0, so one bad bin cannot spoil the energy
            // sums in balanceBands.
            magnitudes[ki] = std::isfinite (m) && m > 0.0f ? m : 0.0f;
            phases[ki] = std::isfinite (phases[ki]) ? wrapToPi (phases[ki]) : 0.0f;
        }
    }
}

// Each frame takes two passes: the first measures band energies and derives gains, the second
// applies gain, notch, ripple and floor to each bin. The later steps shift the energy again, so
// the final shares only approach the targets.
void balanceBands (AionState& st) noexcept
{
    const auto& in = st.in;
    const auto A = anchorOf (st);
    const auto jitter = worldJitter (in.world);

    for (int z = 0; z < kFrames; ++z)
    {
        auto& magnitudes = st.magnitudes[(size_t) z];
        const auto s = (float) z / 63.0f;
        const auto targets = bandTargets (st, z);

        // Band gains from the energies before any bin of the frame changes.
        std::array<float, 4> energy {};
        for (int k = 1; k < kBins - 1; ++k)
            energy[(size_t) bandOf (k)] += magnitudes[(size_t) k] * magnitudes[(size_t) k];
        const auto total = std::max (energy[0] + energy[1] + energy[2] + energy[3], kTiny);

        std::array<float, 4> gain { 1.0f, 1.0f, 1.0f, 1.0f };
        for (size_t b = 0; b < 4; ++b)
        {
            const auto share = energy[b] / total;
            // A band that is nearly empty or already within tolerance keeps a gain of 1.
            if (share > kTiny && std::abs (share - targets.shares[b]) > targets.tolerance)
            {
                // Shares are energies, hence the root for a magnitude gain. A target of 0.4
                // against a share of 0.1 gives 4, limited to 3.2, whose root is 1.79; a strength
                // of 0.5 then makes the gain 1.39.
                const auto r = std::clamp (targets.shares[b] / std::max (share, kTiny), 0.28f, 3.2f);
                gain[b] = std::clamp ((std::sqrt (r) - 1.0f) * targets.strength + 1.0f, 0.45f, 1.85f);
            }
        }

        for (int k = 1; k < kBins - 1; ++k)
        {
            const auto kf = (float) k;
            const auto Lk = std::log2 (kf + 1.0f);
            auto a = gain[(size_t) bandOf (k)] * magnitudes[(size_t) k] * (1.0f - c01 (targets.notchDepth * worldNotch (st, k, z)));
            const auto D = sinTurns (Lk * (st.genomeBias[0] * 0.11f + 0.09f) + (st.row.driftRate * 2.2f + 0.45f) * s) * jitter;

            // F is a relative change, applied as F + 1, so 0 leaves the bin as it is.
            float F;
            switch (in.world)
            {
                case 1:
                case 7: F = ss (c01 ((kf - 64.0f) / 556.0f)) * D; break;
                // The floor makes this ripple jump from step to step instead of gliding.
                case 5: F = ss (c01 ((kf - 32.0f) / 388.0f)) * jitter * 4.0f * sinTurns (std::floor (s * st.stepCount) * 0.13f + kf * 0.011f); break;
                // Two swells around s = 0.33 and s = 0.72 replace the oscillating ripple; the
                // jitter plays no part here.
                case 8: F = (ss (c01 ((kf - 28.0f) / 392.0f)) * 0.08f + 0.07f) * (bell (s, 0.33f, 0.1f) * 0.35f + bell (s, 0.72f, 0.12f) * 0.3f); break;
                default: F = ss (c01 ((kf - 24.0f) / 496.0f)) * D * 0.45f; break;
            }

            a *= F + 1.0f;
            // Repeated here because the band gain, the notch and the ripple can each push a low
            // bin under its floor again.
            if (k <= 18)
                a = std::max (a, partialFloor (st, k, z, in.GR, A));

            magnitudes[(size_t) k] = std::isfinite (a) && a > 0.0f ? a : 0.0f;
        }
    }
}

// Frames must run in ascending order, since each one is unwrapped against the finished phases of
// the frame before. The field layers have to be filled first. Running colourForWorld afterwards
// would wrap the phases again and undo the continuity.
void applyPhaseLaw (AionState& st) noexcept
{
    const auto& in = st.in;
    const auto& row = st.row;
    const auto law = in.phaseLaw;
    const auto An = (in.GR * 0.65f + 0.35f) * std::max (row.anchorFloor * 0.55f, in.LA);
    // Width in bins of the columns used by law 3. PT = 0 gives 18 and PT = 1 gives 8; the lower
    // limit of 3 also keeps the division k / cs valid.
    const auto cs = (int) std::clamp (std::lround (18.0f - in.PT * 10.0f), 3L, 28L);
    const auto Bs = in.PT * 1.05f + 0.22f;

    for (int z = 0; z < kFrames; ++z)
    {
        const auto zi = (size_t) z;
        auto& phases = st.phases[zi];
        const auto s = (float) z / 63.0f;
        const auto D = (in.MG * 6.0f + 1.0f) * s;
        // T is the current time cell of the lattice and dt the eased position inside it, used to
        // blend cells T and T + 1.
        const auto T = (int) std::floor (D);
        const auto dt = ss (D - (float) T);
        const auto ap = (in.MG * 0.88f + 0.27f) * s;

        for (int k = 1; k < kBins - 1; ++k)
        {
            const auto ki = (size_t) k;
            const auto kf = (float) k;
            const auto x = logBinIndex (k);
            const auto y = (float) x / 255.0f;
            const auto Lk = std::log2 (kf + 1.0f);
            const auto L2 = st.fieldLayers[2][zi][(size_t) x];
            const auto L3 = st.fieldLayers[3][zi][(size_t) x];
            const auto phi = phases[ki];

            // The low bins take no law, and the lowest are pulled toward phase 0.
            const auto X = ss (c01 ((kf - 10.0f) / 118.0f));
            // P is how far the finished phase is pulled to 0: at 1 the bin ends at phase 0, at 0
            // it keeps its full value.
            const auto P = c01 ((1.0f - ss (c01 ((kf - 6.0f) / 26.0f))) * An);
            // Layer values lie in 0..1 and are recentred to -1..1, so this term can turn the phase
            // either way.
            const auto Lp = (L2 * 2.0f - 1.0f) * Bs * row.shimmerGain;
            const auto Zb = in.BR * row.formantGain * L3 * Lk * (in.PT * 0.032f + 0.018f);

            float f;
            switch (law)
            {
                case 0: f = (Lp * 0.16f - std::log (1.0f + kf) * (in.PT * 0.68f + 0.12f) * (L3 + 0.5f)) * X; break;
                // X is left out on purpose of linearity: a shift needs a phase proportional to k
                // from the first bin. It passes through zero at s = 0.5.
                case 1: f = -kTwoPi * kf * (in.MG * 0.022f + 0.002f) * (s - 0.5f); break; // a circular shift moving across the frames
                case 2: f = (std::sin (s * kTwoPi) * 0.45f + 1.0f) * Zb + X * 0.32f * Lp; break;
                case 3:
                {
                    const auto column = k / cs;
                    const auto n0 = fieldLattice (st.genomeSeed, column, T, 0x46804E86u);
                    const auto n1 = fieldLattice (st.genomeSeed, column, T + 1, 0x46804E86u);
                    const auto d = (n0 + (n1 - n0) * dt) * 0.7f + Lp;
                    // The power is taken of the absolute value and the sign put back, because a
                    // negative base with a fractional exponent gives NaN: -0.5 becomes about
                    // -0.39.
                    const auto shaped = std::pow (std::abs (d), 1.35f) * (d < 0.0f ? -1.0f : 1.0f);
                    f = ((shaped + in.EI * X * 0.4f * sinTurns (y * 3.2f + s * 1.35f)) * 0.82f + kf * 0.06f * in.EI * std::sin (s * kTwoPi)) * X;
                    break;
                }
                case 4:
                    // The integer division holds the phase constant over nine logarithmic
                    // positions, then steps it by 0.071 turns.
                    f = (sinTurns (y * 2.1f + s) * 0.12f + (in.PT * 0.55f + 0.65f) * sinTurns ((float) (x / 9) * 0.071f + ap + st.genomeBias[1] * 0.31f) + Lp * 0.42f) * X;
                    break;
                default:
                {
                    const auto g = sinTurns ((row.driftRate * 0.45f + 0.22f) * s + L3 * 0.4f + y * 0.65f);
                    f = ((g * 0.8f + 1.0f) * Zb + Lp * 0.5f + g * 0.28f * row.formantGain) * X;
                    break;
                }
            }

            // The sum of a slow ripple with small fixed offsets, the law's phase f, and a share of
            // the incoming phase that grows with phaseCoupling.
            auto v = (sinTurns ((st.genomeBias[1] * 0.7f + 1.4f) * y + (row.driftRate * 0.23f + 0.11f) * s) * 0.1f
                      + st.phaseOffsets[(size_t) ((x / 8) % 32)] * 0.05f)
                         * st.phaseCoupling * st.worldEnvelope[ki] * X
                     + f + (st.phaseCoupling * 0.45f + 0.25f) * X * phi;
            v *= 1.0f - P;

            // Consecutive frames never differ by more than pi in one bin.
            if (z > 0)
            {
                const auto previous = st.phases[zi - 1][ki];
                // Adds only the wrapped difference. From 3.0 to -3.0 the step of -6.0 wraps to
                // about 0.28, so 3.28 is stored: the same angle, but outside -pi..pi.
                v = previous + wrapToPi (v - previous);
            }

            phases[ki] = std::isfinite (v) ? v : 0.0f;
        }

        // The loop skips both end bins, so their phases are set here.
        phases[0] = phases[(size_t) kBins - 1] = 0.0f;
    }
}
} // namespace OMBRIX::Generators::Aion
