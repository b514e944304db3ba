// The side-car: its exact text and key order, the reader's fallbacks for
// anything malformed or mistyped, and a write that never leaves a truncated
// side-car in place of a good one.
#include <gtest/gtest.h>

#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

using namespace ombrix;
using OMBRIX::Testing::writeTestSideCar;

namespace
{
// Drives the side-car reader and writer against a real preset file in a scratch folder. The
// fixture writes the preset and pins its modification time, because the reader takes missing times
// from that file. Reading tests pass raw JSON through readWith, which replaces the side-car and
// reads the record back. Writing tests start from fullRecord or a sparse record, call
// writePresetMetadata, and then check the record read back or the file's text. The preset has to
// exist first, since a missing one yields bare defaults on reading and a refused write.
class PresetMetadataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        preset = OMBRIX::Testing::writeTestPreset (folder.get(), "Warm Pad");
        // Set after the preset is written, because writing it would move the time on again.
        preset.setLastModificationTime (fileTime);
    }

    // Replaces the whole side-car on each call, so several calls in one test don't affect each
    // other. The preset and its pinned time stay untouched.
    PresetInfo readWith (const juce::String& json)
    {
        writeTestSideCar (preset, json);
        return readPresetMetadata (preset);
    }

    OMBRIX::Testing::ScopedTestFolder folder;
    juce::File preset;
    // juce counts months from 0, so this is 6 June 2022, 07:08:09 local time. The milliseconds are
    // 0, so a file system that stores whole seconds still gives back exactly this time.
    const juce::Time fileTime { 2022, 5, 6, 7, 8, 9, 0 };
};

// Fills most fields with values that differ from the reader's fallbacks, such as "Ann" against
// "Unknown" and Pack against User, so a key lost on the way shows up as a mismatch. The accent and
// the inner quotes exercise encoding and escaping.
PresetInfo fullRecord (const juce::File& preset)
{
    PresetInfo info;
    info.file = preset;
    info.metaFile = presetMetadataFileFor (preset);
    info.name = juce::String::fromUTF8 ("Caf\xc3\xa9 Pad");
    info.author = "Ann";
    info.description = "Slow \"warm\" pad";
    info.sourceType = PresetSourceType::Pack;
    info.packId = "Winter";
    info.favorite = true;
    info.rating = 4.5;
    info.usageCount = 12;
    // The odd milliseconds (123 here, 456 below) would be lost if the time text stopped at whole
    // seconds.
    info.createdUtc = 1600000000123;
    info.modifiedUtc = 1700000000456;
    info.descriptors.type = { "Pad" };
    info.descriptors.genre = { "Ambient", "Drone" };
    info.descriptors.freeform = { "slow" };
    info.analysis.brightness = 0.25f;
    // Unlike 0.25, 0.8 has no exact binary form, so the text must carry enough digits to give back
    // the same float.
    info.analysis.movement = 0.8f;
    info.analysis.lfoCount = 2;
    info.analysis.macroUsed = { 1, 3 };
    info.analysis.forgeUsed = true;
    info.analysis.wtSets = { "Basic Shapes" };
    info.macroSnapshot = { { "Tone", 0.5f }, { "Air", 0.125f } };
    // The system field is left alone here; the round trip still expects "OmbrixIntentEngine" for
    // it.
    PresetGenerationInfo generated;
    generated.generatorVersion = "1.2";
    generated.sourcePresetIds = { "a", "b" };
    // JSON held as a string: its quotes and the space after the colon must come back exactly.
    generated.candidateReportJson = "{\"x\": 1}";
    generated.createdUtc = "2024-01-01T00:00:00Z";
    info.generated = generated;
    return info;
}
} // namespace

TEST_F (PresetMetadataTest, AnUnusableSideCarGivesTheFileDerivedRecord)
{
    // Two of these, the array and the quoted text, are valid JSON but not objects; the others are
    // empty, plain text or cut off. All five must end in the same fallback.
    for (const auto* json : { "[1, 2]", "", "not json", "{\"name\": ", "\"text\"" })
    {
        const auto info = readWith (json);
        EXPECT_EQ (info.name, "Warm Pad") << json;
        EXPECT_EQ (info.author, "Unknown") << json;
        EXPECT_EQ (info.sourceType, PresetSourceType::User) << json;
        EXPECT_EQ (info.packId, "User") << json;
        EXPECT_EQ (info.createdUtc, fileTime.toMilliseconds()) << json;
        EXPECT_EQ (info.modifiedUtc, fileTime.toMilliseconds()) << json;
        EXPECT_EQ (info.validationState, PresetValidationState::Unchecked);
    }

    // A preset that does not exist keeps the bare defaults.
    const auto missing = readPresetMetadata (folder / "Gone.obxpreset");
    // The name needs only the path, so it is filled in even here. Author and times stay empty and
    // 0, where an existing preset would give "Unknown" and its file time.
    EXPECT_EQ (missing.name, "Gone");
    EXPECT_TRUE (missing.author.isEmpty());
    EXPECT_EQ (missing.createdUtc, 0);
}

TEST_F (PresetMetadataTest, ValuesOfTheWrongTypeGiveTheirDefaults)
{
    const auto info = readWith (R"({"rating": "4", "usageCount": 2.9, "favorite": 1, "name": 7,
        "tags": {"type": [" Bass", "bass", 7, "Lead"], "genre": "Ambient"},
        "createdUtc": "yesterday", "modifiedUtc": 5, "source": "COMMUNITY",
        "analysis": {"lfoCount": -3.7, "macroUsed": [1, "2", 3.9], "wtSets": ["A", 1], "forgeUsed": "yes"},
        "macroSnapshot": [{"name": "Tone", "value": "x"}, 4, {"value": 0.5}], "generated": [1]})");

    // The text "4" is not converted to a number.
    EXPECT_EQ (info.rating, 0.0);
    // Fractions are cut off, not rounded: 2.9 becomes 2.
    EXPECT_EQ (info.usageCount, 2);
    EXPECT_FALSE (info.favorite);
    EXPECT_EQ (info.name, "Warm Pad");
    // " Bass" is trimmed, "bass" is dropped as a duplicate ignoring case, and the number 7 is
    // skipped without losing the rest of the list.
    EXPECT_EQ (info.descriptors.type, juce::StringArray ({ "Bass", "Lead" }));
    // A bare string is not taken as a list of one.
    EXPECT_TRUE (info.descriptors.genre.isEmpty());
    EXPECT_EQ (info.createdUtc, 0); // a time that does not parse is 0, not the file's
    // The number 5 is not a time text at all, so the file's time stands in. That differs from
    // createdUtc, which is a text but does not parse.
    EXPECT_EQ (info.modifiedUtc, fileTime.toMilliseconds());
    // Source names match ignoring case, and "community" maps to OnlineCatalog.
    EXPECT_EQ (info.sourceType, PresetSourceType::OnlineCatalog);
    // Cut towards zero, so -3.7 gives -3 rather than -4, and negative counts are not raised to 0.
    EXPECT_EQ (info.analysis.lfoCount, -3);
    // Numbers are cut (3.9 to 3), while the text "2" is left out.
    EXPECT_EQ (info.analysis.macroUsed, (std::vector<int> { 1, 3 }));
    EXPECT_EQ (info.analysis.wtSets, juce::StringArray ({ "A" }));
    EXPECT_FALSE (info.analysis.forgeUsed);
    // Of three entries only the 4 is dropped, as it is not an object. An object with a missing or
    // mistyped member keeps its place with that member at its default. The assert guards the
    // indexing below.
    ASSERT_EQ (info.macroSnapshot.size(), 2u);
    EXPECT_EQ (info.macroSnapshot[0].name, "Tone");
    EXPECT_EQ (info.macroSnapshot[0].value, 0.0f);
    EXPECT_TRUE (info.macroSnapshot[1].name.isEmpty());
    EXPECT_EQ (info.macroSnapshot[1].value, 0.5f);
    // An array in place of the object counts as no generation record.
    EXPECT_FALSE (info.generated.has_value());

    // An unknown source name falls back to User.
    EXPECT_EQ (readWith (R"({"source": "marketplace", "rating": 1e999})").sourceType, PresetSourceType::User);
    EXPECT_EQ (readWith (R"({"rating": 1e999})").rating, 0.0); // infinity is not a number
}

TEST_F (PresetMetadataTest, ARecordRoundTripsThroughItsSideCar)
{
    const auto written = fullRecord (preset);
    ASSERT_TRUE (writePresetMetadata (written));
    const auto read = readPresetMetadata (preset);

    EXPECT_EQ (read.name, written.name);
    EXPECT_EQ (read.author, written.author);
    EXPECT_EQ (read.description, written.description);
    EXPECT_EQ (read.sourceType, written.sourceType);
    EXPECT_EQ (read.packId, written.packId);
    EXPECT_EQ (read.favorite, written.favorite);
    EXPECT_EQ (read.rating, written.rating);
    EXPECT_EQ (read.usageCount, written.usageCount);
    EXPECT_EQ (read.createdUtc, written.createdUtc);
    EXPECT_EQ (read.modifiedUtc, written.modifiedUtc);
    EXPECT_EQ (read.descriptors.allTags(), written.descriptors.allTags());
    EXPECT_EQ (read.analysis.brightness, written.analysis.brightness);
    EXPECT_EQ (read.analysis.movement, written.analysis.movement);
    EXPECT_EQ (read.analysis.lfoCount, written.analysis.lfoCount);
    EXPECT_EQ (read.analysis.macroUsed, written.analysis.macroUsed);
    EXPECT_EQ (read.analysis.forgeUsed, written.analysis.forgeUsed);
    EXPECT_EQ (read.analysis.wtSets, written.analysis.wtSets);
    ASSERT_EQ (read.macroSnapshot.size(), 2u);
    EXPECT_EQ (read.macroSnapshot[1].name, "Air");
    EXPECT_EQ (read.macroSnapshot[1].value, 0.125f);
    // Must stop the test on failure, as reading through an empty optional is undefined.
    ASSERT_TRUE (read.generated.has_value());
    EXPECT_EQ (read.generated->system, "OmbrixIntentEngine");
    EXPECT_EQ (read.generated->generatorVersion, "1.2");
    EXPECT_EQ (read.generated->sourcePresetIds, written.generated->sourcePresetIds);
    EXPECT_EQ (read.generated->candidateReportJson, written.generated->candidateReportJson);
    EXPECT_EQ (read.generated->createdUtc, written.generated->createdUtc);
}

TEST_F (PresetMetadataTest, TheTextHasItsKeysInOrderOnOneLine)
{
    // Sets few fields on purpose, so the expected text also pins how defaults are written: empty
    // strings and lists, zeros, and "User" for the pack.
    PresetInfo info;
    info.file = preset;
    info.name = "Pad";
    info.author = "User";
    info.rating = 3.0;
    info.createdUtc = 1000;
    info.modifiedUtc = 2000;
    // Written as a double, so the float's rounding shows: 0.8f becomes 0.800000011920929 in the
    // text.
    info.analysis.brightness = 0.8f;
    info.descriptors.engine = { juce::String::fromUTF8 ("\xc3\xa9t\xc3\xa9") };
    info.macroSnapshot = { { "M1", 0.5f } };

    // juce writes ISO times in local time with the zone's offset, so the expected text has to be
    // computed on the machine that runs the test.
    const auto iso = [] (juce::int64 ms)
    { return juce::Time (ms).toISO8601 (true); };
    const auto expected = juce::String::fromUTF8 (
                              "{\"schemaVersion\": 3, \"name\": \"Pad\", \"author\": \"User\", \"description\": \"\", "
                              "\"source\": \"User\", \"packId\": \"User\", \"favorite\": false, \"rating\": 3.0, \"usageCount\": 0, ")
                          + "\"createdUtc\": \"" + iso (1000) + "\", \"modifiedUtc\": \"" + iso (2000) + "\", "
                          + juce::String::fromUTF8 (
                              "\"tags\": {\"type\": [], \"genre\": [], \"character\": [], \"engine\": [\"\xc3\xa9t\xc3\xa9\"], \"freeform\": []}, "
                              "\"analysis\": {\"brightness\": 0.800000011920929, \"movement\": 0.0, \"noisiness\": 0.0, \"bassEnergy\": 0.0, "
                              "\"polyphony\": 0.0, \"lfoCount\": 0, \"msegCount\": 0, \"forgeUsed\": false, \"macroUsed\": [], \"wtSets\": []}, "
                              "\"macroSnapshot\": [{\"name\": \"M1\", \"value\": 0.5}], "
                              "\"preview\": {\"audioPath\": \"\", \"lengthMs\": 0, \"lufs\": 0.0}}");

    EXPECT_EQ (presetMetadataJson (info), expected);

    // An earlier side-car's preview path is not carried over, and no generation record means no key.
    writeTestSideCar (preset, R"({"preview": {"audioPath": "/x.wav"}, "generated": {"system": "X"}})");
    info.metaFile = presetMetadataFileFor (preset);
    ASSERT_TRUE (writePresetMetadata (info));
    // Compares the entire file, so even a trailing newline would fail.
    EXPECT_EQ (info.metaFile.loadFileAsString(), expected);
    EXPECT_FALSE (readPresetMetadata (preset).generated.has_value());
}

TEST_F (PresetMetadataTest, AFailedWriteLeavesTheEarlierSideCarWhole)
{
    ASSERT_TRUE (writePresetMetadata (fullRecord (preset)));
    const auto before = presetMetadataFileFor (preset).loadFileAsString();

    // As on a full disk: the staged side-car cannot be written out.
    OMBRIX::Platform::StagedWriteFaults fullDisk;
    // Returning true makes that step fail; the other steps go ahead as usual.
    fullDisk.failAt = [] (OMBRIX::Platform::StagedWriteStep step)
    { return step == OMBRIX::Platform::StagedWriteStep::writeStaged; };
    auto changed = fullRecord (preset);
    changed.name = "Renamed";

    EXPECT_FALSE (writePresetMetadata (changed, &fullDisk));
    EXPECT_EQ (presetMetadataFileFor (preset).loadFileAsString(), before);
    // The preset and its side-car. A third file would be a staged copy left behind by the failed
    // write.
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 2);

    // A record whose preset file does not exist writes nothing.
    PresetInfo orphan;
    orphan.file = folder / "Gone.obxpreset";
    EXPECT_FALSE (writePresetMetadata (orphan));
    EXPECT_FALSE (presetMetadataFileFor (orphan.file).exists());
}
