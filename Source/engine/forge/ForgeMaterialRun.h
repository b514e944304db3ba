// A run of samples of one Forge parent voice that read the same four level
// tables of each material (levels l and l2 of frames f and f + 1): their
// Catmull-Rom reads times the levels' gains, the levels blended by weight,
// the frames by u, then the fade from the fading material and the flux mix.
// The kernel comes in a baseline (SSE2) form, four samples to a register, and
// an AVX2 form, eight to a register, that keep every operation and its order,
// so both give the same samples bit for bit. A plain record: the AVX2 form
// shares no inline code with the rest of the engine.
#pragma once

#include <cstdint>

namespace obdna::forge
{
/** The four tables of one material a run reads (l of f, l2 of f, l of f + 1, l2 of f + 1) and their gains. */
struct ForgeRunTables
{
    const float* tables[4];
    float gains[4];
};

/** The run's samples: numSamples a multiple of 4, the arrays 16-byte aligned except first indices and output. */
struct ForgeMaterialRun
{
    int numSamples;
    // Where not null, every sample reads at one level pair and one frame blend, weight[0] and u[0],
    // and finds its points from its read phase (0..1) in levels of aLength and bLength samples; the
    // first indices and fractions are then not read.
    const float* readPhase;
    int aLength, bLength;
    const ForgeRunTables* current;
    const ForgeRunTables* fading;     // null where no material fades out
    const ForgeRunTables* flux;       // null where no flux material is mixed in
    const ForgeRunTables* fluxFading; // null where no flux material fades out
    const std::int32_t* aFirst;       // the first of level l's four points
    const float* aT;
    const std::int32_t* bFirst; // the first of level l2's four points
    const float* bT;
    const float* weight; // of level l; 1 takes it alone
    const float* u;      // towards frame f + 1
    const float* fade;
    const float* fluxMix;
    const float* fluxFade;
    const std::uint32_t* audible; // all bits where the sample is heard
    float* output;
};

/** Reads the run with four lanes per SSE register. */
void readForgeMaterialRunBaseline (const ForgeMaterialRun& run) noexcept;

/** As readForgeMaterialRunBaseline with eight lanes per AVX register; only on processors with AVX2. */
void readForgeMaterialRunAvx2 (const ForgeMaterialRun& run) noexcept;

/** The run in the kernel set in use. */
void readForgeMaterialRun (const ForgeMaterialRun& run) noexcept;
} // namespace obdna::forge
