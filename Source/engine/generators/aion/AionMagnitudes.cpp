// AION magnitudes: the summed spectral layers under the ceiling, the world lift, partial
// floors and fundamental support, then the blend toward the per-world bin model.
#include "engine/generators/aion/AionMagnitudes.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/aion/AionHashes.h"
#include "engine/generators/aion/AionMath.h"
#include "engine/generators/aion/AionWorldCurves.h"

namespace OMBRIX::Generators::Aion
{
namespace
{
// Lower bound for divisors and for model amplitudes, so a silent frame still gives finite ratios.
constexpr float kTiny = 0.00000001f;

// Takes its angle in turns, not radians: 0.25 gives 1 and 1.0 is a whole cycle.
float sinTurns (float turns) noexcept { return std::sin (turns * kTwoPi); }

// Both passes use this strength: synthesiseMagnitudes scales its low-bin support with it, and
// blendWorldBinModel uses it to hold the model back from the low bins. The world indexes the table
// directly, so it must be within 0..8.
float subHarmonicSupport (const AionState& st) noexcept
{
    static constexpr float support[] = { 0.96f, 0.28f, 1.0f, 0.56f, 0.36f, 0.3f, 0.72f, 0.2f, 0.58f };
    // With flagA set, world 3 takes 0.92 in place of its table value of 0.56.
    if (st.in.world == 3 && st.in.flagA)
        return 0.92f;
    return support[st.in.world];
}

/** A lift of the bins around the ceiling l. */
float worldHarmonicLift (const AionState& st, int k, int z, float l) noexcept
{
    const auto s = (float) z / 63.0f;
    const auto kf = (float) k;
    const auto f = c01 (kf / std::max (l, 64.0f));

    // The last entry is a placeholder: world 8 picks its start bin from the frame position below,
    // so the 0 is never used.
    static constexpr float startBins[] = { 118, 80, 48, 68, 154, 72, 96, 132, 0 };
    static constexpr float heights[] = { 0.18f, 0.62f, 0.36f, 0.42f, 0.22f, 0.44f, 0.7f, 0.2f, 0.5f };
    const auto w = st.in.world;
    const auto b0 = w == 8 ? (s < 0.34f ? 122.0f : s < 0.7f ? 88.0f
                                                            : 96.0f)
                           : startBins[w];
    const auto hw = heights[w];

    // The window is built from two arguments that meet at m. With l = 400 and b0 = 118, r goes
    // from 0 to 1 over bins 118..368, and q from 0 to 1 over bins 368..620. A low ceiling can put
    // m below b0; the tiny divisor then turns r into a step at b0.
    const auto m = 0.92f * l;
    const auto r = c01 ((kf - b0) / std::max (m - b0, 0.000001f));
    const auto q = c01 ((kf - m) / std::max (1.55f * l - m, 0.000001f));
    // Each gate covers 37 bins and the 16 gates repeat after 592 bins, so bin 600 uses gate 0
    // again.
    const auto v = st.bandGate[(size_t) ((k / 37) % 16)];
    const auto W = ss (r) * hw * (1.0f - ss (q));
    // An octave axis: sines of c ripple evenly per octave, while sines of kf ripple evenly per
    // bin.
    const auto c = std::log2 (kf + 1.0f);

    float P;
    // Each world shapes the window with its own pattern. Higher whole powers narrow the crests of
    // a raised sine: a value of 0.5 becomes 0.25 when squared but about 0.001 at the tenth power.
    switch (w)
    {
        case 0: P = ipow<2> (c01 (std::sin (c * 6.0f + s * 0.7f) * 0.5f + 0.5f)) * 0.25f; break;
        case 1: P = ipow<10> (c01 (std::cos (kf * 0.41f + s * 4.1f + v) * 0.5f + 0.5f)); break;
        case 2: P = ipow<3> (c01 (std::sin (kf * 0.115f + s * 8.0f + v * 3.0f) * 0.5f + 0.5f)) * (ipow<2> (std::sin (kf * 0.037f)) * 0.45f + 0.55f); break;
        case 3: P = std::sin (c * st.spectralRate + s * st.timeRate * kTwoPi + v) * 0.5f + 0.5f; break;
        case 4: P = valueNoise2D (st.genomeSeed ^ 0xC401B2EAu, f * 9.0f, s * 3.0f, 14) * 0.54f + 0.46f; break;
        case 5: P = ipow<5> (c01 (std::cos (std::floor (s * st.stepCount) * 1.7f + kf * 0.092f) * 0.5f + 0.5f)); break;
        case 6: P = bell (f, sinTurns (s * 0.31f + v * 0.1f) * st.bandSwing + st.bandCentre, 0.12f); break;
        // This pattern is switched per 37-bin segment. A larger gateBias lowers the threshold,
        // from 0.72 at 0 to 0.54 at 1, and so opens more segments.
        case 7: P = ipow<2> (c01 (std::sin (std::sqrt (kf) * 1.3f + s * 1.1f) * 0.5f + 0.5f)) * (v > 0.72f - st.gateBias * 0.18f ? 1.0f : 0.0f); break;
        default: P = bell (f, st.bandCentre, 0.16f) * 0.3f + std::sin (c * st.spectralRate + 2.0f * s) * 0.36f + 0.34f; break;
    }

    // Both gains keep a floor of 0.35, so with maskGain and liftScale at 0 the lift still has
    // 0.1225 of its shaped height.
    return (st.maskGain * 0.65f + 0.35f) * c01 (P) * W * (st.liftScale * 0.65f + 0.35f);
}

struct ModelWeights
{
    // m1 scales the finished amplitude, m5 the notch depth, and m6 both the model's phase and how
    // far phases are pulled. The other three only enter the formulas of particular worlds.
    float m1, m2, m3, m4, m5, m6;
};

// Starts from a common set of weights, then replaces some per world; whatever a case does not
// assign keeps its common value. World 0, for instance, changes m3 alone. The result does not
// depend on the frame, so it is worked out once per blend.
ModelWeights worldModelWeights (const AionState& st) noexcept
{
    const auto& in = st.in;
    ModelWeights m { in.SF * 0.72f + 0.2f, in.IP * 0.44f + 0.18f + in.EI * 0.2f, in.EI * 0.54f + 0.16f,
                     in.BR * 0.72f + 0.18f, (1.0f - in.GR) * 0.55f + 0.1f + in.SM * 0.15f, in.PT * 0.76f + 0.18f };

    switch (in.world)
    {
        case 0: m.m3 = in.MG * 0.25f + 0.28f; break;
        case 1:
            m.m2 = in.IP * 0.3f + 0.66f;
            m.m6 = in.PT * 0.42f + 0.52f;
            m.m1 = in.SF * 0.34f + 0.28f;
            break;
        case 2:
            m.m3 = in.EI * 0.3f + 0.66f;
            m.m6 = in.PT * 0.4f + 0.58f;
            m.m1 = in.SF * 0.3f + 0.4f;
            break;
        case 3:
            m.m5 = 0.22f;
            m.m1 = in.SF * 0.5f + 0.46f;
            break;
        case 4:
            m.m4 = in.BR * 0.3f + 0.7f;
            m.m2 = in.BR * 0.28f + 0.42f;
            break;
        case 5:
            m.m2 = in.CT * 0.22f + 0.72f;
            m.m3 = in.EI * 0.34f + 0.56f;
            break;
        case 6:
            m.m3 = in.EI * 0.2f + 0.12f;
            m.m6 = in.PT * 0.28f + 0.18f;
            m.m1 = in.SF * 0.3f + 0.3f;
            break;
        case 7:
            m.m2 = 0.78f;
            m.m5 = 0.72f;
            m.m1 = in.SF * 0.25f + 0.16f;
            break;
        default:
            m.m6 = in.PT * 0.46f + 0.36f;
            m.m1 = in.SF * 0.48f + 0.36f;
            break;
    }
    return m;
}

// Gives the base share B by which a frame moves toward the model. In worlds 0..7 it is the same
// for all frames; the default case makes it follow the frame position u.
float worldModelAmount (const AionState& st, int z) noexcept
{
    const auto& in = st.in;
    const auto u = (float) z / 63.0f;
    float h;
    switch (in.world)
    {
        case 0: h = in.MG * 0.1f + 0.4f; break;
        case 1: h = in.IP * 0.14f + 0.66f; break;
        case 2: h = in.EI * 0.16f + 0.58f; break;
        // flagC takes SF out of the result and fixes the share at 0.7.
        case 3: h = in.flagC ? 0.7f : in.SF * 0.17f + 0.48f; break;
        case 4: h = in.BR * 0.14f + 0.66f; break;
        case 5: h = in.CT * 0.13f + 0.72f; break;
        case 6: h = in.BT * 0.18f + 0.52f; break;
        case 7: h = (1.0f - in.SF) * 0.12f + 0.76f; break;
        default: h = bell (u, 0.5f, 0.2f) * 0.1f + ss (c01 ((u - 0.18f) / 0.74f)) * 0.35999998f + 0.46f; break;
    }
    // The limits keep some of the model in every frame and some of the synthesised spectrum as
    // well.
    return std::clamp (h, 0.28f, 0.9f);
}

/** The per-frame parts of the world bin model, worked out once per frame. */
struct ModelFrame
{
    // Frame position, 0 at the first frame and 1 at the last of the 64.
    float s = 0.0f;
    std::array<float, 16> partialCentres {};                                ///< world 1
    // The log values use the same log2(bin + 1) axis as c in worldBinModel, so their differences
    // are distances in octaves.
    std::array<float, 6> formantLog {}, formantLogWide {}, formantWidth {}; ///< world 4
    std::array<float, 12> stepCentres {};                                   ///< world 5
    float q = 0.0f;                                                         ///< world 5
};

// Fills only the arrays that the current world's case reads; the others stay at zero. This keeps
// the sines and logarithms of the centres out of the loop over bins.
ModelFrame modelFrame (const AionState& st, int z) noexcept
{
    ModelFrame frame;
    frame.s = (float) z / 63.0f;
    const auto s = frame.s;

    // Before partialRatios is applied the centres start at bin 5 and lie 2.7 bins apart: 5, 7.7,
    // 10.4 and so on. Each one drifts by up to 3% across the frames, at its own rate and offset.
    if (st.in.world == 1)
        for (int i = 0; i < 16; ++i)
            frame.partialCentres[(size_t) i] = (sinTurns (((float) i * 0.017f + 0.11f) * s + st.bandDrift[(size_t) i]) * 0.03f + 1.0f)
                                               * ((float) i * 2.7f + 5.0f) * st.partialRatios[(size_t) i];

    if (st.in.world == 4)
        for (int i = 0; i < 6; ++i)
        {
            // Uses the first six of the eight formants, each swaying by up to 15% around its
            // stored centre.
            const auto ci = (sinTurns (((float) i * 0.021f + 0.1f) * s + (float) i * 0.17f) * 0.15f + 1.0f) * st.formantCentres[(size_t) i];
            // A second centre about 0.41 octaves above the first; worldBinModel uses it for a
            // shallow dip above the peak.
            frame.formantLogWide[(size_t) i] = std::log2 (ci * 1.33f + 1.0f);
            frame.formantLog[(size_t) i] = std::log2 (ci + 1.0f);
            frame.formantWidth[(size_t) i] = (st.in.BR * 1.4f + 1.2f) * st.formantWidths[(size_t) i];
        }

    if (st.in.world == 5)
    {
        // Holds the frame position to whole steps: with stepCount 8, s = 0.3 becomes floor(2.4) /
        // 8 = 0.25. The lower bound of 1 on the divisor gives 0 when stepCount is 0.
        frame.q = std::floor (st.stepCount * s) / std::max (st.stepCount, 1.0f);
        // The factor cycles every four entries, so centres are not in rising order: before the 4%
        // sway, i = 3 gives 27 * 1.6 = 43.2 but i = 4 gives 34. The sway depends on q, so it
        // changes only from step to step.
        for (int i = 0; i < 12; ++i)
            frame.stepCentres[(size_t) i] = (std::sin ((float) i + frame.q * kTwoPi) * 0.04f + 1.0f)
                                            * ((float) (i % 4) * 0.2f + 1.0f) * ((float) i * 7.0f + 6.0f);
    }

    return frame;
}

struct ModelBin
{
    // Relative level only; the blend scales it to the frame's energy before use.
    float amplitude;
    float phase;
};

// Evaluates the world's formula for one bin: O collects the amplitude and N the phase in radians.
// It reads the field layers and transported envelopes but writes nothing to the state, so the
// blend can evaluate a whole frame before changing any bin.
ModelBin worldBinModel (const AionState& st, const ModelFrame& frame, const ModelWeights& m, int k, int z) noexcept
{
    const auto& in = st.in;
    // At least 1, so the negative powers of n below stay finite even for k = 0.
    const auto n = (float) std::max (k, 1);
    const auto c = std::log2 (n + 1.0f);
    const auto cell = (size_t) logBinIndex (k);
    const auto J = (float) cell / 255.0f;
    const auto s = frame.s;
    // Shared region weights over bins. Their ramp arguments run over 18..72 for Lo, 48..640 for M,
    // and 40..96 then 420..820 for the two sides of Md.
    const auto Lo = 1.0f - ss (c01 ((n - 18.0f) / 54.0f));
    const auto M = ss (c01 ((n - 48.0f) / 592.0f));
    const auto Md = (1.0f - ss (c01 ((n - 420.0f) / 400.0f))) * ss (c01 ((n - 40.0f) / 56.0f));
    const auto e = in.GR;
    const auto h = in.SF + 0.6f;
    const auto zi = (size_t) z;
    const auto L0 = st.fieldLayers[0][zi][cell];
    const auto L2 = st.fieldLayers[2][zi][cell];
    const auto L3 = st.fieldLayers[3][zi][cell];
    const auto env = st.transportedEnvelopes[zi][cell];
    // A lambda, so that partialFloor is evaluated just in the worlds whose formula calls it. It
    // passes LA unchanged, whereas synthesiseMagnitudes first raises LA to a minimum taken from
    // the world row.
    auto pf = [&]
    { return partialFloor (st, k, z, in.GR, in.LA); };

    float O = 0.0f, N = 0.0f;
    switch (in.world)
    {
        case 0:
        {
            const auto X = smoothRamp (0.52f, 1.0f, J);
            // A bell of field layer 0 is added to a 1/n-like slope whose exponent falls from 1.4
            // at BT = 0 to 1.05 at BT = 1. cycleWeights varies the slope in a pattern that repeats
            // every 12 bins.
            O = (bell (J, 0.24f, 0.2f) * m.m3 * 0.045f * L0
                 + (sinTurns (n * 0.021f + s * 0.19f) * st.cycleWeights[(size_t) (k % 12)] * 0.16f + 1.0f)
                       * (ipow<2> (c01 (sinTurns (s * 0.17f + J * 9.0f) * 0.5f + 0.5f)) * 0.36f + 0.8f) * (e * 1.25f + 0.2f)
                       / std::pow (n, (1.0f - in.BT) * 0.35f + 1.05f))
                * (1.0f - X * 0.72f);
            N = sinTurns (J * 1.4f + s * 0.23f) * m.m6 * 0.1f;
            break;
        }
        case 1:
        {
            // Each centre adds a peak of the form height / (a * d * d + 1), so peaks overlap and
            // sum. nearest starts far above any bin distance so that the first centre replaces it.
            float sum = 0.0f, nearest = 1000000.0f;
            for (const auto centre : frame.partialCentres)
            {
                const auto d = n - centre;
                sum += (in.IP * 0.06f + 0.018f) / ((m.m2 * 0.16f + 0.018f) * d * d + 1.0f);
                nearest = std::min (nearest, std::abs (d));
            }
            // The last factor depends on the distance to the closest partial: its argument is 0 up
            // to 0.6 bins away and reaches 1 at 6.5 bins.
            O = ((in.BT + 0.4f) * env * 0.01f + (M * 0.8f + 1.0f) * sum) * (ss (c01 ((nearest - 0.6f) / 5.9f)) * 0.86f + 0.32f);
            N = (std::sin (n * 0.027f + s * 3.0f) * 0.12f + c * 0.16f) * M * m.m6;
            break;
        }
        case 2:
            // The comb is weighted by M and so belongs to the upper bins, while the partial floor,
            // boosted by Lo, carries the low end.
            O = ipow<2> (c01 (std::sin ((in.EI * 0.03f + 0.12f) * n + s * 8.0f) * 0.5f + 0.5f)) * M * (in.EI * 0.105f + 0.02f)
                    / std::pow (n * 0.004f + 1.0f, 0.34f) * (m.m3 * 0.4f + 1.0f)
                + pf() * (Lo * 1.2f + 1.0f);
            N = (std::sin (n * 0.024f + s * 6.0f) * 0.55f + L2 * 0.34f) * M * m.m6;
            break;
        case 3:
        {
            const auto P = std::sin (s * st.timeRate * kTwoPi + c * st.spectralRate + st.genomeBias[0]) * 0.5f + 0.5f;
            const auto Q = bell (J, std::sin (s * kTwoPi * 0.19f) * 0.22f + 0.22f, 0.3f);
            // flagA makes the partial floor dominant, with a factor of at least 1.6 against 0.025
            // * (Lo + 1) otherwise, and drops the envelope term.
            O = in.flagA ? Q * 0.02f * (1.0f - M) + P * 0.006f * Md + (Lo * 0.8f + 1.6f) * pf()
                         : h * 0.04f * Q * (P * 0.6f + 0.8f) + (L0 * 0.5f + 1.0f) * env * 0.045f + pf() * 0.025f * (Lo + 1.0f);
            N = m.m6 * 0.22f * P * M;
            break;
        }
        case 4:
        {
            // sumB builds the formant peaks and sumA the dip above them. For non-negative widths
            // sumA is at most 6, so the dip takes away no more than 0.6 * 0.22 = 13.2%, and only
            // where Md is above 0.
            float sumA = 0.0f, sumB = 0.0f;
            for (size_t i = 0; i < 6; ++i)
            {
                const auto wi = frame.formantWidth[i];
                const auto da = c - frame.formantLogWide[i];
                const auto db = c - frame.formantLog[i];
                sumA += 1.0f / (da * da * wi * 1.8f + 1.0f);
                sumB += (m.m4 * 0.06f + 0.018f) / (wi * db * db + 1.0f);
            }
            O = (pf() * 0.03f + (L3 + 0.7f) * sumB) * (1.0f - c01 (sumA * 0.1f) * 0.22f * Md);
            N = (std::sin (2.0f * s + c * 2.1f) * 0.18f + L3 * 0.24f) * m.m6;
            break;
        }
        case 5:
        {
            float sum = 0.0f;
            for (const auto centre : frame.stepCentres)
            {
                const auto d = n - centre;
                sum += (in.EI * 0.04f + 0.02f) / (0.035f * d * d + 1.0f);
            }
            // The notching sine takes its offset from the stepped q, so its pattern stands still
            // within a step and jumps at the next one.
            O = ((m.m1 + 0.4f) * env * 0.02f + sum)
                * (1.0f - ss (c01 ((n - 28.0f) / 532.0f)) * ipow<2> (c01 (std::sin (frame.q * 13.0f + n * 0.045f) * 0.5f + 0.5f)) * 0.55f);
            N = std::sin (n * 0.035f + frame.q * 9.0f) * m.m6 * 0.22f * M;
            break;
        }
        case 6:
        {
            // A narrow bell that swings around bandCentre once every 1/0.33 of the frame range. It
            // shapes both the moving part of the amplitude and the phase; the 1/n-like body does
            // not depend on it.
            const auto Q = bell (J, sinTurns (st.genomeBias[0] * 0.08f + s * 0.33f) * st.bandSwing + st.bandCentre, 0.075f);
            O = (smoothRamp (44.0f, 420.0f, n) * 0.6f + 0.4f) * (in.BT * 0.09f + 0.026f) * Q
                + (e * 0.65f + 0.16f) / std::pow (n, 1.12f) * (Lo * 0.7f + 1.0f);
            N = std::sin (2.0f * J + s * kTwoPi) * m.m6 * 0.08f * Q;
            break;
        }
        case 7:
        {
            // Ripples over sqrt(n) get wider toward high bins. U and V ripple at different rates
            // and are multiplied, so energy remains where their crests coincide and the gate is
            // open.
            const auto r = std::sqrt (n);
            const auto U = ipow<4> (c01 (std::sin (r * 1.45f + s * 1.7f) * 0.5f + 0.5f));
            const auto V = ipow<5> (c01 (std::sin ((in.IP * 0.6f + 1.1f) * r + s * 2.1f) * 0.5f + 0.5f));
            // The segments here are 31 bins wide and the threshold is fixed, unlike the 37-bin
            // gating in worldHarmonicLift.
            const auto gate = st.bandGate[(size_t) ((k / 31) % 16)] > 0.72f ? 1.0f : 0.0f;
            O = in.BR * 0.01f * bell (J, 0.24f, 0.18f) + smoothRamp (42.0f, 760.0f, n) * (in.BR * 0.05f + 0.012f) * U * gate * V + pf() * 0.01f;
            N = std::sin (c * 1.9f + s) * m.m6 * 0.12f * V;
            break;
        }
        default:
        {
            // Vw and Bw split the frames into three overlapping acts. Vw's ramps cover s =
            // 0.22..0.48 and 0.56..0.74, Bw's covers 0.58..0.92, and the 1/n body carries the
            // frames where both are low.
            const auto Vw = (1.0f - ss (c01 ((s - 0.56f) / 0.18f))) * ss (c01 ((s - 0.22f) / 0.26f));
            const auto Bw = ss (c01 ((s - 0.58f) / 0.34000003f));
            const auto Y = ss (c01 ((J - 0.5f) * 2.0f));
            const auto body = (e + 0.2f) / std::pow (n, 1.05f) * (1.0f - Vw) * (1.0f - Bw) * (1.0f - Y * 0.45f);
            const auto Z = (std::sin (c * st.spectralRate + s * 4.0f) * 0.5f + 0.5f) * h * 0.035f * Vw;
            const auto G = bell (J, std::sin (s * kTwoPi) * 0.17f + 0.46f, 0.1f);
            const auto d = c - std::log2 (st.formantCentres[2] + 1.0f);
            O = ss (c01 ((s - 0.36f) / 0.26f)) * (1.0f - Bw) * 0.028f / (d * d * 6.0f + 1.0f) + Z + body + G * 0.065f * Bw;
            N = (std::sin (2.0f * c + s) * Vw * 0.2f + std::sin (J * 8.0f) * Bw * 0.1f) * m.m6;
            break;
        }
    }

    auto amplitude = O * (m.m1 * 0.62f + 0.72f) * (1.0f - c01 (worldNotch (st, k, z) * m.m5 * 0.26f));
    // The negated comparison also replaces zero and negative results, and isfinite catches
    // infinities and NaN. Each amplitude is therefore positive, which keeps the energy sum in the
    // blend usable.
    if (! std::isfinite (amplitude) || ! (amplitude > kTiny))
        amplitude = kTiny;

    return { amplitude, std::isfinite (N) ? N : 0.0f };
}
} // namespace

// Multiplies the control and world factors onto 768 bins. With PF, BT and SC at 0.5 and both
// ceilingScale and gw at 1, that is 768 * 0.86 * 0.775 * 0.675, or about 346, and the roll-off
// ends at 692.
SpectralCeiling spectralCeiling (const AionState& st) noexcept
{
    const auto& in = st.in;
    const auto w = in.world;
    const auto gw = w == 2 ? 0.92f : w == 6 ? 1.08f
                                 : w == 1   ? 1.04f
                                            : 1.0f;
    const auto c = std::lround ((1.0f - in.PF * 0.27999997f) * (in.BT * 0.45f + 0.55f) * st.row.ceilingScale * (in.SC * 0.65f + 0.35f) * gw * 768.0f);
    // The long literals match the type returned by lround, as std::clamp needs one common type.
    const auto l = (int) std::clamp (c, 96L, 896L);
    // From a ceiling of 512 upward the end stays at the last bin, so the roll-off gets steeper as
    // the ceiling rises.
    return { l, std::min (2 * l, kBins - 1) };
}

// Needs the field layers and transported envelopes of this rebuild. For each frame it first
// prepares what is constant over the bins, then sums and limits every bin, and finally checks the
// energy held by the harmonic series.
void synthesiseMagnitudes (AionState& st) noexcept
{
    const auto& in = st.in;
    const auto& row = st.row;
    const auto w = in.world;
    // The world's anchor floor sets a minimum, so LA at 0 does not remove the low support by
    // itself.
    const auto A = std::max (row.anchorFloor * 0.6f, in.LA);
    const auto S = subHarmonicSupport (st);
    const auto ceiling = spectralCeiling (st);
    const auto l = (float) ceiling.bin;
    const auto hc = (float) ceiling.end;

    // Slope of the harmonic series: with BT and PF at 0.5 and no genome bias it is 1.365. The
    // lower bound of 0.35 keeps the series falling with k.
    const auto p = std::max (1.72f - in.BT * 0.90000004f + in.PF * 0.29f - 0.05f - st.genomeBias[0] * 0.1f, 0.35f);
    const auto pt = 1.18f - in.BR * 0.6999999f;
    // The two formant widths narrow as BR rises, from 128 to 36 bins and from 72 to 20.
    const auto fw1 = std::max (128.0f - in.BR * 92.0f, 1.0f);
    const auto fw2 = std::max (72.0f - in.BR * 52.0f, 1.0f);
    // Cells per noise column: 28 at LC = 0 and 10 at LC = 1. The lower limit of 4 means at most 64
    // columns, which fit easily in columnNoise.
    const auto nc = (int) std::clamp (std::lround (28.0f - in.LC * 18.0f), 4L, 40L);
    const auto pe = 0.8f - in.BT * 0.28f;
    const auto tt = in.BT * 0.03f + 0.004f;

    for (int z = 0; z < kFrames; ++z)
    {
        const auto zi = (size_t) z;
        auto& magnitudes = st.magnitudes[zi];
        magnitudes.fill (0.0f);
        st.phases[zi].fill (0.0f);

        const auto& envelope = st.transportedEnvelopes[zi];
        // Starting from kTiny keeps env / vmax defined for an all-zero envelope, and it never
        // exceeds 1.
        auto vmax = kTiny;
        for (const auto v : envelope)
            vmax = std::max (vmax, v);

        const auto u = (float) z / 63.0f;
        const auto a = u * kTwoPi;
        const auto fs = sinTurns (u * 0.42f + 0.07f) * 30.0f;
        const auto ta = in.MG * 5.0f + 2.0f;
        const auto tb = in.MG * 8.0f + 2.0f;
        const auto targets = bandTargets (st, z);

        // The noise's time lattice: one pair of values per column, interpolated over time only.
        const auto T = (int) std::floor (ta * u);
        // With MG = 0.6 and u = 0.5, ta * u is 2.5: the values come from lattice rows 2 and 3, and
        // the blend argument is 0.5.
        const auto timeBlend = ss (ta * u - (float) T);
        std::array<float, kCells> columnNoise {};
        for (int X = 0; X <= (kCells - 1) / nc; ++X)
        {
            const auto v0 = fieldLattice (st.genomeSeed, X, T, 0x768F2F3Eu);
            const auto v1 = fieldLattice (st.genomeSeed, X, T + 1, 0x768F2F3Eu);
            columnNoise[(size_t) X] = v0 + (v1 - v0) * timeBlend;
        }

        const auto F1 = row.formantGain * 84.0f + 18.0f + st.genomeBias[2] * 72.0f + fs;
        // The second formant is placed relative to the first, so the frame drift fs moves both
        // together.
        const auto F2 = (row.inharmonicGain * 0.65f + 2.05f + st.genomeBias[0] * 0.3f) * F1;
        float harmonicEnergy = 0.0f, frameEnergy = 0.0f;

        // Bins 0 and 1024, DC and Nyquist, are left out and stay at zero.
        for (int k = 1; k < kBins - 1; ++k)
        {
            const auto kf = (float) k;
            const auto x = logBinIndex (k);
            const auto xi = (size_t) x;
            const auto L0 = st.fieldLayers[0][zi][xi], L1 = st.fieldLayers[1][zi][xi], L2 = st.fieldLayers[2][zi][xi];
            const auto L3 = st.fieldLayers[3][zi][xi], L4 = st.fieldLayers[4][zi][xi];
            const auto env = envelope[xi];

            const auto even = (k % 2) == 0;
            // Even harmonics are weaker than odd ones: their factor goes from 0.94 at EI = 0 down
            // to 0.58 at EI = 1.
            const auto hs = (in.GR * 1.12f * row.harmonicGain + 0.08f) * (even ? 0.94f - in.EI * 0.36f : 1.0f) / std::pow (kf, p);
            harmonicEnergy += hs * hs;

            // The two waves add up to at most 0.46 around 0.54, so G stays within 0.08..1.
            const auto G = std::cos ((row.inharmonicGain * 4.0f + 1.7f + st.genomeBias[0] * 1.5f) * std::log2 (kf + 1.0f) - (row.driftRate + 0.35f) * a) * 0.2f
                           + std::sin ((st.genome[7] * 0.19f + (in.MG * 0.5f + 0.6f) * u) * kTwoPi + (row.textureRate * 0.021f + 0.017f) * kf) * 0.26f + 0.54f;
            const auto tx = std::pow (c01 (G), 1.7f - row.textureRate) * (in.IP * 0.58f * row.inharmonicGain + 0.018f) * L1
                            / std::pow (kf * 0.018f + 1.0f, pt);

            const auto d2 = (kf - F2) / fw1;
            const auto d1 = (kf - F1) / fw2;
            const auto fm = (0.1f / (d2 * d2 + 1.0f) + 0.15f / (d1 * d1 + 1.0f)) * in.BR * row.formantGain * L3 / std::sqrt (kf);

            const auto na = columnNoise[(size_t) (x / nc)];
            const auto nb = fieldNoise (st.genomeSeed, (in.LC * 0.018f + 0.013f) * kf, tb * u, 0xF13775C0u);
            const auto nz = c01 (na * 0.34f + 0.5f + nb * 0.16f);
            const auto nt = (std::sqrt (c01 (kf / 512.0f)) * 0.08f + 0.03f) * in.SM * row.noiseGain * nz;

            // Dividing by vmax makes this layer depend on the envelope's shape in this frame and
            // not on its level.
            const auto ev = (row.driftRate * 0.125f * in.TT + 0.02f) * (env / vmax) * (L1 * 0.75f + 0.25f) * (L0 * 0.18f + 0.82f)
                            / std::pow (kf * 0.0035f + 1.0f, pe);
            const auto sh = ss (c01 ((kf - 18.0f) / 238.0f)) * row.shimmerGain * in.PT * 0.045f * L2;

            const auto m1 = std::sin ((row.shimmerGain * 2.0f + 1.3f) * a + kf * 0.029f) * (row.noiseGain * 0.06f + 0.075f) * in.CT + 1.0f;
            const auto m2 = ss (c01 ((kf - 20.0f) / std::max (l - 20.0f, 0.000001f))) * (L4 * 0.52f + 0.12f) * in.SF
                                * (sinTurns ((float) x / 255.0f * (in.MG * 1.75f + 0.85f) + (row.driftRate + 0.42f) * u + st.genome[6] * 0.11f) * 0.5f + 0.5f)
                            + 1.0f;
            // The modulators multiply the summed layers, so they colour what is there and add
            // nothing to an empty bin.
            const auto sum = m1 * m2 * (tx + hs + fm + nt + ev + sh);

            const auto y = worldHarmonicLift (st, k, z, l);
            const auto e2 = ss (c01 ((kf - 42.0f) / std::max (l - 42.0f, 0.000001f)));
            const auto d = targets.liftShare;
            const auto bE = ((1.0f - d) * 0.034f + 0.01f) * targets.notchDepth * y * e2;
            // The sum is first dipped slightly where the lift acts, then the lift is added. Both
            // use e2, whose argument is 0 up to bin 42, which keeps the lowest partials out of it.
            auto v = (1.0f - c01 (bE)) * sum + d * y * tt * e2;

            // Bins up to 18 get a hard minimum. The softer pull below has an argument that reaches
            // 1 at bin 48, just where this branch ends, so there is no jump at bin 49.
            if (k <= 48)
            {
                const auto floor = partialFloor (st, k, z, in.GR, A);
                if (k <= 18)
                    v = std::max (v, floor);

                const auto pf = floor * (row.fundamentalFloor * 0.45f + 0.55f);
                // max(pf, v) - v is never negative, so a bin already above pf keeps its value. If
                // GR, A or S is 0 the pull vanishes.
                v += (1.0f - ss (c01 ((kf - 8.0f) / 40.0f))) * in.GR * A * S * (std::max (pf, v) - v);
            }

            v *= 1.0f - ss (c01 ((kf - l) / std::max (hc - l, 0.000001f)));
            if (kf >= hc)
                v *= w == 6 ? 0.018f : 0.01f;

            // A NaN or infinity here would spread through frameEnergy to the whole frame's support
            // decision.
            magnitudes[(size_t) k] = std::isfinite (v) && v > 0.0f ? v : 0.0f;
            frameEnergy += magnitudes[(size_t) k] * magnitudes[(size_t) k];
        }

        // Support the fundamental when the harmonic series holds too little of the energy.
        const auto ratio = harmonicEnergy / std::max (frameEnergy, kTiny);
        // harmonicEnergy is taken from the plain series before modulation, floors and roll-off,
        // while frameEnergy uses the finished bins, so the ratio is a guide and may exceed 1.
        if (ratio < row.fundamentalFloor && S > 0.05f)
        {
            // The support grows with the shortfall: a floor of 0.5 and a ratio of 0.2 give 0.3 /
            // 0.5 = 0.6 of S.
            const auto q = S * c01 ((row.fundamentalFloor - ratio) / std::max (row.fundamentalFloor, 0.1f));
            for (int k = 1; k <= 36; ++k)
                magnitudes[(size_t) k] += partialFloor (st, k, z, in.GR, A) * q * (A * 0.44f + 0.26f);
        }

        magnitudes[0] = 0.0f;
        magnitudes[(size_t) kBins - 1] = 0.0f;
    }
}

// Must run after synthesiseMagnitudes, whose magnitudes and zeroed phases are its starting point;
// a second run would pull the same bins further.
void blendWorldBinModel (AionState& st) noexcept
{
    const auto weights = worldModelWeights (st);
    const auto S = subHarmonicSupport (st);
    // One buffer serves all frames. The model is stored first because the gain g needs the energy
    // of all bins before any of them is changed.
    std::array<ModelBin, kBins> model {};

    for (int z = 0; z < kFrames; ++z)
    {
        const auto zi = (size_t) z;
        auto& magnitudes = st.magnitudes[zi];
        auto& phases = st.phases[zi];
        const auto frame = modelFrame (st, z);

        float modelEnergy = 0.0f, frameEnergy = 0.0f;
        for (int k = 1; k < kBins - 1; ++k)
        {
            model[(size_t) k] = worldBinModel (st, frame, weights, k, z);
            modelEnergy += model[(size_t) k].amplitude * model[(size_t) k].amplitude;
            frameEnergy += magnitudes[(size_t) k] * magnitudes[(size_t) k];
        }

        // Move each bin's power toward the model's, scaled to the frame's energy.
        const auto g = std::sqrt (std::clamp (frameEnergy / std::max (modelEnergy, kTiny), 0.18f, 8.0f));
        const auto B = worldModelAmount (st, z);
        const auto D = c01 (B * (weights.m6 * 0.5f + 0.35f));

        for (int k = 1; k < kBins - 1; ++k)
        {
            const auto kf = (float) k;
            // Low bins follow the model less, by up to 34% of S. With S = 1 and B = 0.7 the share
            // is 0.462 at bin 1 and back at 0.7 from bin 36.
            const auto mix = std::clamp ((1.0f - S * (1.0f - ss (c01 ((kf - 8.0f) / 28.0f))) * 0.34f) * B, 0.12f, 0.92f);
            const auto a = magnitudes[(size_t) k];
            const auto target = g * model[(size_t) k].amplitude;
            // Mixes squares, not amplitudes: a = 1, target = 0 and mix = 0.5 give 0.707, which is
            // half the power. The max guards the root against a slightly negative rounding result.
            magnitudes[(size_t) k] = std::sqrt (std::max (a * a + mix * (target * target - a * a), 0.0f));
            // The difference is wrapped before scaling, so whole turns between the two phases do
            // not add to the move.
            phases[(size_t) k] += D * wrapToPi (model[(size_t) k].phase - phases[(size_t) k]);
        }

        magnitudes[0] = magnitudes[(size_t) kBins - 1] = 0.0f;
        phases[0] = phases[(size_t) kBins - 1] = 0.0f;
    }
}
} // namespace OMBRIX::Generators::Aion
