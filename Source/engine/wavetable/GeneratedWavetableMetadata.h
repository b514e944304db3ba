/*
    GeneratedWavetableMetadata: the description of one wavetable made from a
    user sample, as its cache folder's "metadata.json" and the saved state's
    "GeneratedWavetable" children carry it. Both forms keep the fields in
    the record's order, through forEachMetadataField.

    The JSON form is read from files on disk: an absent or malformed key
    reads as the empty value of its type, so whether a table is usable is
    decided by whoever registers it. The processor keeps the value-tree form
    (processor/wavetables/GeneratedWavetableState).
*/
#pragma once

#include <juce_core/juce_core.h>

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

    /** The "metadata.json" object (a DynamicObject) with the 17 keys in order. */
    juce::var toJson() const;
};

/** The keys of the 17 fields, as both forms store them. */
namespace GeneratedWavetableKey
{
inline const juce::Identifier schemaVersion ("schemaVersion");
inline const juce::Identifier generatedId ("generatedId");
inline const juce::Identifier displayName ("displayName");
inline const juce::Identifier cacheRelativePath ("cacheRelativePath");
inline const juce::Identifier metadataRelativePath ("metadataRelativePath");
inline const juce::Identifier sourceSampleHash ("sourceSampleHash");
inline const juce::Identifier sourceSampleDisplayName ("sourceSampleDisplayName");
inline const juce::Identifier sourceSampleOriginalPath ("sourceSampleOriginalPath");
inline const juce::Identifier modeName ("modeName");
inline const juce::Identifier frameSize ("frameSize");
inline const juce::Identifier frameCount ("frameCount");
inline const juce::Identifier regionStart01 ("regionStart01");
inline const juce::Identifier regionEnd01 ("regionEnd01");
inline const juce::Identifier sourceSampleRate ("sourceSampleRate");
inline const juce::Identifier sourceChannels ("sourceChannels");
inline const juce::Identifier sourceLengthSamples ("sourceLengthSamples");
inline const juce::Identifier missing ("missing");
} // namespace GeneratedWavetableKey

/** Calls set (key, value) for the 17 fields in the record's order, with the value types both forms store. */
template <typename Set>
void forEachMetadataField (const GeneratedWavetableMetadata& m, Set&& set)
{
    namespace Key = GeneratedWavetableKey;
    set (Key::schemaVersion, juce::var (m.schemaVersion));
    set (Key::generatedId, juce::var (m.generatedId));
    set (Key::displayName, juce::var (m.displayName));
    set (Key::cacheRelativePath, juce::var (m.cacheRelativePath));
    set (Key::metadataRelativePath, juce::var (m.metadataRelativePath));
    set (Key::sourceSampleHash, juce::var (m.sourceSampleHash));
    set (Key::sourceSampleDisplayName, juce::var (m.sourceSampleDisplayName));
    set (Key::sourceSampleOriginalPath, juce::var (m.sourceSampleOriginalPath));
    set (Key::modeName, juce::var (m.modeName));
    set (Key::frameSize, juce::var (m.frameSize));
    set (Key::frameCount, juce::var (m.frameCount));
    set (Key::regionStart01, juce::var ((double) m.regionStart01));
    set (Key::regionEnd01, juce::var ((double) m.regionEnd01));
    set (Key::sourceSampleRate, juce::var (m.sourceSampleRate));
    set (Key::sourceChannels, juce::var (m.sourceChannels));
    set (Key::sourceLengthSamples, juce::var ((juce::int64) m.sourceLengthSamples));
    set (Key::missing, juce::var (m.missing));
}

/** The record from a parsed "metadata.json"; absent keys read as empty values, paths are normalised, and an
    empty metadata path becomes the file's own name. */
GeneratedWavetableMetadata readGeneratedWavetableMetadata (const juce::File& metadataFile, const juce::var& parsed);
} // namespace OMBRIX::Wavetable
