// The preview decoder on hostile bytes: a real MP3 cut short, bit-flipped
// and spliced with noise either decodes within the limits or fails with
// one of its messages, never crashes or runs past its budget; the budget
// holds on a stepped clock; and a stale decode stops without a result.
#include "processor/PreviewDecode.h"

#include <gtest/gtest.h>

using namespace ombrix::online;

namespace
{
juce::MemoryBlock fixture (const char* name)
{
    juce::MemoryBlock bytes;
    juce::File (OMBRIX_PREVIEW_FIXTURE_DIR).getChildFile (name).loadFileAsData (bytes);
    return bytes;
}

bool never() { return false; }

TEST (PreviewDecode, DamagedMp3EitherDecodesWithinTheLimitsOrFailsWithItsMessage)
{
    const juce::StringArray messages { "Preview MP3 is malformed or unsupported.", "Preview exceeds the 60 second limit.",
                                       "Decoded preview exceeds the memory limit.", "Preview decode timed out." };
    juce::Random random (2026);
    for (const auto* name : { "stereo-44k-1s.mp3", "mono-22k-1s.mp3" })
    {
        const auto original = fixture (name);
        ASSERT_GT (original.getSize(), 1000u) << name;
        const auto clean = decodePreview (original, 48000.0, never);
        ASSERT_NE (clean.audio, nullptr) << name << ": " << clean.failure;
        // One second of sound, and the encoder's delay, padding and tag frame.
        EXPECT_GE (clean.audio->getNumSamples(), 48000) << name;
        EXPECT_LE (clean.audio->getNumSamples(), 48000 + 4800) << name;

        for (int round = 0; round < 150; ++round)
        {
            auto bytes = original;
            auto* data = static_cast<juce::uint8*> (bytes.getData());
            switch (round % 3)
            {
                case 0: bytes.setSize ((size_t) random.nextInt ((int) original.getSize())); break;
                case 1:
                    for (int flips = 0; flips < 1 + round % 40; ++flips)
                        data[random.nextInt ((int) bytes.getSize())] ^= (juce::uint8) (1 << random.nextInt (8));
                    break;
                default:
                {
                    const auto at = random.nextInt ((int) bytes.getSize() - 64);
                    random.fillBitsRandomly (data + at, (size_t) random.nextInt (64));
                    break;
                }
            }
            const auto started = juce::Time::getMillisecondCounterHiRes();
            const auto result = decodePreview (bytes, 48000.0, never);
            EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 6000.0);
            if (result.audio != nullptr)
            {
                EXPECT_EQ (result.audio->getNumChannels(), 2);
                EXPECT_LE (result.audio->getNumSamples(), 48000 * 60);
                EXPECT_TRUE (result.failure.isEmpty());
            }
            else
            {
                EXPECT_TRUE (messages.contains (result.failure)) << name << " round " << round << ": " << result.failure;
            }
        }
    }
}

TEST (PreviewDecode, AStaleDecodeStopsWithoutAResult)
{
    const auto result = decodePreview (fixture ("stereo-44k-1s.mp3"), 48000.0, []
                                       { return true; });
    EXPECT_TRUE (result.stopped);
    EXPECT_EQ (result.audio, nullptr);
    EXPECT_TRUE (result.failure.isEmpty());
}

TEST (PreviewDecode, ADecodeHasFiveSecondsOnTheSteppedClock)
{
    // The clock jumps by the elapsed time at the first check after the start: a budget counted in seconds
    // fails the 1 ms row, one a step short fails the 5000 ms row.
    const struct
    {
        double elapsedMs;
        bool timesOut;
    } cases[] = { { 1.0, false }, { 5000.0, false }, { 5001.0, true }, { 60000.0, true } };

    const auto whole = decodePreview (fixture ("stereo-44k-1s.mp3"), 48000.0, never);
    ASSERT_NE (whole.audio, nullptr);

    for (const auto& c : cases)
    {
        int reads = 0;
        const auto clock = [&reads, &c]
        { return reads++ == 0 ? 0.0 : c.elapsedMs; };
        const auto result = decodePreview (fixture ("stereo-44k-1s.mp3"), 48000.0, never, clock);

        EXPECT_GT (reads, 1) << "the budget is checked while decoding";
        if (c.timesOut)
        {
            EXPECT_EQ (result.failure, "Preview decode timed out.") << c.elapsedMs << " ms";
            EXPECT_EQ (result.audio, nullptr);
        }
        else
        {
            EXPECT_TRUE (result.failure.isEmpty()) << c.elapsedMs << " ms: " << result.failure;
            ASSERT_NE (result.audio, nullptr);
            EXPECT_EQ (result.audio->getNumSamples(), whole.audio->getNumSamples());
        }
    }
}
} // namespace
