// A zero-paged audio buffer: every size it takes starts all zero, the same
// size keeps the samples, and its channels are aligned like an AudioBuffer's.
#include <gtest/gtest.h>

#include "engine/ZeroPagedAudioBuffer.h"

#include <cstdint>

using OMBRIX::ZeroPagedAudioBuffer;

TEST (ZeroPagedAudioBuffer, SizesStartZeroAndTheSameSizeKeepsTheSamples)
{
    ZeroPagedAudioBuffer buffer;
    EXPECT_EQ (buffer.getNumChannels(), 0);

    buffer.setSize (2, 37);
    ASSERT_EQ (buffer.getNumChannels(), 2);
    ASSERT_EQ (buffer.getNumSamples(), 37);
    EXPECT_EQ (buffer.findMinMax (0, 0, 37), juce::Range<float>());
    EXPECT_EQ (buffer.findMinMax (1, 0, 37), juce::Range<float>());

    for (int c = 0; c < 2; ++c)
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (buffer.getReadPointer (c)) % 16, 0u) << "channel " << c;

    buffer.setSample (1, 36, 0.5f);
    buffer.setSize (2, 37);
    EXPECT_EQ (buffer.getSample (1, 36), 0.5f) << "the same size keeps the samples";

    buffer.setSize (3, 512);
    ASSERT_EQ (buffer.getNumChannels(), 3);
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f) << "a new size starts zero";

    buffer.setSize (0, 0);
    EXPECT_EQ (buffer.getNumChannels(), 0);
    EXPECT_EQ (buffer.getNumSamples(), 0);
}
