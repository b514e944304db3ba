/*
    The 64 magnitude spectra of an AION rebuild. The synthesis sums a
    harmonic series, a texture, formants, noise, the transported envelope and
    a shimmer under a spectral ceiling, lifts the bins around the ceiling,
    holds the low partials above their floor and supports the fundamental;
    the blend then pulls every bin's power (scaled to the frame's energy) and
    phase toward the world's own model of that bin.
*/
#pragma once

#include "engine/generators/aion/AionState.h"

namespace OMBRIX::Generators::Aion
{
/** The ceiling bin l (96..896) and the roll-off end hc = min(2 l, 1024). */
struct SpectralCeiling
{
    int bin;
    int end;
};

SpectralCeiling spectralCeiling (const AionState& state) noexcept;

/** Writes magnitudes[z][0..1024] for every frame; phases are left at 0. */
void synthesiseMagnitudes (AionState& state) noexcept;

/** Pulls magnitudes and phases toward the world's bin model. */
void blendWorldBinModel (AionState& state) noexcept;
} // namespace OMBRIX::Generators::Aion
