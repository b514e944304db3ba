/*
    SampleSlotRecord: what the processor knows about the sample one oscillator
    plays: where it came from, how it was cached and how it was detected. The
    processor keeps one per oscillator and writes it into the state.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

struct SampleSlotRecord
{
    juce::String status;
    juce::String assetId;
    juce::String displayName;
    juce::String cachedRelativePath;
    juce::String sourceFilePath;
    juce::String contentHash;
    int detectedRootNote = 60; ///< MIDI note
    bool rootDetected = false;
    double sourceSampleRate = 44100.0; ///< Hz
    int numChannels = 0;
    std::int64_t lengthInSamples = 0;
    bool missing = false;
    juce::String generatorProvenance;
    juce::var tempoSettings;
};
