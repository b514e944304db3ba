// Wavetable set: frame assignment, the built-in "Basic Shapes", the band-limited
// mip levels (harmonic limits, DC, peak guard, non-finite input) and loading
// from audio files, including the frame limit.
#include "engine/wavetable/WavetableSet.h"

#include "platform/FftFactory.h"
#include "support/TestEnvironment.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Wavetable;

namespace
{
constexpr int frameSize = OMBRIX::kWavetableFrameSize;

// The frame holds a whole number of cycles, so it joins up at its ends and its energy sits in one
// harmonic. As a cosine, sample 0 already has the full amplitude.
std::vector<float> harmonicFrame (int harmonic, float amplitude, bool cosine = false)
{
    std::vector<float> frame ((size_t) frameSize);

    for (int i = 0; i < frameSize; ++i)
    {
        const auto angle = 2.0 * juce::MathConstants<double>::pi * harmonic * i / frameSize;
        frame[(size_t) i] = amplitude * (float) (cosine ? std::cos (angle) : std::sin (angle));
    }

    return frame;
}

// A level stores its frames one after another, so frame f starts at f × length.
float levelPeak (const WavetableMipLevel& level, size_t frame)
{
    auto peak = 0.0f;

    for (int o = 0; o < level.length; ++o)
        peak = std::max (peak, std::abs (level.samples[frame * (size_t) level.length + (size_t) o]));

    return peak;
}

// The first channel is a sine and every other channel is a constant -0.5, so a loader that took or
// mixed in the wrong channel would give different values.
juce::File writeWav (const juce::String& fileName, int channels, int samples, float value)
{
    auto file = OMBRIX::Testing::temporaryUserRoot().getChildFile (fileName);
    // JUCE's FileOutputStream appends to a file that already exists, so one left by an earlier run
    // must go first.
    file.deleteFile();
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, c == 0 ? value * std::sin (0.01f * (float) i) : -0.5f);

    juce::WavAudioFormat wav;
    // The writer owns the stream once it is created. It is destroyed as this function returns,
    // which completes the file before the caller opens it.
    auto writer = std::unique_ptr<juce::AudioFormatWriter> (
        wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, (unsigned) channels, 32, {}, 0));
    writer->writeFromAudioSampleBuffer (buffer, 0, samples);
    return file;
}
} // namespace

TEST (WavetableSetTest, AssignFramesCountsWholeFramesAndNamesTheSet)
{
    struct Case
    {
        size_t samples;
        bool result;
        size_t frames;
    };

    // Only whole frames count: 2047 samples are one short and fail, 4095 give one frame and drop
    // 2047 samples, and 6144 give exactly three.
    for (const auto& c : { Case { 2047, false, 0 }, Case { 2048, true, 1 }, Case { 4095, true, 1 }, Case { 6144, true, 3 } })
    {
        WavetableSet set;
        std::vector<float> flat (c.samples);

        for (size_t i = 0; i < flat.size(); ++i)
            flat[i] = (float) i;

        EXPECT_EQ (set.assignFrames (flat, "Table"), c.result) << c.samples;
        ASSERT_EQ (set.frames.size(), c.frames) << c.samples;
        EXPECT_EQ (set.mipsBuilt, c.result) << c.samples;

        // back() is undefined on an empty vector, so the failing case is left out. For 6144
        // samples the last frame must start with the value 4096, its offset in the flat input.
        if (c.frames > 0)
        {
            EXPECT_EQ (set.frames.back()[0], (float) ((c.frames - 1) * (size_t) frameSize));
        }
    }

    WavetableSet unnamed;
    EXPECT_TRUE (unnamed.assignFrames (std::vector<float> ((size_t) frameSize), ""));
    EXPECT_EQ (unnamed.name, "Basic Shapes");
    // The cast makes the null a C-string argument; the set must come out with the built-in name.
    EXPECT_TRUE (unnamed.assignFrames (std::vector<float> ((size_t) frameSize), (const char*) nullptr));
    EXPECT_EQ (unnamed.name, "Basic Shapes");
    EXPECT_TRUE (unnamed.sourcePath.isEmpty());
}

TEST (WavetableSetTest, BasicShapesHoldsSineSawSquareTriangle)
{
    WavetableSet set;
    set.makeBasicShapes();

    EXPECT_EQ (set.name, "Basic Shapes");
    ASSERT_EQ (set.frames.size(), 4u);
    ASSERT_TRUE (set.mipsBuilt);
    // Sample 512 is a quarter cycle, the top of the sine. The saw ends at 2 × 2047 / 2048 - 1, one
    // step short of 1, the square flips between samples 1023 and 1024, and the triangle climbs
    // from -1 to 1 in half a cycle.
    EXPECT_NEAR (set.frames[0][512], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ (set.frames[1][0], -1.0f);
    EXPECT_FLOAT_EQ (set.frames[1][2047], 1.0f - 1.0f / 1024.0f);
    EXPECT_FLOAT_EQ (set.frames[2][1023], 1.0f);
    EXPECT_FLOAT_EQ (set.frames[2][1024], -1.0f);
    EXPECT_FLOAT_EQ (set.frames[3][0], -1.0f);
    EXPECT_FLOAT_EQ (set.frames[3][1024], 1.0f);
}

TEST (WavetableSetTest, LevelsFollowTheFixedTable)
{
    WavetableSet set;
    set.makeBasicShapes();
    ASSERT_EQ (set.mipLevels.size(), (size_t) OMBRIX::kWavetableMipLevels);
    // The limit halves at each level. The length is twice the limit, the fewest samples that can
    // carry it, until it stops at 64 from level 5 on.
    const int limits[] = { 1024, 512, 256, 128, 64, 32, 16, 8, 4, 2, 1 };
    const int lengths[] = { 2048, 1024, 512, 256, 128, 64, 64, 64, 64, 64, 64 };

    for (int k = 0; k < OMBRIX::kWavetableMipLevels; ++k)
    {
        const auto& level = set.mipLevels[(size_t) k];
        EXPECT_EQ (level.harmonicLimit, limits[k]);
        EXPECT_EQ (level.length, lengths[k]);
        // Lengths are powers of two, so index & mask wraps around the frame: 64 & 63 is 0.
        EXPECT_EQ (level.mask, lengths[k] - 1);
        // The factor 4 is the number of basic shapes, as a level holds all frames.
        EXPECT_EQ (level.samples.size(), (size_t) lengths[k] * 4);
    }
}

TEST (WavetableSetTest, ShortLevelsKeepAGuardedCopyOfEachFrame)
{
    // A four-point read at index i of a guarded frame takes the points
    // i - 1 .. i + 2 of the frame around its ends, without wrapping.
    WavetableSet set;
    set.makeBasicShapes();
    const auto numFrames = set.frames.size();

    for (const auto& level : set.mipLevels)
    {
        // Longer levels have no guarded copy and mark that with a start of -1, which must not be
        // used as an offset.
        if (level.length > WavetableSet::kGuardedLevelLength)
        {
            EXPECT_EQ (level.guardedStart, -1) << level.length;
            continue;
        }

        const auto n = (size_t) level.length;
        // Both bounds are asserted before the pointer below is formed, since a wrong start would
        // make the loops read outside guardedLevels.
        ASSERT_GE (level.guardedStart, 0);
        ASSERT_LE ((size_t) level.guardedStart + (n + 4) * numFrames, set.guardedLevels.size());

        for (size_t f = 0; f < numFrames; ++f)
        {
            // Each frame takes n + 4 values here, against n in samples: one before the frame and
            // three after it.
            const auto* guarded = set.guardedLevels.data() + (size_t) level.guardedStart + f * (n + 4);

            // With n = 64, guarded[0] is sample 63, guarded[1] is sample 0 and guarded[67] is
            // sample 2. Index i = n is included, so a read exactly at the end gives sample 0 too.
            // Adding n before subtracting 1 keeps the unsigned sum from going below zero at i = j
            // = 0.
            for (size_t i = 0; i <= n; ++i)
                for (size_t j = 0; j < 4; ++j)
                    ASSERT_EQ (guarded[i + j], level.samples[f * n + (i + j + n - 1) % n]) << "length " << n << ", frame " << f << ", read " << i;
        }
    }

    // The guarded copies must go with the levels, because their starts are kept in the levels.
    set.clearMipLevels();
    EXPECT_TRUE (set.guardedLevels.empty());
}

TEST (WavetableSetTest, HarmonicAppearsOnlyInLevelsThatKeepIt)
{
    WavetableSet set;
    // Harmonic 600 lies between the limits of level 0 (1024) and level 1 (512), so only level 0
    // may keep it.
    auto frame = harmonicFrame (600, 0.8f, true);
    ASSERT_TRUE (set.assignFrames (frame, "600"));
    EXPECT_NEAR (levelPeak (set.mipLevels[0], 0), 0.8f, 1e-4f);

    for (int k = 1; k < OMBRIX::kWavetableMipLevels; ++k)
        EXPECT_LT (levelPeak (set.mipLevels[(size_t) k], 0), 1e-5f) << k;

    // Harmonic 1 survives in every level; a constant frame leaves nothing at all.
    ASSERT_TRUE (set.assignFrames (harmonicFrame (1, 0.5f), "1"));

    for (const auto& level : set.mipLevels)
        EXPECT_NEAR (levelPeak (level, 0), 0.5f, 2e-3f) << level.harmonicLimit;

    // The levels drop DC, so they are silent, yet the build still counts as done.
    ASSERT_TRUE (set.assignFrames (std::vector<float> ((size_t) frameSize, 0.7f), "DC"));
    ASSERT_TRUE (set.mipsBuilt);

    for (const auto& level : set.mipLevels)
        EXPECT_LT (levelPeak (level, 0), 1e-6f) << level.harmonicLimit;
}

TEST (WavetableSetTest, LoudFrameIsScaledToTheCeilingNotClipped)
{
    WavetableSet set;
    ASSERT_TRUE (set.assignFrames (harmonicFrame (1, 2.0f), "Loud"));

    // The sine's peak of 2 is brought down to 1.25, a gain of 0.625. At an eighth of a cycle
    // scaling gives about 0.884, while clipping would turn the original 1.414 into 1.25, so the
    // second check tells the two apart.
    for (const auto& level : set.mipLevels)
    {
        EXPECT_NEAR (levelPeak (level, 0), 1.25f, 3e-3f) << level.harmonicLimit;
        // Scaled: a quarter cycle in, the sine is still a sine (0.625 × √2 at 1/8 cycle).
        EXPECT_NEAR (level.samples[(size_t) level.length / 8], 1.25f * 0.70710678f, 3e-3f) << level.harmonicLimit;
    }
}

TEST (WavetableSetTest, NonFiniteSampleStaysInTheFrameAndReadsAsZeroInTheLevels)
{
    auto frame = harmonicFrame (3, 0.5f);
    // A single NaN in a Fourier transform reaches every bin, so such samples have to be replaced
    // before the levels are made; the frame itself keeps them.
    frame[100] = std::numeric_limits<float>::quiet_NaN();
    frame[200] = std::numeric_limits<float>::infinity();
    WavetableSet set;
    ASSERT_TRUE (set.assignFrames (frame, "NaN"));
    ASSERT_TRUE (set.mipsBuilt);
    EXPECT_TRUE (std::isnan (set.frames[0][100]));

    for (const auto& level : set.mipLevels)
        for (auto v : level.samples)
            ASSERT_TRUE (std::isfinite (v));

    // Zeroing samples of about 0.40 and 0.48 leaves a trace of harmonic 1, at most 0.88 × 2 /
    // 2048, or about 0.0009. The tolerance allows for that.
    EXPECT_NEAR (levelPeak (set.mipLevels[10], 0), 0.0f, 1e-3f); // harmonic 3 is above level 10's limit
}

TEST (WavetableSetTest, BuildWithoutFramesOrWithAWrongFrameLengthLeavesNoLevels)
{
    WavetableSet empty;
    empty.buildMipLevels();
    EXPECT_FALSE (empty.mipsBuilt);
    EXPECT_TRUE (empty.mipLevels.empty());

    WavetableSet broken;
    // The set has valid levels before frame 2 is cut short, so the second build must also remove
    // the old ones and not just decline to make new ones.
    broken.makeBasicShapes();
    broken.frames[2].resize (1000);
    broken.buildMipLevels();
    EXPECT_FALSE (broken.mipsBuilt);
    EXPECT_TRUE (broken.mipLevels.empty());
}

TEST (WavetableSetTest, LoadsTheFirstChannelInWholeFrames)
{
    // 5000 samples hold two whole frames, and the last 904 are dropped.
    const auto file = writeWav ("Stereo Table.wav", 2, 5000, 0.5f);
    WavetableSet set;
    juce::String error;
    ASSERT_TRUE (set.loadFromAudioFile (file, &error)) << error;
    EXPECT_EQ (set.name, "Stereo Table");
    EXPECT_EQ (set.sourcePath, file.getFullPathName());
    ASSERT_EQ (set.frames.size(), 2u);
    // Sample 10 of frame 1 is sample 2048 + 10 = 2058 of the file, taken from the sine channel.
    EXPECT_NEAR (set.frames[1][10], 0.5f * std::sin (0.01f * 2058.0f), 1e-6f);
    EXPECT_TRUE (set.mipsBuilt);
}

TEST (WavetableSetTest, BadOrOverlongFilesGiveAnErrorAndChangeNothing)
{
    WavetableSet set;
    set.makeBasicShapes();

    // All calls share one set, so each failed load must leave the four shapes, the name and the
    // levels as they were for the next call.
    auto expectUnchanged = [&] (const juce::File& file, const char* expectedWords)
    {
        juce::String error;
        EXPECT_FALSE (set.loadFromAudioFile (file, &error)) << file.getFileName();
        EXPECT_TRUE (error.contains (expectedWords)) << error;
        EXPECT_EQ (set.name, "Basic Shapes");
        EXPECT_EQ (set.frames.size(), 4u);
        EXPECT_TRUE (set.mipsBuilt);
    };

    auto notAudio = OMBRIX::Testing::temporaryUserRoot().getChildFile ("notes.wav");
    notAudio.replaceWithText ("not a wave file");
    expectUnchanged (notAudio, "could not be read");
    expectUnchanged (writeWav ("short.wav", 1, 2047, 0.5f), "shorter than one wavetable frame");
    // This is 1025 whole frames, one over the limit; the file is refused, not cut down.
    expectUnchanged (writeWav ("long.wav", 1, (OMBRIX::kMaxWavetableFileFrames + 1) * frameSize, 0.5f), "at most 1024");

    juce::String error;
    // The limit counts whole frames, so 1024 frames and 100 spare samples still load. This load
    // replaces the set, so it has to follow the checks that expect it unchanged.
    EXPECT_TRUE (set.loadFromAudioFile (writeWav ("limit.wav", 1, OMBRIX::kMaxWavetableFileFrames * frameSize + 100, 0.5f), &error)) << error;
    EXPECT_EQ (set.frames.size(), (size_t) OMBRIX::kMaxWavetableFileFrames);
}
