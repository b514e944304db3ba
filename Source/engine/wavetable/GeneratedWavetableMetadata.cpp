/*
 * Converts the metadata record to and from its JSON form. Writing goes through
 * forEachMetadataField, which fixes keys, order and value types; reading fetches each key by hand,
 * so a new field must be added in both places.
 */
#include "engine/wavetable/GeneratedWavetableMetadata.h"

#include "engine/wavetable/RelativeDataPath.h"

namespace OMBRIX::Wavetable
{
namespace Key = GeneratedWavetableKey;

juce::var GeneratedWavetableMetadata::toJson() const
{
    auto object = std::make_unique<juce::DynamicObject>();
    forEachMetadataField (*this, [&object] (const juce::Identifier& key, const juce::var& value)
                          { object->setProperty (key, value); });
    // The var takes over the reference-counted object; until then the unique_ptr owns it.
    return juce::var (object.release());
}

GeneratedWavetableMetadata readGeneratedWavetableMetadata (const juce::File& metadataFile, const juce::var& parsed)
{
    // A missing key, or parsed JSON that is not an object, gives a void var, which converts to 0,
    // false or empty text.
    const auto read = [&parsed] (const juce::Identifier& key)
    { return parsed.getProperty (key, juce::var()); };

    GeneratedWavetableMetadata m;
    const auto version = (int) read (Key::schemaVersion);
    // A missing, zero or negative version counts as 1; a higher one such as 3 is kept.
    m.schemaVersion = version < 2 ? 1 : version;
    m.generatedId = read (Key::generatedId).toString().trim();
    m.displayName = read (Key::displayName).toString().trim();
    m.cacheRelativePath = normaliseRelativeDataPath (read (Key::cacheRelativePath).toString());
    m.metadataRelativePath = normaliseRelativeDataPath (read (Key::metadataRelativePath).toString());
    m.sourceSampleHash = read (Key::sourceSampleHash).toString();
    m.sourceSampleDisplayName = read (Key::sourceSampleDisplayName).toString();
    m.sourceSampleOriginalPath = read (Key::sourceSampleOriginalPath).toString();
    m.modeName = read (Key::modeName).toString();
    // Absent numbers overwrite the record's defaults: without its key, frameSize is 0 and not
    // 2048, and regionEnd01 is 0 and not 1.
    m.frameSize = (int) read (Key::frameSize);
    m.frameCount = (int) read (Key::frameCount);
    m.regionStart01 = (float) (double) read (Key::regionStart01);
    m.regionEnd01 = (float) (double) read (Key::regionEnd01);
    m.sourceSampleRate = (double) read (Key::sourceSampleRate);
    m.sourceChannels = (int) read (Key::sourceChannels);
    m.sourceLengthSamples = (juce::int64) read (Key::sourceLengthSamples);
    m.missing = (bool) read (Key::missing);

    // Only the file name is used, so the fallback path carries no folder.
    if (m.metadataRelativePath.isEmpty())
        m.metadataRelativePath = normaliseRelativeDataPath (metadataFile.getFileName());

    return m;
}
} // namespace OMBRIX::Wavetable
