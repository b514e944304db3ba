// A run of samples of one Harmonic Manifold voice between two control
// updates: its partials' phasors rotate and their amplitudes ramp, eight
// partials to a group, and each sample sums a group's eight outputs pairwise
// before adding the group's sum to the sample, group by group. The kernel
// comes in a baseline (SSE2) and an AVX2 form that give the same samples bit
// for bit. A plain record: the AVX2 form shares no inline code with the rest
// of the engine.
#pragma once

namespace hmep
{
/** The voice's partial arrays (kHmeMaxPartials each) and the run's extent; output is overwritten. */
struct HmePartialRun
{
    int partials;   // sounding partials
    int numSamples; // 1..kHmeControlInterval
    float* x;
    float* y;
    float* amplitude;
    const float* rotCos;
    const float* rotSin;
    const float* amplitudeStep;
    float* output;
};

/** Renders the run with four lanes per SSE register. */
void renderHmePartialRunBaseline (const HmePartialRun& run) noexcept;

/** As renderHmePartialRunBaseline with eight lanes per AVX register; only on processors with AVX2. */
void renderHmePartialRunAvx2 (const HmePartialRun& run) noexcept;

/** The run in the kernel set in use. */
void renderHmePartialRun (const HmePartialRun& run) noexcept;

/** The end of a control interval for count partials: an amplitude below 1e-7 whose ramp does not
    rise stops at an exact 0 with its ramp, and each phasor is scaled by 1.5 - 0.5 (x² + y²) towards
    the unit circle (a first-order renormalisation without new sines); in either kernel set to the
    same bits. */
void finishHmeIntervalBaseline (float* x, float* y, float* amplitude, float* amplitudeStep, int count) noexcept;
void finishHmeIntervalAvx2 (float* x, float* y, float* amplitude, float* amplitudeStep, int count) noexcept;
void finishHmeInterval (float* x, float* y, float* amplitude, float* amplitudeStep, int count) noexcept;
} // namespace hmep
