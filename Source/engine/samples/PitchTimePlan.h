/*
    What the pitch/time preparation service plans for one oscillator, and
    the small pure rules it plans by: resolving an oscillator's sample and
    settings into a plan, the render jobs of a plan with their cache keys,
    the memory a render takes, and the number texts of its status lines.

    Keep Length renders every note from an octave below to an octave above
    the root, each at the sample's own length; Fit to Project renders the
    root once, stretched to the project tempo. Everything here is a pure
    function of its arguments, for the service's message-thread side.
*/
#pragma once

#include "engine/samples/SampleAsset.h"
#include "engine/samples/SampleTempoSettings.h"

#include <cstdint>
#include <vector>

namespace OMBRIX::Sampling
{
/** What is to be prepared for one oscillator. */
struct PitchTimePlan
{
    juce::String sourceKey;         ///< the sample's assetId, or its contentHash when that is empty
    std::int32_t fitToProject = 0;  ///< 1 Fit to Project, 0 Keep Length
    std::int32_t rootNote = 60;     ///< MIDI note at which the sample sounds unshifted
    double rootCents = 0.0;         ///< the sample's tuning offset, -100..100 cents
    double timeRatio = 1.0;         ///< output duration / input duration
    std::int64_t targetFrames = -1; ///< exact output length in frames; -1 when not set
    double projectBpm = 0.0;        ///< the tempo a Fit to Project plan fits to

    /** All seven fields equal (a NaN never compares equal). */
    bool operator== (const PitchTimePlan& other) const noexcept;
    bool operator!= (const PitchTimePlan& other) const noexcept { return ! (*this == other); }
};

/** One render request. */
struct PitchTimeNoteJob
{
    juce::String cacheKey;          ///< the render's identity in the render cache
    std::int32_t note = 60;         ///< MIDI note the render sounds at
    double semitones = 0.0;         ///< pitch shift
    double cents = 0.0;             ///< further pitch shift
    double timeRatio = 1.0;         ///< as in the plan
    std::int64_t targetFrames = -1; ///< as in the plan
    bool passthrough = false;       ///< no shift, no stretch: served by the source sample itself
};

/** The outcome of resolving an oscillator's plan. */
struct PitchTimePlanResolution
{
    bool resolved = false;
    PitchTimePlan plan;
    juce::String error; ///< why a plan that was asked for cannot be made; empty when nothing is asked
};

/** Keep Length covers this many semitones each side of the root. */
constexpr int kKeepLengthNoteSpan = 12;

/** Tempos this close, in BPM, already match (also at half or double time). */
constexpr double kTempoMatchToleranceBpm = 0.01;

/** The plan for a sample (may be null) at a root note and tuning offset with its tempo settings at a
    project tempo in BPM. */
PitchTimePlanResolution resolvePitchTimePlan (const SampleAsset* sample, int rootNote, double rootCents,
                                              const SampleTempoSettings& tempo, double projectBpm);

/** The render jobs of a plan for its sample, in note order, each with its cache key. */
std::vector<PitchTimeNoteJob> buildNoteJobs (const PitchTimePlan& plan, const SampleAsset& sample);

/** A job's cache key: "src|" and the assetId for a passthrough job, else the assetId followed by every
    setting of the render and the stretcher's version. */
juce::String makeRenderCacheKey (const PitchTimeNoteJob& job, const SampleAsset& sample);

/** Frames a job renders: its target frames when set, else the sample's length times its ratio. */
std::int64_t renderFramesOf (const PitchTimeNoteJob& job, const SampleAsset& sample);

/** 20 log10 (x) for x above 1e-9, else -100. */
float decibelsOf (float gain);

/** A tempo for a status line: a whole number when within 0.005 of one, else one decimal. */
juce::String bpmText (double bpm);

/** A byte count for a status line, in whole MiB rounded up ("2 MiB"). */
juce::String mibText (std::int64_t bytes);

/** A double with a fixed number of decimals, "-" only for negative values. */
juce::String fixedDecimals (double value, int decimals);
} // namespace OMBRIX::Sampling
