/*
    The last block of an AION rebuild: the 64 finished spectra become frames
    by inverse transform, and the frames are conditioned for use as a
    wavetable: crest-factor repair by phase dispersion, circular alignment of
    each frame to its predecessor, levelling toward a median-based target,
    and a projection pass of soft clipping, crest taming, validity checks and
    RMS step limiting. A band-limited harmonic fallback frame replaces any
    frame that comes out silent or broken.
*/
#pragma once

#include "engine/generators/aion/AionState.h"

namespace OMBRIX::Generators::Aion
{
/** Frame z's spectrum (bins 1..1023) as 2048 samples (per-thread transform). */
void synthesiseFrame (const AionState& state, int z, FrameSamples& destination);

/** Non-finite samples become 0, then the mean is removed. */
void removeDc (FrameSamples& frame) noexcept;

float frameRms (const FrameSamples& frame) noexcept;
float framePeak (const FrameSamples& frame) noexcept;
float crestFactor (const FrameSamples& frame) noexcept;

/** The crest-factor target of the world and the controls (4.3..7.8). */
float crestTarget (const AionState& state) noexcept;

/** At most two passes of phase dispersion while frame z's crest factor is above the target. */
void repairCrest (AionState& state, int z);

/** A band-limited sawtooth-like cycle with cosine phases and a peak of 0.7. */
void fallbackFrame (const AionState& state, FrameSamples& frame, int z);

/** Normalised correlation of a with b read lag samples later (circularly). */
float circularCorrelation (const FrameSamples& a, const FrameSamples& b, int lag) noexcept;

/** new[n] = old[(n + shift) mod 2048]. */
void rotateFrame (FrameSamples& frame, int shift) noexcept;

void alignFrames (AionState& state) noexcept;
void levelFrames (AionState& state);
void projectFrames (AionState& state);
} // namespace OMBRIX::Generators::Aion
