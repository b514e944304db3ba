// What the lane kernels of the LP24 ladder take: the channels of several
// ladders side by side, with their memories, the glides of their cutoff and
// resonance, the new glide targets each ladder takes at the starts of the
// segments the run spans, and the constants every ladder shares (see
// SimdLadderFilter.h).
//
// The kernel is built twice, four lanes to an SSE register for every x86-64
// processor and eight to an AVX register where the processor has AVX2; both
// keep every operation and its order, so they give the same samples bit for
// bit.
#pragma once

#include <cstddef>

namespace OMBRIXFilters
{

struct LadderLanes
{
    static constexpr int kMaxLanes = 16;
    static constexpr int kNumStates = 5;
    static constexpr int kMaxRetargets = 31;

    /** A glide as the ladder steps it once per sample (see SimdLadderFilter::LinearRamp). */
    struct Ramp
    {
        float current, target, step;
        int countdown; ///< samples until the glide lands on its target; 0 at rest
    };

    int count = 0;             ///< lanes in use; a register's lanes past them repeat the last
    float* samples[kMaxLanes]; ///< each lane's channel, filtered in place
    int filter[kMaxLanes];     ///< the ladder of each lane, 0 .. numFilters - 1, in lane order
    float state[kNumStates][kMaxLanes];
    int numFilters = 0;
    Ramp cutoffTransform[kMaxLanes], scaledResonance[kMaxLanes]; ///< per ladder
    size_t numSamples = 0;

    /** The segments after the first: at sample retargetAt[j] (ascending, inside the run) each
        ladder's glides head for the new targets as SimdLadderFilter::LinearRamp::setTargetValue
        heads for them, over stepsToTarget samples. */
    int numRetargets = 0;
    size_t retargetAt[kMaxRetargets];
    float cutoffTargets[kMaxRetargets][kMaxLanes], resonanceTargets[kMaxRetargets][kMaxLanes]; ///< per ladder
    int stepsToTarget[kMaxLanes];                                                              ///< per ladder

    /** Each ladder's input is first scaled (gain × sample) by its gain of the segment: the run's
        first segment, then one per retarget. */
    bool scalesInput = false;
    float inputGain[kMaxRetargets + 1][kMaxLanes]; ///< per ladder, when scalesInput

    // What every ladder shares.
    const float* saturationTable = nullptr; ///< tanh at 128 points on -5..5 plus a guard point
    float tableScaler = 0, tableOffset = 0;
    float drive = 0, drive2 = 0, gain = 0, gain2 = 0, comp = 0;
    float outputWeights[kNumStates] {};

    /** What the run found: whether any sample it wrote to each lane's channel is not finite. */
    bool nonFinite[kMaxLanes];
};

/** Runs the lanes with four lanes to an SSE register. */
void runLadderLanesBaseline (LadderLanes& lanes) noexcept;

/** Runs the lanes with eight lanes to an AVX register: only on a processor with AVX2. */
void runLadderLanesAvx2 (LadderLanes& lanes) noexcept;

/** Runs the lanes with the kernels in use. */
void runLadderLanes (LadderLanes& lanes) noexcept;

} // namespace OMBRIXFilters
