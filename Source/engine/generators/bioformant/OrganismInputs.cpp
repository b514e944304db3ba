/*
 * Turns the stored parameter values into the one record the model reads. Every control is limited
 * to the range in its parameter table row, and the genome hash normalises by the same range, so a
 * value beyond an end hashes like the end itself.
 */
#include "engine/generators/bioformant/OrganismInputs.h"

#include "engine/generators/bioformant/BioformantMath.h"

namespace OMBRIX::Generators::Bioformant
{
namespace
{
// Clamps first, so the rounding works on a value within the row's range; halves round away from
// zero, so 2.5 becomes 3.
int discrete (const ParameterValues& values, int id) noexcept
{
    const auto& row = parameterTable()[(size_t) id];
    const auto rounded = std::lround (std::clamp (values[(size_t) id], row.min, row.max));
    return (int) std::clamp (rounded, std::lround (row.min), std::lround (row.max));
}

float limited (const ParameterValues& values, int id) noexcept
{
    const auto& row = parameterTable()[(size_t) id];
    return std::clamp (values[(size_t) id], row.min, row.max);
}
} // namespace

uint32_t genomeHash (const ParameterValues& values) noexcept
{
    // The running digest is mixed again after each value, so the result depends on id order.
    uint32_t h = 0x0b12f0a7u;

    for (size_t k = 0; k < (size_t) kNumParameters; ++k)
    {
        const auto& row = parameterTable()[k];
        // The lower bound on the divisor covers a row whose min equals its max.
        const auto t = std::clamp ((values[k] - row.min) / std::max (row.max - row.min, 1.0e-6f), 0.0f, 1.0f);
        // The fraction becomes an integer step: t = 0.5 gives 8388608. Discrete parameters are
        // hashed unrounded here, so two values that read as the same choice can still seed
        // different genomes.
        const auto q = (uint32_t) std::lround (t * 16777215.0f);
        const auto x = hashP (kGolden + (uint32_t) k) ^ hashP (q + 0x85ebca6bu);
        h = hashH (h ^ x ^ (x >> 16));
    }

    return h;
}

OrganismInputs readInputs (const ParameterValues& values) noexcept
{
    OrganismInputs in;
    in.species = discrete (values, speciesId);
    in.vowelPath = discrete (values, vowelPathId);
    in.exciterMode = discrete (values, exciterModeId);
    in.phaseLaw = discrete (values, phaseLawId);
    in.normMode = discrete (values, normModeId);
    in.cavityCount = limited (values, cavityCountId);
    in.throatLength = limited (values, throatLengthId);
    in.aperture = limited (values, apertureId);
    in.nasalBranch = limited (values, nasalBranchId);
    in.turbulence = limited (values, turbulenceId);
    in.grit = limited (values, gritId);
    in.breathMix = limited (values, breathMixId);
    in.brightness = limited (values, brightnessId);
    in.articulation = limited (values, articulationId);
    in.mucosa = limited (values, mucosaId);
    in.zMigration = limited (values, zMigrationId);
    in.formantSpread = limited (values, formantSpreadId);
    in.genome = genomeHash (values);
    return in;
}
} // namespace OMBRIX::Generators::Bioformant
