// The render of one grain over a stretch of output samples, added into the
// output: the cubic reads of its source, its window, the fade at the region's
// edge and its pan gains. Four samples at a time run side by side in SSE2
// registers wherever the grain reads well inside its source and stays in its
// region; they give the same samples bit for bit as the sample-by-sample form
// that takes the rest (every operation and its order kept). Where a whole
// stretch is known at its start to stay clear of the source's ends, the
// region's edges and the grain's end, its groups of four run without the
// per-sample checks, as groups of eight on processors with AVX2.
#pragma once

#include "engine/oscillators/GrainRun.h"
#include "engine/oscillators/GrainWindows.h"

#include <array>

namespace OMBRIX::Oscillators
{
/** What a grain reads: the source's channels (the same pointer twice for mono), its readable frames, the
    edge fade in output samples, the window tables and the kernel set (looked up once for all the grains
    of a call). */
struct GrainSource
{
    const float* left = nullptr;
    const float* right = nullptr;
    int frames = 0;
    double fadeSamples = 1.0;
    std::array<const float*, kNumGrainWindows> windows {};
    const float* windowRamp = nullptr; // the window by age of grains of rampLength samples and window rampWindow
    int rampLength = 0;                // 0: no ramp
    int rampWindow = 0;
    bool wide = false; // runs go eight samples at a time (the processor has AVX2)
};

/** A grain that starts inside a stretch of output: its slot and the first sample it sounds. */
struct GrainEntry
{
    int slot = 0;
    int start = 0;
};

/** Samples the sounding grain is sure to render from its present state and still sound after: before its
    last sample and a frame clear of its region's edge (0 when that cannot be known). */
int samplesSureToSound (const GrainSlot& slot) noexcept;

/** Adds the sounding grain's samples begin..end - 1 to the outputs, stopping when it ends (its slot then
    becomes inactive). */
void renderGrainStretch (GrainSlot& slot, const GrainSource& source, float* left, float* right, int begin, int end) noexcept;

/** renderGrainStretch for each sounding grain of the slots in slot order, each entered grain (sorted by
    slot) from its own start. A stretch of whole groups of eight renders the grains whose whole
    stretch is one run in one batch (eight samples to a register with AVX2, four without), and only the rest
    one by one: the same samples. Returns the grains that ended, which only the one-by-one render ends. */
int renderGrainStretches (GrainSlot* slots, int count, const GrainSource& source, float* left, float* right, int begin, int end,
                          const GrainEntry* entries, int entryCount) noexcept;
} // namespace OMBRIX::Oscillators
