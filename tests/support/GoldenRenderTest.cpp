// Golden render files: they keep every bit of a render, store identical
// channels once, refuse what is not theirs, and the comparison reports the
// difference a golden test prints.
#include <gtest/gtest.h>

#include "support/GoldenRender.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Testing;

namespace
{
class GoldenRenderFile : public ::testing::Test
{
protected:
    // TemporaryFile only picks an unused path; SetUp turns that path into a directory, and
    // TearDown has to remove it with its contents.
    juce::TemporaryFile folder;

    void SetUp() override { ASSERT_TRUE (folder.getFile().createDirectory()); }
    void TearDown() override { folder.getFile().deleteRecursively(); }

    juce::File file (const char* name) const { return folder.getFile().getChildFile (name); }
};

/** Values a lossy or converting writer would not keep: a denormal, a negative zero, the extremes of float. */
juce::AudioBuffer<float> awkwardValues (bool sameChannels)
{
    juce::AudioBuffer<float> buffer (2, 8);
    const float values[] = { 0.1f, -0.0f, 1.0e-40f, std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::min(), 3.0f, -1.0f, 0.333333343f };

    for (int i = 0; i < 8; ++i)
    {
        buffer.setSample (0, i, values[i]);
        // The factor makes each right sample differ from its left one while staying awkward: the
        // negative zero becomes a positive one, and the negated smallest normal float becomes half
        // of it, another denormal.
        buffer.setSample (1, i, sameChannels ? values[i] : -values[i] * 0.5f);
    }

    return buffer;
}
} // namespace

TEST_F (GoldenRenderFile, KeepsEveryBitAndStoresIdenticalChannelsOnce)
{
    for (const bool sameChannels : { false, true })
    {
        const auto render = awkwardValues (sameChannels);
        const auto target = file (sameChannels ? "mono.wav" : "stereo.wav");
        juce::String error;
        ASSERT_TRUE (writeGoldenRender (target, render, 48000.0, error)) << error;

        juce::AudioBuffer<float> read;
        double rate = 0.0;
        ASSERT_TRUE (readGoldenRender (target, read, rate, error)) << error;
        EXPECT_EQ (read.getNumChannels(), sameChannels ? 1 : 2);
        EXPECT_EQ (rate, 48000.0);
        // With identical channels a one-channel golden is compared with a two-channel render, so
        // this also requires the comparison to accept that pairing.
        EXPECT_TRUE (compareWithGolden (read, render).identical()) << compareWithGolden (read, render).describe();
    }
}

TEST_F (GoldenRenderFile, RefusesAMissingFileAndOneThatIsNotFloat)
{
    // Starts with four samples, so that the check for zero below shows that a failed read empties
    // the buffer.
    juce::AudioBuffer<float> read (1, 4);
    double rate = 0.0;
    juce::String error;

    EXPECT_FALSE (readGoldenRender (file ("missing.wav"), read, rate, error));
    EXPECT_TRUE (error.contains ("OMBRIX_REGENERATE_GOLDENS")) << error;
    EXPECT_EQ (read.getNumSamples(), 0);

    const auto sixteenBit = file ("sixteen.wav");
    {
        // The inner scope destroys the writer before the file is read: its destructor completes
        // the WAV header and closes the stream it owns.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (sixteenBit), 48000.0, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        juce::AudioBuffer<float> quiet (1, 16);
        quiet.clear();
        writer->writeFromAudioSampleBuffer (quiet, 0, 16);
    }

    EXPECT_FALSE (readGoldenRender (sixteenBit, read, rate, error));
    EXPECT_TRUE (error.contains ("not a 32-bit float WAV")) << error;

    // A write that cannot happen leaves the old file as it was.
    juce::MemoryBlock before, after;
    ASSERT_TRUE (sixteenBit.loadFileAsData (before));
    juce::AudioBuffer<float> empty;
    // The target would be a child of an ordinary file, a path that cannot be created.
    EXPECT_FALSE (writeGoldenRender (sixteenBit.getChildFile ("below-a-file.wav"), empty, 48000.0, error));
    ASSERT_TRUE (sixteenBit.loadFileAsData (after));
    EXPECT_EQ (after, before);
}

TEST (GoldenRenderComparison, ReportsCountFirstPositionAndLargestDifferenceInDb)
{
    juce::AudioBuffer<float> golden (1, 100);

    // Sample 0 is exactly zero, which the sign-of-zero case below relies on.
    for (int i = 0; i < 100; ++i)
        golden.setSample (0, i, 0.5f * std::sin (0.1f * (float) i));

    const auto stereoOf = [] (const juce::AudioBuffer<float>& mono)
    {
        juce::AudioBuffer<float> stereo (2, mono.getNumSamples());
        stereo.copyFrom (0, 0, mono, 0, 0, mono.getNumSamples());
        stereo.copyFrom (1, 0, mono, 0, 0, mono.getNumSamples());
        return stereo;
    };

    struct Case
    {
        const char* description;
        int channel, sample;
        float value; // NaN: leave the render as the golden
        // The first differing sample is an index within its channel: the change to the right
        // channel at 40 is expected as 40, not offset by the left channel's length.
        int differing, first;
        double lowestDb, highestDb;
    };

    // The decibel figures are relative to the golden's peak, here about 0.5, so an error of 1e-6
    // lies near -114 dB. The bounds of 0.9e-6 and 1.1e-6 leave room for the rounding of the float
    // addition.
    const float peak = golden.getMagnitude (0, 0, 100);
    // Counting and measuring are separate: a changed zero sign counts as one differing sample
    // although its numeric difference is nothing, hence minus infinity, while a NaN must give plus
    // infinity.
    const Case cases[] = {
        { "identical", 0, 0, std::nanf (""), 0, -1, -INFINITY, -INFINITY },
        { "one sample 1e-6 off on the right", 1, 40, golden.getSample (0, 40) + 1.0e-6f, 1, 40,
          20.0 * std::log10 (0.9e-6 / peak), 20.0 * std::log10 (1.1e-6 / peak) },
        { "a full-scale error", 0, 7, golden.getSample (0, 7) + peak, 1, 7, -0.1, 0.1 },
        { "only the sign of a zero", 0, 0, -0.0f, 1, 0, -INFINITY, -INFINITY },
        { "a NaN", 0, 99, std::numeric_limits<float>::quiet_NaN(), 1, 99, INFINITY, INFINITY },
    };

    for (const auto& c : cases)
    {
        auto render = stereoOf (golden);

        // NaN has two meanings in the table, and the expected count tells them apart: with 0 the
        // render stays untouched, with 1 the NaN itself is written.
        if (! std::isnan (c.value) || c.differing > 0)
            render.setSample (c.channel, c.sample, c.value);

        const auto difference = compareWithGolden (golden, render);
        EXPECT_TRUE (difference.sameShape) << c.description;
        EXPECT_EQ (difference.differingSamples, c.differing) << c.description;
        EXPECT_EQ (difference.firstDifference, c.first) << c.description;
        EXPECT_GE (difference.relativeDb, c.lowestDb) << c.description << ": " << difference.describe();
        EXPECT_LE (difference.relativeDb, c.highestDb) << c.description << ": " << difference.describe();
        EXPECT_EQ (difference.identical(), c.differing == 0) << c.description;
    }

    // One sample too few is a different shape, and so are three channels against two; a mono
    // golden against a stereo render passed as the same shape in the loop above.
    juce::AudioBuffer<float> shorter (1, 99);
    EXPECT_FALSE (compareWithGolden (golden, shorter).sameShape);
    EXPECT_FALSE (compareWithGolden (golden, shorter).identical());
    juce::AudioBuffer<float> threeChannels (3, 100);
    EXPECT_FALSE (compareWithGolden (stereoOf (golden), threeChannels).sameShape);
}
