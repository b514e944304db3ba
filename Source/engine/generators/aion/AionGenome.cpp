/*
 * Turns parameter values into limited controls and expands the world and genome variant into the
 * seeds, tables and scalars held in the shared state. The variant code and genome bias are written
 * first, because the world tables read both. Table entries are hashes of an index, a seed and a
 * salt, so they do not depend on evaluation order and equal parameters reproduce them. The fixed
 * per-world rows and gains are copied separately and do not touch the hashed tables.
 */
#include "engine/generators/aion/AionGenome.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/aion/AionHashes.h"

namespace OMBRIX::Generators::Aion
{
namespace
{
// Rounds before limiting, so 2.6 selects world 3 and an oversized value selects the last world.
int worldOf (float worldValue) noexcept
{
    return (int) std::clamp (std::lround (worldValue), 0L, (long) kNumWorlds - 1);
}
} // namespace

AionControls readControls (const ParameterValues& v) noexcept
{
    AionControls in;
    in.world = worldOf (v[worldTypeId]);
    in.phaseLaw = (int) std::clamp (std::lround (v[phaseLawId]), 0L, 5L);
    // Not limited here: values of 3 and above stand for the world's default and are resolved
    // later.
    in.transportMode = (int) std::lround (v[transportModeId]);
    in.LC = c01 (v[latentComplexityId]);
    in.MG = c01 (v[morphogenesisId]);
    in.GR = c01 (v[harmonicGravityId]);
    in.IP = c01 (v[inharmonicPressureId]);
    in.SF = c01 (v[spectralFertilityId]);
    in.TT = c01 (v[transportTensionId]);
    in.PT = c01 (v[phaseTopologyId]);
    in.BR = c01 (v[bodyResonanceId]);
    in.SM = c01 (v[stochasticMatterId]);
    in.CT = c01 (v[chaosTemperatureId]);
    in.PF = c01 (v[perceptualFocusId]);
    in.BT = c01 (v[brightnessId]);
    in.ZC = c01 (v[zCoherenceId]);
    in.EI = c01 (v[edgeSurgeryId]);
    in.NM = c01 (v[normModeId]);
    in.SC = c01 (v[spectralCeilingId]);
    in.LA = c01 (v[lowBandAnchorId]);
    in.PS = c01 (v[projectionSafetyId]);

    // The flags test the raw values with strict limits. They overlap: flagA implies both others,
    // while an anchor of 0.855 can set only flagB.
    const auto anchor = v[lowBandAnchorId], brightness = v[brightnessId], fertility = v[spectralFertilityId];
    in.flagA = anchor > 0.86f && brightness < 0.42f && fertility < 0.46f;
    in.flagB = anchor > 0.85f && brightness < 0.45f && fertility < 0.48f;
    in.flagC = anchor > 0.86f && brightness < 0.42f;
    return in;
}

void deriveGenome (AionState& s) noexcept
{
    // Maps 0..1 onto the 24-bit integers, all of which a float holds exactly; 0.5 becomes 8388608.
    s.genomeVariantCode = (uint32_t) std::lround (c01 (s.values[genomeVariantId]) * 16777215.0f);
    s.genomeSeed = lowbias32 (lowbias32 (((uint32_t) std::lround (s.values[worldTypeId]) ^ 0x20000u) + 0x9E3779B9u)
                              ^ termB ((int) s.genomeVariantCode) ^ 0xA10F1E1Du);

    for (int j = 0; j < 16; ++j)
        s.genome[(size_t) j] = signedUnit (lowbias32 (termA (j) ^ s.genomeSeed ^ 0x711ED66Du));

    // Moves the first three genome values from -1..1 to 0..1, so -0.4 becomes 0.3.
    for (size_t i = 0; i < 3; ++i)
        s.genomeBias[i] = c01 (s.genome[i] * 0.5f + 0.5f);

    // Must come last, since the tables use the variant code and the genome bias set above.
    deriveWorldTables (s);
}

void deriveWorldTables (AionState& s) noexcept
{
    const auto w = worldOf (s.values[worldTypeId]);
    const auto V = s.genomeVariantCode;
    const auto E = lowbias32 (lowbias32 (((uint32_t) w ^ 0x100001u) + 0x9E3779B9u) ^ termB ((int) V) ^ 0xA10F1E1Du);
    const auto W = termB (w);
    // The salt keeps the tables independent: the same index gives unrelated values under different
    // salts. Changing a salt changes the sound of existing settings.
    auto r = [E, W] (int i, uint32_t salt)
    { return unit (lowbias32 (termA (i) ^ W ^ E ^ salt)); };

    for (int i = 0; i < 16; ++i)
    {
        // The exponent leans the draw slightly towards low values.
        const auto g = std::pow (r (i, 0x4D0DA11Du), 1.18f);
        const auto fi = (float) i;
        float ratio;
        switch (w)
        {
            case 1: ratio = (s.genomeBias[0] * 0.18f + 1.618034f) * (g * 0.45f + 0.65f) + (fi * 0.31f + 1.0f); break;
            case 4: ratio = fi * 0.48f + 1.2f + g * 0.72f; break;
            // The integer division raises the ratio once per three partials: i = 7 gives 1.5 + 1 +
            // 0.666 = 3.166, plus up to 0.25 from the draw.
            case 5: ratio = (float) ((i % 5) + 1) * 0.5f + 1.0f + (float) (i / 3) * 0.333f + g * 0.25f; break;
            case 7: ratio = std::sqrt (fi + 1.0f) * (g * 0.52f + 0.78f) + 1.0f; break;
            default: ratio = fi * 0.42f + 1.0f + g * 4.7f; break;
        }
        s.partialRatios[(size_t) i] = std::max (ratio, 0.45f);
    }

    const auto widthHigh = w == 1 ? 15.0f : 8.5f;
    const auto widthLow = w == 1 ? 1.5f : w == 4 ? 3.2f
                                                 : 1.5f;
    for (int j = 0; j < 8; ++j)
    {
        // For j = 3 outside world 4, a draw of 0.5 gives 102 + 26 + 0.53 * 96 = 178.88. The first
        // three formants take only 65% of the random part.
        s.formantCentres[(size_t) j] = std::clamp ((float) j * 34.0f + (w == 4 ? 44.0f : 26.0f)
                                                       + (r (j, 0xF02AA771u) * 0.7f + 0.18f) * 96.0f * (j > 2 ? 1.0f : 0.65f),
                                                   14.0f, 760.0f);
        s.formantWidths[(size_t) j] = widthLow + unit (lowbias32 (termA (j) ^ E ^ 0x5AD70DE4u)) * (widthHigh - widthLow);
    }

    for (int i = 0; i < 32; ++i)
        s.phaseOffsets[(size_t) i] = wrapToPi ((2.0f * r (i, 0xFA5EFACEu) - 1.0f) * kTwoPi);

    for (int i = 0; i < 16; ++i)
    {
        s.bandDrift[(size_t) i] = r (i, 0x0710B1A5u) * 0.76f - 0.38f;
        s.bandGate[(size_t) i] = c01 (r (i, 0xC010BEEFu) * 0.82f + 0.18f);
    }

    for (int i = 0; i < 12; ++i)
        s.cycleWeights[(size_t) i] = r (i, 0xB2A4CC11u) * 0.79999995f + 0.62f;

    // The third argument is a width, not an upper limit: timeRate runs from 0.38 to 1.35.
    auto scalar = [E] (uint32_t salt, float lo, float span)
    { return lo + unit (lowbias32 (E ^ salt)) * span; };
    s.timeRate = scalar (0x249E56C3u, 0.38f, 0.97f);
    s.spectralRate = scalar (0x9C72D086u, 1.8f, 4.1000004f);
    s.stepCount = scalar (0x550833C3u, 5.0f, 8.0f);
    s.bandCentre = scalar (0xC7615019u, 0.3f, 0.42000002f);
    s.bandSwing = scalar (0xA8815983u, 0.08f, 0.16f);
    s.gateBias = scalar (0x01FADD81u, 0.12f, 0.29999998f);
    s.floorSlope = scalar (0x92571F1Bu, 0.72f, 0.65999997f);
    s.liftScale = scalar (0x6F03FF1Bu, 0.2f, 0.8f);

    // Its first share rises over bins 16..90 and fades over 620..920, its second rises over
    // 42..480 and stays; the band gates ripple it in blocks of 29 bins.
    for (int k = 0; k < kBins; ++k)
    {
        const auto kf = (float) k;
        const auto a = c01 ((kf - 42.0f) / 438.0f);
        const auto b = c01 ((kf - 620.0f) / 300.0f);
        const auto c = c01 ((kf - 16.0f) / 74.0f);
        // The 16 gates repeat after 464 bins. A gate of at least 0.18 leaves no less than 41% of
        // the curve; at bin 200 the curve is 0.35 + 0.65 * 0.2965 = 0.543 before gating.
        s.worldEnvelope[(size_t) k] = c01 (((1.0f - ss (b)) * ss (c) * 0.35f + ss (a) * 0.65f)
                                           * (s.bandGate[(size_t) ((k / 29) % 16)] * 0.72f + 0.28f));
    }
}

// Must run before crestTarget and repairCrest, which read the row and the phase coupling set here.
void applyWorldCharacter (AionState& s, float worldValue) noexcept
{
    const auto w = worldOf (worldValue);
    const auto& character = worldCharacter (w);
    s.row = worldRow (w);
    s.character = character.character;
    s.phaseCoupling = character.phaseCoupling;
    s.maskGain = character.maskGain;
    s.floorGain = character.floorGain;
}
} // namespace OMBRIX::Generators::Aion
