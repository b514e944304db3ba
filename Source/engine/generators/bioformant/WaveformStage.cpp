// Bioformant waveform stage: inverse transform, tissue saturator and finalisation.
#include "engine/generators/bioformant/WaveformStage.h"

#include "engine/generators/FrameSpectrumTransform.h"
#include "engine/generators/bioformant/BioformantMath.h"
#include "platform/NumericHelpers.h"

namespace OMBRIX::Generators::Bioformant
{
namespace
{
using OMBRIX::Math::clampUnitSaturating;

// A NaN sample fails the comparison inside std::max and leaves the peak as it was.
float peakOf (const FrameSamples& x) noexcept
{
    float peak = 0.0f;
    for (const auto s : x)
        peak = std::max (peak, std::abs (s));
    return peak;
}

double rmsOf (const FrameSamples& x) noexcept
{
    double sum = 0.0;
    for (const auto s : x)
        sum += (double) s * (double) s;
    return std::sqrt (sum / (double) kFrameSamples);
}

void scale (FrameSamples& x, float gain) noexcept
{
    for (auto& s : x)
        s *= gain;
}
} // namespace

// Writes each harmonic as a cosine and sine pair at 2n and 2n + 1, then transforms the spectrum
// into the frame.
void renderFrameWaveform (const HarmonicRow& amplitude, const HarmonicRow& phase, FrameSamples& frame)
{
    auto& transform = FrameSpectrumTransform::forThisThread();
    auto* spectrum = transform.clearedSpectrum();

    // Bins 0 and 1024 are left out, so the constant part and the half-sample-rate bin are not
    // written.
    for (size_t n = 1; n < (size_t) kHarmonicRowSize - 1; ++n)
    {
        spectrum[2 * n] = amplitude[n] * std::cos (phase[n]);
        spectrum[2 * n + 1] = amplitude[n] * std::sin (phase[n]);
    }

    transform.inverseInto (frame.data());
}

// Blends each sample with a saturated copy whose drive and bias wobble along the cycle. The frame
// is changed in place.
void applyTissueShaper (const OrganismInputs& in, int f, const OrganismFrameState& state,
                        const TractProfileStats& stats, FrameSamples& frame) noexcept
{
    const auto grit = in.grit, muc = in.mucosa, turb = in.turbulence;
    const auto ex = in.exciterMode;
    const auto sp = in.species;
    const auto& species = speciesRow (sp);

    const auto m = ex == 2 ? 1.18f : ex == 4 ? 0.86f
                                 : ex == 3   ? -0.22f
                                             : 0.0f;
    const auto l = ex == 2 ? 0.2f : ex == 4 ? 0.16f
                                : ex == 3   ? -0.1f
                                            : 0.0f;

    // With all four controls at 0, modes 0 and 1 still mix in 4.5 % (none for species 6). Mode 3
    // then sums to -0.055, limited to 0, and the frame is returned unchanged.
    const auto mix = std::clamp (0.54f * grit + 0.045f + 0.18f * muc + 0.1f * turb + l - (sp == 6 ? 0.12f : 0.0f), 0.0f, 0.86f);
    if (mix <= 1.0e-5f)
        return;

    const auto tension = stats.tension;
    const auto u = std::clamp ((0.38f * stats.constrictionEnergy + 0.88f * tension + 2.1f * grit + 1.0f + m + 0.34f * turb
                                + 0.46f * ((0.66f * state.tissueDrive + 0.72f) * (0.32f * muc + 0.9f) - 1.0f))
                                   * species.shaperDrive,
                               1.0f, 5.35f);
    const auto v = std::clamp (0.075f * (1.0f - state.apertureDrive) + 0.17f * grit + 0.035f + 0.04f * tension, 0.015f, 0.34f);
    const auto r = std::clamp (muc * grit * (1.18f - 0.36f * state.apertureDrive) * (0.34f * state.constrictionDepth + 0.88f) + 0.08f * tension,
                               0.0f, 0.28f);

    // The drive wobbles k times per cycle, from a start angle fixed per frame and genome.
    const auto k = (float) (2 + (sp % 3) + (ex == 2 ? 2 : 0) + (ex == 4 ? 3 : 0));
    // k is a whole number, and the second wobble uses k + 1, so both close over the cycle without
    // a step at the frame's ends. Species 5 with exciter mode 4 gives k = 7.
    const auto J = std::clamp ((0.18f * stats.constrictionEnergy + 0.12f + 0.12f * state.constrictionDepth) * grit
                                   + (ex == 2 ? 0.07f : 0.0f) + (ex == 4 ? 0.05f : 0.0f),
                               0.0f, 0.36f);
    const auto phi0 = kTwoPi * hashU (hashH (hashH ((uint32_t) f + kGolden) ^ in.genome ^ 0xb11ef2ccu) ^ 0xd5d77a4du);

    // The peak must be read before the loop overwrites the frame. K scales only the shaper's
    // input: a peak of 0.8 gives 1.15, a peak of 2 is held at 0.55.
    const auto p = peakOf (frame);
    const auto K = p > 1.0e-6f ? std::clamp (0.92f / p, 0.55f, 1.25f) : 1.0f;
    const auto normaliser = 0.6f - 0.12f * grit;

    for (int i = 0; i < kFrameSamples; ++i)
    {
        auto M = frame[(size_t) i];
        if (! std::isfinite (M))
            M = 0.0f;

        const auto t = (float) i / (float) kFrameSamples;
        const auto O = std::sin (kTwoPi * k * t + phi0);
        const auto Pw = std::sin (kTwoPi * (k + 1.0f) * t + 0.37f * phi0);
        const auto Q = K * M;

        const auto d = u * std::clamp ((0.28f * Pw + 0.72f * O) * J + 1.0f, 0.72f, 1.34f);
        const auto b = (0.18f * O + 0.82f) * v;

        // The bias b makes the curve asymmetric; subtracting tanh (b) keeps zero input at zero
        // output, as the second term does for T.
        auto R = std::tanh (Q * d + b) - std::tanh (b);
        R += (R * R - 0.18f * Q * Q) * r;
        const auto T = std::tanh (0.58f * Q * d - 0.46f * b) + std::tanh (0.46f * b);
        // Dividing by the drive offsets most of the level the drive added; the floor of 0.45
        // bounds the gain at low drive.
        const auto y = (R + J * (0.28f * T - 0.28f * R)) / std::max (normaliser * d, 0.45f);

        frame[(size_t) i] = M + mix * (y - M);
    }
}

// The order matters: non-finite samples would spoil the mean and the levels, the seam changes the
// peak, and the peak limit must follow every gain.
void finaliseFrame (const OrganismInputs& in, FrameSamples& x) noexcept
{
    // Clean: no non-finite sample, no DC (mean summed in double precision).
    double total = 0.0;
    for (auto& s : x)
    {
        if (! std::isfinite (s))
            s = 0.0f;
        total += s;
    }
    const auto mean = (float) (total / (double) kFrameSamples);
    for (auto& s : x)
        s -= mean;

    // Seam: the 23 samples next to each end move towards a raised-cosine blend of the end values.
    const auto last = (size_t) kFrameSamples - 1;
    // At i = 0 the blend equals x[0] and at i = 23 the weight is 0, so both stay put. The end
    // values are therefore constant while the loop works in place.
    for (size_t i = 0; i <= 23; ++i)
    {
        const auto c = 0.5f - 0.5f * std::cos (kPi * (float) i / 23.0f);
        x[i] += 0.35f * (1.0f - c) * (x[0] + c * (x[last] - x[0]) - x[i]);
    }
    for (size_t i = 0; i <= 23; ++i)
    {
        const auto c = 0.5f - 0.5f * std::cos (kPi * (float) i / 23.0f);
        x[last - i] += 0.35f * (1.0f - c) * (x[last] + c * (x[0] - x[last]) - x[last - i]);
    }

    const auto breath = in.breathMix;
    auto q = 1.0f;
    // High breath lowers the level target, by up to 26 % from a breath of 0.9 upwards. Exciter
    // mode 3 lowers it further, and mu stops at 0.58.
    if (breath > 0.55f)
        q = 1.0f - 0.26f * smooth (clampUnitSaturating ((breath - 0.55f) / 0.35f));
    if (in.exciterMode == 3)
        q *= 0.62f;
    const auto mu = std::clamp (q, 0.58f, 1.0f);
    const auto trim = speciesRow (in.species).levelTrim;

    if (in.normMode == 0)
    {
        const auto p = peakOf (x);
        if (p > 1.0e-6f)
            scale (x, std::clamp (0.92f / p, 0.2f, 8.0f));

        // The RMS moves 60 % of the way (in ratio) towards 0.215 x trim x mu.
        const auto rho = rmsOf (x);
        // With trim and mu at 1, an RMS of 0.43 has ratio 0.5 and gain 0.7, giving 0.301. A nearly
        // silent frame is skipped rather than divided by its RMS.
        if (rho > 1.0e-6)
            scale (x, std::clamp ((0.215f * trim * mu / (float) rho - 1.0f) * 0.6f + 1.0f, 0.5f, 2.4f));
    }
    else
    {
        // Raises quiet frames towards tau; never lowers a frame.
        const auto tau = std::clamp ((0.12f * mu + 0.88f) * 0.115f * trim
                                         * (1.0f + 0.1f * clampUnitSaturating (0.25f * (breath + in.turbulence + in.grit + in.mucosa))),
                                     0.09f, 0.175f);
        const auto rho = rmsOf (x);
        // With tau = 0.115, an RMS of 0.05 gets a gain of 2.105 and ends near 0.105.
        if (rho > 1.0e-8 && rho < (double) tau)
            scale (x, std::clamp ((tau / (float) rho - 1.0f) * 0.85f + 1.0f, 1.0f, 6.0f));
    }

    // Measured again because the RMS gains above can lift the peak past the limit.
    const auto p = peakOf (x);
    if (p > kFramePeakLimit)
    {
        scale (x, kFramePeakLimit / p);

        // The scaled peak can round one step above the limit.
        for (auto& s : x)
            s = std::clamp (s, -kFramePeakLimit, kFramePeakLimit);
    }
}
} // namespace OMBRIX::Generators::Bioformant
