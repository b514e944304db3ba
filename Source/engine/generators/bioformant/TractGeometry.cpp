// Tract geometry: vowel interpolation and Z migration motion, the area profile, its
// reflection statistics and the formant set, in single precision throughout.
#include "engine/generators/bioformant/TractGeometry.h"

#include "engine/generators/bioformant/BioformantMath.h"
#include "platform/NumericHelpers.h"

namespace OMBRIX::Generators::Bioformant
{
namespace
{
using OMBRIX::Math::clampUnitSaturating;

// With the argument in turns, a whole-number multiple of x gives the same value at x = 0 and x =
// 1.
float sinTurns (float turns) noexcept { return std::sin (kTwoPi * turns); }

/** Hz to harmonic numbers of a 2048-sample cycle at 44.1 kHz. */
constexpr float kHzToHarmonic = 0.04643991f;
} // namespace

// Builds each drive as a vowel target or base value plus motion scaled by the Z migration, adds a
// drift on open paths, and limits the sums to 0..1 only at the end, so intermediate values may lie
// outside that range.
OrganismFrameState computeFrameState (const OrganismInputs& in, float x) noexcept
{
    const auto& species = speciesRow (in.species);
    const auto& path = vowelPath (in.vowelPath);
    const auto cyclic = isCyclicPath (in.vowelPath);
    const auto G = in.genome;
    const auto art = in.articulation, thr = in.throatLength, ap = in.aperture, nas = in.nasalBranch;
    const auto turb = in.turbulence, grit = in.grit, muc = in.mucosa, bri = in.brightness;
    const auto zm = in.zMigration, fs = in.formantSpread;

    // Vowel interpolation: vowel 0 at x = 0, vowel 1 at 0.5, vowel 2 at 1.
    const auto C = 2.0f * clampUnitSaturating (x);
    // The upper limit matters at x = 1: C is 2, seg stays 1 and phi becomes 1, which lands on
    // vowel 2 without reading a fourth vowel. At x = 0.75, C = 1.5 gives seg 1 and phi 0.5.
    const auto seg = std::clamp ((int) std::floor (C), 0, 1);
    const auto phi = C - (float) seg;
    Vowel c {};
    for (size_t k = 0; k < 4; ++k)
        c[k] = path[(size_t) seg][k] + phi * (path[(size_t) seg + 1][k] - path[(size_t) seg][k]);

    // The whole base is multiplied by the nasal control, as are the motion and drift terms below,
    // so a control of 0 keeps the nasal drive at 0.
    const auto nasalBase = ((species.nasalBias + 0.5f) * 0.5f + 0.5f) * nas;
    const auto brightnessBase = 0.55f * species.brightnessBias + 0.3f;
    const auto tissueBase = (0.3f * species.tissueBias + 0.7f * muc) * 0.85f + 0.1f;
    const auto depthBase = 0.2f * grit + 0.5f * turb;
    const auto I = 0.55f * ap + 0.3f;

    OrganismFrameState state;
    state.lengthScale = (1.1f * thr + 0.45f) * species.lengthScale;
    state.ripple = species.profileRipple;

    // Constants fixed per genome.
    const auto u1 = hashU (G ^ 0xfb9d6dd5u);
    // Recentres the hash value around 0: a hash of 0.25 gives j = -0.3, which below means a warp
    // exponent of 0.52 and a warp weight b of 0.35.
    const auto j = 0.6f * (2.0f * hashU (G ^ 0x5f1d0f8cu) - 1.0f);
    const auto u3 = hashU (G ^ 0xb556a743u);
    const auto u4 = hashU (G ^ 0x39dda4f9u);
    const auto p1 = hashU (G ^ 0xb306bd0cu);
    const auto q1 = hashU (G ^ 0xdea73ca3u);
    const auto r1 = hashU (G ^ 0x3e701784u);
    const auto u5 = hashU (G ^ 0x1f0f735eu);
    const auto u6 = hashU (G ^ 0x85bac1d3u);

    // Vowel targets, scaled by articulation.
    const auto t0 = (c[0] - 0.5f) * art + 0.5f;
    const auto t1 = (c[1] - 0.5f) * art + 0.5f;
    const auto t01 = 0.7f * art * ((c[0] + c[1]) / 2.0f - 0.5f) + 0.5f;
    const auto t2 = 0.7f * art * (c[2] - I) + I;
    const auto t3 = 0.55f * art * (c[3] - ap) + ap;

    // Motion signals.
    const auto beta = std::fmod (u1 + x, 1.0f);
    const auto b = clampUnitSaturating (0.5f * j + 0.5f);
    // The warp term pow (beta, ...) - beta is zero at beta 0 and 1, so the cosine still makes one
    // full turn and has no jump where beta wraps.
    const auto R = std::cos (kTwoPi * ((std::pow (beta, 1.0f + 1.6f * j) - beta) * b + beta));
    const auto A = sinTurns (u3 + x);
    // The multipliers 2.7, 1.3 and 5.1 are not whole numbers, so this signal generally ends on
    // another value than it starts with.
    auto Sg = std::tanh (0.5f * (2.0f * p1 - 1.0f) * sinTurns (2.7f * x + 0.43f)
                         + (2.0f * q1 - 1.0f) * sinTurns (1.3f * x + 0.17f)
                         + 0.25f * (2.0f * r1 - 1.0f) * sinTurns (5.1f * x + 0.71f));
    // A looping path needs equal values at x = 0 and x = 1, so the signal is replaced by sines of
    // one and two turns.
    if (cyclic)
        Sg = std::clamp (0.28f * sinTurns (2.0f * x + 0.37f * u1 + 0.19f) + 0.72f * sinTurns (u4 + x), -1.0f, 1.0f);

    const auto V = 0.5f * A;
    const auto W = -0.5f * R;
    const auto Y = 0.5f * Sg + 0.5f;
    // The rest position of the constriction runs from 0.366 at formant spread -1 to 0.734 at +1.
    const auto a1 = 0.46f * clampUnitSaturating (0.4f * fs + 0.5f) + 0.32f;
    // k carries the sign and size of the Z migration. At zero migration it is 0, and the motion
    // terms and the drift below vanish with it; only the small wobble e and z2 remain.
    const auto k = (0.68f * art + 0.62f) * zm * (0.2f * turb + 0.92f) * (cyclic ? 0.82f : 1.0f);

    // Raw drives.
    auto f1 = (0.07f * W - 0.22f * V) * k + t2;
    auto nasal = (0.3f * V + 0.12f * Sg) * nas * k + nasalBase;
    auto position = (0.22f * Sg + 0.1f * W) * k + a1;
    auto ab = (0.34f * V - 0.09f * Sg) * k + t3;
    // Reads ab before the drift below changes it, so moving this line after that block would alter
    // the depth.
    auto depth = 0.07f * grit * std::abs (zm) * (1.0f - ab) + turb * std::abs (k) * (0.24f * Y + 0.2f) + depthBase;
    auto ac = (0.28f * W - 0.1f * V + 0.1f * Sg) * k + t1;
    auto ad = (0.1f * W - 0.07f * V) * std::abs (k) + 0.055f * zm * Sg + brightnessBase;
    auto ae = (0.12f * W + 0.24f * Sg) * k + t01;
    auto ag = (0.34f * W + 0.12f * Sg) * k + t0;
    const auto tissue = (0.1f * k * Sg + 0.13f * std::abs (zm) * Y) * grit + tissueBase;

    // A slow drift across the table, on paths that do not loop.
    if (! cyclic)
    {
        // The ramp's input rises from 0 at x = 0.12 to 1 at x = 0.94, while d runs from -0.5 to
        // 0.5 and leaves the middle of the table unshifted. On a looping path the d terms would
        // jump between the last and the first frame.
        const auto s = smooth (clampUnitSaturating ((x - 0.12f) / 0.82f));
        const auto d = x - 0.5f;
        position += 0.16f * zm * d;
        f1 -= 0.1f * zm * d;
        depth += 0.18f * turb * std::abs (zm) * s;
        nasal += 0.13f * nas * zm * d;
        ac += (s - 0.5f) * 0.12f * zm * art;
        ad += 0.07f * zm * d;
        ae += 0.14f * zm * art * d;
        ab += 0.16f * zm * d;
        ag += 0.18f * zm * art * d;
    }

    // One-turn wobbles with genome-dependent start angles; they do not depend on the Z migration.
    const auto z1 = sinTurns (u5 + x);
    const auto z2 = sinTurns (u6 + x);
    const auto e = 0.01f * z1 + 0.004f * Sg;
    const auto cb = 0.014f * z2 + ad;

    state.f2Drive = clampUnitSaturating (e + ag);
    state.f3Drive = clampUnitSaturating (ac);
    state.f4Drive = clampUnitSaturating (ae);
    state.constrictionPosition = clampUnitSaturating (position);
    state.constrictionDepth = clampUnitSaturating (depth);
    state.apertureDrive = clampUnitSaturating (0.5f * e + ab);
    state.f1Drive = clampUnitSaturating (f1);
    state.nasalDrive = clampUnitSaturating (nasal);
    // Moves 35 % of the way from the computed brightness to the control: cb = 0.3 and a control of
    // 1 give 0.545.
    state.brightnessDrive = clampUnitSaturating (cb + 0.35f * (bri - cb));
    state.tissueDrive = clampUnitSaturating (tissue);
    return state;
}

// Multiplies the species' area at each section by local narrowing and widening factors, then pulls
// the far sections back towards that species area, and limits the result.
TractAreaProfile buildAreaProfile (const OrganismInputs& in, const OrganismFrameState& state) noexcept
{
    const auto& species = speciesRow (in.species);
    // The cavity fraction is the part of the tract that keeps its full shaping: 6 cavities give
    // 0.5, while 2 give 0.167, raised to 0.2.
    const auto h = std::clamp (in.cavityCount / 12.0f, 0.2f, 1.0f);
    const auto fs = in.formantSpread;
    TractAreaProfile profile;

    for (size_t i = 0; i < (size_t) kTractSections; ++i)
    {
        const auto w = (float) i / 15.0f;
        const auto A0 = species.area[i];

        const auto B = clampUnitSaturating ((w - 0.2f) / 0.6f);
        // The second formant drive moves the centre of this bell from 0.3 to 0.75 along the tract;
        // the third sets how strongly it narrows the sections there.
        const auto Cw = (w - (0.45f * state.f2Drive + 0.3f)) / 0.18f;
        const auto C = std::exp (-(Cw * Cw));
        const auto Dw = (w - 0.55f) / 0.12f;
        const auto D = std::exp (-(Dw * Dw));

        auto F = A0 * (smooth (B) * 0.55f * state.f1Drive + 1.0f)
                 * std::clamp (1.0f - C * (0.4f * state.f3Drive + 0.55f), 0.25f, 1.6f)
                 * std::clamp (1.0f - 0.32f * state.f4Drive * D, 0.4f, 1.6f);

        // Only the last fifth of the tract, next to the lips, responds to the aperture here.
        const auto g = clampUnitSaturating ((w - 0.8f) / 0.2f);
        F *= 1.0f - smooth (g) * (1.0f - (0.85f * state.apertureDrive + 0.45f));

        // The bracket lies in -1..0, so the ripple can only narrow a section, by at most 45 % of
        // its strength.
        if (state.ripple > 0.0f)
            F *= 1.0f + 0.45f * state.ripple * (0.5f * std::sin (kTwoPi * (2.0f * state.ripple + 1.5f) * w) - 0.5f);

        const auto Ew = (w - state.constrictionPosition) / 0.1f;
        // At full depth a section exactly at the constriction keeps 45 % of its area.
        F *= std::clamp (1.0f - 0.55f * state.constrictionDepth * std::exp (-(Ew * Ew)), 0.2f, 1.0f);

        // Sections past the cavity fraction fall back part of the way to the species shape.
        const auto J = clampUnitSaturating ((w - h) / std::max (1.0f - h, 1.0e-6f));
        // The spread tilts the areas: at +1 the glottis end loses 10 % and the lip end gains 10 %.
        // The lower limit keeps areas positive for the ratios taken later.
        profile.area[i] = std::clamp ((F + 0.55f * smooth (J) * (A0 - F)) * (1.0f + 0.2f * fs * (w - 0.5f)), 0.035f, 2.5f);
    }

    profile.lipOpening = std::clamp ((0.85f * state.apertureDrive + 0.35f) * species.lipScale, 0.1f, 1.4f);
    profile.lengthScale = state.lengthScale;
    return profile;
}

// Measures the profile in two passes, over sections and then over the 15 junctions between them,
// and condenses both into the tension that the formants and the tissue shaper use.
TractProfileStats analyseAreaProfile (const TractAreaProfile& profile, const OrganismFrameState& state) noexcept
{
    TractProfileStats stats;
    float sum = 0.0f, weighted = 0.0f, weightedSquares = 0.0f;

    for (size_t i = 0; i < (size_t) kTractSections; ++i)
    {
        const auto a = std::clamp (profile.area[i], 0.035f, 2.5f);
        const auto d = (float) i / 15.0f;

        // The strict comparison keeps the position nearest the glottis when several sections share
        // the smallest area.
        if (a < stats.minArea)
        {
            stats.minArea = a;
            stats.minAreaPosition = d;
        }

        sum += a;
        weighted += a * d;
        weightedSquares += a * d * d;
    }

    const auto total = std::max (sum, 1.0e-6f);
    stats.areaCentroid = clampUnitSaturating (weighted / total);
    // Three times the area-weighted standard deviation of position. Rounding can make the variance
    // slightly negative, hence the limit before the root.
    stats.areaSpread = clampUnitSaturating (3.0f * std::sqrt (std::max (weightedSquares / total - stats.areaCentroid * stats.areaCentroid, 0.0f)));

    float reflectionSum = 0.0f, reflectionWeighted = 0.0f;
    for (size_t i = 0; i + 1 < (size_t) kTractSections; ++i)
    {
        const auto Ai = std::max (profile.area[i], 0.035f);
        const auto Aj = std::max (profile.area[i + 1], 0.035f);
        // Positive where the tract widens towards the lips: areas 1 and 2 give about 0.333, and
        // equal areas give 0.
        stats.reflection[i] = std::clamp ((Aj - Ai) / (Ai + Aj + 1.0e-6f), -0.92f, 0.92f);
        reflectionSum += std::abs (stats.reflection[i]);
        reflectionWeighted += (float) i / 14.0f * std::abs (stats.reflection[i]);
    }

    // The mean reflection size, scaled: a mean of 0.2 gives 0.51.
    stats.constrictionEnergy = clampUnitSaturating (reflectionSum / 15.0f * 2.55f);
    stats.reflectionCentroid = clampUnitSaturating (reflectionWeighted / std::max (reflectionSum, 1.0e-6f));
    stats.lipRatio = std::clamp (profile.lipOpening / std::max (profile.area[0], 0.035f), 0.2f, 4.0f);
    // The five weights add up to 1 and each term lies in 0..1. The area term is 0 from an area of
    // 1.05 upwards and reaches 1 at 0.035.
    stats.tension = clampUnitSaturating (0.34f * stats.constrictionEnergy
                                         + 0.28f * clampUnitSaturating ((1.05f - stats.minArea) / 1.015f)
                                         + 0.2f * state.constrictionDepth + 0.1f * stats.areaSpread
                                         + 0.08f * clampUnitSaturating (0.55f * std::abs (stats.lipRatio - 1.0f)));
    return stats;
}

// Works in Hz until the set is filled, then converts to harmonic numbers. Formants 0 to 3 follow
// their drives, 4 to 7 are stacked above them, and only the first formantCount are stored.
FormantSet buildFormantSet (const OrganismInputs& in, const TractAreaProfile& profile,
                            const OrganismFrameState& state, const TractProfileStats& stats) noexcept
{
    const auto& species = speciesRow (in.species);
    const auto G = in.genome;
    const auto v = species.formantQ;
    const auto muc = in.mucosa, nas = in.nasalBranch, fs = in.formantSpread;
    const auto ce = stats.constrictionEnergy, ac = stats.areaCentroid, rc = stats.reflectionCentroid;
    const auto spread = stats.areaSpread, tension = stats.tension;

    const auto b = clampUnitSaturating ((stats.lipRatio - 0.65f) / 2.35f);
    const auto e = clampUnitSaturating ((1.1f - stats.lipRatio) / 0.9f);
    const auto g = clampUnitSaturating ((1.05f - stats.minArea) / 1.015f);
    const auto Lm = std::max (profile.lengthScale, 0.45f);
    const auto l = std::max (0.85f * Lm, 0.5f);

    std::array<float, 8> F {};
    // A longer tract lowers the formant. With drive 0.5, b = g = 0 and length scale 1, this is
    // 0.8692 * 500 / 0.85, about 511 Hz or harmonic 23.7.
    F[0] = (1.06f - 0.14f * b) * (0.36f * g + 0.82f) * (440.0f * state.f1Drive + 280.0f) / l;
    F[1] = (0.16f * e + 0.96f) * (0.4f * ac + 0.85f) * (1400.0f * state.f2Drive + 800.0f) / l;
    F[2] = (0.18f * ce + 0.96f) * (0.45f * rc + 0.9f) * (1100.0f * state.f3Drive + 1900.0f) / l;
    F[3] = (0.38f * stats.minAreaPosition + 0.9f) * (0.2f * spread + 0.96f) * ((0.5f * state.f4Drive + 0.5f) * 1000.0f + 2800.0f) / l;

    const auto spacing = (0.25f * fs + 1.0f) * species.upperFormantSpacing * (0.24f * spread + 0.92f) * 700.0f / Lm;
    const uint32_t upperSalts[] = { 0x0930ff1au, 0xc4d88181u, 0xbe0bfb3eu, 0x5c149bdcu };
    // Each upper formant builds on the one below, so the loop must run upwards, and before the
    // per-formant scaling in the next loop changes F.
    for (size_t i = 0; i < 4; ++i)
        F[4 + i] = F[3 + i] + (0.4f * hashU (G ^ upperSalts[i]) + 0.85f) * spacing;

    std::array<float, 8> q {}, gain {};
    for (size_t i = 0; i < 8; ++i)
    {
        const auto hi = hashH (kGolden + (uint32_t) i) ^ G;
        const auto w = (float) i / 7.0f;
        const auto a = clampUnitSaturating ((w - 0.25f) / 0.6f);
        q[i] = (0.6f * v + 0.8f * v * hashU (hi ^ 0xd9260d06u)) * (1.0f - 0.45f * muc) * (1.08f - 0.2f * spread) * (0.68f * ce + 0.8f);
        gain[i] = (1.15f - 0.45f * w) * (5.3f * tension - 1.5f) + (7.0f * hashU (hi ^ 0x5b71d008u) - 2.5f)
                  + (0.35f * smooth (a) + 0.75f) * (2.3f * rc - 0.9f);
        // The shift grows with the index and leaves formant 0 where it is.
        F[i] *= std::clamp (1.0f + 0.018f * (float) i * (ce - 0.35f) + 0.01f * (float) i * (ac - 0.5f), 0.86f, 1.2f);
    }

    gain[0] += 4.1f - 1.8f * b;
    gain[1] += 1.0f + 1.6f * ac;
    gain[2] += 1.8f * ce - 0.4f;

    FormantSet set;
    // 2 cavities give 1, raised to 3; 12 give 7.2, rounded to 7. The long bounds match the type
    // lround returns.
    set.formantCount = (int) std::clamp (std::lround (0.6f * in.cavityCount), 3L, 8L);
    // The Hz limits correspond to about harmonics 4.2 to 836, inside the harmonic limits around
    // them.
    for (size_t i = 0; i < (size_t) set.formantCount; ++i)
        set.formants[i] = { std::clamp (std::clamp (F[i], 90.0f, 18000.0f) * kHzToHarmonic, 1.0f, 900.0f),
                            std::clamp (q[i], 2.0f, 22.0f),
                            std::clamp (gain[i], -10.5f, 11.5f) };

    // The nasal branch adds two poles and three zeros when it is strong enough.
    const auto D = std::min (nas * state.nasalDrive * species.nasalStrength * (0.44f * tension + 0.82f) * (0.28f * ce + 0.9f), 1.0f);
    // Below the threshold both counts stay 0 and the set has no nasal part. D = 0.5 makes the
    // first zero -8.5 dB and the first pole +2.4 dB.
    if (D > 0.02f)
    {
        const auto Q = 0.34f * ce + 0.88f;
        auto centre = [Lm] (float hz)
        { return std::clamp (hz / Lm * kHzToHarmonic, 1.0f, 900.0f); };

        set.zeros[0] = { centre ((0.32f * stats.minAreaPosition + 0.86f) * 1100.0f), 8.0f * Q, -(12.0f * D + 2.5f) };
        set.zeros[1] = { centre ((0.34f * rc + 0.9f) * 1700.0f), 7.5f * Q, -(9.0f * D + 2.0f) };
        set.zeros[2] = { centre ((0.36f * ac + 0.94f) * 2300.0f), 6.5f * Q, -(7.0f * D + 1.5f) };
        set.poles[0] = { centre ((0.32f * ac + 0.84f) * 280.0f), 5.0f * Q, 4.8f * D };
        set.poles[1] = { centre ((0.36f * rc + 0.88f) * 2400.0f), 6.0f * Q, 3.8f * D };
        set.zeroCount = 3;
        set.poleCount = 2;
    }

    const auto cp = state.constrictionPosition;
    // The blend point lies between the requested constriction and the narrowest section, nearer
    // the latter as tension rises, and is mapped into 0.15..0.9.
    set.breathBlend = ((stats.minAreaPosition - cp) * 0.65f * tension + cp) * 0.75f + 0.15f;
    set.lipOpening = profile.lipOpening;
    return set;
}

// Each record is an input to the next, so the order is fixed.
FrameGeometry computeFrameGeometry (const OrganismInputs& in, float x) noexcept
{
    FrameGeometry geometry;
    geometry.state = computeFrameState (in, x);
    geometry.profile = buildAreaProfile (in, geometry.state);
    geometry.stats = analyseAreaProfile (geometry.profile, geometry.state);
    geometry.formants = buildFormantSet (in, geometry.profile, geometry.state, geometry.stats);
    return geometry;
}
} // namespace OMBRIX::Generators::Bioformant
