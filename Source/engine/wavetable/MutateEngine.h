/*
    The Mutate engine: turns a wavetable into a related but different one.
    A source table, one of eight modes, an amount 0..1, a 64-bit seed and
    three spectral controls (density, decay, gain) fix the result: the
    source blended towards a mutated copy by the amount, finished per mode
    and kept within +-1. Because nothing else enters, a saved mutation is
    stored as its source slot and seed and rebuilt from them on restore.

    Modes 0..2 reshape each 2048-sample frame (feedback phase modulation, a
    drifting spectral bell, a wavefolder); mode 3 analyses frame 0 into
    partials and resynthesises every frame from them; modes 4..7 render a
    fresh frame generator over the table and blend it in, matched in level
    to the source.

    Everything here is a pure computation on buffers the caller owns: no
    locks, no shared state, and the seed advances only the caller's copy, so
    the message thread (Mutate), the Forge generator thread (DNA Flux) and
    any other worker may run it at the same time.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Wavetable
{
/** The Mutate modes, in the order of the "OSCn_MUTATE_MODE" and "OSCn_DNAFLUX_MODE" choice lists. */
enum MutateMode : int
{
    mutateModeSpectralFm = 0,
    mutateModeHcm = 1,
    mutateModeWavefold = 2,
    mutateModeSpectralResonator = 3,
    mutateModeZovodevRecomb = 4,
    mutateModeChaosCore = 5,
    mutateModeSpectralLattice = 6,
    mutateModeHarmonicManifold = 7
};

/** Number of Mutate modes. */
constexpr int kNumMutateModes = 8;

/** Samples of the frames the per-frame modes 0..2 work on. */
constexpr int kMutateFrameSize = 2048;

/** The three spectral Mutate settings, each 0..1. */
struct MutateSmfSettings
{
    float density = 0.0f;
    float decay = 0.0f;
    float gain = 0.0f;
};

/** Settings of the spectral resonator (mode 3). */
struct SpectralModalSettings
{
    int32_t frameCount = 1;            ///< frames to rebuild
    int32_t frameSize = 2048;          ///< samples per frame, a power of two
    int32_t maxPartials = 0;           ///< partials kept from the analysis
    int32_t mergeRadius = 3;           ///< peaks within this many bins form one partial
    float peakTarget = 0.988f;         ///< peak of the whole rebuilt buffer
    float dcCoefficient = 0.995f;      ///< pole of each frame's DC blocker
    int32_t skipFrameRmsNormalise = 1; ///< non-zero leaves each frame's level as resynthesised
};

/** An SMF parameter's plain value (range 0.5..2) as the engine's 0..1 control. */
float smfControlFromParameter (float value) noexcept;

//==============================================================================
/** A new set named after the source with " (M)" appended, made from the source by mode 0..7 with the
    amount (clamped to 0..1; up to 0.001 copies the frames unchanged), the seed and the settings; null for
    a source without frames, a frame that is not 2048 samples, or when the new set cannot be built. */
std::shared_ptr<OMBRIX::Wavetable::WavetableSet> mutateWavetableSet (const OMBRIX::Wavetable::WavetableSet& source, int mode, float amount, std::uint64_t seed,
                                                                     const MutateSmfSettings& settings);

/** The same mutation on a flat buffer of frameCount frames of frameSize samples; out is resized to the
    source size and filled. False, leaving out untouched, for non-positive dimensions or a source whose
    size is not frameCount x frameSize. The seed is advanced in place. */
bool mutateFrameBuffer (const std::vector<float>& source, std::vector<float>& out, int frameCount, int frameSize,
                        int mode, float amount, std::uint64_t& seed, const MutateSmfSettings& settings);

//==============================================================================
// The modes, in place on consecutive 2048-sample frames, each advancing the seed.
/** Mode 0: each frame read back through a feedback sine phase modulation whose depth and ratio sweep the table. */
void mutateSpectralFm (std::vector<float>& buffer, float amount, std::uint64_t& seed);

/** Mode 1: a Gaussian bell of gain (a boost or a cut) around a drifting harmonic, then tanh. */
void mutateHcm (std::vector<float>& buffer, float amount, std::uint64_t& seed);

/** Mode 2: a biased sine wavefolder whose drive peaks in the middle of the table. */
void mutateWavefold (std::vector<float>& buffer, float amount, std::uint64_t& seed);

/** Mode 3: frame 0's partials, varied by the seed and tilted by decay 0..1, resynthesised into every frame. */
void mutateSpectralModal (std::vector<float>& buffer, float decay, std::uint64_t& seed, const SpectralModalSettings& settings);

/** Modes 4..7: renders the mode's generator over frameCount frames of frameSize samples into out (resized).
    False, producing nothing, for other modes, non-positive dimensions, or mode 4 without source data. */
bool mutateWithGeneratorEngine (int mode, const std::vector<float>& sourceData, std::vector<float>& out, int frameCount,
                                int frameSize, float amount, std::uint64_t& seed, const MutateSmfSettings& settings);

//==============================================================================
// Buffer operations over whole frames of frameSize samples.
/** Subtracts each frame's mean (summed in double precision). */
void removeFrameDc (std::vector<float>& buffer, int frameSize);

/** Root mean square of n samples (summed in double precision); 0 for null or n < 1. */
float frameRmsOrZero (const float* frame, int n);

/** Moves each frame's RMS towards the reference frame's by amount 0..1, the gain bounded by maxGain either way;
    a silent frame takes the reference frame. Nothing when the sizes differ. */
void matchFrameRms (std::vector<float>& buffer, const std::vector<float>& reference, int frameSize, float maxGain, float amount);

/** Scales each frame whose peak exceeds ceiling down to it. */
void limitFramePeaks (std::vector<float>& buffer, int frameSize, float ceiling);

/** The per-mode finish before the blend: non-finite samples to 0, then a peak guard (modes 0..2 and unknown),
    level match and -0.1 dBFS ceiling (mode 3) or DC removal and the ceiling (modes 4..7). */
void finishMutation (std::vector<float>& buffer, const std::vector<float>& reference, int frameSize, int mode);

/** Brings buffer to frameCount frames by linear interpolation between its frames; a buffer of less than
    one frame becomes a copy of reference. */
void resampleFrameCount (std::vector<float>& buffer, const std::vector<float>& reference, int frameCount, int frameSize);
} // namespace OMBRIX::Wavetable
