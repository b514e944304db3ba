// The ids a share package names itself with: readable, server-safe, cut
// to their bounds, and the same for every share of an unchanged preset
// while any change to its bytes gives new ones.
#include "services/online/ShareIdentity.h"

#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::online;
using namespace OMBRIX::Testing;

TEST (ShareIdentity, TextsAreSanitisedAndCutToTheirBounds)
{
    const struct
    {
        const char* text;
        int bound;
        const char* expected;
    } cases[] = {
        { "  Warm Pad #2 ", 64, "warm-pad-2" },
        { "!!!", 18, "preset" },
        { "a--b  -- c", 64, "a-b-c" },
        { "Ünïcode", 36, "n-code" },
        { "abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 36, "abcdefghijklmnopqrstuvwxyzabcdefghij" },
        { "ab_-cd", 4, "ab" },  // the dash goes first, then the underscore it uncovers
        { "ab-_cd", 4, "ab-" }, // an underscore after a dash leaves the dash
        { "--", 64, "preset" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (clampShareId (juce::String::fromUTF8 (c.text), c.bound), c.expected) << c.text << " / " << c.bound;

    EXPECT_FALSE (isServerSafeShareId ("  "));
    EXPECT_FALSE (isServerSafeShareId ("a b"));
    EXPECT_TRUE (isServerSafeShareId (" A-z_9 "));
    EXPECT_TRUE (isServerSafeShareId (juce::String::repeatedString ("a", 64)));
    EXPECT_FALSE (isServerSafeShareId (juce::String::repeatedString ("a", 65)));
}

TEST (ShareIdentity, IdsAreReadableBoundedAndStableUntilThePresetChanges)
{
    ScopedTestFolder folder;
    auto preset = readPresetMetadata (writeTestPreset (folder.get(), "Warm Pad #2"));
    preset.name = "Warm Pad #2";
    preset.author = "Jane Doe";

    const auto bare = makeShareIdentity (preset);
    const auto hash = computeShareStableHash (preset);
    ASSERT_EQ (hash.length(), 16);
    EXPECT_EQ (bare.packageId, "community-jane-doe-warm-pad-2-" + hash);
    EXPECT_EQ (bare.presetId, "preset-" + hash);
    EXPECT_EQ (makeShareIdentity (preset).packageId, bare.packageId) << "the same preset twice";

    auto otherAuthor = preset;
    otherAuthor.author = "Ana";
    EXPECT_NE (makeShareIdentity (otherAuthor).presetId, bare.presetId) << "without a side-car the author is hashed";

    writeTestSideCar (preset.file, R"({"name": "Warm Pad #2", "rating": 3})");
    const auto withSideCar = makeShareIdentity (preset);
    EXPECT_NE (withSideCar.presetId, bare.presetId);
    EXPECT_EQ (makeShareIdentity (preset).presetId, withSideCar.presetId);
    EXPECT_EQ (makeShareIdentity (otherAuthor).presetId, withSideCar.presetId) << "with one, the side-car's bytes count instead";
    writeTestSideCar (preset.file, R"({"name": "Warm Pad #2", "rating": 4})");
    const auto rerated = makeShareIdentity (preset);
    EXPECT_NE (rerated.presetId, withSideCar.presetId);
    EXPECT_NE (rerated.packageId, withSideCar.packageId);

    auto longest = preset;
    longest.author = juce::String::repeatedString ("author", 10);
    longest.name = juce::String::repeatedString ("name", 20);
    const auto bounded = makeShareIdentity (longest);
    EXPECT_EQ (bounded.packageId.length(), 64) << bounded.packageId;
    EXPECT_TRUE (bounded.packageId.endsWith ("-" + computeShareStableHash (longest)));
    EXPECT_TRUE (isServerSafeShareId (bounded.packageId));

    auto unnamed = preset;
    unnamed.name = unnamed.author = {};
    EXPECT_TRUE (makeShareIdentity (unnamed).packageId.startsWith ("community-unknown-warm-pad-2-")) << "the file's name stands in";
}
