// The saved state's form of a generated wavetable's record: the defaults an
// absent property reads as, and every field kept in order with its type.
#include <gtest/gtest.h>

#include "processor/wavetables/GeneratedWavetableState.h"

using namespace OMBRIX::Wavetable;

TEST (GeneratedWavetableState, TreesFallBackToTheRecordDefaultsAndKeepEveryFieldInOrder)
{
    const auto fromTree = readGeneratedWavetableTree (juce::ValueTree ("GeneratedWavetable"));
    EXPECT_EQ (fromTree.frameSize, 2048);
    EXPECT_EQ (fromTree.regionEnd01, 1.0f);
    EXPECT_EQ (fromTree.sourceSampleRate, 44100.0);

    // The tree form keeps every field, in the record's order, with its type.
    GeneratedWavetableMetadata full;
    full.schemaVersion = 0;
    full.generatedId = " id ";
    full.sourceLengthSamples = 1LL << 40;
    full.regionStart01 = 0.1f;
    full.missing = true;
    const auto tree = generatedWavetableTree (full, "GeneratedWavetable");
    ASSERT_EQ (tree.getNumProperties(), 17);
    EXPECT_EQ (tree.getPropertyName (0).toString(), "schemaVersion");
    EXPECT_EQ (tree.getPropertyName (16).toString(), "missing");
    EXPECT_TRUE (tree["sourceLengthSamples"].isInt64());
    EXPECT_TRUE (tree["regionStart01"].isDouble());
    const auto back = readGeneratedWavetableTree (tree);
    EXPECT_EQ (back.schemaVersion, 0);
    EXPECT_EQ (back.generatedId, " id ");
    EXPECT_EQ (back.sourceLengthSamples, 1LL << 40);
    EXPECT_EQ (back.regionStart01, 0.1f);
    EXPECT_TRUE (back.missing);
}
