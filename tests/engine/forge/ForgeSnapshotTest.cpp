// The Forge snapshot's JSON: the exact form the writer produces, a default
// round trip, and the reader's normalisations and fall-backs.
#include "engine/forge/ForgeSnapshot.h"
#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Forge;

namespace
{
// Goes through JSON text, so a test covers number and string conversion as well as the field
// lookup. There is no error result: text of the wrong shape shows up as default values in the
// returned snapshot.
ForgeSnapshot readText (const juce::String& text)
{
    return parseForgeSnapshot (juce::JSON::parse (text));
}

// Returns by value because toJson() yields a temporary that is gone once the statement ends; a
// reference into it would dangle.
juce::var innerOf (const ForgeSnapshot& snapshot)
{
    return snapshot.toJson()[ForgeSnapshot::kJsonRoot];
}

TEST (ForgeSnapshot, WritesItsFieldsInOrderAndReadsTheDefaultsBack)
{
    const ForgeSnapshot defaults;

    // Pins the key order and the number format too: the pad and Z values print with a decimal
    // point, the version as an integer, and all four corners are written even when empty.
    EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (defaults.toJson()),
               R"({"OmbrixForgePreset": {"presetName": "Untitled", "xyPadX": 0.5, "xyPadY": 0.5, "snapshotSchemaVersion": 2, )"
               R"("finishMode": "standard", "zStart": 0.0, "zEnd": 1.0, "corners": [{"recipe": "", "tweaks": []}, )"
               R"({"recipe": "", "tweaks": []}, {"recipe": "", "tweaks": []}, {"recipe": "", "tweaks": []}]}})");

    const auto text = writeForgeSnapshotText (defaults);
    EXPECT_TRUE (text.contains ("\n  \"OmbrixForgePreset\": {")) << "stored in the multi-line layout";

    const auto back = readText (text);
    EXPECT_EQ (back.presetName, "Untitled");
    EXPECT_EQ (back.xyPadX, 0.5f);
    EXPECT_EQ (back.xyPadY, 0.5f);
    EXPECT_EQ (back.finishMode, forgeFinishStandard);
    EXPECT_EQ (back.zStart, 0.0f);
    EXPECT_EQ (back.zEnd, 1.0f);
    EXPECT_EQ (back.snapshotSchemaVersion, 2);

    for (const auto& corner : back.corners)
    {
        EXPECT_TRUE (corner.recipe.isEmpty());
        EXPECT_TRUE (corner.tweaks.empty());
    }
}

TEST (ForgeSnapshot, TweaksTravelWithTheirCornerAndTheFileVersion)
{
    ForgeSnapshot snapshot;
    // Each hex escape ends at the first character that is not a hex digit, so the plain t can
    // follow directly; a letter from a to f there would be absorbed into the escape.
    snapshot.presetName = "Glas \xc3\xa9t\xc3\xa9"; // UTF-8 text outside ASCII
    snapshot.corners[2].recipe = "Glassy Pad";
    snapshot.corners[2].tweaks = { { 100, "carrier.ratio", 2.5f, 2 }, { 7, "", -0.25f, 2 } };
    snapshot.xyPadX = 0.3f;

    const auto tweaks = innerOf (snapshot)["corners"][2]["tweaks"];
    // hasProperty tells a missing member from an empty one; reading the value as text would give
    // an empty string for both.
    EXPECT_TRUE (tweaks[1].getDynamicObject()->hasProperty ("id"));
    EXPECT_FALSE (tweaks[1].getDynamicObject()->hasProperty ("key")) << "an empty key is not written";

    const auto back = readText (writeForgeSnapshotText (snapshot));
    EXPECT_EQ (back.presetName, snapshot.presetName);
    EXPECT_EQ (back.xyPadX, 0.3f) << "the float widened to double reads back exactly";
    EXPECT_EQ (back.corners[2].recipe, "Glassy Pad");
    ASSERT_EQ (back.corners[2].tweaks.size(), 2u);
    EXPECT_EQ (back.corners[2].tweaks[0].id, 100);
    EXPECT_EQ (back.corners[2].tweaks[0].namePath, "carrier.ratio");
    EXPECT_EQ (back.corners[2].tweaks[0].value, 2.5f);
    EXPECT_EQ (back.corners[2].tweaks[0].kind, 2);
    EXPECT_TRUE (back.corners[2].tweaks[1].namePath.isEmpty());
    EXPECT_EQ (back.corners[2].tweaks[1].value, -0.25f);

    // A file written before the version existed reads as version 1, tweaks included, and stays 1.
    const auto old = readText (R"({"OmbrixForgePreset": {"corners": [{"recipe": "FM Growl", "tweaks": [{"id": 3, "value": 1.5}, 17]}]}})");
    // A wrapper without a version reads as 1, while text without the wrapper gives a default
    // snapshot at version 2.
    EXPECT_EQ (old.snapshotSchemaVersion, 1);
    ASSERT_EQ (old.corners[0].tweaks.size(), 2u);
    EXPECT_EQ (old.corners[0].tweaks[0].kind, 1);
    EXPECT_EQ (old.corners[0].tweaks[1].id, -1) << "an element that is not an object keeps the start values";
    EXPECT_EQ (old.corners[0].tweaks[1].value, 0.0f);
    EXPECT_EQ (old.corners[0].tweaks[1].kind, 1);
    // Writing keeps the version that was read, so loading and saving an old file does not relabel
    // it as version 2.
    EXPECT_EQ ((int) innerOf (old)["snapshotSchemaVersion"], 1);
}

TEST (ForgeSnapshot, TheWriterOrdersAndClampsTheZRange)
{
    const struct
    {
        float zStart, zEnd;
        // The expected values are floats widened to double, because (double) 0.2f is not the
        // double 0.2 and an exact comparison with the literal would fail. For 1.5 and 0.0,
        // limiting gives 1 and 0, and ordering puts the 0 first.
        double writtenStart, writtenEnd;
    } cases[] = {
        { 0.8f, 0.2f, (double) 0.2f, (double) 0.8f },
        { -0.5f, 0.4f, 0.0, (double) 0.4f },
        { 1.5f, 0.0f, 0.0, 1.0 },
        { 0.3f, 0.3f, (double) 0.3f, (double) 0.3f },
    };

    for (const auto& c : cases)
    {
        ForgeSnapshot snapshot;
        snapshot.zStart = c.zStart;
        snapshot.zEnd = c.zEnd;
        const auto inner = innerOf (snapshot);
        EXPECT_EQ ((double) inner["zStart"], c.writtenStart) << c.zStart << " .. " << c.zEnd;
        EXPECT_EQ ((double) inner["zEnd"], c.writtenEnd) << c.zStart << " .. " << c.zEnd;
        EXPECT_EQ (snapshot.zStart, c.zStart) << "writing leaves the snapshot as it was";
    }

    // The reader orders and clamps too.
    const auto back = readText (R"({"OmbrixForgePreset": {"zStart": 2, "zEnd": "0.25"}})");
    // The start of 2 is limited to 1 and the string "0.25" converts to its number; the end then
    // lies below the start, so the two change places.
    EXPECT_EQ (back.zStart, 0.25f);
    EXPECT_EQ (back.zEnd, 1.0f);
}

TEST (ForgeSnapshot, FinishModeIsReadByItsWord)
{
    // Case and surrounding spaces do not matter, and an unknown word or a missing member means
    // standard. So does the number 0, although the writer turns mode 0 into "raw": the stored form
    // is the word, not the mode number.
    const std::pair<const char*, int> cases[] = {
        { R"("finishMode": "  Gentle ")", forgeFinishGentle },
        { R"("finishMode": "RAW")", forgeFinishRaw },
        { R"("finishMode": "standard")", forgeFinishStandard },
        { R"("finishMode": "loud")", forgeFinishStandard },
        { R"("finishMode": 0)", forgeFinishStandard },
        { R"("presetName": "no mode")", forgeFinishStandard },
    };

    for (const auto& [member, mode] : cases)
        EXPECT_EQ (readText (juce::String (R"({"OmbrixForgePreset": {)") + member + "}}").finishMode, mode) << member;

    // Modes outside 0 to 2 are written as "standard", so such a value does not survive a save and
    // reload.
    const std::pair<int, const char*> written[] = { { 0, "raw" }, { 1, "gentle" }, { 2, "standard" }, { 7, "standard" }, { -1, "standard" } };

    for (const auto& [mode, word] : written)
    {
        ForgeSnapshot snapshot;
        snapshot.finishMode = mode;
        EXPECT_EQ (innerOf (snapshot)["finishMode"].toString(), word) << mode;
    }
}

TEST (ForgeSnapshot, TheReaderKeepsDefaultsForWhatItCannotRead)
{
    // At most four corners are read, fewer leave the rest empty, and an element that is not an object is an empty corner.
    const auto six = readText (R"({"OmbrixForgePreset": {"corners": [{"recipe": "A"}, {"recipe": "B"}, {"recipe": "C"},)"
                               R"( {"recipe": "D"}, {"recipe": "E"}, {"recipe": "F"}]}})");
    EXPECT_EQ (six.corners[0].recipe, "A");
    EXPECT_EQ (six.corners[3].recipe, "D");

    const auto two = readText (R"({"OmbrixForgePreset": {"corners": [{"recipe": "A", "tweaks": 5}, "B"]}})");
    // Bad tweaks cost the corner only its tweaks; the recipe beside them is kept. The bare string
    // "B" is not taken as a recipe name.
    EXPECT_EQ (two.corners[0].recipe, "A");
    EXPECT_TRUE (two.corners[0].tweaks.empty()) << "tweaks that are not an array give none";
    EXPECT_TRUE (two.corners[1].recipe.isEmpty());
    EXPECT_TRUE (two.corners[2].recipe.isEmpty());
    EXPECT_TRUE (two.corners[3].recipe.isEmpty());

    // Without the wrapper, or not an object at all: the full defaults.
    for (const auto* text : { R"({"presetName": "Flat", "xyPadX": 0.1})", "[1, 2]", "3", R"({"OmbrixForgePreset": "text"})" })
    {
        const auto snapshot = readText (text);
        EXPECT_EQ (snapshot.presetName, "Untitled") << text;
        EXPECT_EQ (snapshot.xyPadX, 0.5f) << text;
        EXPECT_EQ (snapshot.snapshotSchemaVersion, 2) << text;
    }

    // A wrapper without a name or a pad position reads them as the library converts a missing value.
    const auto bare = readText (R"({"OmbrixForgePreset": {"finishMode": "gentle", "xyPadY": "0.75"}})");
    // The name is empty, not "Untitled", and xyPadX is 0, not 0.5: for these two fields the
    // struct's defaults do not survive once a wrapper object is found.
    EXPECT_TRUE (bare.presetName.isEmpty());
    EXPECT_EQ (bare.xyPadX, 0.0f);
    EXPECT_EQ (bare.xyPadY, 0.75f) << "a numeric string converts to its number";
    EXPECT_EQ (bare.zStart, 0.0f);
    // A plain conversion of a missing value would give 0 here; the Z range gets its default end of
    // 1 instead.
    EXPECT_EQ (bare.zEnd, 1.0f);

    // The pad position is not clamped.
    EXPECT_EQ (readText (R"({"OmbrixForgePreset": {"xyPadX": 1.75}})").xyPadX, 1.75f);
}
} // namespace
