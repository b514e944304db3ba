// Library seeds: indexed presets copied into candidates and scored against
// a prompt's intent (type +3, character +1, the analysis closeness), best
// first, at most eight.
#include <gtest/gtest.h>

#include "intent/prompt/LibrarySeeds.h"
#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

using namespace ombrix::intent;

namespace
{
/** A record of a preset file written into the folder, with the given tags and analysis. */
ombrix::PresetInfo preset (const juce::File& folder, const juce::String& name, juce::StringArray types, juce::StringArray characters,
                           float brightness = 0.0f, float movement = 0.0f, float bassEnergy = 0.0f)
{
    // The file really exists in the folder, and its record is read back before the tags and
    // analysis are set by hand. The scores thus depend on the arguments and not on what the file
    // holds. The macros are the same for each preset.
    auto info = ombrix::presetInfoFromFile (OMBRIX::Testing::writeTestPreset (folder, name));
    info.descriptors.type = std::move (types);
    info.descriptors.character = std::move (characters);
    info.analysis.brightness = brightness;
    info.analysis.movement = movement;
    info.analysis.bassEnergy = bassEnergy;
    info.macroSnapshot = { { "Bright", 0.5f }, { "Body", 0.2f } };
    return info;
}

// The descriptors are what character tags are matched with, and the three targets are what the
// analysis values are measured from.
PromptIntent padIntent()
{
    PromptIntent intent;
    intent.soundType = SoundType::Pad;
    intent.descriptors = { "dark", "wide" };
    intent.targets.brightness = 0.2f;
    intent.targets.movement = 0.4f;
    intent.targets.bassEnergy = 0.1f;
    return intent;
}
} // namespace

TEST (LibrarySeeds, PresetsScoreByTypeCharacterAndAnalysisBestFirst)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto dir = folder.get();

    // Closeness is a sum of 1 / (1 + distance) over brightness, movement and bass energy. For "Far
    // Analysis" the distances are 0.8, 0.6 and 0.9, about 1.71 in all. An analysis of three zeros
    // adds nothing: "Plain Pad" stays at exactly 3.
    const std::vector<ombrix::PresetInfo> records {
        preset (dir, "Plain Pad", { "pad" }, {}),                         // 3
        preset (dir, "Dark Pad", { "pad" }, { "dark" }),                  // 3 + 1
        preset (dir, "Twice", { "pad", "pad" }, { "wide", "dark" }),      // 6 + 2 (the intent's order)
        preset (dir, "Upper", { "Pad" }, { "Dark" }),                     // tags compare exactly: 0
        preset (dir, "Close Analysis", { "bass" }, {}, 0.2f, 0.4f, 0.1f), // 3 terms of 1
        preset (dir, "Far Analysis", {}, {}, 1.0f, 1.0f, 1.0f),           // 1/1.8 + 1/1.6 + 1/1.9
    };

    // Collecting filters nothing and keeps the order of the records, so candidates[1] belongs to
    // records[1]; presets are dropped during scoring.
    const auto candidates = collectLibrarySeedCandidates (records);
    ASSERT_EQ (candidates.size(), records.size());
    EXPECT_EQ (candidates[1].name, "Dark Pad");
    EXPECT_EQ (candidates[1].file, records[1].file);
    EXPECT_EQ (candidates[1].macroNames, juce::StringArray ({ "Bright", "Body" }));

    const auto seeds = scoreLibrarySeedCandidates (padIntent(), candidates);
    ASSERT_EQ (seeds.size(), 5u) << "the exact-case preset scores nothing and is left out";

    EXPECT_EQ (seeds[0].name, "Twice");
    EXPECT_FLOAT_EQ (seeds[0].score, 8.0f);
    // The type tag "pad" is listed twice and counts twice. The character reasons follow the
    // intent's order, dark before wide, although the preset lists them the other way round.
    EXPECT_EQ (seeds[0].reasons, juce::StringArray ({ "type match", "type match", "character match: dark", "character match: wide" }));
    EXPECT_EQ (seeds[1].name, "Dark Pad");
    EXPECT_FLOAT_EQ (seeds[1].score, 4.0f);
    // "Plain Pad" and "Close Analysis" both have 3 points, and the tie keeps the order of the
    // records.
    EXPECT_EQ (seeds[2].name, "Plain Pad");
    EXPECT_EQ (seeds[3].name, "Close Analysis");
    EXPECT_FLOAT_EQ (seeds[3].score, 3.0f);
    // Closeness raises the score but leaves no reason text, so a seed with points can have an
    // empty list of reasons.
    EXPECT_TRUE (seeds[3].reasons.isEmpty());
    EXPECT_EQ (seeds[4].name, "Far Analysis");
    EXPECT_NEAR (seeds[4].score, 1.0f / 1.8f + 1.0f / 1.6f + 1.0f / 1.9f, 1.0e-6f);
    // The scorer still returns this preset: it drops a score of zero, not one below the threshold,
    // so whoever uses the list has to compare with kLibrarySeedThreshold.
    EXPECT_LT (seeds[4].score, kLibrarySeedThreshold) << "an analysed preset far from the prompt is no seed";
}

TEST (LibrarySeeds, TwelveQualifyingPresetsGiveTheBestEightAndAnEmptyLibraryNone)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    std::vector<ombrix::PresetInfo> records;

    // Even numbers also match "dark" and get 4 points, odd numbers get 3, which makes two groups
    // of six ties.
    for (int i = 0; i < 12; ++i)
        records.push_back (preset (folder.get(), "Pad " + juce::String (i), { "pad" }, i % 2 == 0 ? juce::StringArray { "dark" } : juce::StringArray {}));

    const auto seeds = scoreLibrarySeedCandidates (padIntent(), collectLibrarySeedCandidates (records));
    ASSERT_EQ (seeds.size(), (size_t) kMaxLibrarySeeds);

    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (seeds[(size_t) i].name, "Pad " + juce::String (2 * i)) << "the six with a character match first, in order";

    // Six of the eight places are taken, so the first two odd presets fill the rest and Pad 5, 7,
    // 9 and 11 are cut.
    EXPECT_EQ (seeds[6].name, "Pad 1");
    EXPECT_EQ (seeds[7].name, "Pad 3");

    EXPECT_TRUE (scoreLibrarySeedCandidates (padIntent(), {}).empty());
    // Neither tag fits the pad intent and the analysis is zero, so the score is zero and the list
    // is empty.
    EXPECT_TRUE (scoreLibrarySeedCandidates (padIntent(), collectLibrarySeedCandidates ({ preset (folder.get(), "Lead", { "lead" }, { "bright" }) })).empty());
}
