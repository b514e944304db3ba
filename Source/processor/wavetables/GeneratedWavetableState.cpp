/*
 * Translates a generated wavetable's metadata record to and from a juce::ValueTree. Writing walks
 * forEachMetadataField and so follows its field list by itself, while reading names its keys by
 * hand, so a new field must be added to the reader too or a restore loses it. Neither direction
 * checks the values: the restoring caller judges an empty id or a wrong frame count.
 */
#include "processor/wavetables/GeneratedWavetableState.h"

namespace OMBRIX::Wavetable
{
namespace Key = GeneratedWavetableKey;

juce::ValueTree generatedWavetableTree (const GeneratedWavetableMetadata& metadata, const juce::Identifier& treeType)
{
    juce::ValueTree tree (treeType);
    forEachMetadataField (metadata, [&tree] (const juce::Identifier& key, const juce::var& value)
                          { tree.setProperty (key, value, nullptr); });
    return tree;
}

GeneratedWavetableMetadata readGeneratedWavetableTree (const juce::ValueTree& tree)
{
    GeneratedWavetableMetadata m;
    // The fallback for numbers and flags is the value a fresh record already holds, so the
    // defaults are defined in the record alone. Text fields pass none: an absent property is a
    // void var, which toString turns into an empty string.
    m.schemaVersion = (int) tree.getProperty (Key::schemaVersion, m.schemaVersion);
    m.generatedId = tree.getProperty (Key::generatedId).toString();
    m.displayName = tree.getProperty (Key::displayName).toString();
    m.cacheRelativePath = tree.getProperty (Key::cacheRelativePath).toString();
    m.metadataRelativePath = tree.getProperty (Key::metadataRelativePath).toString();
    m.sourceSampleHash = tree.getProperty (Key::sourceSampleHash).toString();
    m.sourceSampleDisplayName = tree.getProperty (Key::sourceSampleDisplayName).toString();
    m.sourceSampleOriginalPath = tree.getProperty (Key::sourceSampleOriginalPath).toString();
    m.modeName = tree.getProperty (Key::modeName).toString();
    m.frameSize = (int) tree.getProperty (Key::frameSize, m.frameSize);
    m.frameCount = (int) tree.getProperty (Key::frameCount, m.frameCount);
    m.regionStart01 = (float) (double) tree.getProperty (Key::regionStart01, (double) m.regionStart01);
    m.regionEnd01 = (float) (double) tree.getProperty (Key::regionEnd01, (double) m.regionEnd01);
    m.sourceSampleRate = (double) tree.getProperty (Key::sourceSampleRate, m.sourceSampleRate);
    m.sourceChannels = (int) tree.getProperty (Key::sourceChannels, m.sourceChannels);
    m.sourceLengthSamples = (juce::int64) tree.getProperty (Key::sourceLengthSamples, (juce::int64) m.sourceLengthSamples);
    m.missing = (bool) tree.getProperty (Key::missing, m.missing);
    return m;
}
} // namespace OMBRIX::Wavetable
