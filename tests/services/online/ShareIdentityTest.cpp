// The ids a share package names itself with: readable, server-safe, cut
// to their bounds, and the same for every share of an unchanged preset
// (a rating or a favourite included) while any change to its bytes gives
// new ones.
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
    // Letters are lowered, each run of other characters becomes one dash, and dashes at the ends
    // go: " #" gives the single dash of "warm-pad-2", and the leading Ü leaves none. Text with
    // nothing usable falls back to "preset".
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
    // The table holds UTF-8 bytes, so the text is decoded explicitly; "Ünïcode" read byte by byte
    // would be a different string.
    for (const auto& c : cases)
        EXPECT_EQ (clampShareId (juce::String::fromUTF8 (c.text), c.bound), c.expected) << c.text << " / " << c.bound;

    // Unlike clampShareId, this check repairs nothing: outer blanks are ignored and capitals pass,
    // but an inner blank fails. The bound of 64 is inclusive.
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
    // The texts take 30 characters and the hash 16, so these 46 stay under the bound of 64 and
    // nothing is cut.
    EXPECT_EQ (bare.packageId, "community-jane-doe-warm-pad-2-" + hash);
    EXPECT_EQ (bare.presetId, "preset-" + hash);
    EXPECT_EQ (makeShareIdentity (preset).packageId, bare.packageId) << "the same preset twice";

    // Only the field in memory differs here; the preset file is the same one.
    auto otherAuthor = preset;
    otherAuthor.author = "Ana";
    EXPECT_NE (makeShareIdentity (otherAuthor).presetId, bare.presetId) << "the author is hashed";

    // A star rating and a favourite rewrite the side-car; the sound and its names are unchanged.
    auto rated = preset;
    rated.rating = 4.0;
    ASSERT_TRUE (writePresetMetadata (rated));
    EXPECT_EQ (makeShareIdentity (rated).presetId, bare.presetId) << "a rating keeps the ids";
    EXPECT_EQ (makeShareIdentity (rated).packageId, bare.packageId);
    rated.favorite = true;
    ASSERT_TRUE (writePresetMetadata (rated));
    EXPECT_EQ (makeShareIdentity (rated).presetId, bare.presetId) << "a favourite keeps the ids";
    EXPECT_EQ (makeShareIdentity (rated).packageId, bare.packageId);

    juce::MemoryBlock bytes;
    ASSERT_TRUE (preset.file.loadFileAsData (bytes));
    const auto original = bytes;
    // Flipping one bit in the middle keeps the file's size, so the ids can differ only if the hash
    // covers the content. The metadata object is untouched, which means the file is read afresh
    // for each identity.
    static_cast<char*> (bytes.getData())[bytes.getSize() / 2] ^= 1;
    ASSERT_TRUE (preset.file.replaceWithData (bytes.getData(), bytes.getSize()));
    const auto changed = makeShareIdentity (preset);
    EXPECT_NE (changed.presetId, bare.presetId) << "one changed preset byte gives new ids";
    EXPECT_NE (changed.packageId, bare.packageId);
    ASSERT_TRUE (preset.file.replaceWithData (original.getData(), original.getSize()));

    // The author is 60 characters and the name 80, far past the bound. The readable part must give
    // way, to 47 characters, so that the dash and the whole 16-character hash still fit.
    auto longest = preset;
    longest.author = juce::String::repeatedString ("author", 10);
    longest.name = juce::String::repeatedString ("name", 20);
    const auto bounded = makeShareIdentity (longest);
    EXPECT_EQ (bounded.packageId.length(), 64) << bounded.packageId;
    EXPECT_TRUE (bounded.packageId.endsWith ("-" + computeShareStableHash (longest)));
    EXPECT_TRUE (isServerSafeShareId (bounded.packageId));

    // Only the start is compared, because clearing the author changes the hash at the end.
    auto unnamed = preset;
    unnamed.name = unnamed.author = {};
    EXPECT_TRUE (makeShareIdentity (unnamed).packageId.startsWith ("community-unknown-warm-pad-2-")) << "the file's name stands in";
}
