/*
    KorrinArtifact: the metadata of one generated sample, as the engine's
    artifact reply gives it, with its two stored forms: the flat "sidecar"
    object kept with each candidate in the session's state, and the one-line
    origin text that travels with a sample loaded into an oscillator. Also
    the pitch/time description the oscillator's sample player gets. All
    functions are pure; the readers never fail (missing or malformed members
    keep the record's starting values).
*/
#pragma once

#include "processor/KorrinRecords.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace ombrix::korrin
{
struct KorrinArtifact
{
    juce::String artifactId, jobId, prompt, sampleClass, suggestedName;
    std::int32_t variantIndex = 0;
    bool hasRoot = false;
    std::int32_t rootMidi = 60;  ///< 0..127
    double rootCents = 0.0;      ///< deviation of the measured pitch from rootMidi
    double rootConfidence = 0.0; ///< not stored in the sidecar
    bool rootIgnored = false;
    std::int32_t tempoKind = 0; ///< 0 none, 1 grid tempo, 2 estimated tempo
    double tempoBpm = 0.0;
    std::int32_t tempoBeats = 0;
    bool qcPassed = true;
    juce::StringArray qcFlags;
    juce::String seed;
    juce::String adapterId;
    double adapterStrength = 0.0;
    double durationSec = 0.0; ///< length of the audio, seconds
};

/** The flat sidecar object of an artifact. */
juce::var writeArtifactSidecar (const KorrinArtifact& artifact);

/** The artifact a sidecar object holds; rootConfidence reads as 0. */
KorrinArtifact readArtifactSidecar (const juce::var& sidecar);

/** The one-line origin text handed to the processor with a loaded sample. */
juce::String writeSampleOrigin (const KorrinArtifact& artifact);

/** The artifact id an origin text names when its source is "korrin"; empty otherwise. */
juce::String readSampleOriginArtifactId (const juce::String& origin);

/** The pitch/time description of an artifact for the sample player; loopFlag is the candidate's loop setting.
    firstFlag is the loop flag and secondFlag the tonal flag. */
PitchTimeSource pitchTimeSourceFor (const KorrinArtifact& artifact, bool loopFlag);
} // namespace ombrix::korrin
