/*
    The last stage of a Bioformant rebuild, in the time domain: each frame's
    harmonics become 2048 samples through an inverse transform, a "tissue"
    saturator whose drive wobbles a few times per cycle reshapes them, and the
    finalisation cleans the frame, smooths the seam between its end and its
    start, sets its level by the norm mode and limits its peak to 0.988.
*/
#pragma once

#include "engine/generators/bioformant/OrganismTables.h"
#include "engine/generators/bioformant/TractGeometry.h"

namespace OMBRIX::Generators::Bioformant
{
/** The highest magnitude a finished frame may reach. */
constexpr float kFramePeakLimit = 0.988f;

/** Writes the frame from its harmonic amplitudes and phases (per-thread transform). */
void renderFrameWaveform (const HarmonicRow& amplitude, const HarmonicRow& phase, FrameSamples& frame);

/** The tissue saturator of frame f, in place. */
void applyTissueShaper (const OrganismInputs& in, int f, const OrganismFrameState& state,
                        const TractProfileStats& stats, FrameSamples& frame) noexcept;

/** Cleans, smooths the seam, levels and peak-limits a frame in place. */
void finaliseFrame (const OrganismInputs& in, FrameSamples& frame) noexcept;
} // namespace OMBRIX::Generators::Bioformant
