/*
    The first stages of an AION rebuild: the world and the 24-bit genome
    variant seed the genome and every world-derived table (partial ratios,
    formants, phase offsets, band drifts and gates, cycle weights, the world
    envelope and eight world scalars), and the world's constant rows are
    copied in. Only "aion.worldType" and "aion.genomeVariant" reach them.
*/
#pragma once

#include "engine/generators/aion/AionState.h"

namespace OMBRIX::Generators::Aion
{
/** Genome variant code, seed, genome and genome bias; then the world tables. */
void deriveGenome (AionState& state) noexcept;

/** The world-derived tables and scalars from the world and the variant code. */
void deriveWorldTables (AionState& state) noexcept;

/** Copies the world's row, character weights and gains (world value rounded, clamped to 0..8). */
void applyWorldCharacter (AionState& state, float worldValue) noexcept;
} // namespace OMBRIX::Generators::Aion
