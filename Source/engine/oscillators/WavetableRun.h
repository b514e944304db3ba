// A run of samples of a wavetable oscillator whose controls hold: the
// per-lane read plans the oscillator works out once, and the kernel that
// renders the run with its unison lanes side by side in SIMD registers.
//
// The kernel does per sample what the oscillator's per-sample render does,
// operation for operation (or, for the phase step, by an operation shown to
// round to the same float), so both give the same samples. What it does not
// repeat is the search for each lane's mip levels and frames: a plan holds a
// lane's levels, frames and crossfade for as long as the lane's harmonic
// headroom stays inside the plan's range. A lane that leaves its range stops
// the run; the oscillator plans again and goes on. Where the morph holds, a
// plan also keeps each level it reads blended between the two frames around
// the morph, so that a read takes one copy where it would take two frames.
//
// These are plain records: the kernel is also compiled for AVX2, and shares
// no inline code with the rest of the engine.
#pragma once

#include <cstdint>

namespace OMBRIX::Oscillators
{
/** What a phase warp needs besides the phase: its mode and what follows from its amount alone. */
struct PhaseWarpConstants
{
    int mode;      // 0..7; 0, and an amount of 0, leave the phase as it is
    bool positive; // the amount is above 0
    float amount;  // -1..1 (a non-finite amount counts as 0)
    float k;       // "Bend" and "Sync": the power or the factor
    float c;       // "Mirror" and "Quantize": the fold point or the blend
    float steps;   // "Quantize": the step count
    // "Soft Sync": the map S (x, |amount|) rises to top at g, falls to m at f and rises to 1 at 1, blended in by d.
    float d, g, f, m, top, riseSlope, fallSpan, endSlope;
};

/** The most unison lanes a run renders. */
constexpr int kWavetableRunLanes = 16;

/** Room for the blended frames a plan keeps: two neighbouring levels of up to 1024 samples, or more shorter ones. */
constexpr int kWavetableRunBlendFloats = 2048;

/** The most mip levels a table has a blend of in a plan. */
constexpr int kWavetableRunBlendLevels = 16;

/** A table's levels blended between the two frames around one morph position, each as a guarded copy
    (the sample before its start, its samples, the three after its end); the planner keeps them. */
struct WavetableRunBlends
{
    float frames[kWavetableRunBlendFloats];
    int32_t start[kWavetableRunBlendLevels]; // where level i's copy begins in frames
    uint32_t levels;                         // bit i: frames holds level i's blend
    int32_t used;                            // floats of frames taken
    // What the blends were made of.
    const void* set;
    uint64_t firstFrame, secondFrame;
    float morphFraction;
};

/** How every lane of a run reads one table. */
struct alignas (32) WavetableRunPlan
{
    // The plan holds while lowHeadroom <= h <= highHeadroom, h being the lane's harmonic headroom.
    float lowHeadroom[kWavetableRunLanes];
    float highHeadroom[kWavetableRunLanes];
    // Primary read: frames k ([0]) and k + 1 ([1]) of one level (or of the plain frames).
    const float* primary[2][kWavetableRunLanes];
    float primaryLength[kWavetableRunLanes];
    int32_t primaryMask[kWavetableRunLanes];
    // Crossfade lanes read a second level and fade towards it by t = clamp ((h - fadeStart) / fadeSpan, 0, 1).
    const float* secondary[2][kWavetableRunLanes];
    float secondaryLength[kWavetableRunLanes];
    int32_t secondaryMask[kWavetableRunLanes];
    float fadeStart[kWavetableRunLanes];
    float fadeSpan[kWavetableRunLanes];
    // What each lane's reads take, for the planner: a level's index, -1 for the plain frames, -2 for silence.
    int8_t primarySource[kWavetableRunLanes];
    int8_t secondarySource[kWavetableRunLanes];
    float crossfades[kWavetableRunLanes]; // all bits set (as a float mask) on crossfade lanes, 0 elsewhere
    // The same frames as offsets in floats from one base, so that a register of lanes reads them with one
    // gather; only where every frame the run reads lies within reach of the base (offsetsFit).
    const float* base;
    int32_t primaryOffset[2][kWavetableRunLanes];
    int32_t secondaryOffset[2][kWavetableRunLanes];
    bool offsetsFit;
    // The same frames in the table's guarded copies (each frame with the sample before its start and the
    // three after its end, so that a read never wraps; null where a frame has none), as offsets from
    // guardedBase, and the lanes whose two frames have one (bit l for lane l).
    const float* guardedBase;
    const float* primaryGuarded[2][kWavetableRunLanes];
    const float* secondaryGuarded[2][kWavetableRunLanes];
    int32_t guardedPrimaryOffset[2][kWavetableRunLanes];
    int32_t guardedSecondaryOffset[2][kWavetableRunLanes];
    uint32_t guardedPrimaryLanes;
    uint32_t guardedSecondaryLanes;
    bool anyCrossfade;
    bool silent;             // the table has no frames: every read is 0
    float morphFraction;     // x - k of the morph position between frames k and k + 1
    uint32_t morphFrames[2]; // k and the frame after it (k again at the last frame), for the planner
    // Where every lane reads levels whose blends fit, the guarded frames are the blends: both of a lane's
    // guarded frame pointers point at one copy, which a read takes once, with the blend already made.
    bool blended;
    bool blendsTried; // whether blends were looked for since the plan was made
    WavetableRunBlends blends;
};

/** Everything a run needs; the oscillator fills it. */
struct WavetableRunArgs
{
    int numSamples;      // samples to render
    int lanes;           // unison voices, 1..16
    float rate;          // internal rate in Hz
    double rateInDouble; // the same rate, for the phase steps
    float halfRate;      // rate × 0.5
    float bandwidth;     // the warp's widening of the read band
    float maxReadFrequency;
    int quality;      // 1 cubic, else linear
    float phaseShift; // the phase input wrapped into 0..1
    PhaseWarpConstants warp;

    // Frequencies: detuned + detuned × (start + step × steps taken), steps taken counting from firstStep.
    const float* detuned;
    const float* startOffsets;
    const float* offsetSteps;
    int firstStep;
    bool stepsAdvance;       // false when the drift is off: every sample takes firstStep
    const float* firstDelta; // each lane's phase-input change on the first sample, or null for none

    float* phases; // 16 lanes, advanced in place
    const float* gainsLeft;
    const float* gainsRight;

    const WavetableRunPlan* plan;
    const WavetableRunPlan* fluxPlan; // null without a DNA Flux blend
    float fluxWeight;

    float* outLeft;
    float* outRight;

    // Results.
    float headroom[kWavetableRunLanes]; // the lanes' headroom on the sample where a plan ran out
    uint32_t wrappedLanes;              // lanes that completed a cycle on the last rendered sample
};

/** Renders up to numSamples samples; returns how many, fewer when a lane's plan ran out (headroom then holds that sample's values). */
int renderWavetableRunBaseline (WavetableRunArgs& args) noexcept;

/** As renderWavetableRunBaseline, with eight lanes per register; only on processors with AVX2. */
int renderWavetableRunAvx2 (WavetableRunArgs& args) noexcept;

/** As renderWavetableRunBaseline for a run of one voice (lanes is 1), in scalar arithmetic. */
int renderWavetableRunSingle (WavetableRunArgs& args) noexcept;

/** The run in the kernel set in use; a single voice takes the scalar form in either set. */
int renderWavetableRun (WavetableRunArgs& args) noexcept;
} // namespace OMBRIX::Oscillators
