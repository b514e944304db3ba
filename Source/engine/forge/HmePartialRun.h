// A run of samples of one Harmonic Manifold voice: its partials' phasors
// rotate and their amplitudes ramp, eight partials to a group, and each
// sample sums a group's eight outputs pairwise before adding the group's sum
// to the sample, group by group. A run may span several control intervals
// whose updates would only ramp the amplitudes afresh towards the same
// targets: the phasors then stay in registers across the intervals' ends,
// where the kernel ends each interval and starts the next ramp itself. The
// kernel comes in a baseline (SSE2) and an AVX2 form that give the same
// samples bit for bit. A plain record: the AVX2 form shares no inline code
// with the rest of the engine.
#pragma once

namespace hmep
{
/** Samples between two control updates of a voice. */
constexpr int kHmeControlInterval = 32;

/** The voice's partial arrays (kHmeMaxPartials each) and the run's extent; output is overwritten.
    The run's first control interval ends after intervalEnd samples and every kHmeControlInterval
    samples after that. At the end of each interval inside the run (on its last sample too) an
    amplitude below 1e-7 whose ramp does not rise stops at an exact 0 with its ramp, and each phasor
    is scaled by 1.5 - 0.5 (x² + y²) towards the unit circle (a first-order renormalisation without
    new sines); where samples follow, the next interval ramps each amplitude from where it is towards
    its target, by (target - amplitude) / kHmeControlInterval a sample. */
struct HmePartialRun
{
    int partials;    // sounding partials
    int numSamples;  // 1 or more
    int intervalEnd; // 1..kHmeControlInterval; beyond numSamples where the run ends inside its interval
    float* x;
    float* y;
    float* amplitude;
    const float* rotCos;
    const float* rotSin;
    float* amplitudeStep;
    const float* target;
    float* output;
};

/** Renders the run with four lanes per SSE register. */
void renderHmePartialRunBaseline (const HmePartialRun& run) noexcept;

/** As renderHmePartialRunBaseline with eight lanes per AVX register; only on processors with AVX2. */
void renderHmePartialRunAvx2 (const HmePartialRun& run) noexcept;

/** The run in the kernel set in use. */
void renderHmePartialRun (const HmePartialRun& run) noexcept;
} // namespace hmep
