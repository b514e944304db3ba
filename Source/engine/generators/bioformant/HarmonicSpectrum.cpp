// Bioformant harmonic spectrum: exciter, roughness, formant and tract responses, tilt,
// roll-off, phase laws, the breath layer, band-energy caps and phase-track unwrapping.
#include "engine/generators/bioformant/HarmonicSpectrum.h"

#include "engine/generators/bioformant/BioformantMath.h"
#include "platform/NumericHelpers.h"

namespace OMBRIX::Generators::Bioformant
{
namespace
{
// Sixteen sections meet at fifteen junctions, and each junction gives one reflection.
constexpr int kReflections = kTractSections - 1;

using OMBRIX::Math::clampUnitSaturating;

float square (float v) noexcept { return v * v; }

/** Half-width of a resonance in harmonics, never below the given floor. */
float resonanceWidth (const Resonance& r, float floor) noexcept
{
    // Limiting q to at least 1 avoids a division by zero and keeps the width from exceeding the
    // centre unless the floor applies. A centre of 40 with q = 8 gives a half-width of 5
    // harmonics.
    return std::max (r.centre / std::max (r.q, 1.0f), floor);
}

/** The tract's level (dB) and phase at a harmonic. Everything that depends only on the
    frame (per-section reflection weights and angle factors) is worked out once here, so
    the gain and the phase share one sine and cosine per reflection. */
class TractResponse
{
public:
    // Keeps a reference to the geometry's stats, so the geometry must outlive this object.
    TractResponse (const OrganismInputs& in, const FrameGeometry& geometry) noexcept
        : stats (geometry.stats)
    {
        const auto& state = geometry.state;
        const auto tension = stats.tension;
        // Maps length scales from 0.45 to 1.70 onto 0..1; at() uses it to stretch the angles.
        ell = clampUnitSaturating ((state.lengthScale - 0.45f) / 1.25f);
        // The loss per section: 0.955 without tissue drive, 0.725 at a drive of 1. Raised to the
        // section number, it weakens reflections from further along the tract.
        const auto beta = 0.955f - 0.23f * state.tissueDrive;

        for (int k = 0; k < kReflections; ++k)
        {
            const auto m = (float) (k + 1);
            const auto lambda = 0.0625f * m;
            const auto betaM = std::pow (beta, m);
            const auto reflection = stats.reflection[(size_t) k];
            // The gain and phase sums use separately limited weights, so a strong reflection can
            // shape the level more than it shifts the phase.
            gainWeights[(size_t) k] = std::clamp (betaM * reflection * (0.63f * tension + 0.55f), -0.48f, 0.48f);
            phaseWeights[(size_t) k] = std::clamp (betaM * reflection * (0.63f * tension + 0.45f), -0.42f, 0.42f);
            angleFactors[(size_t) k] = 0.16f * std::sin (kTwoPi * (lambda + stats.areaCentroid)) + 3.85f * lambda + 0.2f;
        }

        const auto L = geometry.profile.lipOpening;
        const auto a = state.apertureDrive;
        const auto beta16 = std::pow (beta, 16.0f);
        // Zero at an opening of 1, positive when the lips are narrower and negative when wider; an
        // opening of 0.5 gives about 1/3.
        const auto lipReflection = (1.0f - L) / (L + 1.0f + 1.0e-6f);
        lipGain = beta16 * std::clamp (lipReflection, -0.62f, 0.62f) * (0.82f - 0.4f * a);
        lipPhase = beta16 * std::clamp (lipReflection, -0.52f, 0.52f) * (0.72f - 0.36f * a);
        lipAngleFactor = 0.8f * a + 3.75f;

        const auto A0 = std::max (geometry.profile.area[0], 0.035f);
        // The glottis term vanishes at an area of 0.75 and changes sign there. It enters only the
        // gain sum, not the phase.
        glottisGain = 0.36f * std::clamp ((A0 - 0.75f) / (A0 + 0.75f), -0.45f, 0.45f);

        nasalDepth = in.nasalBranch * state.nasalDrive;
    }

    struct Value
    {
        float gainDb;
        float phase;
    };

    // Adds the direct wave and its reflections as complex numbers, once with the gain weights and
    // once with the phase weights. The magnitude of the first sum becomes the level and the angle
    // of the second the phase.
    Value at (int n) const noexcept
    {
        const auto c = clampUnitSaturating ((float) n / 900.0f);
        const auto theta = kTwoPi * c * (0.88f * ell + 0.74f);
        // Both sums start at 1 + 0i, the direct wave, so a tract without reflections has 0 dB and
        // zero phase before the nasal notches.
        float gainRe = 1.0f, gainIm = 0.0f, phaseRe = 1.0f, phaseIm = 0.0f;

        for (size_t k = 0; k < (size_t) kReflections; ++k)
        {
            const auto alpha = angleFactors[k] * theta;
            const auto cosA = std::cos (alpha);
            const auto sinA = std::sin (alpha);
            gainRe += gainWeights[k] * cosA;
            gainIm += gainWeights[k] * sinA;
            phaseRe += phaseWeights[k] * cosA;
            phaseIm += phaseWeights[k] * sinA;
        }

        const auto lipAngle = lipAngleFactor * theta;
        const auto cosLip = std::cos (lipAngle);
        const auto sinLip = std::sin (lipAngle);
        gainRe += lipGain * cosLip;
        gainIm += lipGain * sinLip;
        phaseRe += lipPhase * cosLip;
        phaseIm += lipPhase * sinLip;

        const auto glottisAngle = 0.42f * theta;
        gainRe += glottisGain * std::cos (glottisAngle);
        gainIm += glottisGain * std::sin (glottisAngle);

        // The floor of 0.055, about -25 dB, keeps the logarithm finite when the reflections cancel
        // the direct wave.
        auto dB = 20.0f * std::log10 (std::max (std::sqrt (gainRe * gainRe + gainIm * gainIm), 0.055f));

        if (nasalDepth > 0.001f)
        {
            // Both curves run from 0 to 1 along the harmonics. The powers applied below sharpen
            // them, so only places near a crest lose noticeable level.
            const auto notchA = 0.5f * std::cos ((1.6f * stats.minAreaPosition + 1.25f) * theta + kPi * stats.areaCentroid) + 0.5f;
            const auto notchB = 0.5f * std::cos ((1.65f * stats.reflectionCentroid + 2.1f) * theta + kPi * stats.minAreaPosition) + 0.5f;
            dB -= 5.2f * nasalDepth * std::pow (notchA, 4.0f);
            dB -= 3.8f * nasalDepth * std::pow (notchB, 5.0f);
        }

        // From harmonic 738 (0.82 * 900) up to 900 the response is drawn towards 0 dB, ending at
        // 70 % of its value in dB.
        const auto q = clampUnitSaturating ((c - 0.82f) / 0.18f);
        dB *= (1.0f - smooth (q)) * 0.3f + 0.7f;

        return { std::clamp (dB, -12.0f, 10.0f), std::clamp (std::atan2 (phaseIm, phaseRe), -0.85f, 0.85f) };
    }

private:
    const TractProfileStats& stats;
    std::array<float, kReflections> gainWeights {}, phaseWeights {}, angleFactors {};
    float ell = 0.0f;
    float lipGain = 0.0f, lipPhase = 0.0f, lipAngleFactor = 0.0f;
    float glottisGain = 0.0f;
    float nasalDepth = 0.0f;
};

// Each formant turns the phase across its centre and each zero turns it back with a smaller
// weight; a sum over the tract reflections is added. Phase law 2 negates the whole result.
float formantPhase (float n, const FormantSet& set, const TractProfileStats& stats, int phaseLaw) noexcept
{
    const auto sigma = phaseLaw == 2 ? 1.0f : -1.0f;
    float sum = 0.0f;

    for (int i = 0; i < set.formantCount; ++i)
    {
        const auto& r = set.formants[(size_t) i];
        // The width is positive, so this is a plain arctangent: zero at the centre and approaching
        // 0.71 radians (0.45 * pi / 2) far to either side.
        sum += 0.45f * sigma * std::atan2 (n - r.centre, resonanceWidth (r, 0.5f));
    }
    for (int i = 0; i < set.zeroCount; ++i)
    {
        const auto& r = set.zeros[(size_t) i];
        sum -= 0.3f * sigma * std::atan2 (n - r.centre, resonanceWidth (r, 0.5f));
    }

    const auto e = clampUnitSaturating (n / 900.0f);
    auto s = (stats.areaCentroid - 0.5f) * 0.32f * e;
    for (int k = 0; k < kReflections; ++k)
        s += std::sin (kTwoPi * e * (3.4f * 0.0625f * (float) (k + 1) + 0.35f)) * (1.0f - 0.035f * (float) k)
             * stats.reflection[(size_t) k] * 0.12f;

    return sigma * std::clamp ((0.65f * stats.tension + 0.35f) * s, -0.72f, 0.72f) + sum;
}

// Like formantGainDb, but shaped for noise: formants near the breath centre t count more, nasal
// poles scale with the nasal branch, and the zeros are not used.
float breathFormantGainDb (float n, const OrganismInputs& in, const FormantSet& set, const TractProfileStats& stats, float t) noexcept
{
    const auto d = clampUnitSaturating (n / 900.0f);
    float sum = 0.0f;

    for (int i = 0; i < set.formantCount; ++i)
    {
        const auto& r = set.formants[(size_t) i];
        // Zero within 0.1 of the breath centre and 1 from 0.52 onwards, so a formant's weight
        // falls from 1.16 to 0.52 with distance.
        const auto p = clampUnitSaturating ((std::abs (clampUnitSaturating (r.centre / 900.0f) - t) - 0.1f) / 0.42f);
        // Below a constriction energy of 0.5 the effective q is less than the formant's own, so
        // the noise peaks are broader than the harmonic ones unless a limit applies.
        const auto x = (n - r.centre) / std::max (r.centre / std::max ((0.36f * stats.constrictionEnergy + 0.82f) * r.q, 1.0f), 0.65f);
        sum += (1.16f - 0.64f * smooth (p)) * r.gainDb / (x * x + 1.0f) * (0.76f * t + 0.36f) * (0.5f * stats.tension + 0.72f);
    }

    for (int i = 0; i < set.poleCount; ++i)
    {
        const auto& r = set.poles[(size_t) i];
        const auto x = (n - r.centre) / resonanceWidth (r, 1.0f);
        sum += 0.55f * in.nasalBranch * r.gainDb / (x * x + 1.0f);
    }

    // A bump that follows the breath centre, plus a shelf rising from harmonic 162 to 702. Either
    // can cut or boost, depending on tension and constriction energy.
    sum += std::exp (-square ((d - (0.45f * t + 0.25f)) / 0.24f)) * (5.2f * stats.tension - 1.8f)
           + smoothClamped ((d - 0.18f) / 0.6f) * (4.2f * stats.constrictionEnergy - 2.4f);

    return std::clamp (sum, -10.5f, 8.0f);
}

// Works out the frame's breath centre, spread and level first, then adds a noise component with
// its own phase to each harmonic. It updates rows that must already hold the exciter and tract
// result.
void addBreathLayer (const OrganismInputs& in, int f, const FrameGeometry& geometry, HarmonicRow& amplitude, HarmonicRow& phase) noexcept
{
    const auto turb = in.turbulence, breath = in.breathMix;
    // With no breath mix the rows stay exactly as they were and the per-harmonic work is skipped.
    if ((turb + 0.2f) * breath < 0.0001f)
        return;

    const auto& state = geometry.state;
    const auto& stats = geometry.stats;
    const auto& set = geometry.formants;
    const auto& species = speciesRow (in.species);
    const auto aD = state.apertureDrive, cD = state.constrictionDepth, cP = state.constrictionPosition;
    const auto ce = stats.constrictionEnergy, tension = stats.tension;
    const auto x = (float) f / 63.0f;

    auto t0 = 0.18f * aD - 0.1f + species.breathCentre + (0.16f * cD + 0.22f) * (cP - 0.5f)
              + (0.14f * tension + 0.12f) * (stats.minAreaPosition - 0.5f) + (0.18f * turb - 0.05f)
              + 0.14f * (stats.reflectionCentroid - 0.5f);
    t0 = std::clamp (t0, 0.08f, 0.94f);
    // Moves 64 % of the way from the formant set's own blend to the position derived from the
    // articulation.
    const auto t = std::clamp (set.breathBlend + 0.64f * (t0 - set.breathBlend), 0.08f, 0.94f);

    // A deeper constriction concentrates the noise: the spread shrinks from 0.28 to 0.15.
    const auto sigma = std::max (0.28f - 0.13f * clampUnitSaturating (0.35f * ce + cD), 0.05f);
    const auto w = clampUnitSaturating ((cD - 0.18f) / 0.68f);
    const auto level = std::clamp ((0.98f * turb + 0.22f) * breath
                                       * (smooth (w) * (0.8f * t + 0.62f) * (0.48f * ce + 0.82f) * 0.78f + 0.46f)
                                       * (1.2f - 0.52f * aD) * (0.34f * in.nasalBranch * state.nasalDrive + 1.0f)
                                       * (in.exciterMode == 3 ? 1.34f : 1.0f),
                                   0.0f, 1.55f);

    const auto noiseExponent = 0.82f - 0.28f * turb;
    const auto slopeExponent = std::clamp (0.7f * t + 0.22f + 0.18f * turb - 0.1f * aD, 0.12f, 1.15f);
    const auto speciesSalt = (uint32_t) in.species * 0x045d9f3bu;

    // The lowest eleven harmonics receive no breath, which leaves the fundamental region
    // untouched.
    for (int n = 12; n <= kTopHarmonic; ++n)
    {
        const auto nf = (float) n;
        const auto D = clampUnitSaturating (nf / 900.0f);
        // Breath noise depends on species and genome, not on the frame.
        const auto h = hashH ((uint32_t) n + kGolden) ^ speciesSalt ^ in.genome;
        // The mean of two draws favours middle values over extremes. More turbulence lowers the
        // exponent, which lifts the weak harmonics towards the strong ones.
        const auto a = std::pow (clampUnitSaturating ((hashU (h ^ 0x411fddadu) + hashU (h ^ 0x11ec22acu)) / 2.0f), noiseExponent);
        const auto J = std::pow (std::max (D, 0.0001f), slopeExponent);
        const auto K = std::exp (-square ((D - (0.4f * t + 0.26f)) / sigma));
        const auto Lb = std::exp (kDbToNeper * breathFormantGainDb (nf, in, set, stats, t));

        // Four ramps shape the layer along the harmonics: N fades it out between 648 and 900,
        // reaching zero there, while Pn (34 to 190), Rn (55 to 150) and Vn (96 to 260) bring it
        // in.
        const auto N = clampUnitSaturating ((nf - 648.0f) / 252.0f);
        const auto Pn = clampUnitSaturating ((nf - 34.0f) / 156.0f);
        const auto Rn = clampUnitSaturating ((nf - 55.0f) / 95.0f);
        const auto Vn = clampUnitSaturating ((nf - 96.0f) / 164.0f);
        // Holds breath back in the low harmonics, by up to 52 % at full breath without turbulence,
        // and has no effect from harmonic 150.
        const auto Uf = 1.0f - (1.0f - smooth (Rn)) * 0.52f * breath * (1.0f - 0.35f * turb);

        const auto W = std::clamp ((0.1f * std::sin (kTwoPi * (0.17f * t + x + 0.013f * nf)) + 0.9f)
                                       * (0.28f * smooth (Vn) + 0.72f) * (0.16f * turb + 0.84f) * level * a * J
                                       * (0.72f * K + 0.7f) * Lb * (1.0f - smooth (N)) * (0.84f * smooth (Pn) + 0.16f) * Uf,
                                   0.0f, 1.15f);
        // The hash gives each harmonic a fixed random phase; only the small sine term moves with
        // the frame. A new random phase per frame would make the tracks jump.
        const auto psi = std::sin (kTwoPi * (0.031f * nf + (0.74f * turb + 0.36f) * x + t)) * (0.105f * turb + 0.035f)
                         + kTwoPi * hashU (h ^ 0x3d11f6bdu);

        // Adds tone and noise as complex numbers, so they can reinforce or cancel each other.
        const auto X = amplitude[(size_t) n];
        const auto phi = phase[(size_t) n];
        const auto re = X * std::cos (phi) + W * std::cos (psi);
        const auto im = X * std::sin (phi) + W * std::sin (psi);
        // A sum of two vectors cannot be longer than X + W; the minimum holds that bound against
        // rounding.
        amplitude[(size_t) n] = std::min (X + W, std::sqrt (re * re + im * im));
        phase[(size_t) n] = std::atan2 (im, re);
    }
}
} // namespace

// Sums one bell-shaped contribution in dB per resonance. Zeros are added like the others, so the
// sign of their gainDb decides whether they cut. One half-width from the centre, half the gain
// remains.
float formantGainDb (float n, const FormantSet& set) noexcept
{
    float sum = 0.0f;
    auto add = [&] (const Resonance& r)
    {
        const auto x = (n - r.centre) / resonanceWidth (r, 0.5f);
        sum += r.gainDb / (1.0f + x * x);
    };

    for (int i = 0; i < set.formantCount; ++i)
        add (set.formants[(size_t) i]);
    for (int i = 0; i < set.poleCount; ++i)
        add (set.poles[(size_t) i]);
    for (int i = 0; i < set.zeroCount; ++i)
        add (set.zeros[(size_t) i]);

    return sum;
}

// Starts from a power-law tilt and multiplies in corrections of the form 1 + amount, so an amount
// of zero leaves the level alone. The exciter mode then applies its own colour.
float exciterAmplitude (const OrganismInputs& in, int n, const OrganismFrameState& state) noexcept
{
    const auto g = (float) std::max (n, 1);
    const auto c = state.apertureDrive;
    const auto o = state.brightnessDrive;
    // Confines the grit to the lower harmonics: full up to 28, gone from 170.
    const auto u = 1.0f - smoothClamped ((g - 28.0f) / 142.0f);
    const auto grit = in.grit;
    const auto odd = (n % 2) != 0;

    // A tilt of (10.5 brightness - 15) dB per octave.
    auto v = std::pow (10.0f, 0.05f * std::log2 (g + 1.0e-8f) * (10.5f * in.brightness - 15.0f));
    // Lifts the first few harmonics, more so with a wide aperture; the exponential has almost
    // vanished by harmonic 10.
    v *= std::exp (-0.4f * (g - 1.0f)) * (0.47f * c + 0.35f) + 1.0f;
    v *= std::exp (-0.045f * g) * (0.7f * o + 0.25f) + 1.0f;
    v *= (1.2f - 0.38f * c) * (0.36f * state.constrictionDepth + 0.88f) * 0.72f * u * grit
             * (0.47f * state.tissueDrive + 0.88f) * (0.28f * in.mucosa + 0.94f)
         + 1.0f;
    // Grit strengthens odd harmonics by up to 18 % and weakens even ones by up to 5 %.
    v *= u * grit * (odd ? 0.18f : -0.05f) + 1.0f;

    switch (in.exciterMode)
    {
        case 1:
            // Even harmonics fall to 65 % at full brightness drive and are unchanged at zero.
            if (! odd)
                v *= (1.0f - o) * 0.35f + 0.65f;
            break;
        case 2:
            v *= ((0.28f * std::exp (-0.018f * g) + 0.95f * u) * grit + 1.0f) * (odd ? 1.0f : 1.18f)
                 * (1.0f - 0.45f * std::min (0.04f * g, 1.0f));
            break;
        case 3:
            // A steady loss of 0.55 dB per harmonic on top of 3 dB: harmonic 10 loses 8.5 dB, a
            // factor of about 0.38.
            v *= std::pow (10.0f, 0.05f * (-3.0f - 0.55f * g));
            break;
        case 4:
        {
            const auto w = 0.5f * std::sin (0.37f * g + 1.7f) + 0.5f;
            v *= ((std::exp (-0.011f * g) * 0.32f * w + 0.52f * u) * grit + 1.0f) * (0.74f * w + 0.58f);
            break;
        }
        default:
            break;
    }

    return std::clamp (v, 0.0f, 8.0f);
}

// Multiplies a harmonic by 1 plus random, periodic and constant terms that scale with grit. v is
// the frame's seed, so the random parts change from frame to frame but repeat exactly for the same
// inputs.
float roughnessFactor (const OrganismInputs& in, int n, const OrganismFrameState& state, uint32_t v) noexcept
{
    const auto grit = in.grit;
    // Returns exactly 1, because the formula at zero grit would give the same and the hashes can
    // be skipped.
    if (grit == 0.0f)
        return 1.0f;

    const auto e = (float) std::max (n, 1);
    // g fades the low-band roughness out between harmonics 36 and 210. l and o frame a second band
    // that rises from 28 to 92 and falls from 240 to 620.
    const auto g = clampUnitSaturating ((e - 36.0f) / 174.0f);
    const auto l = clampUnitSaturating ((e - 28.0f) / 64.0f);
    const auto o = clampUnitSaturating ((e - 240.0f) / 380.0f);
    const auto u = (1.0f - smooth (o)) * smooth (l);
    const auto ex = in.exciterMode;
    const auto k = ex == 2 ? 1.36f : ex == 4 ? 1.22f
                                 : ex == 3   ? 0.62f
                                             : 1.0f;

    const auto harmonicKey = (uint32_t) n + kGolden;
    // hashF is its own inverse and distributes over xor, so this equals hashU (hashH (harmonicKey)
    // ^ v ^ 0x1d492474u) with one xor-shift fewer.
    const auto rc = unitFromHighBits (hashF (hashQ (hashP (harmonicKey) ^ hashF (v ^ 0x1d492474u))));
    // Contains no harmonic index: one draw shifts the sine below for the whole frame.
    const auto rf = hashU (v ^ 0x3fa82431u);
    const auto ri = hashU (hashH (harmonicKey) ^ v ^ 0xdd7a2febu);

    const auto D = grit * (1.0f - smooth (g));
    const auto E = 1.18f - 0.36f * state.apertureDrive;
    const auto tissue = state.tissueDrive;
    const auto depth = state.constrictionDepth;
    const auto s = std::sin (1.9f * state.brightnessDrive + 0.73f * e + 0.41f * (2.0f * rf - 1.0f));

    const auto result = (0.22f * s + 0.3f * (2.0f * rc - 1.0f)) * (0.64f * tissue + 0.74f) * D * E
                        + ((0.35f * depth + tissue) * 0.2f + 0.06f) * D * k + 1.0f
                        + (0.52f * depth + 0.8f) * grit * u * k * 0.2f * (2.0f * ri - 1.0f);
    // The lower limit keeps the factor positive, which the logarithm in synthesizeHarmonics relies
    // on.
    return std::clamp (result, 0.42f, 1.92f);
}

// The phase counterpart of roughnessFactor, built from the same seed with another salt so that
// level and phase vary independently. Zero grit gives no offset.
float roughnessPhase (const OrganismInputs& in, int n, const OrganismFrameState& state, uint32_t v) noexcept
{
    const auto grit = in.grit;
    if (grit == 0.0f)
        return 0.0f;

    const auto d = (float) std::max (n, 1);
    // The random part fades out between harmonics 42 and 240. The sine part rises from 36 to 140
    // and falls from 320 to 740.
    const auto fd = clampUnitSaturating ((d - 42.0f) / 198.0f);
    const auto h = clampUnitSaturating ((d - 36.0f) / 104.0f);
    const auto m = clampUnitSaturating ((d - 320.0f) / 420.0f);
    const auto o = (1.0f - smooth (m)) * smooth (h);
    const auto ex = in.exciterMode;
    const auto k = ex == 2 ? 1.42f : ex == 4 ? 1.24f
                                 : ex == 3   ? 0.58f
                                             : 1.0f;

    const auto t = std::sin (1.37f * state.brightnessDrive + 0.41f * d + 0.91f * state.constrictionPosition);
    const auto r = hashU (hashH ((uint32_t) n + kGolden) ^ v ^ 0x4043d46au);

    const auto result = (0.085f * o * t + 0.24f * (1.0f - smooth (fd)) * (2.0f * r - 1.0f))
                        * (0.74f * state.tissueDrive + 0.72f) * (0.52f * state.constrictionDepth + 0.78f)
                        * (1.15f - 0.33f * state.apertureDrive) * grit * k;
    return std::clamp (result, -0.46f, 0.46f);
}

// Only the default law and law 3 depend on the frame; laws 1 and 2 give a harmonic the same offset
// throughout the table.
float phaseLawOffset (const OrganismInputs& in, int n, uint32_t v, int f) noexcept
{
    const auto nf = (float) n;

    switch (in.phaseLaw)
    {
        case 1: return wrapToPi (0.62f * std::sin (0.087f * nf) + 0.18f * 0.0021f * nf);
        case 2: return wrapToPi (0.23999631f * nf); // a tenth of the golden angle per harmonic
        case 3:
        {
            // Equals hashU (hashH (harmonic key) ^ hashH (frame key) ^ v), since hashF distributes
            // over xor. Each harmonic and frame pair gets its own draw, spread over up to 60 % of
            // the circle without grit and all of it at full grit.
            const auto r = hashU (hashF (hashP ((uint32_t) n + kGolden) ^ hashP ((uint32_t) f + 0x85ebca6bu)) ^ v);
            return wrapToPi ((2.0f * r - 1.0f) * (0.4f * in.grit + 0.6f) * kPi);
        }
        default: // a shift in time across the table
            // The offset grows linearly with n, as a time shift does, and changes sign at the
            // middle of the table. Harmonic 100 starts near +1.51 radians and ends near -1.51.
            return wrapToPi (((float) f / 63.0f - 0.5f) * (-kTwoPi * 0.0048f * nf));
    }
}

// Sums the squares over first..last, both included, and scales the band down only if it exceeds
// the cap. The square root converts an energy ratio to an amplitude factor: 780 against a cap of
// 390 gives about 0.707. A quieter band is left alone.
void limitBandEnergy (HarmonicRow& row, int first, int last, float cap) noexcept
{
    const auto end = std::min (last, kHarmonicRowSize - 1);
    float energy = 0.0f;
    for (int j = first; j <= end; ++j)
        energy += row[(size_t) j] * row[(size_t) j];

    if (energy > cap && energy > 1.0e-8f)
    {
        const auto scale = std::sqrt (cap / energy);
        for (int j = first; j <= end; ++j)
            row[(size_t) j] *= scale;
    }
}

// Fills harmonics 1 to kTopHarmonic of one frame and leaves index 0 untouched. Level factors are
// combined as logarithms and phases as a sum; breath and the band caps follow on the finished
// rows. The phases are wrapped per frame, so unwrapPhaseTracks must run after all frames are done.
void synthesizeHarmonics (const OrganismInputs& in, int f, HarmonicRow& amplitude, HarmonicRow& phase) noexcept
{
    const auto geometry = computeFrameGeometry (in, (float) f / 63.0f);
    const auto& state = geometry.state;
    const auto& stats = geometry.stats;
    const auto& species = speciesRow (in.species);
    const TractResponse tract (in, geometry);

    // The share of the tract response against the formant response. The limits keep both present:
    // at least 15 % tract and at least 10 % formants.
    const auto blend = std::clamp (0.08f * stats.tension + 0.12f * stats.constrictionEnergy
                                       + 0.05f * clampUnitSaturating ((1.05f - stats.minArea) / 1.015f)
                                       + 0.03f * clampUnitSaturating ((1.08f - stats.lipRatio) / 0.88f)
                                       + species.tractMixBias - 0.12f * state.tissueDrive,
                                   0.15f, 0.9f);

    // The roll-off ends at harmonic 420 for zero brightness and 900 for full, and starts at 65 %
    // of that. A brightness of 0.5 fades from 429 to 660.
    const auto rollOff = 480.0f * in.brightness + 420.0f;
    const auto rollStart = 0.65f * rollOff;
    const auto rollWidth = std::max (0.35f * rollOff, 1.0e-6f);
    // The frame's seed. Hashing the frame before mixing in the genome gives neighbouring frames
    // unrelated values.
    const auto v = hashH (hashH ((uint32_t) f + 0x85ebca6bu) ^ in.genome ^ 0xdb474b16u);
    const auto ex = in.exciterMode;
    const auto rippleAmount = ex == 1 ? 1.0f : ex == 4 ? 0.55f
                                                       : 0.0f;
    const auto tiltExponent = (0.65f * state.apertureDrive + 0.45f) * 0.18f;

    for (int n = 1; n <= kTopHarmonic; ++n)
    {
        const auto nf = (float) n;
        const auto e0 = exciterAmplitude (in, n, state);

        auto r = 1.0f;
        // A sine ripple along the harmonics whose period follows the tract length and whose depth
        // decays with n.
        if (rippleAmount > 0.0f)
            r = 1.0f + std::sin ((0.11f * state.lengthScale + 0.1f) * kTwoPi * nf + 1.2f) * rippleAmount * species.exciterRipple * std::exp (-0.015f * nf);

        const auto g = std::abs (roughnessFactor (in, n, state, v));
        const auto Bf = formantGainDb (nf, geometry.formants);
        const auto tractValue = tract.at (n);
        // Interpolates in dB between the formant gain and the tract gain, then limits the result.
        const auto Cm = std::clamp (Bf + (tractValue.gainDb - Bf) * blend, -13.5f, 11.0f);
        // A gentle tilt that pivots on harmonic 64, where the factor is 1. With an exponent of
        // 0.198, harmonic 128 gains about 15 %.
        const auto T = std::pow (std::max (nf, 1.0f) / 64.0f, tiltExponent);
        const auto R = 1.0f - smooth (clampUnitSaturating ((nf - rollStart) / rollWidth)) + 1.0e-8f;

        // The small floors keep each logarithm finite when a factor is zero. Limiting the sum to
        // -14..6.5 bounds the amplitude to roughly 8e-7..665 before breath is added.
        amplitude[(size_t) n] = std::exp (std::clamp (std::log (std::max (g * r * e0, 1.0e-8f)) + kDbToNeper * Cm
                                                          + std::log (std::max (T, 1.0e-8f)) + std::log (std::max (R, 1.0e-8f)),
                                                      -14.0f, 6.5f));

        auto L = formantPhase (nf, geometry.formants, stats, in.phaseLaw) + phaseLawOffset (in, n, v, f)
                 + blend * tractValue.phase + roughnessPhase (in, n, state, v);
        // Law 3 gets a second random offset with its own salt, so it does not repeat the draw in
        // phaseLawOffset.
        if (in.phaseLaw == 3)
            L += (2.0f * hashU (hashH ((uint32_t) n + kGolden) ^ v ^ 0x54e8401bu) - 1.0f) * 0.11f * in.grit;

        phase[(size_t) n] = wrapToPi (L);
    }

    // Must come before the caps, so that the limits apply to tone and breath together.
    addBreathLayer (in, f, geometry, amplitude, phase);

    // Each band is limited by itself, so a loud low band does not pull down the others. Brightness
    // raises the two upper caps but not the lowest.
    limitBandEnergy (amplitude, 1, 32, 390.0f);
    limitBandEnergy (amplitude, 33, 160, 240.0f + 140.0f * in.brightness);
    limitBandEnergy (amplitude, 161, 900, 110.0f + 190.0f * in.brightness);
}

// Needs the finished phase rows of all frames, because it follows each harmonic through the whole
// table.
void unwrapPhaseTracks (const OrganismInputs& in, OrganismTables& tables) noexcept
{
    auto& phase = tables.phase;

    // Each frame is placed within half a turn of the one before, which must already be unwrapped,
    // so frames run upwards. After 3.0, a phase of -3.0 becomes about 3.28 instead of jumping back
    // by 6.
    for (size_t n = 1; n < (size_t) kHarmonicRowSize - 1; ++n)
        for (size_t f = 1; f < (size_t) kTableFrames; ++f)
            phase[f][n] = phase[f - 1][n] + wrapToPi (phase[f][n] - phase[f - 1][n]);

    // A looping path ends on the phases it started with, so the table loops without a jump.
    if (isCyclicPath (in.vowelPath))
        for (size_t n = 1; n < (size_t) kHarmonicRowSize - 1; ++n)
        {
            // Taken before the loop changes the last frame. The correction is zero at frame 0 and
            // the whole delta at frame 63, and its smooth curve adds no sudden slope at either
            // end.
            const auto delta = phase[kTableFrames - 1][n] - phase[0][n];
            for (size_t f = 0; f < (size_t) kTableFrames; ++f)
                phase[f][n] -= smooth ((float) f / 63.0f) * delta;
        }
}
} // namespace OMBRIX::Generators::Bioformant
