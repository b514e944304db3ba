// Sounds saved by an earlier build load as they did then: a default patch,
// an FX chain, a mutated table of the user library, a learned controller and
// a Note DNA lock, each checked for its parameter values, chain, bindings,
// played tables and a short note's level against what that build made of it.
#include <gtest/gtest.h>

#include "processor/state/SavedSoundFixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/WavetableFiles.h"

namespace
{
using namespace OMBRIX::Testing;

class SavedSoundCompatibility : public ::testing::TestWithParam<const char*>
{
};

juce::StringArray textsOf (const juce::var& list)
{
    juce::StringArray texts;

    if (const auto* array = list.getArray())
        for (const auto& item : *array)
            texts.add (item.toString());

    return texts;
}
} // namespace

TEST_P (SavedSoundCompatibility, LoadsAsItDidWhenItWasSaved)
{
    // The library the sound was saved against: one user table, written the same way, and no table
    // generated from a sample (those live in the data root, which gets a fresh folder too: a table
    // another test converted would take a slot number before the user table's).
    ScopedCatalogueFolders folders;
    const ScopedEnvironment dataRoot ("XDG_CONFIG_HOME", folders.root().getChildFile ("config").getFullPathName());
    ASSERT_TRUE (writeWavetableFile (folders.userWavetables().getChildFile ("Mine.wav"), 4, 5));

    const auto name = juce::String (GetParam());
    const auto text = savedSoundFixtureFolder().getChildFile (name + ".xml").loadFileAsString();
    const auto expected = juce::JSON::parse (savedSoundFixtureFolder().getChildFile (name + ".expected.json"));
    ASSERT_TRUE (text.isNotEmpty()) << name;
    ASSERT_TRUE (expected.isObject()) << name;

    const auto measured = measureRestoredSound (text, folders.root());
    ASSERT_TRUE (measured.isObject());

    auto* expectedValues = expected["values"].getDynamicObject();
    auto* measuredValues = measured["values"].getDynamicObject();
    ASSERT_NE (expectedValues, nullptr);
    ASSERT_NE (measuredValues, nullptr);

    for (const auto& [id, value] : expectedValues->getProperties())
    {
        ASSERT_TRUE (measuredValues->hasProperty (id)) << id.toString() << " came back at its default";
        EXPECT_NEAR ((double) measuredValues->getProperty (id), (double) value, 1.0e-5) << id.toString();
    }

    for (const auto& [id, value] : measuredValues->getProperties())
        EXPECT_TRUE (expectedValues->hasProperty (id)) << id.toString() << " is no longer at its default: " << value.toString();

    EXPECT_EQ (textsOf (measured["chain"]), textsOf (expected["chain"]));
    EXPECT_EQ (textsOf (measured["midi"]), textsOf (expected["midi"]));
    EXPECT_EQ (textsOf (measured["tables"]), textsOf (expected["tables"]));

    // The level of a short note, within a small tolerance for rounding in the engines.
    const auto expectedRms = (double) expected["rms"];
    EXPECT_GT (expectedRms, 1.0e-4) << "the reference note sounds";
    EXPECT_NEAR ((double) measured["rms"], expectedRms, expectedRms * 0.02);
    EXPECT_NEAR ((double) measured["peak"], (double) expected["peak"], (double) expected["peak"] * 0.02);
}

INSTANTIATE_TEST_SUITE_P (Fixtures, SavedSoundCompatibility,
                          ::testing::Values ("default-patch", "fx-chain", "mutated-user-table", "learned-controller", "notedna-lock"),
                          [] (const auto& info)
                          { return juce::String (info.param).removeCharacters ("-").toStdString(); });
