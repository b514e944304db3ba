// The master level: -100 dB and below is silence, 0 dB leaves the block
// alone, and a change ramps over 20 ms instead of stepping.
#include <gtest/gtest.h>

#include "processor/MasterLevel.h"

#include <limits>

using namespace OMBRIX::Processor;

TEST (MasterLevel, GainForDecibels)
{
    const std::pair<float, float> cases[] = {
        { 0.0f, 1.0f },
        { -6.0f, 0.50118723f },
        { 6.0f, 1.9952623f },
        { -99.9f, 1.0115795e-5f },
        { -100.0f, 0.0f },
        { -140.0f, 0.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.0f },
    };

    for (const auto& [decibels, gain] : cases)
        EXPECT_NEAR (MasterLevel::gainForDecibels (decibels), gain, 1.0e-6f) << decibels;
}

TEST (MasterLevel, AppliesTheLevelAndRampsChanges)
{
    MasterLevel master;
    master.prepare (48000.0, 0.0f);

    juce::AudioBuffer<float> block (2, 480);
    const auto fillOnes = [&block]
    { for (int ch = 0; ch < 2; ++ch) juce::FloatVectorOperations::fill (block.getWritePointer (ch), 1.0f, 480); };

    fillOnes();
    master.process (block, 480, 0.0f);
    EXPECT_FLOAT_EQ (block.getSample (0, 0), 1.0f);
    EXPECT_FLOAT_EQ (block.getSample (1, 479), 1.0f);

    fillOnes();
    master.process (block, 480, -100.0f);
    EXPECT_GT (block.getSample (0, 0), 0.9f) << "no step at the block edge";
    EXPECT_LT (block.getSample (0, 479), block.getSample (0, 0));
    EXPECT_FLOAT_EQ (block.getSample (0, 100), block.getSample (1, 100)) << "both channels share the ramp";

    fillOnes();
    master.process (block, 480, -100.0f);
    fillOnes();
    master.process (block, 480, -100.0f);
    EXPECT_EQ (block.getMagnitude (0, 480), 0.0f) << "silent once the 20 ms ramp has run";

    master.prepare (48000.0, -120.0f);
    fillOnes();
    master.process (block, 480, -120.0f);
    EXPECT_EQ (block.getMagnitude (0, 480), 0.0f) << "preparing jumps to the level";
}

TEST (MasterLevel, ASilentBlockStaysSilentWhileTheRampMovesOn)
{
    // A block the callback knows to be silent is not multiplied, but the ramp
    // runs on over it: the next block carries on where a processed one would.
    MasterLevel skipped, processed;
    juce::AudioBuffer<float> silent (2, 240), ones (2, 240), reference (2, 240);

    for (auto* master : { &skipped, &processed })
        master->prepare (48000.0, 0.0f);

    silent.clear();
    skipped.process (silent, 240, -12.0f, true);
    EXPECT_EQ (silent.getMagnitude (0, 240), 0.0f);

    reference.clear();
    processed.process (reference, 240, -12.0f);

    for (auto* buffer : { &ones, &reference })
        for (int ch = 0; ch < 2; ++ch)
            juce::FloatVectorOperations::fill (buffer->getWritePointer (ch), 1.0f, 240);

    skipped.process (ones, 240, -12.0f);
    processed.process (reference, 240, -12.0f);
    EXPECT_LT (ones.getSample (0, 0), 0.9f) << "the ramp moved on over the silent block";

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 240; ++i)
            ASSERT_EQ (ones.getSample (ch, i), reference.getSample (ch, i)) << ch << ", " << i;

    // Once the ramp has run, a silent block at a steady level is left alone too.
    silent.clear();
    skipped.process (silent, 240, -12.0f, true);
    skipped.process (silent, 240, -12.0f, true);
    EXPECT_EQ (silent.getMagnitude (0, 240), 0.0f);
}
