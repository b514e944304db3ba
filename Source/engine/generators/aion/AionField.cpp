// AION field: wave and noise layers, diffusion, world sculpting, envelope prototypes and
// their quantile transport across the 64 frames.
#include "engine/generators/aion/AionField.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/aion/AionHashes.h"
#include "engine/generators/aion/AionMath.h"

#include <algorithm>

namespace OMBRIX::Generators::Aion
{
namespace
{
// Takes turns, not radians. The std::sin and std::cos calls in this file that carry no kTwoPi use
// radians, so swapping one for the other changes the pattern.
float sinTurns (float turns) noexcept { return std::sin (turns * kTwoPi); }

// Lower limit for cells and divisors, which keeps every normalised distribution positive and every
// division defined.
constexpr float kTiny = 0.00000001f;

/** Adds a Gaussian of weight g, centre c and width s (in cells) to the row. */
void deposit (CellRow& row, float c, float s, float g) noexcept
{
    // The window is placed around the nearest valid cell, so a centre beyond either end still
    // writes to the cells at that edge.
    const auto ic = (int) std::clamp (std::lround (c), 0L, (long) kCells - 1);
    // Three widths on each side, limited to 2..10 cells: a width of 2.7 gives 9, and a width of 4
    // is cut from 12 to 10.
    const auto radius = std::clamp ((int) std::ceil (3.0f * s), 2, 10);
    const auto denominator = std::max (2.0f * s * s, 0.01f);

    for (int k = std::max (ic - radius, 0); k <= std::min (ic + radius, kCells - 1); ++k)
    {
        // The distance is taken to the unclamped centre, so the further it lies outside the grid,
        // the less reaches the edge. The weight g sets the height of the peak, not its sum; a
        // wider deposit adds more in total, which the final normaliseRow evens out.
        const auto d = (float) k - c;
        row[(size_t) k] += g * std::exp (-(d * d) / denominator);
    }
}

// Scales the row to a sum of 1, then lifts each cell to kTiny, so the sum can end slightly above
// 1. A row of zeros becomes a flat row of kTiny.
void normaliseRow (CellRow& row) noexcept
{
    float sum = 0.0f;
    for (const auto v : row)
        sum += v;
    const auto divisor = std::max (sum, kTiny);
    for (auto& v : row)
        v = std::max (v / divisor, kTiny);
}

/** Cumulative shares of a distribution, ending at exactly 1. */
void cumulate (const CellRow& row, CellRow& cumulative) noexcept
{
    float total = 0.0f;
    for (const auto v : row)
        total += std::max (v, kTiny);
    total = std::max (total, kTiny);

    float running = 0.0f;
    for (size_t k = 0; k + 1 < (size_t) kCells; ++k)
    {
        // Uses the same lower limit as the total above, so the shares stay consistent and the
        // sequence does not fall.
        running += std::max (row[k], kTiny);
        cumulative[k] = running / total;
    }
    // Set directly because rounding could leave the last share just under 1, and a search for a u
    // close to 1 would then run past the end.
    cumulative[(size_t) kCells - 1] = 1.0f;
}

/** The first index whose cumulative share reaches u. */
int quantileIndex (const CellRow& cumulative, float u) noexcept
{
    // The binary search needs the ascending order that cumulate produces. For shares 0.1, 0.4, 1 a
    // u of 0.4 gives index 1 and 0.41 gives index 2.
    const auto found = std::lower_bound (cumulative.begin(), cumulative.end(), u);
    return std::min ((int) (found - cumulative.begin()), kCells - 1);
}
} // namespace

// Blends each cell with a weighted mean of its neighbours in time and frequency. S and D must be
// different grids: writing into S would feed already smoothed cells into the following ones.
void diffuseFieldLayer (const FieldGrid& S, FieldGrid& D, float mix) noexcept
{
    // Indices outside the grid are clamped, so border cells see their own edge repeated and do not
    // fade toward zero.
    auto at = [&S] (int z, int k)
    { return S[(size_t) std::clamp (z, 0, kFrames - 1)][(size_t) std::clamp (k, 0, kCells - 1)]; };

    for (int z = 0; z < kFrames; ++z)
        for (int k = 0; k < kCells; ++k)
        {
            // The weights add up to the divisor: 5 + 2 * 0.72 + 2 * 0.55 + 2 * 0.24 = 8.02. A
            // constant area therefore keeps its value.
            const auto centre = S[(size_t) z][(size_t) k];
            const auto n = (5.0f * centre + 0.72f * (at (z - 1, k) + at (z + 1, k)) + 0.55f * (at (z, k - 1) + at (z, k + 1))
                            + 0.24f * (at (z, k - 2) + at (z, k + 2)))
                           / 8.02f;
            // A mix of 0 copies the source cell, a mix of 1 stores the full mean.
            D[(size_t) z][(size_t) k] = c01 (centre + (n - centre) * mix);
        }
}

// Computes five raw layers from three waves and three noises, then writes their diffused copies to
// fieldLayers. sculptFieldForWorld changes those copies in place, so it has to run after this
// method, which would otherwise overwrite its work. The prototypes and the phase laws read the
// result.
void buildFieldLayers (AionState& s) noexcept
{
    const auto& in = s.in;
    const auto& row = s.row;
    const auto& genome = s.genome;
    // Extents of the noise coordinates. With LC = 0.5 the first noise runs over 9 units across the
    // cells and the second over 23, so the second adds finer detail.
    const auto cx1 = in.LC * 10.0f + 4.0f, cx2 = in.LC * 22.0f + 12.0f;
    const auto ch1 = in.MG * 7.0f + 2.0f, ch2 = in.MG * 10.0f + 5.0f;
    const auto drift = (in.MG * 1.8f + 0.75f + in.TT * 0.7f) * (s.genomeBias[0] * 0.45f + 0.35f);
    const auto bc = row.formantGain * 0.32f + 0.13f + s.genomeBias[2] * 0.15f;
    const auto bw = in.BR * 0.2f + 0.13f;

    for (int z = 0; z < kFrames; ++z)
    {
        const auto h = (float) z / 63.0f;
        for (int k = 0; k < kCells; ++k)
        {
            const auto x = (float) k / 255.0f;
            // The exponent stretches the low end: x = 0.1 becomes 0.19. Waves over xp therefore
            // pack more of their cycles into the low cells.
            const auto xp = std::pow (x, 0.72f);
            const auto A = sinTurns ((row.driftRate + 1.2f) * h - xp * (row.textureRate + 1.7f) + genome[4] * 0.23f);
            const auto B = sinTurns (std::sqrt (x) * (in.SF * 1.8f + 2.4f) + h * h * (in.MG * 1.15f + 0.45f) + genome[5] * 0.31f);
            const auto C = sinTurns (xp * (in.LC * 2.2f + 1.1f) + h * drift + genome[3] * 0.17f);
            const auto N1 = fieldNoise (s.genomeSeed, x * cx1, h * ch1, 0x653B5185u);
            const auto N2 = fieldNoise (s.genomeSeed, x * cx2, h * ch2, 0x353289DDu);
            const auto N3 = fieldNoise (s.genomeSeed, x * 7.0f + h * 1.3f, 2.0f * x + h * 8.0f, 0x4250D8E0u);
            // The wave weights add up to 1 and the noises come on top, so M can leave -1..1. The
            // layers below limit their own results.
            const auto M = C * 0.43f + A * 0.32f + B * 0.25f + N1 * 0.22f + N2 * 0.08f + N3 * in.CT * 0.12f;
            const auto rise = std::pow (x, 0.65f);
            const auto edge = ss (c01 (x / 0.18f));
            const auto bump = bell (x, bc, bw);

            // Without the noises M stays in -1..1, which this maps to 0.12..0.88, so the limits
            // are touched only when noise adds to the peaks.
            s.rawLayers[0][(size_t) z][(size_t) k] = c01 (M * 0.38f + 0.5f);
            s.rawLayers[1][(size_t) z][(size_t) k] = c01 ((N1 * 0.35f + M * 0.65f) * 0.44f + 0.34f + in.SF * 0.2f * rise);
            s.rawLayers[2][(size_t) z][(size_t) k] = c01 ((N2 * 0.45f + A) * 0.4f + 0.5f + row.shimmerGain * 0.15f * rise - (1.0f - edge) * 0.22f);
            // The layer that carries the bump around bc; buildEnvelopePrototypes multiplies its
            // own bell-shaped part by it.
            s.rawLayers[3][(size_t) z][(size_t) k] = c01 (in.BR * row.formantGain * bump + 0.18f + (B * 0.5f + 0.5f) * 0.15f);
            s.rawLayers[4][(size_t) z][(size_t) k] = c01 ((M * 0.5f + 0.5f) * in.SF * 0.52f + 0.25f + in.MG * 0.18f * rise);
        }
    }

    // Some smoothing remains even at ZC = 0, where the mix is 0.25; ZC = 1 raises it to 0.97.
    const auto mix = in.ZC * 0.72f + 0.25f;
    for (size_t layer = 0; layer < (size_t) kLayers; ++layer)
        diffuseFieldLayer (s.rawLayers[layer], s.fieldLayers[layer], mix);
}

// Works out a few factors and offsets per cell from the world and applies them to fieldLayers in
// place, so a second call would compound them. It must run between buildFieldLayers and
// buildEnvelopePrototypes for the prototypes to carry the world's shape.
void sculptFieldForWorld (AionState& s) noexcept
{
    const auto& in = s.in;
    const auto& ch = s.character;
    auto& L = s.fieldLayers;

    for (int z = 0; z < kFrames; ++z)
    {
        const auto h = (float) z / 63.0f;
        for (int k = 0; k < kCells; ++k)
        {
            const auto x = (float) k / 255.0f;
            const auto xp = std::pow (x, 0.72f);
            // Blocks of 16 cells share one drift value; the mask keeps the index inside the 16
            // entries.
            const auto v = s.bandDrift[(size_t) ((k >> 4) & 15)];
            const auto cw = s.cycleWeights[(size_t) (k % 12)];
            const auto E = ss (c01 ((x - 0.22f) / 0.64f));
            const auto D = c01 ((x - 0.04f) / 0.16f);
            // Neutral starting values, so a case sets only what it changes. fL4 and fL1 multiply
            // layers 4 and 1, while dL2, aL3 and aL0 are added to layers 2, 3 and 0.
            float fL4 = 1.0f, fL1 = 1.0f, dL2 = 0.0f, aL3 = 0.0f, aL0 = 0.0f;

            switch (in.world)
            {
                case 0:
                {
                    const auto F = sinTurns ((cw + 5.0f) * xp + h * 0.28f) * 0.5f + 0.5f;
                    fL4 = ch[0] * 0.16f * F + 1.0f;
                    fL1 = ch[0] * 0.2f * F * (1.0f - E) + 1.0f;
                    dL2 = E * 0.05f * F;
                    break;
                }
                case 1:
                {
                    // The fifth power narrows the cosine to thin ridges: a half-height value of
                    // 0.5 drops to 0.03. About 37 ridges fit across the cells, shifted by the
                    // drift of each block.
                    const auto F = ipow<5> (c01 (std::cos ((x * 37.0f + v * 3.0f) * kTwoPi) * 0.5f + 0.5f));
                    fL4 = F * 0.62f + 0.66f;
                    fL1 = (1.0f - E) * 0.18f + 0.52f + (F * 1.85f + 0.2f) * ch[1] * E;
                    dL2 = F * 0.18f * E;
                    break;
                }
                case 2:
                {
                    const auto F = ss (c01 ((x - 0.22f) / 0.6f)) * (sinTurns (x * 18.0f + h * 1.7f + v) * 0.5f + 0.5f);
                    fL4 = F * 0.36f + 1.0f;
                    fL1 = ch[2] * 0.36f * F + 1.0f;
                    dL2 = F * 0.3f * in.EI;
                    aL3 = -E * 0.04f;
                    break;
                }
                case 3:
                {
                    const auto S = sinTurns (xp * s.spectralRate + h * s.timeRate);
                    // The bell starts at 0.42, rises to 0.66 near h = 0.68 and is back at about
                    // 0.60 in the last frame, since the sine covers only 0.37 of a turn.
                    const auto G = bell (x, std::sin (h * kTwoPi * 0.37f) * 0.24f + 0.42f, 0.26f);
                    fL4 = ch[3] * 0.18f * G + 1.0f;
                    fL1 = ch[3] * 0.24f * S * G + 1.0f;
                    aL0 = (S * 0.5f + 0.5f) * G * 0.1f;
                    break;
                }
                case 4:
                {
                    // The centre stays between 0.20 and 0.56, and the block drift v shifts its
                    // position in the cycle.
                    const auto G = bell (x, (sinTurns (h * 0.23f + v) * 0.5f + 0.5f) * 0.36f + 0.2f, 0.12f);
                    fL1 = ch[4] * 0.58f * G + 0.72f;
                    dL2 = G * 0.16f;
                    aL3 = ch[4] * 0.48f * G;
                    break;
                }
                case 5:
                {
                    const auto q = std::floor (s.stepCount * h) / std::max (s.stepCount, 1.0f) * s.stepCount;
                    const auto G = ss (c01 ((sinTurns (q + x * 12.0f) * 0.5f + 0.5f - 0.18f) / 0.68f));
                    const auto H = std::cos ((v * 8.0f + 18.0f) * x * kTwoPi);
                    fL4 = G * 0.76f + 0.58f;
                    fL1 = ((H * 0.5f + 0.5f) * 0.3f + G * 0.38f) * ch[5] + 0.62f;
                    dL2 = G * 0.18f * E;
                    break;
                }
                case 6:
                {
                    const auto G = bell (x, sinTurns (v * 0.12f + h * 0.31f) * s.bandSwing + s.bandCentre, 0.1f);
                    fL4 = G * 0.34f + 0.74f;
                    fL1 = ch[6] * 0.54f * G + 0.78f;
                    dL2 = G * 0.05f;
                    aL3 = G * 0.16f;
                    break;
                }
                case 7:
                {
                    // A larger gateBias lowers the threshold and opens more blocks: at 0 a block
                    // needs more than 0.74, at 1 more than 0.56.
                    const auto g = s.bandGate[(size_t) ((k >> 4) & 15)] > 0.74f - s.gateBias * 0.18f ? 1.0f : 0.0f;
                    const auto H = ipow<3> (c01 (sinTurns (std::sqrt (x + 0.01f) * 9.0f + h * 0.21f + v) * 0.5f + 0.5f));
                    fL4 = g * 0.42f + 0.44f;
                    fL1 = (g * 0.66f * E + H * 0.18f) * ch[7] + 0.38f;
                    aL3 = H * 0.2f;
                    break;
                }
                default:
                {
                    const auto o = ss (c01 ((h - 0.2f) / 0.52000004f));
                    const auto t = ss (c01 ((h - 0.58f) / 0.42000002f));
                    const auto G = bell (x, std::sin (h * kTwoPi * 0.35f) * 0.1f + s.bandCentre, 0.12f);
                    const auto S = sinTurns (xp * s.spectralRate + h * s.timeRate);
                    const auto I = sinTurns (xp * 5.5f + h * 0.25f);
                    fL4 = o * 0.16f + 1.0f;
                    fL1 = G * t * 0.24f + (1.0f - t) * o * S * 0.22f + (I * 0.5f + 0.5f) * (1.0f - o) * 0.15f + 1.0f;
                    dL2 = E * 0.08f * o;
                    aL3 = o * 0.08f;
                    break;
                }
            }

            const auto zi = (size_t) z, ki = (size_t) k;
            // Each layer is limited again after sculpting, because later code relies on 0..1, for
            // example when applyPhaseLaw recentres layer 2.
            L[1][zi][ki] = c01 (fL1 * L[1][zi][ki]);
            L[4][zi][ki] = c01 (fL4 * L[4][zi][ki]);
            // MG scales the offset of layer 2 only; at MG = 0 it still acts with 0.35 of its
            // strength.
            L[2][zi][ki] = c01 ((in.MG * 0.65f + 0.35f) * dL2 + L[2][zi][ki]);
            L[3][zi][ki] = c01 (aL3 + L[3][zi][ki]);
            // Only world 7 has a weight in character slot 7: it darkens the lowest cells of layer 0.
            L[0][zi][ki] = c01 (aL0 + L[0][zi][ki] - (1.0f - ss (D)) * 0.03f * ch[7]);
        }
    }
}

// Builds the key envelopes that transportEnvelopes moves between. Each is a sum of five parts read
// from one frame of the sculpted layers, tilted over frequency, shaped by the world and scaled to
// a sum of 1.
void buildEnvelopePrototypes (AionState& s) noexcept
{
    const auto& in = s.in;
    const auto& row = s.row;
    const auto w = in.world;

    for (int i = 0; i < kPrototypes; ++i)
    {
        const auto N = (float) i / 7.0f;
        // The prototypes sample the field at evenly spaced frames 0, 9, 18 up to 63; rounding
        // guards against a product such as 8.999 being cut to 8.
        const auto source = (size_t) std::lround (N * 63.0f);
        const auto O = (in.EI * 3.0f + 3.0f) * N;
        const auto gi = (size_t) ((i + 3) % 16);
        const auto aQ = N * 5.0f;
        const auto aU = N * 3.0f;
        auto& prototype = s.envelopePrototypes[(size_t) i];

        for (int k = 0; k < kCells; ++k)
        {
            const auto ki = (size_t) k;
            const auto x = (float) k / 255.0f;
            const auto xp = std::pow (x, 0.72f);
            const auto L0 = s.fieldLayers[0][source][ki];
            const auto L1 = s.fieldLayers[1][source][ki];
            const auto L3 = s.fieldLayers[3][source][ki];
            const auto L4 = s.fieldLayers[4][source][ki];

            // A part that decays with frequency, down to about 6 percent at the top cell, under a
            // ripple of 18 percent.
            const auto H = std::exp (-2.75f * xp) * (in.GR * row.harmonicGain + 0.11f) * (sinTurns (x * 6.0f + N * 0.7f) * 0.18f + 1.0f);
            const auto K = w == 1 ? 1.18f : w == 4 ? 1.08f
                                                   : 1.0f;
            // The base stays between 0.23 and 0.89, so the fractional power has no negative input.
            // A higher textureRate lowers the exponent and fills the valleys between the ridges.
            const auto I = std::pow (c01 (sinTurns ((row.textureRate * 6.0f + 3.0f) * x + (row.driftRate + 0.9f) * N + s.genome[gi] * 0.2f) * 0.33f + 0.56f),
                                     (1.0f - row.textureRate) * 1.2f + 0.65f)
                           * (in.IP * row.inharmonicGain + 0.035f) * K * L1;
            const auto J = w == 4 ? 1.16f : w == 7 ? 1.1f
                                                   : 1.0f;
            // The centre moves up by 0.08 from the first prototype to the last, so this part
            // drifts slowly along the frames.
            const auto B = bell (x, s.genomeBias[2] * 0.36f + 0.18f + N * 0.08f, in.BR * 0.16f + 0.1f) * in.BR * J * row.formantGain * L3;
            const auto F = std::pow (x, 0.35f) * in.SF * L4 * (L0 * 0.65f + 0.35f) * 0.16f * (w == 5 ? 1.3f : w == 3 ? 1.1f
                                                                                                                     : 1.0f);
            const auto Z = c01 (fieldNoise (s.genomeSeed, x * (in.LC * 12.0f + 7.0f), O, 0x35FF643Du) * 0.5f + 0.5f) * in.SM * row.noiseGain * 0.2f;

            // The tilt is 0.72 at the lowest cell and grows with BT toward the top.
            auto a = (H + I + B + F + Z) * (in.BT * 0.7f * std::pow (x, 0.55f) + 0.72f);
            if (w == 6)
                a *= std::pow (x, 1.25f) * 0.18f + 0.96f;
            if (w == 2 && x < 0.16f)
                a *= 1.14f;

            // The world's shape (angles without 2 pi are in radians).
            float t;
            // Every case sets t as a multiple of a, so the shape modulates the sum of the parts
            // and does not replace it.
            switch (w)
            {
                case 0:
                    t = (1.0f - ss (c01 ((x - 0.42f) / 0.58000004f)) * 0.38f)
                        * (ipow<2> (c01 (sinTurns (x * 10.0f + N * 0.23f) * 0.5f + 0.5f)) * 0.34f + 0.72f) * a;
                    break;
                case 1:
                    // The ninth power leaves only sharp peaks, since 0.8 already falls to 0.13.
                    // The partial ratio shifts them differently for each prototype, and the 0.32
                    // keeps some level in between.
                    t = (ss (c01 ((x - 0.22f) / 0.78f)) * 0.55f + 0.72f)
                        * (ipow<9> (c01 (std::cos (x * 54.0f + aQ + s.partialRatios[(size_t) i]) * 0.5f + 0.5f)) * 0.98f + 0.32f) * a;
                    break;
                case 2:
                    // Below x = 0.16 this multiplies with the 1.14 above to about 1.62. The low
                    // cells get no ripple.
                    t = x < 0.18f ? 1.42f * a
                                  : (ss (c01 ((x - 0.23f) / 0.52f)) * 0.5f + 0.7f)
                                        * (ipow<2> (c01 (std::sin (x * 72.0f + aU) * 0.5f + 0.5f)) * 0.45f + 0.82f) * a;
                    break;
                case 3:
                    t = (ss (c01 ((x - 0.12f) / 0.38f)) * 0.24f + 0.92f)
                        * ((std::sin ((s.spectralRate * 4.0f + 10.0f) * x + N * s.timeRate * kTwoPi) * 0.5f + 0.5f) * 0.56f + 0.72f) * a;
                    break;
                case 4:
                {
                    const auto m = sinTurns (N * 0.18f + 0.1f) * 0.17f + 0.4f;
                    t = (bell (x, m + 0.18f, 0.16f) * 0.52f + bell (x, m, 0.12f) * 0.78f + 0.58f) * a;
                    break;
                }
                case 5:
                {
                    // The prototype position is held in steps: with a stepCount of 4, N = 3/7
                    // gives floor (1.71) / 4 = 0.25.
                    const auto q = std::floor (s.stepCount * N) / std::max (s.stepCount, 1.0f);
                    t = (1.0f - ss (c01 ((x - 0.18f) / 0.7f)) * ipow<2> (c01 (std::sin (x * 39.0f + q * 5.0f) * 0.5f + 0.5f)) * 0.38f) * a
                        * (ipow<4> (c01 (std::cos (q * 9.0f + x * 80.0f) * 0.5f + 0.5f)) * 0.96f + 0.4f);
                    break;
                }
                case 6:
                    t = (bell (x, std::sin (N * 0.31f * kTwoPi) * s.bandSwing + s.bandCentre, 0.08f) * 0.92f + 0.74f + bell (x, 0.16f, 0.1f) * 0.16f) * a;
                    break;
                case 7:
                {
                    // Each gate spans 13 cells, so the 16 gates cover 208 cells and start over
                    // from there.
                    const auto gate = s.bandGate[(size_t) ((k / 13) % 16)] > 0.74f ? 0.95f : 0.0f;
                    // The sine runs over the root of the cell number, so its ridges grow wider
                    // toward the high cells. Closed gates still leave the bell and the constant
                    // 0.28.
                    t = (bell (x, 0.2f, 0.16f) * 0.22f + ipow<3> (c01 (std::sin (std::sqrt ((float) k + 1.0f) * 0.7f + N * 1.8f) * 0.5f + 0.5f)) * gate + 0.28f) * a;
                    break;
                }
                default:
                {
                    const auto C = ss (c01 ((N - 0.58f) / 0.3f));
                    const auto V = ss (c01 ((N - 0.24f) / 0.3f));
                    const auto Q = ss (c01 ((N - 0.58f) / 0.32f));
                    const auto R = (1.0f - C) * V;
                    const auto u = ss (c01 ((x - 0.45f) / 0.55f));
                    // Q weights the late shape, R the middle one and (1 - Q) * (1 - R) the early
                    // one; the constant 0.62 keeps a level under all three.
                    t = ((bell (x, std::sin (N * kTwoPi) * 0.18f + 0.45f, 0.12f) * 1.02f + 0.58f) * Q
                         + (std::sin (x * 18.0f + aQ) * 0.62f + 0.76f) * R + (1.18f - u * 0.45f) * (1.0f - Q) * (1.0f - R) + 0.62f)
                        * a;
                    break;
                }
            }

            // Keeps the cell positive before the sum is taken. The division below can bring it
            // under kTiny again; cumulate and normaliseRow apply the limit once more.
            prototype[ki] = std::max (t, kTiny);
        }

        float sum = 0.0f;
        for (const auto v : prototype)
            sum += v;
        const auto divisor = std::max (sum, kTiny);
        for (auto& v : prototype)
            v /= divisor;
    }
}

// Modes 0 to 2 are taken as set, a negative value means 0, and 3 or more selects the default of
// the world's row.
int resolvedTransportMode (const AionState& s) noexcept
{
    const auto mode = s.in.transportMode;
    if (mode < 0)
        return 0;
    return mode >= 3 ? s.row.defaultTransportMode : mode;
}

// Moves mass instead of crossfading. Both distributions are cut into 256 equal shares; each share
// is located in P and in Q, placed between the two positions and deposited as a Gaussian. A peak
// at cell 40 in P and 80 in Q becomes one peak near 60 halfway, not two half peaks.
void transportBetween (const AionState& s, const CellRow& P, const CellRow& Q, float t, int mode, int z, CellRow& out) noexcept
{
    const auto& in = s.in;
    if (mode == 3)
        mode = s.row.defaultTransportMode; // stays 3 only in the world whose default it is

    CellRow CP {}, CQ {};
    cumulate (P, CP);
    cumulate (Q, CQ);

    // Blends the linear position t with its eased form; at TT = 1 the eased form has a weight of
    // 0.9.
    const auto tw = t + (ss (c01 (t)) - t) * (in.TT * 0.55f + 0.35f);
    // Width of the deposits in cells, from 3.4 at TT = 0 and ZC = 0 down to 0.65 with both at 1.
    const auto sigma = 2.7f - in.TT * 2.0500002f + (1.0f - in.ZC) * 0.7f;
    const auto gd = in.TT * 9.0f + 3.0f;
    const auto la = in.GR * in.LA;
    const auto sw = in.TT * in.SF;
    const auto s6 = std::sin ((float) z / 64.0f * 0.33f * kTwoPi);
    const auto& ch = s.character;

    // deposit only adds, so leftovers of an earlier call must be cleared first.
    out.fill (0.0f);

    for (int q = 0; q < kCells; ++q)
    {
        // The middle of each share is used, so u stays strictly between 0 and 1 and avoids both
        // ends of the cumulative rows.
        const auto u = ((float) q + 0.5f) / 256.0f;
        const auto iP = quantileIndex (CP, u);
        const auto iQ = quantileIndex (CQ, u);
        const auto xs = (float) iP / 255.0f;
        // The interpolated position plus a drift that depends on the share's group of 16, not on
        // the cell. Its weight follows the source position xs.
        auto pos = (float) iP + (float) (iQ - iP) * tw
                   + ss (c01 ((xs - 0.16f) / 0.76f)) * s.bandDrift[(size_t) ((q >> 4) & 15)] * s.floorGain * gd;

        // Worlds that snap the transported mass to their own grid.
        if (in.world == 1)
        {
            // The grid spacing is 4 to 11 cells for a weight of 0 to 1. With a spacing of 11,
            // position 30 has its nearest line at 33, and a pull of 0.5 moves it to 31.5. The pull
            // is partial, so mass gathers at the lines without collapsing onto them.
            const auto L = ch[1] * 7.0f + 4.0f;
            pos += (ss (c01 ((in.SF - 0.18f) / 0.78f)) * ch[1] * 0.38f + 0.18f) * (std::round (pos / L) * L - pos);
        }
        else if (in.world == 5)
        {
            // More steps give a finer grid: a stepCount of 8 yields 7 cells, and from 12 on the
            // spacing stays at 3, which also avoids a division by zero.
            const auto L = std::max (15.0f - s.stepCount, 3.0f);
            pos += (ss (c01 ((in.SF - 0.14f) / 0.74f)) * ch[5] * 0.42f + 0.12f) * (std::round (pos / L) * L - pos);
        }
        else if (in.world == 6)
        {
            // Drawn toward the swinging band centre by at most a tenth of the distance at a weight
            // of 1; the factor 255 turns the centre into cells.
            pos += ss (c01 ((in.SF - 0.28f) / 0.62f)) * ch[6] * 0.1f * ((s6 * s.bandSwing + s.bandCentre) * 255.0f - pos);
        }

        if (mode == 2)
        {
            // The noise varies slowly with share and frame, so neighbouring shares split by
            // similar distances and the split does not flicker. When sw is 0 both deposits land on
            // pos.
            const auto n = fieldNoise (s.genomeSeed, (float) q * 0.031f, (float) z * 0.047f, 0x2F68B83Eu);
            const auto d = sinTurns ((s.row.textureRate * 5.0f + 2.0f) * u + (float) z * 0.013f + s.genomeBias[1] * 0.17f)
                           * ss (c01 ((in.SF - 0.18f) / 0.74f)) * sw * (n * 8.0f + 2.0f);
            // Two deposits share the quantile's weight, 0.58 and 0.42 of 1/256.
            deposit (out, pos + d, sigma, 0.002265625f);
            deposit (out, pos - 0.62f * d, 1.2f * sigma, 0.001640625f);
        }
        else
        {
            // Mode 1 keeps the low quantiles near their source position.
            if (mode == 1)
                pos += ((float) iP - pos) * (1.0f - ss (c01 ((xs - 0.07f) / 0.16999999f))) * la;

            deposit (out, pos, sigma, 0.00390625f);
        }
    }

    // Needed because deposits overlap, are cut at the window and lose mass past the ends, so the
    // raw sum is not 1.
    normaliseRow (out);
}

// Fills one envelope per frame from the two nearest prototypes, so buildEnvelopePrototypes has to
// run first.
void transportEnvelopes (AionState& s) noexcept
{
    const auto mode = resolvedTransportMode (s);

    for (int z = 0; z < kFrames; ++z)
    {
        // Maps the frames to prototype positions 0..7: frame 30 gives 3.33, which lies a third of
        // the way from prototype 3 to 4. The last frame gives 7, where both neighbours are
        // prototype 7 and t is 0.
        const auto b = (float) z / 63.0f * 7.0f;
        const auto p = (int) std::floor (b);
        const auto e = std::clamp (p, 0, 7);
        const auto d = std::min (p + 1, 7);
        const auto t = b - (float) e;
        const auto& Pe = s.envelopePrototypes[(size_t) e];
        const auto& Pd = s.envelopePrototypes[(size_t) d];
        auto& row = s.transportedEnvelopes[(size_t) z];

        if (mode == 0)
        {
            // Mode 0 is a plain crossfade, cell by cell, with no mass moved along the frequency
            // axis.
            const auto f = ss (c01 (t));
            for (size_t k = 0; k < (size_t) kCells; ++k)
                row[k] = Pe[k] + f * (Pd[k] - Pe[k]);
        }
        else
        {
            transportBetween (s, Pe, Pd, t, mode, z, row);
        }

        // Gives the crossfaded rows their lower limit and a sum near 1; transported rows arrive
        // normalised and barely change.
        normaliseRow (row);
    }
}
} // namespace OMBRIX::Generators::Aion
