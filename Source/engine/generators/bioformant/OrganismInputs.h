/*
    The Bioformant organism's parameters as its model reads them: discrete
    choices rounded and limited to their ranges, continuous controls limited
    to theirs, and the genome hash that seeds every pseudo-random choice. One
    record is read per rebuild and handed to every stage.
*/
#pragma once

#include "engine/generators/bioformant/BioformantTables.h"

#include <cstdint>

namespace OMBRIX::Generators::Bioformant
{
/** The stored parameter values in id order. */
using ParameterValues = std::array<float, kNumParameters>;

enum ParameterId
{
    speciesId = 0,
    vowelPathId,
    cavityCountId,
    throatLengthId,
    apertureId,
    nasalBranchId,
    turbulenceId,
    gritId,
    formantSpreadId,
    breathMixId,
    brightnessId,
    zMigrationId,
    exciterModeId,
    articulationId,
    mucosaId,
    phaseLawId,
    normModeId
};

struct OrganismInputs
{
    int species = 0;          ///< 0..7
    int vowelPath = 0;        ///< 0..8
    int exciterMode = 0;      ///< 0..4
    int phaseLaw = 0;         ///< 0..3
    int normMode = 0;         ///< 0..1
    float cavityCount = 2.0f; ///< 2..12, not rounded
    float throatLength = 0.0f, aperture = 0.0f, nasalBranch = 0.0f, turbulence = 0.0f, grit = 0.0f;
    float breathMix = 0.0f, brightness = 0.0f, articulation = 0.0f, mucosa = 0.0f; ///< 0..1 each
    float zMigration = 0.0f, formantSpread = 0.0f;                                 ///< -1..1 each
    uint32_t genome = 0;                                                           ///< the genome hash G
};

/** The genome hash: a 32-bit digest of the 17 values, each quantised to 24 bits of its range. */
uint32_t genomeHash (const ParameterValues& values) noexcept;

/** The model's reading of the values, with their genome hash. */
OrganismInputs readInputs (const ParameterValues& values) noexcept;
} // namespace OMBRIX::Generators::Bioformant
