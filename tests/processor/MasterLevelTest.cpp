// The master level: -100 dB and below is silence, 0 dB leaves the block
// alone, and a change ramps over 20 ms instead of stepping.
#include <gtest/gtest.h>

#include "processor/MasterLevel.h"

#include <limits>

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
