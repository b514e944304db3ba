// Writing the embedded factory library into the per-user factory folder:
// missing files are written, files already there are kept as they are,
// anything that is not a sound preset or its side-car is left out; the
// embedded library itself is sound; and the factory samples go into the
// sample cache where a saved sound finds them.
#include <gtest/gtest.h>

#include "engine/samples/SampleCache.h"
#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

using namespace ombrix;

namespace
{
EmbeddedFactoryFile embedded (const char* fileName, const juce::MemoryBlock& bytes)
{
    return { fileName, bytes.getData(), bytes.getSize() };
}

juce::MemoryBlock bytesOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
} // namespace

TEST (FactoryPresetInstall, WritesWhatIsMissingAndKeepsWhatIsThere)
{
    OMBRIX::Testing::ScopedTestFolder root;
    const auto source = root / "source";
    const auto factory = root / "data/FactoryPresets";
    const auto preset = bytesOf (OMBRIX::Testing::writeTestPreset (source, "Keys").loadFileAsString());
    const auto sideCar = bytesOf (R"({"name": "Keys", "author": "OMBRIX Factory"})");
    const auto broken = bytesOf ("<PARAMS_V2><PARAM value=\"1\"/></PARAMS_V2>");
    const auto mine = bytesOf ("my own edit");

    const std::vector<EmbeddedFactoryFile> files {
        embedded ("Keys.obxpreset", preset),
        embedded ("Keys.obxpreset.meta.json", sideCar),
        embedded ("Kept.obxpreset", preset),
        embedded ("Kept.obxpreset.meta.json", sideCar),
        embedded ("Broken.obxpreset", broken),
        embedded ("Notes.wav", preset),
        embedded ("../Outside.obxpreset", preset),
        embedded (".Hidden.obxpreset", preset),
        embedded ("Bad.obxpreset.meta.json", broken),
    };

    // A fresh home: the folder does not exist yet.
    ASSERT_EQ (installMissingFactoryPresets (factory, { files[2], files[3] }), 2);
    factory.getChildFile ("Kept.obxpreset").replaceWithText ("my own edit");
    factory.getChildFile ("Kept.obxpreset.meta.json").deleteFile();

    EXPECT_EQ (installMissingFactoryPresets (factory, files), 3);

    juce::StringArray names;
    for (const auto& file : factory.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false))
        names.add (file.getFileName());
    names.sort (false);
    EXPECT_EQ (names, (juce::StringArray { "Kept.obxpreset", "Kept.obxpreset.meta.json", "Keys.obxpreset", "Keys.obxpreset.meta.json" }))
        << names.joinIntoString (", ");
    EXPECT_EQ (factory.getChildFile ("Kept.obxpreset").loadFileAsString(), "my own edit");
    EXPECT_TRUE (factory.getChildFile ("Keys.obxpreset").hasIdenticalContentTo (source.getChildFile ("Keys.obxpreset")));
    EXPECT_FALSE (root.get().getChildFile ("data/Outside.obxpreset").exists());
    EXPECT_EQ (factory.findChildFiles (juce::File::findFiles, false, ".*").size(), 0) << "no hidden or staged file is left";

    // A second start writes nothing.
    EXPECT_EQ (installMissingFactoryPresets (factory, files), 0);
    EXPECT_EQ (installMissingFactoryPresets ({}, files), 0);
}

TEST (FactoryPresetInstall, TheEmbeddedLibraryHoldsValidPresetsWithTheirSideCars)
{
    const auto files = getEmbeddedFactoryPresetFiles();
    OMBRIX::Testing::ScopedTestFolder root;
    const auto factory = root / "FactoryPresets";
    ASSERT_EQ (installMissingFactoryPresets (factory, files), (int) files.size());

    int presets = 0;
    for (const auto& file : factory.findChildFiles (juce::File::findFiles, false, juce::String ("*") + kPresetFileExtension))
    {
        SCOPED_TRACE (file.getFileName());
        ++presets;
        EXPECT_EQ (validatePresetState (loadPresetStateTree (file)).code, 0);
        ASSERT_TRUE (presetMetadataFileFor (file).existsAsFile());
        const auto info = readPresetMetadata (file);
        EXPECT_EQ (info.author, "OMBRIX Factory");
        EXPECT_FALSE (info.descriptors.type.isEmpty()) << "a category";
        EXPECT_GT (info.descriptors.allTags().size(), info.descriptors.type.size()) << "tags beside the category";
    }
    EXPECT_GE (presets, 1);
    EXPECT_EQ ((int) files.size(), 2 * presets);
}

TEST (FactoryPresetInstall, SamplesGoIntoTheSampleCacheUnderTheirContentHash)
{
    OMBRIX::Testing::ScopedTestFolder root;
    juce::AudioBuffer<float> tone (1, 4410);
    for (int i = 0; i < tone.getNumSamples(); ++i)
        tone.setSample (0, i, 0.5f * std::sin (0.05f * (float) i));
    juce::String error;
    ASSERT_TRUE (OMBRIX::Sampling::writeSampleCacheWav (root / "source.wav", tone, 44100.0, error)) << error;
    juce::MemoryBlock wav;
    ASSERT_TRUE ((root / "source.wav").loadFileAsData (wav));
    const auto notAudio = bytesOf ("RIFF, but not really");

    const auto cache = root / "Samples/User";
    const auto hash = OMBRIX::Sampling::computeSampleContentHash (tone, 44100.0);
    const auto installed = cache.getChildFile (hash).getChildFile ("Tone.wav");
    const std::vector<EmbeddedFactoryFile> files {
        embedded ("Tone.wav", wav), embedded ("Broken.wav", notAudio), embedded ("../Out.wav", wav), embedded ("Tone.obxpreset", wav)
    };

    EXPECT_EQ (installMissingFactorySamples (cache, files), 1);
    ASSERT_TRUE (installed.existsAsFile());
    juce::MemoryBlock copied;
    ASSERT_TRUE (installed.loadFileAsData (copied));
    EXPECT_EQ (copied, wav);
    EXPECT_EQ (OMBRIX::Sampling::resolveCachedSamplePath (root.get(), "Samples/User/" + hash + "/Tone.wav", hash), installed)
        << "where a saved sound looks for it";
    EXPECT_EQ (cache.getNumberOfChildFiles (juce::File::findDirectories), 1) << "nothing else is written";

    // A sample already there is kept.
    installed.replaceWithText ("kept");
    EXPECT_EQ (installMissingFactorySamples (cache, files), 0);
    EXPECT_EQ (installed.loadFileAsString(), "kept");
    EXPECT_EQ (installMissingFactorySamples ({}, files), 0);
}
