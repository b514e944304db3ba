// Frame readers: the Catmull-Rom kernel, the 2048-sample frame read, the
// preview cycle and the voice engine's band-limited read (level choice, the
// √2 crossfade, fallbacks, alias rejection of a saw at high pitch).
#include "engine/wavetable/WavetableReaders.h"

#include "platform/FftFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Wavetable;

namespace
{
constexpr int frameSize = OMBRIX::kWavetableFrameSize;

// Every value tells where it came from: the index in the frame plus 10000 times the frame number.
// A read of 10512 is therefore sample 512 of frame 1, and 5512 is the same sample half way between
// frames 0 and 1.
std::vector<float> ramp (int frames)
{
    std::vector<float> flat ((size_t) (frames * frameSize));

    for (size_t i = 0; i < flat.size(); ++i)
        flat[i] = (float) (i % (size_t) frameSize) + 10000.0f * (float) (i / (size_t) frameSize);

    return flat;
}

// One rising cycle from -1 to 1 - 1/1024, with its jump at the wrap from sample 2047 to sample 0.
// With a single frame there is nothing to morph between, so differences between reads come from
// phase, level or interpolation.
std::shared_ptr<WavetableSet> sawTable()
{
    std::vector<float> flat ((size_t) frameSize);

    for (int i = 0; i < frameSize; ++i)
        flat[(size_t) i] = 2.0f * (float) i / (float) frameSize - 1.0f;

    auto set = std::make_shared<WavetableSet>();
    set->assignFrames (flat, "Saw");
    return set;
}

// Energy away from the harmonics of f0 relative to the fundamental, in dB,
// through a 7-term Blackman-Harris window (side lobes below -180 dB).
double nonHarmonicDb (const std::vector<float>& signal, double f0, double sampleRate)
{
    // The loop below reads 65536 samples without checking the length, so the signal must hold at
    // least that many.
    constexpr int order = 16;
    constexpr int n = 1 << order;
    auto fft = OMBRIX::Platform::makeFft (order);
    // JUCE's frequency-only transform works in place and needs an array of twice the transform
    // size; the magnitudes are then read from its lower half.
    std::vector<float> data (2 * n, 0.0f);

    for (int i = 0; i < n; ++i)
    {
        const auto x = 2.0 * juce::MathConstants<double>::pi * i / (n - 1);
        const auto w = 0.27105140069342 - 0.43329793923448 * std::cos (x) + 0.21812299954311 * std::cos (2 * x)
                       - 0.06592544638803 * std::cos (3 * x) + 0.01081174209837 * std::cos (4 * x)
                       - 0.00077658482522 * std::cos (5 * x) + 0.00001388721735 * std::cos (6 * x);
        data[(size_t) i] = (float) (signal[(size_t) i] * w);
    }

    fft->performFrequencyOnlyForwardTransform (data.data(), true);
    const auto binHz = sampleRate / n;
    double fundamental = 0.0, rest = 0.0;

    // Bin 0 is skipped, so a pure DC offset does not itself count, though what the window spreads
    // into the next bins does.
    for (int k = 1; k < n / 2; ++k)
    {
        const auto hz = k * binHz;
        const auto harmonic = std::round (hz / f0);
        const auto power = (double) data[(size_t) k] * data[(size_t) k];

        // Ten bins are about 7.3 Hz at 48 kHz, wide enough for the window's main lobe. With f0 =
        // 5000, a bin at 8000 Hz rounds to harmonic 2 but lies 2000 Hz from it, so it counts as
        // rest. Bins near harmonic 2 and above go into neither sum, and the test for harmonic 1 or
        // more keeps bins near 0 Hz from passing as a harmonic.
        if (harmonic >= 1 && std::abs (hz - harmonic * f0) <= 10 * binHz)
        {
            if (harmonic == 1)
                fundamental += power;
        }
        else
        {
            rest += power;
        }
    }

    // The sums are powers, hence the factor 10; the tiny addend keeps the logarithm finite when
    // rest is zero.
    return 10.0 * std::log10 ((rest + 1e-30) / fundamental);
}
} // namespace

TEST (WavetableReadersTest, CubicKernelPassesThroughItsInnerPoints)
{
    // Fractions 0 and 1 must return the second and third points exactly, whatever the outer points
    // 5 and 7 are.
    EXPECT_FLOAT_EQ (cubicInterpolate (0.0f, 5.0f, 1.0f, 2.0f, 7.0f), 1.0f);
    EXPECT_FLOAT_EQ (cubicInterpolate (1.0f, 5.0f, 1.0f, 2.0f, 7.0f), 2.0f);
    EXPECT_FLOAT_EQ (cubicInterpolate (0.5f, 0.0f, 1.0f, 2.0f, 3.0f), 1.5f); // exact on a line
}

TEST (WavetableReadersTest, FrameReadWrapsAndInterpolates)
{
    std::vector<float> frame ((size_t) frameSize);

    for (int i = 0; i < frameSize; ++i)
        frame[(size_t) i] = (float) i;

    // The phase lands on index 512.5, half way between the values 512 and 513. A phase of exactly
    // 1 must wrap to sample 0 and not read past the end.
    EXPECT_FLOAT_EQ (readWavetableFrameSample (frame, 0.25f + 0.5f / frameSize, 0), 512.5f);
    EXPECT_FLOAT_EQ (readWavetableFrameSample (frame, 1.0f, 0), 0.0f);

    // Phase 0.99999 with the cubic reads samples 2046, 2047, 0 and 1.
    const auto x = 0.99999f * frameSize;
    const auto u = x - std::floor (x);
    EXPECT_FLOAT_EQ (readWavetableFrameSample (frame, 0.99999f, 1), cubicInterpolate (u, 2046.0f, 2047.0f, 0.0f, 1.0f));
}

TEST (WavetableReadersTest, PreviewStretchesOneCycleAtTheMorphPosition)
{
    WavetableSet set;
    ASSERT_TRUE (set.assignFrames (ramp (3), "Ramp"));
    juce::AudioBuffer<float> out (1, 512);

    // Morph 0.25 over three frames is position 0.25 × 2 = 0.5, half way from frame 0 to frame 1,
    // hence 5000. The 512 outputs span 2048 samples, so output 128 is sample 512.
    interpolateWavetablePreviewFrame (set, 0.25f, out);
    EXPECT_FLOAT_EQ (out.getSample (0, 0), 5000.0f);
    EXPECT_FLOAT_EQ (out.getSample (0, 128), 512.0f + 5000.0f);

    // A morph above 1 stops at the last frame: 20000 plus sample 4 for output 1.
    interpolateWavetablePreviewFrame (set, 2.0f, out);
    EXPECT_FLOAT_EQ (out.getSample (0, 1), 4.0f + 20000.0f);

    WavetableSet single;
    ASSERT_TRUE (single.assignFrames (ramp (1), "One"));
    interpolateWavetablePreviewFrame (single, 0.7f, out);
    EXPECT_FLOAT_EQ (out.getSample (0, 2), 8.0f);

    WavetableSet empty;
    // A non-zero sample is put in first, so the silence checked below proves that an empty set
    // clears the buffer instead of leaving it alone.
    out.setSample (0, 3, 1.0f);
    interpolateWavetablePreviewFrame (empty, 0.5f, out);
    EXPECT_EQ (out.getMagnitude (0, 512), 0.0f);
}

TEST (WavetableReadersTest, VoiceReadFallsBackToTheFramesAndMorphsBetweenThem)
{
    WavetableSet set;
    ASSERT_TRUE (set.assignFrames (ramp (2), "Ramp"));
    // Without levels the read has to use the full frames, whose values show directly which sample
    // and frames were taken.
    set.clearMipLevels();

    EXPECT_FLOAT_EQ (readWavetableVoiceSample (set, 1.25f, 0.0f, 440.0f, 48000.0f, 0), 512.0f);
    EXPECT_FLOAT_EQ (readWavetableVoiceSample (set, 0.25f, 1.0f, 440.0f, 48000.0f, 0), 10512.0f);
    EXPECT_FLOAT_EQ (readWavetableVoiceSample (set, 0.25f, 0.5f, 440.0f, 48000.0f, 0), 5512.0f);

    WavetableSet empty;
    EXPECT_EQ (readWavetableVoiceSample (empty, 0.25f, 0.5f, 440.0f, 48000.0f, 1), 0.0f);

    // A level that fails its checks is never read: the frames are read instead.
    auto saw = sawTable();
    auto damaged = *saw;
    // At 10 kHz only 24000 / 10000 = 2.4 harmonics fit, so the intact set reads a mix of levels 9
    // and 10. The inequality further down proves that the levels were in use, without which the
    // fallback check would show nothing.
    const auto reference = readWavetableVoiceSample (*saw, 0.3f, 0.0f, 10000.0f, 48000.0f, 0);

    // A valid mask is the length minus 1, such as 63 for 64 samples, so 5 fails for every level.
    for (auto& level : damaged.mipLevels)
        level.mask = 5;

    EXPECT_FLOAT_EQ (readWavetableVoiceSample (damaged, 0.3f, 0.0f, 10000.0f, 48000.0f, 0), readWavetableFrameSample (saw->frames[0], 0.3f, 0));
    EXPECT_NE (reference, readWavetableFrameSample (saw->frames[0], 0.3f, 0));

    for (auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.0f })
        EXPECT_TRUE (std::isfinite (readWavetableVoiceSample (*saw, 0.3f, 0.0f, bad, 48000.0f, 1)));
}

TEST (WavetableReadersTest, LevelChoiceAndCrossfadeBand)
{
    // Mark each level by a constant so the read tells which levels it mixed.
    auto set = sawTable();
    WavetableSet marked = *set;

    // Only samples is overwritten; guardedLevels still holds the saw. The reads below pass 0 as
    // the interpolation and get the marks back.
    for (size_t k = 0; k < marked.mipLevels.size(); ++k)
        std::fill (marked.mipLevels[k].samples.begin(), marked.mipLevels[k].samples.end(), (float) k);

    const auto rate = 48000.0f;
    // The frequency is chosen so that the given number of harmonics fits below half the sample
    // rate: 64 harmonics give 375 Hz.
    auto readAt = [&] (float harmonics)
    { return readWavetableVoiceSample (marked, 0.1f, 0.0f, rate * 0.5f / harmonics, rate, 0); };

    EXPECT_FLOAT_EQ (readAt (2000.0f), 0.0f); // everything fits: level 0
    EXPECT_FLOAT_EQ (readAt (64.0f), 5.0f);   // exactly at level 4's limit: the next lower level alone
    EXPECT_NEAR (readAt (64.0f * 1.4142135f), 4.0f, 1e-3f);
    // The band runs from the limit to √2 times the limit, and 1.2071 is the midpoint of 1 and
    // 1.4142, so levels 4 and 5 weigh the same.
    EXPECT_NEAR (readAt (64.0f * 1.2071068f), 4.5f, 1e-3f); // half way through the band
    EXPECT_FLOAT_EQ (readAt (1.0f), 10.0f);                 // the last level has no lower neighbour
    EXPECT_FLOAT_EQ (readAt (0.5f), 10.0f);
}

TEST (WavetableReadersTest, SweepThroughTheCrossfadeBandsHasNoLevelStep)
{
    auto set = sawTable();
    const auto rate = 48000.0f;
    constexpr int steps = 20000;
    auto largestStep = 0.0f;
    // The phase stays fixed during the sweep, so the value can change only through the choice and
    // mix of levels.
    auto previous = readWavetableVoiceSample (*set, 0.37f, 0.0f, 3000.0f, rate, 1);

    for (int s = 1; s <= steps; ++s)
    {
        const auto frequency = 3000.0f * std::pow (4.0f, (float) s / steps); // 3 kHz .. 12 kHz, four bands
        const auto value = readWavetableVoiceSample (*set, 0.37f, 0.0f, frequency, rate, 1);
        largestStep = std::max (largestStep, std::abs (value - previous));
        previous = value;
    }

    // The levels differ by about 0.1 at this phase; without the crossfade the largest step would be that big.
    const auto levelDifference = std::abs (readWavetableVoiceSample (*set, 0.37f, 0.0f, rate * 0.5f / 4.0f, rate, 1)
                                           - readWavetableVoiceSample (*set, 0.37f, 0.0f, rate * 0.5f / 5.66f, rate, 1));
    // The two reads fit 4 and 5.66 harmonics. The first is exactly level 8's limit and takes level
    // 9 alone; the second is just past 4 × √2 and takes level 8 alone, so this is the full gap
    // between neighbours.
    EXPECT_GT (levelDifference, 0.05f);
    // A band covers a factor of √2, a quarter of the sweep's two octaves, or about 5000 steps. A
    // working fade therefore moves far less per step than a fiftieth of the gap, while a hard
    // switch would cross all of it at once.
    EXPECT_LT (largestStep, levelDifference / 50.0f);
}

TEST (WavetableReadersTest, SawKeepsAliasesEightyDecibelsDownAtHighPitch)
{
    auto set = sawTable();
    constexpr double rate = 48000.0;

    // These pitches leave room for 4.8, 2.4 and 1.6 harmonics: a mix of levels 8 and 9, a mix of
    // levels 9 and 10, and level 10 alone.
    for (const auto f0 : { 5000.0, 10000.0, 15000.0 })
    {
        std::vector<float> signal (1 << 16);
        auto phase = 0.0f;
        const auto step = (float) (f0 / rate);

        for (auto& v : signal)
        {
            v = readWavetableVoiceSample (*set, phase, 0.0f, (float) f0, (float) rate, 1);
            // Wrapping after every step keeps the phase small, so its float precision does not
            // fall as the signal goes on.
            phase += step;
            phase -= std::floor (phase);
        }

        EXPECT_LT (nonHarmonicDb (signal, f0, rate), -80.0) << f0;
    }
}
