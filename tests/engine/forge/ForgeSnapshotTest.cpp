// The Forge snapshot's JSON: the defaults, the ordered and clamped Z range,
// the finish mode words, the corners and tweaks, and what a reader falls back
// to.
#include <gtest/gtest.h>

#include "engine/forge/ForgeSnapshot.h"

namespace
{
ForgeSnapshot readBack (const ForgeSnapshot& snapshot)
{
    return parseForgeSnapshot (juce::JSON::parse (juce::JSON::toString (snapshot.toJson())));
}

juce::var inner (const ForgeSnapshot& snapshot)
{
    return snapshot.toJson().getProperty ("OmbrixForgePreset", {});
}
} // namespace

TEST (ForgeSnapshot, TheDefaultsTravelThroughTheJson)
{
    const auto json = inner (ForgeSnapshot());
    EXPECT_EQ (json.getProperty ("presetName", {}).toString(), "Untitled");
    EXPECT_EQ (json.getProperty ("finishMode", {}).toString(), "standard");
    EXPECT_EQ ((int) json.getProperty ("snapshotSchemaVersion", {}), 2);
    EXPECT_EQ (json.getProperty ("corners", {}).size(), 4);

    const auto back = readBack (ForgeSnapshot());
    EXPECT_EQ (back.presetName, "Untitled");
    EXPECT_EQ (back.xyPadX, 0.5f);
    EXPECT_EQ (back.finishMode, 2);
    EXPECT_EQ (back.zStart, 0.0f);
    EXPECT_EQ (back.zEnd, 1.0f);
    EXPECT_EQ (back.snapshotSchemaVersion, 2);

    for (const auto& corner : back.corners)
    {
        EXPECT_TRUE (corner.recipe.isEmpty());
        EXPECT_TRUE (corner.tweaks.empty());
    }
}

TEST (ForgeSnapshot, TheWriterOrdersAndClampsTheZRangeAndDropsEmptyKeys)
{
    ForgeSnapshot snapshot;
    snapshot.zStart = 0.8f;
    snapshot.zEnd = 0.2f;
    snapshot.corners[2].recipe = "Glassy Pad";
    snapshot.corners[2].tweaks.push_back ({ 7, {}, 0.25f });
    snapshot.corners[2].tweaks.push_back ({ 3, "root.ratio", 2.0f });

    const auto json = inner (snapshot);
    EXPECT_DOUBLE_EQ ((double) json.getProperty ("zStart", {}), (double) 0.2f);
    EXPECT_DOUBLE_EQ ((double) json.getProperty ("zEnd", {}), (double) 0.8f);

    const auto tweaks = json.getProperty ("corners", {})[2].getProperty ("tweaks", {});
    EXPECT_FALSE (tweaks[0].hasProperty ("key"));
    EXPECT_EQ (tweaks[1].getProperty ("key", {}).toString(), "root.ratio");

    snapshot.zStart = -0.5f;
    EXPECT_DOUBLE_EQ ((double) inner (snapshot).getProperty ("zStart", {}), 0.0);

    const auto back = readBack (snapshot);
    EXPECT_EQ (back.corners[2].recipe, "Glassy Pad");
    ASSERT_EQ (back.corners[2].tweaks.size(), 2u);
    EXPECT_EQ (back.corners[2].tweaks[1].namePath, "root.ratio");
    EXPECT_EQ (back.corners[2].tweaks[1].kind, 2);
}

TEST (ForgeSnapshot, TheReaderFallsBackForWhatItCannotRead)
{
    const auto parse = [] (const char* text)
    { return parseForgeSnapshot (juce::JSON::parse (text)); };

    const auto unwrapped = parse (R"({"presetName":"Bare","xyPadX":0.1})");
    EXPECT_EQ (unwrapped.presetName, "Untitled") << "a root without the wrapper gives the defaults";

    const auto sparse = parse (R"({"OmbrixForgePreset":{"finishMode":"  Gentle ","corners":[{"recipe":"A","tweaks":[{"id":4,"value":1.5},7]},5,{},{},{"recipe":"ignored"}]}})");
    EXPECT_EQ (sparse.presetName, "");
    EXPECT_EQ (sparse.xyPadX, 0.0f);
    EXPECT_EQ (sparse.finishMode, 1);
    EXPECT_EQ (sparse.snapshotSchemaVersion, 1);
    EXPECT_EQ (sparse.corners[0].recipe, "A");
    ASSERT_EQ (sparse.corners[0].tweaks.size(), 2u);
    EXPECT_EQ (sparse.corners[0].tweaks[0].kind, 1) << "tweaks carry the file's version";
    EXPECT_EQ (sparse.corners[0].tweaks[1].id, -1);
    EXPECT_TRUE (sparse.corners[1].recipe.isEmpty());

    EXPECT_EQ (parse (R"({"OmbrixForgePreset":{"finishMode":"RAW"}})").finishMode, 0);
    EXPECT_EQ (parse (R"({"OmbrixForgePreset":{"finishMode":"shiny"}})").finishMode, 2);
    const auto swapped = parse (R"({"OmbrixForgePreset":{"zStart":1.5,"zEnd":0.25}})");
    EXPECT_EQ (swapped.zStart, 0.25f);
    EXPECT_EQ (swapped.zEnd, 1.0f);
}
