// A run of samples of a virtual-analog oscillator between two drift control
// points: the kernel that renders it with the unison lanes side by side in
// SIMD registers, in a baseline (SSE2, four lanes) and an AVX2 (eight lanes)
// form that give the same samples bit for bit.
//
// The oscillator keeps the drift and the step recomputations, which happen
// at a run's first sample only; the kernel advances the steps by their
// per-sample change, renders the waveform and sums the lanes in the order of
// the four-lane form. These are plain records: the AVX2 form shares no
// inline code with the rest of the engine.
#pragma once

namespace OMBRIX::Oscillators
{
/** Everything a run needs; the oscillator fills it. The arrays are the oscillator's 16-lane state. */
struct VaBlockRun
{
    int waveform;  // 0 saw, 1 pulse, 2 sine, 3 triangle; other codes are silent
    int registers; // four-lane registers in use, 1..4
    bool forward;  // steps never negative and no phase input: the phases are the read positions
    int numSamples;
    bool firstAddsChange; // false when the steps were just recomputed for the first sample
    float pulseWidth;
    float phaseShift; // cycles, 0..1

    float* phases;
    float* steps;
    const float* stepChanges;
    const float* inverseStepSizes;
    const float* gainsLeft;
    const float* gainsRight;

    float* outLeft;
    float* outRight;

    bool firstLaneWrapped; // result: unison voice 0 completed a cycle on the last sample
};

/** Renders the run with four lanes per SSE register. */
void renderVaBlockRunBaseline (VaBlockRun& run) noexcept;

/** As renderVaBlockRunBaseline with eight lanes per AVX register; only on processors with AVX2. */
void renderVaBlockRunAvx2 (VaBlockRun& run) noexcept;

/** The run in the kernel set in use. */
void renderVaBlockRun (VaBlockRun& run) noexcept;
} // namespace OMBRIX::Oscillators
