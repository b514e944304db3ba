// Crystalline Formant frames: per-frame controls and filter design, then a per-sample
// excitation through the seven band-passes, DC removal and a peak ceiling.
#include "engine/generators/CrystallineFormant.h"

#include "engine/generators/FrameConditioning.h"
#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// The row order is a contract: row i describes values[i], and frameControlsOf, renderFrame and
// mutate read the values by position. Ids start at 1, so id 6, the gain, lives in values[5].
constexpr std::array<LeafParameterSpec, 6> parameterTable { {
    { 1, "Vowel (AEIOU)", 0.0f, 1.0f, 0.0f },
    { 2, "Bandwidth (Q)", 0.5f, 10.0f, 4.0f },
    { 3, "Noise Color", 0.0f, 1.0f, 0.5f },
    { 4, "Crackliness", 0.0f, 1.0f, 0.0f },
    { 5, "Formant Spread", 0.0f, 1.0f, 0.0f },
    { 6, "Gain", 0.0f, 2.0f, 0.8f },
} };

/** Formant frequencies in Hz of the vowels A, E, I, O, U (formants 1 to 4). */
constexpr float vowelFormants[5][4] = {
    { 800.0f, 1150.0f, 2900.0f, 3900.0f },
    { 400.0f, 1700.0f, 2600.0f, 3600.0f },
    { 350.0f, 2200.0f, 3000.0f, 4200.0f },
    { 450.0f, 800.0f, 2830.0f, 3800.0f },
    { 325.0f, 700.0f, 2530.0f, 3500.0f },
};

// Indexed by formant, lowest first: higher formants get a lower Q, and so wider bands, and less
// gain.
constexpr float formantQWeights[4] = { 1.18f, 1.0f, 0.82f, 0.64f };
constexpr float formantGainWeights[4] = { 1.0f, 0.86f, 0.62f, 0.42f };
// Staying below half the sample rate keeps the sine in BandPass::design positive, and with it the
// filter's damping.
constexpr float maxFilterHz = 0.45f * kGeneratorSampleRate;

// A smooth hill over lo..hi: 1 at the midpoint, 0 at the edges and beyond. For 0.06..0.58 the
// midpoint is 0.32, and m = 0.45 gives e = 0.5 and a result of 0.5. The lower bound on half
// prevents a division by zero when lo equals hi.
float bump (float m, float lo, float hi) noexcept
{
    const auto mid = (lo + hi) / 2.0f;
    const auto half = std::max ((hi - lo) / 2.0f, 0.00001f);
    const auto e = Math::clampUnitSaturating (1.0f - std::abs (m - mid) / half);
    return e * e * (3.0f - 2.0f * e);
}

float sinCycles (float cycles) noexcept
{
    return std::sin (kTwoPi * cycles);
}

/** The frame's seventeen controls, worked out once per frame from the parameters and the morph position:
    each is 0..1, k9 the vowel's place on the A-E-I-O-U cycle. */
struct FrameControls
{
    float k0, k1, k2, k3, k4, k5, k6, k7, k8, k9, k10, k11, k12, k13, k14, k15, k16;
};

FrameControls frameControlsOf (const std::array<float, 6>& values, float m) noexcept
{
    const auto V = Math::clampUnitSaturating (values[0]);
    // Only the Q parameter needs rescaling to reach 0..1; its default of 4 becomes 0.4.
    const auto q = Math::clampUnitSaturating (values[1] / 10.0f);
    const auto N = Math::clampUnitSaturating (values[2]);
    const auto C = Math::clampUnitSaturating (values[3]);
    const auto S = Math::clampUnitSaturating (values[4]);
    // The three hills peak at morph 0.32, 0.61 and 0.76 and overlap. All of them vanish at morph 0
    // and 1, so the two ends differ only through the terms that use m directly.
    const auto b1 = bump (m, 0.06f, 0.58f);
    const auto b2 = bump (m, 0.28f, 0.94f);
    const auto b3 = bump (m, 0.52f, 1.0f);

    FrameControls c;
    c.k0 = juce::jlimit (0.22f, 1.0f, 0.86f - 0.34f * N + 0.18f * S + 0.16f * b1 - 0.08f * b3);
    c.k1 = Math::clampUnitSaturating (0.62f * N + 0.15f + 0.14f * b2 + 0.1f * b3);
    // Every term contains C, so k2 is 0 when Crackliness is 0, wherever the morph stands.
    c.k2 = Math::clampUnitSaturating ((0.78f * b3 + 0.22f) * 0.9f * C + 0.1f * C);
    c.k3 = Math::clampUnitSaturating (0.52f * V + 0.24f + 0.18f * S + 0.1f * b2);
    c.k4 = Math::clampUnitSaturating ((0.18f * b2 + 0.82f) * S);
    // This control runs against the parameter: a larger "Bandwidth (Q)" value lowers k5, which
    // lowers the filters' Q in formantTargetsOf and widens the bands.
    c.k5 = Math::clampUnitSaturating (0.1f * b1 + (1.0f - q) - 0.06f * b3);
    c.k6 = Math::clampUnitSaturating (0.52f * c.k5 + 0.2f - 0.18f * N - 0.06f * b2);
    c.k7 = Math::clampUnitSaturating (0.54f * S + 0.18f + 0.14f * N + 0.16f * b2);
    c.k8 = Math::clampUnitSaturating (0.24f * S + 0.1f + 0.2f * C + 0.18f * b2 + 0.12f * N);
    // The vowel position drifts with morph and wraps instead of stopping at the end. A vowel
    // setting of 1 with no spread at morph 0 gives exactly 1, which wraps to 0 and lands on A
    // again.
    const auto tau = V + 0.15f * m + 0.025f * sinCycles (0.13f * S + m) + 0.01f * b2 * sinCycles (2.0f * m + 0.17f * N);
    c.k9 = tau - std::floor (tau);
    c.k10 = b1;
    c.k11 = b2;
    c.k12 = Math::clampUnitSaturating ((0.58f * C + 0.42f) * b3);
    c.k13 = Math::clampUnitSaturating ((0.7f * N + 0.3f) * b3);
    c.k14 = Math::clampUnitSaturating (0.44f * N + 0.18f + 0.18f * b2);
    c.k15 = Math::clampUnitSaturating (0.46f * C + 0.1f + 0.22f * b3);
    c.k16 = Math::clampUnitSaturating (0.48f * S + 0.1f + 0.18f * b3);
    return c;
}

/** Where the seven band-passes sit for the frame: centre in Hz, Q, and the gain of each vowel formant. */
struct FormantTargets
{
    float freq[4], q[4], gain[4];
    float interCentre[3], interQ;
};

FormantTargets formantTargetsOf (const FrameControls& c) noexcept
{
    FormantTargets t;
    // The cycle is split into five steps, each blending a vowel into the next, with U leading back
    // to A. For k9 = 0.3, p is 1.5: rows E and I, half way, so the first formant starts from 375
    // Hz. The row clamp protects the table should p reach 5.
    const auto p = 5.0f * frac (c.k9);
    const auto rowA = juce::jlimit (0, 4, (int) std::floor (p));
    const auto rowB = (rowA + 1) % 5;
    const auto l = Math::clampUnitSaturating (p - (float) rowA);
    const auto w = l * l * (3.0f - 2.0f * l);

    for (int k = 0; k < 4; ++k)
    {
        const auto kf = (float) k;
        const auto F = vowelFormants[rowA][k] + (vowelFormants[rowB][k] - vowelFormants[rowA][k]) * w;
        const auto epsilon = k >= 2 ? 0.026f * c.k13 + 0.02f * c.k3 : 0.0f;
        // The factor kf - 1.5 pushes the formants apart around their middle: the lower two go
        // down, the upper two up. With k4 at 1 its own term shifts the outer formants by 7.5
        // percent each. The clamp then keeps the result valid for the filter design.
        t.freq[k] = juce::jlimit (60.0f, maxFilterHz,
                                  F * (1.0f + (0.05f * c.k4 + 0.02f * c.k3 + 0.01f * c.k11) * (kf - 1.5f) + epsilon + 0.014f * (kf - 1.0f) * c.k16));

        const auto rho = k < 2 ? 1.0f + 0.1f * c.k10 : 1.0f - 0.22f * c.k15 - 0.1f * c.k12;
        // With k5 = 0.6 the base is 16.32, and the first formant's weight lifts it to about 19.3
        // before rho. The last factor lowers Q a little more for each higher formant as the noise
        // control rises.
        t.q[k] = juce::jlimit (1.2f, 30.0f, (19.2f * c.k5 + 4.8f) * formantQWeights[k] * rho * (1.0f - 0.08f * c.k1 * kf / 3.0f));

        auto gain = formantGainWeights[k];
        if (k < 2)
            gain *= 1.0f + 0.16f * c.k0 + 0.12f * c.k10 - 0.08f * c.k14;
        if (k == 1 || k == 2)
            gain *= 1.0f + 0.3f * c.k8 + 0.14f * c.k11;
        if (k >= 2)
            gain *= 1.0f - 0.32f * c.k6 + 0.14f * c.k13 + 0.1f * c.k1;
        if (k == 3)
            gain *= 1.0f - 0.12f * c.k15;
        t.gain[k] = gain;
    }

    t.interQ = juce::jlimit (1.1f, 12.0f, (1.0f - 0.18f * c.k4 - 0.16f * c.k15) * (4.8f * c.k5 + 2.6f));
    for (int i = 0; i < 3; ++i)
    {
        const auto fi = (float) i;
        const auto z = i == 2 ? 0.015f * c.k13 : 0.0f;
        // The geometric mean puts each extra band between two neighbouring formants: 800 and 1150
        // Hz give about 959 Hz before the small shifts. It uses the next formant as well, so the
        // loop above must have finished.
        const auto centre = std::sqrt (std::max (t.freq[i] * t.freq[i + 1], 1.0f))
                            * (1.0f + 0.03f * (fi - 1.0f) * c.k4 + 0.016f * (fi - 0.5f) * c.k16 + z);
        t.interCentre[i] = juce::jlimit (60.0f, maxFilterHz, centre);
    }

    return t;
}

/** The harmonic source: per-partial amplitudes and phase offsets are fixed for the frame. */
struct HarmonicSource
{
    int partialCount;
    float amplitude[32], offset[32];
    float total;

    /** The source at A, the place in the frame (0..1). */
    float at (float A) const noexcept
    {
        // Written as a negated comparison so that a NaN total also yields silence.
        if (! (total > 0.000001f))
            return 0.0f;

        float sum = 0.0f;
        for (int i = 0; i < partialCount; ++i)
            sum += sinCycles ((float) (i + 1) * A + offset[i]) * amplitude[i];
        // Dividing by the sum of absolute amplitudes keeps the result within plus or minus 1.1,
        // whatever the partial count.
        return 1.1f * sum / total;
    }
};

HarmonicSource harmonicSourceOf (const FrameControls& c, float m, const std::array<float, 32>& t0, const std::array<float, 32>& t1,
                                 const std::array<float, 32>& t2, const std::array<float, 32>& t3) noexcept
{
    HarmonicSource h;
    // The four weights add up to 1, so controls of 0..1 give 12 to 32 partials. The upper limit
    // must not exceed 32, the size of the amplitude, offset and jitter arrays.
    h.partialCount = juce::jlimit (12, 32, roundHalfEven (20.0f * (0.32f * c.k0 + 0.26f * c.k8 + 0.18f * c.k4 + 0.24f * c.k11) + 12.0f));
    const auto rollOff = juce::jlimit (0.78f, 1.95f, 1.88f - 0.34f * c.k11 - 0.2f * c.k4 + 0.18f * c.k6);
    h.total = 0.0f;

    for (int i = 1; i <= h.partialCount; ++i)
    {
        const auto row = (size_t) (i - 1);
        const auto fi = (float) i;
        const auto r = (float) (i - 1) / (float) std::max (h.partialCount - 1, 1);
        // A power-law roll-off shaped by two gentle resonances, at 26 and 72 percent of the
        // partial range, and by per-partial jitter. The closing exponential damps the top partials
        // further, more strongly as k6 grows.
        const auto a = std::pow (fi, -rollOff)
                       * (1.0f + 0.26f * c.k10 * std::exp (-14.0f * (r - 0.26f) * (r - 0.26f)))
                       * (1.0f + 0.18f * c.k8 * std::exp (-9.0f * (r - 0.72f) * (r - 0.72f)))
                       * (1.0f + 0.1f * t2[row] * (0.65f * c.k11 + 0.35f) * r)
                       * (1.0f + 0.06f * t3[row] * (0.75f * c.k4 + 0.25f))
                       * std::exp (-(0.62f * c.k6 + 1.02f) * r * r);

        auto offset = t0[row] + 0.0013f * t1[row] * m;
        // Partials above the eighth drift further in phase as morph moves, increasingly so with
        // their number, while the lower ones stay almost in place.
        if (i > 8)
            offset += std::sqrt (fi) * (0.0085f * c.k11 + 0.0025f + 0.0045f * c.k4) * (0.2f * t3[row] + 1.0f) * t1[row] * m
                      + 0.0018f * c.k13 * sinCycles (t0[row] + m);

        h.amplitude[row] = a;
        h.offset[row] = offset;
        h.total += std::abs (a);
    }

    return h;
}

/** The crackle source: per-burst positions and weights are fixed for the frame. */
struct CrackleSource
{
    bool on;
    float width;
    float position[10], weight[10];
    float total;
    float m;                   ///< the morph position
    float g[10], l[10], h[10]; ///< the bursts' jitter

    /** The source at A, the place in the frame (0..1). */
    float at (float A) const noexcept
    {
        if (! (on && total > 0.000001f))
            return 0.0f;

        float sum = 0.0f;
        for (int i = 0; i < 10; ++i)
        {
            // This takes the shorter way round the frame, so a burst near one edge continues at
            // the other: A = 0.95 and a position of 0.05 give -0.1, not 0.9. The jump in d half a
            // frame away is never heard, because at the largest width, 0.025, the distance there
            // is 400 and the cut-off below skips it.
            auto d = A - position[i];
            d -= std::floor (d + 0.5f);
            const auto distance = d * d / (width * width);

            // Beyond this the Gaussian is below the smallest normal float and flushes to 0.
            if (distance > 88.0f)
                continue;

            const auto beta = sinCycles ((float) (i + 2) * d / width + l[i])
                              + 0.22f * sinCycles ((float) (i + 8) * d + h[i])
                              + 0.18f * sinCycles ((0.03f * g[i] + 0.17f) * m + (0.5f * (float) i + 13.0f) * A + h[i]);
            sum += beta * std::exp (-distance) * weight[i];
        }
        return 1.05f * sum / total;
    }
};

CrackleSource crackleSourceOf (const FrameControls& c, float m, const std::array<float, 10>& v0, const std::array<float, 10>& v1,
                               const std::array<float, 10>& v2) noexcept
{
    CrackleSource s;
    // k12 can switch the source on even with Crackliness at 0, while the third morph hill is up.
    // Crackle then reaches the excitation only through its products with the other two sources,
    // since k2 is 0.
    s.on = c.k2 > 0.00001f || c.k12 > 0.00001f;
    // The controls move the width between 0.025 and 0.006 of a frame, narrower with more crackle.
    // The lower bound keeps the divisor in at() away from zero.
    s.width = std::max (0.016f * (1.0f - c.k2) + 0.009f - 0.003f * c.k12, 0.0035f);
    s.total = 0.0f;
    s.m = m;

    for (int i = 0; i < 10; ++i)
    {
        s.g[i] = v0[(size_t) i];
        s.l[i] = v1[(size_t) i];
        s.h[i] = v2[(size_t) i];
        // Each burst starts from its hashed place and moves along the frame with morph; frac wraps
        // it back in when it runs past the end.
        s.position[i] = frac (0.014f * c.k12 * sinCycles (v1[(size_t) i] + m) + (0.12f * v2[(size_t) i] + 0.07f) * m + v0[(size_t) i]);
        s.weight[i] = (0.55f * v1[(size_t) i] + 0.7f) * (0.16f * c.k8 + 0.12f + 0.2f * c.k12);
        s.total += s.weight[i];
    }

    return s;
}

/** How the frame mixes its excitation and the band-passes' outputs. */
struct FrameMix
{
    float w1, w3, w4, w5, wn, ts;
    float bankGain, lowPairGain, highPairGain, interGain, dryGain;
};

// These gains depend only on the frame's controls, so they are worked out once and the sample loop
// just multiplies by them.
FrameMix frameMixOf (const FrameControls& c) noexcept
{
    FrameMix x;
    x.w1 = 0.08f * c.k14 + 0.26f;
    x.w3 = 0.18f * c.k1 + 0.14f + 0.1f * c.k13;
    x.w4 = 0.1f * c.k13 + 0.1f;
    x.w5 = 0.12f * c.k13 + 0.04f;
    x.wn = 0.045f * c.k1 + 0.035f + 0.04f * c.k13;
    x.ts = (0.18f * c.k13 + 0.42f + 0.08f * c.k11) * (1.0f - 0.16f * c.k0);
    const auto M = 0.20000002f * c.k7 + 0.16f + 0.06f * c.k11 + 0.04f * c.k15;
    x.bankGain = 0.2f * c.k8 + 0.86f + 0.08f * c.k11 - 0.1f * c.k6 + 0.05f * c.k13;
    x.lowPairGain = 1.0f + 0.12f * c.k0 + 0.08f * c.k10 - 0.06f * c.k1;
    x.highPairGain = 1.0f + 0.16f * c.k13 + 0.08f * c.k1 - 0.08f * c.k6;
    x.interGain = M * (1.0f - 0.14f * c.k6 + 0.06f * c.k13);
    x.dryGain = 0.05f * c.k0 + 0.05f - 0.03f * c.k1;
    return x;
}
} // namespace

// Sets a band-pass whose gain at the centre is 1 for any Q, so changing Q alters the width but not
// the peak level. q must be above zero; the callers limit it to at least 1.1. Clearing the state
// makes each frame start from a silent filter, independent of the frame before.
void CrystallineFormant::BandPass::design (float centreHz, float q) noexcept
{
    const auto w0 = kTwoPi * centreHz / kGeneratorSampleRate;
    const auto alpha = std::sin (w0) / (2.0f * q);
    const auto a0 = 1.0f + alpha;
    b0 = alpha / a0;
    b1 = 0.0f;
    b2 = -alpha / a0;
    a1 = -2.0f * std::cos (w0) / a0;
    a2 = (1.0f - alpha) / a0;
    z1 = 0.0f;
    z2 = 0.0f;
}

float CrystallineFormant::BandPass::process (float in) noexcept
{
    const auto y = b0 * in + z1;
    // The order matters: y needs the old z1, and the new z1 needs the z2 of the previous sample,
    // so z2 is updated last.
    z1 = b1 * in - a1 * y + z2;
    z2 = b2 * in - a2 * y;
    return y;
}

CrystallineFormant::CrystallineFormant()
    : values (leafDefaults (parameterTable))
{
}

void CrystallineFormant::fillJitterTables() noexcept
{
    for (uint32_t n = 0; n < 32; ++n)
    {
        // The stride is larger than the number of neighbouring seeds each row uses, so no seed is
        // shared between rows. The seeds are constants and do not depend on parameters or morph.
        // t0 serves as a phase and stays unsigned, while the others are stretched to -1..1.
        const auto s = 0x4352464Eu + 17u * n;
        t0[n] = hashUnitLowBits (s - 1u);
        t1[n] = 2.0f * hashUnitLowBits (s) - 1.0f;
        t2[n] = 2.0f * hashUnitLowBits (s + 1u) - 1.0f;
        t3[n] = 2.0f * hashUnitLowBits (s + 2u) - 1.0f;
    }

    for (uint32_t n = 0; n < 10; ++n)
    {
        const auto s = 0x4352564Eu + 29u * n;
        v0[n] = hashUnitLowBits (s - 1u);
        v1[n] = hashUnitLowBits (s);
        v2[n] = hashUnitLowBits (s + 1u);
    }

    tablesFilled = true;
}

void CrystallineFormant::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    // The band-passes' decaying tails can fall into denormal numbers, which are slow to compute;
    // they are flushed to zero while this object lives.
    juce::ScopedNoDenormals noDenormals;

    // The tables are filled on the first render and then kept, as parameters and morph do not
    // enter them.
    if (! tablesFilled)
        fillJitterTables();

    const auto n = buffer.getNumSamples();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    buffer.clear (0, 0, n);
    const auto m = morphPosition;
    const auto c = frameControlsOf (values, m);

    const auto targets = formantTargetsOf (c);
    // Designing also resets the filters, so this must happen once per frame before the loop and
    // not within it.
    for (int k = 0; k < 4; ++k)
        formantFilters[(size_t) k].design (targets.freq[k], targets.q[k]);
    for (int i = 0; i < 3; ++i)
        interFormantFilters[(size_t) i].design (targets.interCentre[i], targets.interQ);

    const auto harmonicSource = harmonicSourceOf (c, m, t0, t1, t2, t3);
    const auto crackleSource = crackleSourceOf (c, m, v0, v1, v2);
    const auto x = frameMixOf (c);
    const auto* formantGain = targets.gain;
    const auto outputGain = values[5];
    auto* out = buffer.getWritePointer (0);

    for (int j = 0; j < n; ++j)
    {
        const auto A = (float) j / (float) n;
        const auto harmonic = harmonicSource.at (A);
        const auto crackle = crackleSource.at (A);

        // The seed depends on the sample index alone, so the noise pattern is the same in every
        // frame and does not flicker between morph positions.
        const auto noiseWord = ((uint32_t) j >> 4) * 37u + 13u * (uint32_t) j + 0x4352864Du;
        const auto noise = 2.0f * hashUnitLowBits (noiseWord) - 1.0f;
        // Every sine makes a whole number of cycles per frame, so this tonal part meets itself at
        // the frame's edges. Morph only shifts the phases.
        const auto sigma = x.ts * (x.w1 * sinCycles (3.0f * A + 0.11f * m + 0.17f) + 0.22f * sinCycles (7.0f * A + 0.19f * m + 0.41f) + x.w3 * sinCycles (17.0f * A + 0.3f * m + 0.63f) + x.w4 * sinCycles (23.0f * A + 0.09f * m + 0.29f) + x.w5 * sinCycles (29.0f * A + 0.07f * m + 0.11f) + x.wn * noise);
        // Besides the weighted sum, the sources are multiplied in pairs, which adds sum and
        // difference frequencies. The tanh keeps the filter input within -1..1 however the terms
        // add up.
        const auto xi = std::tanh (0.92f * (c.k1 * sigma + c.k0 * harmonic + c.k2 * crackle + 0.1f * c.k14 * harmonic * sigma + 0.06f * c.k15 * sigma * crackle + 0.04f * c.k11 * harmonic * crackle));

        // The seven filters run in parallel on the same input. Each keeps state, so each must be
        // run exactly once per sample.
        const auto y0 = formantFilters[0].process (xi);
        const auto y1 = formantFilters[1].process (xi);
        const auto y2 = formantFilters[2].process (xi);
        const auto y3 = formantFilters[3].process (xi);
        const auto u0 = interFormantFilters[0].process (xi);
        const auto u1 = interFormantFilters[1].process (xi);
        const auto u2 = interFormantFilters[2].process (xi);

        const auto Y = x.bankGain * (x.lowPairGain * (formantGain[0] * y0 + formantGain[1] * y1) + x.highPairGain * (formantGain[2] * y2 + formantGain[3] * y3) + x.interGain * (0.92f * u0 + 1.1f * u1 + 0.92f * u2))
                       + x.dryGain * xi;
        out[j] = Y * outputGain;
    }

    // The mean goes first because removing it can change the peak. Non-finite samples are cleared
    // before the peak is measured, so that the scaling below works with a real number.
    removeMean (out, n);

    zeroNonFinite (out, n);

    const auto peak = buffer.getMagnitude (0, 0, n);
    // The frame is only ever turned down: a peak of 1.84 is halved, while quieter frames keep
    // their level and so still follow the Gain parameter.
    if (peak > 0.92f)
        buffer.applyGain (0, 0, n, 0.92f / peak);
}

juce::String CrystallineFormant::getName() const
{
    return "Crystalline Formant";
}

void CrystallineFormant::mutate (float amount)
{
    juce::Random random;
    const auto r1 = random.nextFloat();
    const auto r2 = random.nextFloat();
    const auto r3 = random.nextFloat();
    const auto r4 = random.nextFloat();
    const auto r5 = random.nextFloat();

    // The draws are centred on zero, so amount 1 moves the vowel by at most 0.09 and the crackle
    // by at most 0.12. Gain is left as it is.
    values[0] = juce::jlimit (0.0f, 1.0f, values[0] + (r1 - 0.5f) * 0.18f * amount);
    // The lower limit is 1, above the parameter's minimum of 0.5, so a smaller setting is raised
    // to at least 1 by any mutation.
    values[1] = juce::jlimit (1.0f, 10.0f, values[1] + (r2 - 0.5f) * 1.2f * amount);
    values[2] = juce::jlimit (0.0f, 1.0f, values[2] + (r3 - 0.5f) * 0.18f * amount);
    values[3] = juce::jlimit (0.0f, 1.0f, values[3] + (r4 - 0.5f) * 0.24f * amount);
    values[4] = juce::jlimit (0.0f, 1.0f, values[4] + (r5 - 0.5f) * 0.18f * amount);
}

std::vector<ParamInfo> CrystallineFormant::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

void CrystallineFormant::setParameter (int id, float value)
{
    // Values are stored as given. The first five are clamped when frameControlsOf reads them,
    // while the gain multiplies the output directly. Unknown ids are ignored, which matters
    // because combiners send by-id writes to both children.
    if (id >= vowelId && id <= gainId)
        values[(size_t) (id - vowelId)] = value;
}

float CrystallineFormant::getParameter (int id) const
{
    // An id outside the table reads as 0 and never touches the array.
    return id >= vowelId && id <= gainId ? values[(size_t) (id - vowelId)] : 0.0f;
}

std::vector<ParameterSnapshot> CrystallineFormant::getParameterSnapshots() const
{
    return leafSnapshots (parameterTable, values);
}
} // namespace OMBRIX::Generators
