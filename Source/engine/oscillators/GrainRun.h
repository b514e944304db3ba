// A run of one grain's samples that the grain render knows at the run's
// start to need none of its per-sample checks: every read well inside the
// source, no clamp, no edge fade and no end of the grain. A plain record, so
// that the run's AVX2 form, built on its own, shares no inline code with the
// rest of the engine.
#pragma once

namespace OMBRIX::Oscillators
{
/** The grain and its source for the run; position and remaining are the grain's and move with it. */
struct GrainRunArgs
{
    const float* sourceLeft;
    const float* sourceRight; // the same pointer as sourceLeft for a mono source
    const float* window;      // the grain's window table
    float* outLeft;
    float* outRight;
    int count; // samples of the run: a multiple of four
    double position, increment;
    int remaining;
    float length, amplitude, gainLeft, gainRight;
    float windowPoints; // the window table's points after its first, as a float
};

/** Adds the run's samples to the outputs eight at a time, as the four-wide render gives them bit for bit,
    and stops before a group of eight with a read that is not finite or fewer than eight samples left.
    Returns the samples rendered; only on processors with AVX2. */
int renderGrainRunAvx2 (GrainRunArgs& run) noexcept;
} // namespace OMBRIX::Oscillators
