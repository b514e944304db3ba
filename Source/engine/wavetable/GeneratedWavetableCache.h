/*
    The generated-wavetable cache: where a table converted from a user
    sample lives on disk, so that it survives restarts and a saved sound
    finds it again.

    Under the cache root (<user data root>/Generated/Wavetables) each table
    has a folder named by its generated id, holding one mono 32-bit float
    WAV of all its frames and a "metadata.json" saying where it came from.
    Both files are written under a unique hidden temporary name in that
    folder and renamed over the target in one step, so a reader never finds
    half a file and a failed write leaves an older cache file as it was.

    A cache path that a saved state names is trusted only in exactly the
    form the writer makes, "Generated/Wavetables/<64 hex>/<safe name>.wav",
    so a state from elsewhere cannot make the instrument read any other
    file.

    The writers run on the conversion thread, one job at a time; the path
    rules are pure functions.
*/
#pragma once

#include "engine/samples/SampleAsset.h"
#include "engine/wavetable/GeneratedWavetableMetadata.h"
#include "engine/wavetable/SampleConversionRecords.h"

#include <vector>

namespace OMBRIX::Wavetable
{
/** What the cache writer did: on success the two files written and the metadata stored in them. */
struct GeneratedWavetableCacheResult
{
    bool success = false;
    juce::String error; ///< empty on success
    juce::File cacheFile;
    juce::File metadataFile;
    GeneratedWavetableMetadata metadata;
};

/** Longest file name the cache writes, in UTF-8 bytes (what the file systems allow). */
constexpr int kMaxCacheFileNameBytes = 255;

/** A safe WAV file name for the requested name: trimmed ("Generated WT.wav" when empty), the nine
    characters \ / : * ? " < > | replaced by '_', ".wav" in place of another extension, at most 255 bytes. */
juce::String generatedWavetableFileName (const juce::String& requestedName);

/** Writes the samples as the cache WAV (a 44-byte header, IEEE float, mono; non-finite samples as 0) through
    a temporary file renamed over the target. False with the reason in error on failure. */
bool writeGeneratedWavetableWav (const juce::File& target, const std::vector<float>& samples, double sampleRate,
                                 juce::String& error);

/** Writes the WAV and "metadata.json" of one successful conversion into root/<generated id>/. */
GeneratedWavetableCacheResult cacheGeneratedWavetable (const juce::File& generatedRoot,
                                                       const OMBRIX::Sampling::SampleAsset& sample,
                                                       const OMBRIX::Conversion::ConversionResult& conversion);

/** True when a relative path has exactly the form the cache writer stores:
    "Generated/Wavetables/" + 64 lower-case hex digits + "/" + a safe name ending in ".wav". */
bool isGeneratedCacheRelativePath (const juce::String& relativePath);

/** The cache file a metadata record names below the data root: an existing regular file inside the cache
    root whose relative path passes isGeneratedCacheRelativePath; an empty File otherwise. */
juce::File resolveGeneratedCacheFile (const juce::File& dataRoot, const GeneratedWavetableMetadata& metadata);
} // namespace OMBRIX::Wavetable
