#include "engine/wavetable/GeneratedWavetableMetadata.h"

#include "engine/wavetable/RelativeDataPath.h"

namespace OMBRIX::Wavetable
{
namespace
{
namespace Key
{
const juce::Identifier schemaVersion ("schemaVersion");
const juce::Identifier generatedId ("generatedId");
const juce::Identifier displayName ("displayName");
const juce::Identifier cacheRelativePath ("cacheRelativePath");
const juce::Identifier metadataRelativePath ("metadataRelativePath");
const juce::Identifier sourceSampleHash ("sourceSampleHash");
const juce::Identifier sourceSampleDisplayName ("sourceSampleDisplayName");
const juce::Identifier sourceSampleOriginalPath ("sourceSampleOriginalPath");
const juce::Identifier modeName ("modeName");
const juce::Identifier frameSize ("frameSize");
const juce::Identifier frameCount ("frameCount");
const juce::Identifier regionStart01 ("regionStart01");
const juce::Identifier regionEnd01 ("regionEnd01");
const juce::Identifier sourceSampleRate ("sourceSampleRate");
const juce::Identifier sourceChannels ("sourceChannels");
const juce::Identifier sourceLengthSamples ("sourceLengthSamples");
const juce::Identifier missing ("missing");
} // namespace Key

// Calls set (key, value) for the 17 fields in the record's order, with the value types both forms store.
template <typename Set>
void forEachField (const GeneratedWavetableMetadata& m, Set&& set)
{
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
} // namespace

juce::ValueTree GeneratedWavetableMetadata::toValueTree (const juce::Identifier& treeType) const
{
    juce::ValueTree tree (treeType);
    forEachField (*this, [&tree] (const juce::Identifier& key, const juce::var& value)
                  { tree.setProperty (key, value, nullptr); });
    return tree;
}

GeneratedWavetableMetadata GeneratedWavetableMetadata::fromValueTree (const juce::ValueTree& tree)
{
    GeneratedWavetableMetadata m;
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

juce::var GeneratedWavetableMetadata::toJson() const
{
    auto object = std::make_unique<juce::DynamicObject>();
    forEachField (*this, [&object] (const juce::Identifier& key, const juce::var& value)
                  { object->setProperty (key, value); });
    return juce::var (object.release());
}

GeneratedWavetableMetadata readGeneratedWavetableMetadata (const juce::File& metadataFile, const juce::var& parsed)
{
    const auto read = [&parsed] (const juce::Identifier& key)
    { return parsed.getProperty (key, juce::var()); };

    GeneratedWavetableMetadata m;
    const auto version = (int) read (Key::schemaVersion);
    m.schemaVersion = version < 2 ? 1 : version;
    m.generatedId = read (Key::generatedId).toString().trim();
    m.displayName = read (Key::displayName).toString().trim();
    m.cacheRelativePath = normaliseRelativeDataPath (read (Key::cacheRelativePath).toString());
    m.metadataRelativePath = normaliseRelativeDataPath (read (Key::metadataRelativePath).toString());
    m.sourceSampleHash = read (Key::sourceSampleHash).toString();
    m.sourceSampleDisplayName = read (Key::sourceSampleDisplayName).toString();
    m.sourceSampleOriginalPath = read (Key::sourceSampleOriginalPath).toString();
    m.modeName = read (Key::modeName).toString();
    m.frameSize = (int) read (Key::frameSize);
    m.frameCount = (int) read (Key::frameCount);
    m.regionStart01 = (float) (double) read (Key::regionStart01);
    m.regionEnd01 = (float) (double) read (Key::regionEnd01);
    m.sourceSampleRate = (double) read (Key::sourceSampleRate);
    m.sourceChannels = (int) read (Key::sourceChannels);
    m.sourceLengthSamples = (juce::int64) read (Key::sourceLengthSamples);
    m.missing = (bool) read (Key::missing);

    if (m.metadataRelativePath.isEmpty())
        m.metadataRelativePath = normaliseRelativeDataPath (metadataFile.getFileName());

    return m;
}
} // namespace OMBRIX::Wavetable
