/*
    The records of a user sample: the decoded sample itself (SampleAsset),
    shared by pointer between the loader, the processor, the voices and the
    pitch/time service and never changed once handed out; and what the
    system remembers about an oscillator's sample whether or not it is
    loaded (OscSampleRecord), which travels in requests, results and the
    saved state.
*/
#pragma once

#include "engine/samples/SampleTempoSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <vector>

namespace OMBRIX::Sampling
{
/** Where the file of a request comes from. */
enum SampleSourceKind : std::int32_t
{
    ChosenFile = 0,  ///< a file the user chose for a plain load
    CachedCopy = 1,  ///< the system's own cache file of the sample
    OriginalFile = 2 ///< the sample's original file, or one chosen to re-link a missing sample
};

/** The outcome of one sample request. */
enum SampleLoadStatus : std::int32_t
{
    Ok = 0,
    Rejected = 1,
    Missing = 2,
    Failed = 3,
    Cancelled = 4,
    Superseded = 5
};

struct SampleAsset
{
    juce::String assetId;            ///< the content hash
    juce::String displayName;        ///< the file name, or the name a restored record keeps
    juce::String originalPath;       ///< absolute path of the file the user chose
    juce::String cachePath;          ///< absolute path of the cache WAV file holding this exact sample
    juce::AudioBuffer<float> buffer; ///< 1 or 2 channels of lengthSamples frames, every value finite
    double sampleRate = 44100.0;     ///< Hz
    std::int32_t numChannels = 0;
    std::int64_t lengthSamples = 0; ///< frames per channel
    std::int32_t detectedRootNote = 60;
    bool rootDetected = false;
    juce::String contentHash;              ///< 64 lower-case hexadecimal digits
    float peak = 1.0f;                     ///< largest absolute sample value
    float rms = 0.0f;                      ///< over all channels and frames
    std::vector<float> transientPositions; ///< at most 256 onsets, each 0..1 of the length
    bool transientsAnalysed = false;

    /** Fills transientPositions from the buffer's energy flux and sets transientsAnalysed. */
    void analyseTransients();

    /** Most onset positions kept. */
    static constexpr int kMaxTransients = 256;
};

struct OscSampleRecord
{
    std::int32_t oscIndex = 0; ///< 1 or 2 when it describes an oscillator
    juce::String assetId;
    juce::String displayName;
    juce::String cachedRelativePath; ///< below the user data root, "/" separators
    juce::String originalPath;
    juce::String contentHash;
    std::int32_t detectedRootNote = 60;
    bool rootDetected = false;
    double sourceSampleRate = 44100.0; ///< Hz
    std::int32_t numChannels = 0;
    std::int64_t lengthSamples = 0;
    bool missing = false; ///< the sample's file was not found
    juce::String generatorProvenance;
    SampleTempoSettings tempo;
};
} // namespace OMBRIX::Sampling
