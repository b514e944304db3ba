/*
    GeneratedWavetableMetadata: the description of one wavetable made from a
    user sample, as its cache folder's "metadata.json" and the saved state's
    "GeneratedWavetable" children carry it. Both forms keep the fields in
    the record's order.

    The JSON form is read from files on disk: an absent or malformed key
    reads as the empty value of its type, so whether a table is usable is
    decided by whoever registers it. The value-tree form falls back to the
    record's defaults instead and is taken as stored.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>

namespace OMBRIX::Wavetable
{
struct GeneratedWavetableMetadata
{
    std::int32_t schemaVersion = 1;
    juce::String generatedId;          ///< identity of the table and name of its cache folder
    juce::String displayName;          ///< name shown for the table
    juce::String cacheRelativePath;    ///< WAV cache path below the user data root, "/" separators
    juce::String metadataRelativePath; ///< metadata path below the user data root
    juce::String sourceSampleHash;     ///< content hash of the source sample
    juce::String sourceSampleDisplayName;
    juce::String sourceSampleOriginalPath; ///< full path of the sample file the user loaded
    juce::String modeName;                 ///< "Single Cycle" or "Texture 64"
    std::int32_t frameSize = 2048;
    std::int32_t frameCount = 0;
    float regionStart01 = 0.0f;
    float regionEnd01 = 1.0f;
    double sourceSampleRate = 44100.0; ///< Hz
    std::int32_t sourceChannels = 0;
    std::int64_t sourceLengthSamples = 0; ///< sample frames
    bool missing = false;                 ///< the cache file was not found or did not load

    /** The value-tree form: a tree of the given type with the 17 fields as properties, in order. */
    juce::ValueTree toValueTree (const juce::Identifier& treeType) const;

    /** The record from its value-tree form; absent properties keep the record defaults. */
    static GeneratedWavetableMetadata fromValueTree (const juce::ValueTree& tree);

    /** The "metadata.json" object (a DynamicObject) with the 17 keys in order. */
    juce::var toJson() const;
};

/** The record from a parsed "metadata.json"; absent keys read as empty values, paths are normalised, and an
    empty metadata path becomes the file's own name. */
GeneratedWavetableMetadata readGeneratedWavetableMetadata (const juce::File& metadataFile, const juce::var& parsed);
} // namespace OMBRIX::Wavetable
