/*
    The processor's records of its oscillators' samples beside the sample
    record itself: the status the editor shows, the snapshot it reads, and
    what the Korrin glue leaves for a generated sample's load until its
    result arrives.
*/
#pragma once

#include "engine/samples/SampleAsset.h"

#include <cstdint>

namespace OMBRIX::Processor
{
/** What an oscillator's sample is doing, for the editor. */
enum class OscSampleStatus : std::int32_t
{
    Empty = 0,   ///< no sample
    Loading = 1, ///< a load, re-link or restore is under way
    Loaded = 2,  ///< a sample is published
    Missing = 3, ///< the sample's file cannot be found
    Error = 4    ///< the last operation failed
};

/** The snapshot of an oscillator's sample that the editor reads. */
struct OscSampleInfo
{
    OscSampleStatus status = OscSampleStatus::Empty;
    juce::String displayName, originalPath, cachedRelativePath, contentHash;
    juce::String statusMessage;
    bool hasRecord = false;
    bool missing = false, rootDetected = false;
    std::int32_t detectedRootNote = 60;
    double sourceSampleRate = 0.0; ///< Hz
    std::int32_t numChannels = 0;
    std::int64_t lengthSamples = 0;
    std::uint64_t generation = 0; ///< the sample-state generation when the snapshot was taken
};

/** A generated sample's load, remembered until its result arrives so that the generator's provenance and
    its pitch/time facts can be kept with the loaded sample. */
struct PendingGeneratedSample
{
    std::uint64_t requestId = 0; ///< 0 = none
    juce::String generatorProvenance;
    bool hasPitchTimeHint = false;
    bool isLoop = false;
    bool isPitched = false;
    double tempoBpm = 0.0;
    std::int32_t tempoBeats = 0;
    std::int32_t tempoKind = 0; ///< 1 grid tempo, 2 estimated tempo, 0 none
    bool hasRoot = false;
    double rootCents = 0.0;
};

/** The tempo settings a generated sample's pitch/time hint asks for: its root offset and tempo when they
    are plausible, Keep Length with Fit to Project for a loop on a grid tempo, Keep Length for a pitched
    sample with a root; everything else stays Repitch and Off. */
OMBRIX::Sampling::SampleTempoSettings tempoSettingsFromHint (const PendingGeneratedSample& hint);
} // namespace OMBRIX::Processor
