/*
    The harmonic spectrum of one Bioformant frame: for harmonics 1..900 an
    amplitude made of an exciter spectrum, grit roughness, a blend of the
    formant and tract responses in dB, a tilt and a brightness roll-off, and a
    phase made of the formant phase, a phase-law offset, the weighted tract
    phase and a roughness phase. A breath layer joins harmonics 12..900 as
    vectors and three band-energy caps follow. Once all frames are filled the
    phase tracks are unwrapped across frames (and closed on looping paths).
*/
#pragma once

#include "engine/generators/bioformant/OrganismTables.h"
#include "engine/generators/bioformant/TractGeometry.h"

namespace OMBRIX::Generators::Bioformant
{
/** Fills harmonics 1..900 of frame f (rows zeroed beforehand) from the geometry at f / 63. */
void synthesizeHarmonics (const OrganismInputs& in, int f, HarmonicRow& amplitude, HarmonicRow& phase) noexcept;

/** Makes every harmonic's phase continuous from frame to frame; loops the table on cyclic paths. */
void unwrapPhaseTracks (const OrganismInputs& in, OrganismTables& tables) noexcept;

/** Scales row[first..min(last, 1024)] so that its energy (sum of squares) does not exceed cap. */
void limitBandEnergy (HarmonicRow& row, int first, int last, float cap) noexcept;

/** The sum of the formants', poles' and zeros' Lorentzian gains at harmonic n, in dB. */
float formantGainDb (float n, const FormantSet& set) noexcept;

/** The exciter's linear amplitude at harmonic n. */
float exciterAmplitude (const OrganismInputs& in, int n, const OrganismFrameState& state) noexcept;

/** The grit roughness factor at harmonic n (exactly 1 without grit); v is the frame hash. */
float roughnessFactor (const OrganismInputs& in, int n, const OrganismFrameState& state, uint32_t v) noexcept;

/** The grit roughness phase at harmonic n in radians (exactly 0 without grit). */
float roughnessPhase (const OrganismInputs& in, int n, const OrganismFrameState& state, uint32_t v) noexcept;

/** The phase-law offset of harmonic n in frame f, in radians within [-pi, pi]. */
float phaseLawOffset (const OrganismInputs& in, int n, uint32_t v, int f) noexcept;
} // namespace OMBRIX::Generators::Bioformant
