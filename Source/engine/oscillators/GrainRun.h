// A run of one grain's samples that the grain render knows at the run's
// start to need none of its per-sample checks: every read well inside the
// source, no clamp, no edge fade (the grain ends first, or the run stops
// more than the fade's travel short of the region's edge) and no end of
// the grain; and the batch of the grains of one stretch of output whose
// whole stretch is such a run.
// Plain records, so that the AVX2 form, built on its own, shares no inline
// code with the rest of the engine.
#pragma once

namespace OMBRIX::Oscillators
{
/** One grain. */
struct GrainSlot
{
    bool active = false;
    double position = 0.0;                     ///< read position in source frames
    double increment = 1.0;                    ///< source frames per output sample; negative plays backwards
    double regionStart = 0.0, regionEnd = 0.0; ///< the region in source frames; leaving it ends the grain
    int length = 0;                            ///< output samples
    int remaining = 0;                         ///< samples still to play
    int age = 0;                               ///< samples played
    float gainLeft = 0.70710677f, gainRight = 0.70710677f;
    float amplitude = 1.0f;
    float startNorm = 0.0f; ///< start normalised to the sample, for display
    int window = 0;         ///< window shape taken at spawn
    int runsFor = 0;        ///< samples known to run in whole-stretch batches from here on; 0 while not worked out
};

/** The grain and its source for the run; position and remaining are the grain's and move with it. */
struct GrainRunArgs
{
    const float* sourceLeft;
    const float* sourceRight; // the same pointer as sourceLeft for a mono source
    int frames;               // readable frames of the source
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

/** The grains of one stretch of output, rendered in slot order. */
struct GrainBatch
{
    GrainSlot* slots;
    int count; // slots
    const float* sourceLeft;
    const float* sourceRight; // the same pointer as sourceLeft for a mono source
    int frames;               // readable frames of the source
    double fadeSamples;       // the edge fade in output samples
    const float* const* windows;
    int windowCount;
    float windowPoints;      // a window table's points after its first, as a float
    const float* windowRamp; // the window by age of grains of rampLength samples and window rampWindow
    int rampLength;          // 0: no ramp
    int rampWindow;
    float* outLeft;
    float* outRight;
    int length; // samples of the stretch: a multiple of eight
};

/** Where a batch stopped: the sounding slot it leaves to the careful render, and the samples of the
    stretch already rendered for it (count when every slot is done). */
struct GrainBatchStop
{
    int slot;
    int done;
};

/** From slot `first` on, renders each sounding grain whose whole stretch is one run (as the grain
    render would take it) and adds it to the outputs, slot by slot; stops at a sounding grain whose
    stretch is not one run, or whose run stops on a read that is not finite. Only on processors with
    AVX2. */
GrainBatchStop renderGrainBatchAvx2 (GrainBatch& batch, int first) noexcept;

/** Writes the window at each age of a grain of `length` samples from its table of `points` points after the
    first, eight ages at a time, as the grain render reads it; returns the ages written (a multiple of eight,
    the rest are the caller's). Only on processors with AVX2. */
int layOutWindowRampAvx2 (const float* table, int length, float points, float* ramp) noexcept;
} // namespace OMBRIX::Oscillators
