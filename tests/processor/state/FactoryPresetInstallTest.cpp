// Bringing the per-user factory folder up to date with the embedded library:
// missing files are written unless the user removed them, earlier shipped
// versions are replaced (a side-car keeping the user's marks), the user's
// own edits are kept, anything that is not a sound preset or its side-car is
// left out; the embedded library itself is sound and every file of it is
// listed among the shipped versions; and the factory samples go into the
// sample cache where a saved sound finds them.
#include <gtest/gtest.h>

#include "engine/samples/SampleCache.h"
#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

#include <map>

using namespace ombrix;

namespace
{
// The entry points into the block and does not own a copy, so the block passed in has to be a
// named one that outlives the entry.
EmbeddedFactoryFile embedded (const char* fileName, const juce::MemoryBlock& bytes)
{
    return { fileName, bytes.getData(), bytes.getSize() };
}

// The size leaves out the terminating zero, so the bytes are those a text file of the same string
// holds.
juce::MemoryBlock bytesOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
} // namespace

// Two installs go into one folder with the user's changes between them, so the second has to tell
// a file that was never installed from one that was installed and then removed.
TEST (FactoryPresetInstall, WritesWhatIsMissingKeepsTheUsersEditsAndLeavesWhatTheyRemovedRemoved)
{
    OMBRIX::Testing::ScopedTestFolder root;
    const auto source = root / "source";
    const auto factory = root / "data/FactoryPresets";
    // The file written here stays in the source folder, where the installed copy is compared with
    // it byte by byte below.
    const auto preset = bytesOf (OMBRIX::Testing::writeTestPreset (source, "Keys").loadFileAsString());
    const auto sideCar = bytesOf (R"({"name": "Keys", "author": "OMBRIX Factory"})");
    // Well-formed XML, but its PARAM carries no id; under a side-car's name it is not JSON either.
    const auto broken = bytesOf ("<PARAMS_V2><PARAM value=\"1\"/></PARAMS_V2>");

    // Four of the nine entries are acceptable, the Keys pair and the Kept pair. The other five are
    // left out for their unsound content (a preset and a side-car), an extension of another kind,
    // a path out of the folder and a name that starts with a dot.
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
    ASSERT_EQ (installFactoryPresets (factory, { files[2], files[3] }, {}).written, 2);
    factory.getChildFile ("Kept.obxpreset").replaceWithText ("my own edit");
    // The first install wrote this side-car, so its absence now reads as a removal, while the Keys
    // files were never installed here and are simply missing.
    factory.getChildFile ("Kept.obxpreset.meta.json").deleteFile();

    // No shipped versions are passed, so no digest can match the edited preset. Written 2, kept 1
    // and left deleted 1 account for the four acceptable files.
    const auto second = installFactoryPresets (factory, files, {});
    EXPECT_EQ (second.written, 2);
    EXPECT_EQ (second.kept, 1) << "the edit matches no shipped version";
    EXPECT_EQ (second.leftDeleted, 1) << "the removed side-car stays removed";

    juce::StringArray names;
    for (const auto& file : factory.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false))
        names.add (file.getFileName());
    // The order in which a folder is listed is not defined, so the names are sorted before they
    // are compared.
    names.sort (false);
    EXPECT_EQ (names, (juce::StringArray { "Kept.obxpreset", "Keys.obxpreset", "Keys.obxpreset.meta.json" })) << names.joinIntoString (", ");
    EXPECT_EQ (factory.getChildFile ("Kept.obxpreset").loadFileAsString(), "my own edit");
    EXPECT_TRUE (factory.getChildFile ("Keys.obxpreset").hasIdenticalContentTo (source.getChildFile ("Keys.obxpreset")));
    // From data/FactoryPresets the name with .. leads to data, which is still inside the test's
    // own folder.
    EXPECT_FALSE (root.get().getChildFile ("data/Outside.obxpreset").exists());
    // The names that start with a dot are listed apart, since the listing above passes over hidden
    // files. An accepted .Hidden.obxpreset would show up here beside the install record.
    const auto hidden = factory.findChildFiles (juce::File::findFiles, false, ".*");
    ASSERT_EQ (hidden.size(), 1) << "no staged file is left";
    EXPECT_EQ (hidden[0].getFileName(), kFactoryInstallRecordName);

    // A second start changes nothing.
    const auto third = installFactoryPresets (factory, files, {});
    EXPECT_EQ (third.written + third.replaced, 0);
    // A default File names no folder, so there is nowhere to write.
    EXPECT_EQ (installFactoryPresets ({}, files, {}).written, 0);
}

TEST (FactoryPresetInstall, ALibraryAnOlderBuildInstalledGetsTheFixesAndKeepsTheUsersEditsMarksAndRemovals)
{
    OMBRIX::Testing::ScopedTestFolder root;
    const auto factory = root / "FactoryPresets";
    const auto oldPreset = bytesOf (OMBRIX::Testing::writeTestPreset (root / "old", "Old").loadFileAsString());
    const auto newPreset = bytesOf (
        OMBRIX::Testing::writeTestPreset (root / "new", "Fixed", OMBRIX::Testing::makePresetState ({ { "MASTER", "0.7" } })).loadFileAsString());
    // The time stamps are fixed, so two calls with the same arguments give the same bytes and
    // therefore the same digest.
    const auto sideCarText = [] (const juce::String& name, const juce::String& description, bool favourite)
    {
        PresetInfo info;
        info.name = name;
        info.author = "OMBRIX Factory";
        info.description = description;
        info.sourceType = PresetSourceType::Factory;
        info.packId = "FactoryCore";
        info.createdUtc = info.modifiedUtc = 1798444800000;
        info.favorite = favourite;
        // Marking a favourite moves the modification stamp as well, so a marked side-car differs
        // from the shipped one in two fields and its plain digest matches no shipped version.
        info.modifiedUtc += favourite ? 86400000 : 0;
        return bytesOf (presetMetadataJson (info));
    };

    // What the older build shipped and copied into the folder (it kept no record), and what this build carries.
    std::map<juce::String, juce::MemoryBlock> older, newer;
    for (const auto* name : { "Alpha", "Bravo", "Charlie" })
    {
        older[juce::String (name) + ".obxpreset"] = oldPreset;
        older[juce::String (name) + ".obxpreset.meta.json"] = sideCarText (name, "As first voiced.", false);
    }
    // Delta exists only in the newer set; its preset and side-car are the two files the update has
    // to write.
    for (const auto* name : { "Alpha", "Bravo", "Charlie", "Delta" })
    {
        newer[juce::String (name) + ".obxpreset"] = newPreset;
        newer[juce::String (name) + ".obxpreset.meta.json"] = sideCarText (name, "Voiced again.", false);
    }

    // Both sets are listed, as a build lists its own files beside the earlier ones: each Alpha,
    // Bravo and Charlie file ends up with two digests, each Delta file with one.
    FactoryVersions shipped;
    std::vector<EmbeddedFactoryFile> files;
    for (auto* versions : { &older, &newer })
        for (const auto& [name, bytes] : *versions)
            shipped[name].insert (factoryFileDigest (bytes.getData(), bytes.getSize()));
    // The entries point into the blocks of the map, so newer must stay unchanged for as long as
    // files is used.
    for (const auto& [name, bytes] : newer)
        files.push_back ({ name, bytes.getData(), bytes.getSize() });
    ASSERT_TRUE (factory.createDirectory());
    // The files are put there directly, because installFactoryPresets would leave a record behind
    // and the older build kept none.
    for (const auto& [name, bytes] : older)
        ASSERT_TRUE (factory.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize()));

    // The user marked Alpha a favourite and edited Bravo's sound.
    factory.getChildFile ("Alpha.obxpreset.meta.json").replaceWithData (sideCarText ("Alpha", "As first voiced.", true).getData(), sideCarText ("Alpha", "As first voiced.", true).getSize());
    factory.getChildFile ("Bravo.obxpreset").replaceWithText ("<PARAMS_V2>my own sound</PARAMS_V2>");

    // The eight newer files split into 2 written for Delta, 1 kept for Bravo's sound, and 5
    // replaced: both Charlie files, Bravo's side-car, and Alpha's preset and marked side-car.
    const auto update = installFactoryPresets (factory, files, shipped);
    EXPECT_EQ (update.written, 2) << "Delta is new";
    EXPECT_EQ (update.replaced, 5) << "every unchanged file and the marked side-car";
    EXPECT_EQ (update.kept, 1) << "the edited sound";

    for (const auto* name : { "Alpha", "Charlie", "Delta" })
        EXPECT_TRUE (factory.getChildFile (juce::String (name) + ".obxpreset").loadFileAsString() == newPreset.toString()) << name;
    EXPECT_EQ (factory.getChildFile ("Bravo.obxpreset").loadFileAsString(), "<PARAMS_V2>my own sound</PARAMS_V2>");
    // The new description together with the old mark shows that the side-car was merged: a plain
    // overwrite would lose the mark, and keeping the file would leave the old description.
    const auto alpha = readPresetMetadata (factory.getChildFile ("Alpha.obxpreset"));
    EXPECT_EQ (alpha.description, "Voiced again.");
    EXPECT_TRUE (alpha.favorite) << "the user's mark stays";
    // A preset and its side-car are judged separately, so Bravo gets the new text although its
    // sound is kept.
    EXPECT_EQ (readPresetMetadata (factory.getChildFile ("Bravo.obxpreset")).description, "Voiced again.");

    // Removed after the update, Charlie stays removed at the next start.
    factory.getChildFile ("Charlie.obxpreset").deleteFile();
    factory.getChildFile ("Charlie.obxpreset.meta.json").deleteFile();
    const auto next = installFactoryPresets (factory, files, shipped);
    EXPECT_EQ (next.leftDeleted, 2);
    // Alpha's side-car still differs from the shipped bytes by its mark, and must count as up to
    // date or it would be replaced at every start.
    EXPECT_EQ (next.written + next.replaced, 0);
    EXPECT_FALSE (factory.getChildFile ("Charlie.obxpreset").exists());
}

TEST (FactoryPresetInstall, TheProgramKnowsEveryFactoryFileItShipsAndEachSideCarAsShipped)
{
    OMBRIX::Testing::ScopedTestFolder root;
    const auto factory = root / "FactoryPresets";
    const auto files = getEmbeddedFactoryPresetFiles();
    const auto& shipped = getShippedFactoryVersions();
    // The side-cars have to be on disk, since shippedSideCarDigest works from a file and not from
    // the embedded bytes.
    installFactoryPresets (factory, files, shipped);

    for (const auto& file : files)
    {
        const auto digest = factoryFileDigest (file.data, file.size);
        const auto versions = shipped.find (file.fileName);
        // The name is looked up first, so the digests are read only where the list knows the file.
        ASSERT_TRUE (versions != shipped.end() && versions->second.count (digest) > 0)
            << file.fileName << " is not in FactoryVersions.list (remake the library, see Source/Resources/presets/README.md)";

        // A side-car the user marked is recognised only when the shipped one reads back to the same text.
        if (file.fileName.endsWith (kPresetMetadataExtension))
        {
            EXPECT_EQ (shippedSideCarDigest (factory.getChildFile (file.fileName)), digest) << file.fileName;
        }
    }

    // The presets whose sound this build mends are listed with an earlier version too.
    EXPECT_GE (shipped.at ("DNA_Drum_Kit.obxpreset").size(), 2u);
}

TEST (FactoryPresetInstall, TheEmbeddedLibraryHoldsValidPresetsWithTheirSideCars)
{
    const auto files = getEmbeddedFactoryPresetFiles();
    OMBRIX::Testing::ScopedTestFolder root;
    const auto factory = root / "FactoryPresets";
    // In an empty folder with no shipped versions, a count equal to the number of files means that
    // none was turned away as unsound.
    ASSERT_EQ (installFactoryPresets (factory, files, {}).written, (int) files.size());

    int presets = 0;
    // The pattern matches only names that end in the preset extension, so the side-cars, which end
    // in their own, are not counted as presets.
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
    // Each preset was found with its side-car above, so a total of exactly twice the presets
    // leaves no room for a stray side-car or any other file.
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
    // The text starts like a WAV header, so a look at the first four letters alone would let it
    // through.
    const auto notAudio = bytesOf ("RIFF, but not really");

    const auto cache = root / "Samples/User";
    // The hash covers the audio and its sample rate, not the bytes of the WAV, so the installer
    // has to arrive at the same value from the file it is given.
    const auto hash = OMBRIX::Sampling::computeSampleContentHash (tone, 44100.0);
    const auto installed = cache.getChildFile (hash).getChildFile ("Tone.wav");
    const std::vector<EmbeddedFactoryFile> files {
        embedded ("Tone.wav", wav), embedded ("Broken.wav", notAudio), embedded ("../Out.wav", wav), embedded ("Tone.obxpreset", wav)
    };

    // Three of the four entries carry the same WAV bytes and so the same hash; the count of 1
    // shows that the path out of the folder and the preset extension were refused.
    EXPECT_EQ (installMissingFactorySamples (cache, files), 1);
    ASSERT_TRUE (installed.existsAsFile());
    juce::MemoryBlock copied;
    ASSERT_TRUE (installed.loadFileAsData (copied));
    EXPECT_EQ (copied, wav);
    // The path is relative to the root, as Samples/User is where the cache was placed above, and
    // has to lead to the very file that was installed.
    EXPECT_EQ (OMBRIX::Sampling::resolveCachedSamplePath (root.get(), "Samples/User/" + hash + "/Tone.wav", hash), installed)
        << "where a saved sound looks for it";
    EXPECT_EQ (cache.getNumberOfChildFiles (juce::File::findDirectories), 1) << "nothing else is written";

    // A sample already there is kept.
    installed.replaceWithText ("kept");
    // The file no longer holds audio, and it is still left alone: its presence decides, not its
    // content.
    EXPECT_EQ (installMissingFactorySamples (cache, files), 0);
    EXPECT_EQ (installed.loadFileAsString(), "kept");
    EXPECT_EQ (installMissingFactorySamples ({}, files), 0);
}
