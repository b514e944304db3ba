// Preset records: source names both ways, the record a file alone yields,
// the tag normalisations and the small predicates.
#include <gtest/gtest.h>

#include "processor/state/PresetInfo.h"
#include "support/ScopedTestFolder.h"

#include <limits>

using namespace ombrix;

// Covers trimming, letter case, two names for one type, and the fallback: empty or unknown text
// gives User.
TEST (PresetInfo, SourceTypesParseFromAnyLetterCaseAndNameBack)
{
    const struct
    {
        const char* text;
        PresetSourceType type;
    } cases[] = {
        { "  Community ", PresetSourceType::OnlineCatalog },
        { "COMMUNITYINSTALLED", PresetSourceType::Installed },
        { "installedcommunity", PresetSourceType::Installed },
        { "online", PresetSourceType::OnlineCatalog },
        { "Pack", PresetSourceType::Pack },
        { "", PresetSourceType::User },
        { "shared", PresetSourceType::User },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parsePresetSourceType (c.text), c.type) << c.text;

    // Casts 0 to 6 to the enum, so it relies on the source types being numbered without gaps. Each
    // name must parse back to its own number.
    for (int value = 0; value <= 6; ++value)
        EXPECT_EQ ((int) parsePresetSourceType (presetSourceTypeName ((PresetSourceType) value)), value);

    // A number outside the enum is named like the parser's fallback.
    EXPECT_EQ (presetSourceTypeName ((PresetSourceType) 9), "User");
}

TEST (PresetInfo, AFileAloneGivesItsNameAndModificationTime)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto file = folder / "Warm Pad.obxpreset";
    file.replaceWithText ("x");
    const auto modified = juce::Time (2021, 3, 4, 5, 6, 7, 0); // JUCE sets whole seconds
    file.setLastModificationTime (modified);

    const auto info = presetInfoFromFile (file);
    EXPECT_EQ (info.name, "Warm Pad");
    EXPECT_EQ (info.author, "Unknown");
    EXPECT_EQ (info.sourceType, PresetSourceType::User);
    EXPECT_EQ (info.packId, "User");
    // The side-car's name is the full file name, extension included, plus its own ending. The path
    // is filled in although no such file exists.
    EXPECT_EQ (info.metaFile, folder / "Warm Pad.obxpreset.meta.json");
    // Without a side-car the modification time stands in for the creation time too.
    EXPECT_EQ (info.createdUtc, modified.toMilliseconds());
    EXPECT_EQ (info.modifiedUtc, modified.toMilliseconds());

    // With nothing before the extension, the whole file name is used, so the name is not empty.
    EXPECT_EQ (presetInfoFromFile (folder / ".obxpreset").name, ".obxpreset");

    const auto missing = presetInfoFromFile (folder / "missing.obxpreset");
    // A file that does not exist still yields a record, with both times 0.
    EXPECT_EQ (missing.createdUtc, 0);
    EXPECT_EQ (missing.modifiedUtc, 0);
}

TEST (PresetInfo, TagListsAreNormalised)
{
    // " Bass" is trimmed and kept, "bass " then counts as a repeat, and so does "Lead" after
    // "lead". The first spelling stays.
    juce::StringArray inOrder { " Bass", "lead", "", "bass ", "Lead", "pad" };
    uniqueTagsInOrder (inOrder);
    EXPECT_EQ (inOrder, juce::StringArray ({ "Bass", "lead", "pad" }));

    juce::StringArray sorted { "pad", " Bass", "", "lead", "PAD" };
    sortUniqueTags (sorted);
    ASSERT_EQ (sorted.size(), 3);
    EXPECT_EQ (sorted[0], "Bass");
    EXPECT_EQ (sorted[1], "lead");
    // "pad" and "PAD" are equal when case is ignored, so either spelling may survive the sort.
    EXPECT_TRUE (sorted[2] == "pad" || sorted[2] == "PAD");
}

TEST (PresetInfo, EmptyAnalysisAndLoadableRecords)
{
    PresetAnalysis analysis;
    EXPECT_TRUE (analysis.isEmpty());
    analysis.forgeUsed = true;
    EXPECT_FALSE (analysis.isEmpty());
    analysis = {};
    // NaN is unequal to everything, itself included, so it counts as content.
    analysis.brightness = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (analysis.isEmpty());

    OMBRIX::Testing::ScopedTestFolder folder;
    PresetInfo info;
    info.file = folder / "a.obxpreset";
    info.file.replaceWithText ("x");
    EXPECT_FALSE (info.isLoadable()); // no name
    info.name = "A";
    EXPECT_TRUE (info.isLoadable());
    info.file = folder.get();
    EXPECT_FALSE (info.isLoadable()); // a folder

    PresetDescriptors tags;
    tags.type = { "a" };
    tags.freeform = { "z", "a" };
    tags.genre = { "g" };
    // Type and genre come before freeform, whatever order they were set in, and the repeated "a"
    // is kept.
    EXPECT_EQ (tags.allTags(), juce::StringArray ({ "a", "g", "z", "a" }));
}
