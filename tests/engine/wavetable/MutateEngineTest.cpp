// The Mutate engine: its seeded draws, the amount floor, reproducibility on
// any thread, the bounds every mode keeps, mode 3's partial analysis and
// mode 1's untouched bins, and the frame-wise buffer operations.
#include "engine/wavetable/MutateEngine.h"

#include "engine/dsp/MutateRandom.h"
#include "engine/dsp/SpectralHelpers.h"
#include "engine/wavetable/WavetableSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace OMBRIX::Wavetable
{
namespace
{
constexpr int kFrame = kMutateFrameSize;
constexpr double kTwoPi = 6.283185307179586;

// Frames that change along the table: a saw blended towards a sine with a touch of a third harmonic.
std::vector<float> makeFrames (int frames)
{
    std::vector<float> flat ((size_t) frames * kFrame);

    for (int f = 0; f < frames; ++f)
    {
        const auto mix = frames > 1 ? (float) f / (float) (frames - 1) : 0.5f;

        for (int k = 0; k < kFrame; ++k)
        {
            const auto phase = (double) k / kFrame;
            const auto saw = (float) (2.0 * phase - 1.0);
            const auto sine = (float) (std::sin (kTwoPi * phase) + 0.3 * std::sin (3.0 * kTwoPi * phase));
            flat[(size_t) (f * kFrame + k)] = 0.8f * ((1.0f - mix) * saw + mix * sine);
        }
    }

    return flat;
}

WavetableSet makeSet (int frames, const char* name = "Source")
{
    WavetableSet set;
    EXPECT_TRUE (set.assignFrames (makeFrames (frames), name));
    return set;
}

std::vector<float> flatten (const WavetableSet& set)
{
    std::vector<float> flat;

    for (const auto& frame : set.frames)
        flat.insert (flat.end(), frame.begin(), frame.end());

    return flat;
}

const MutateSmfSettings kControls { 0.6f, 0.5f, 0.7f };

TEST (MutateEngineTest, DrawsFollowTheFortyEightBitGenerator)
{
    // state = (state * 0x5DEECE66D + 11) mod 2^48; the draw is state >> 16.
    std::uint64_t state = 42;
    EXPECT_EQ (nextMutateDraw (state), 16159453u);
    EXPECT_EQ (state, 0xf692ddcdedull);
    EXPECT_EQ (nextMutateDraw (state), 3013487599u);
    EXPECT_EQ (nextMutateDraw (state), 3954661394u);

    // A full 64-bit seed enters the recurrence as it is; only the low 48 bits survive the step.
    std::uint64_t wide = 0x123456789abcdef0ull;
    EXPECT_EQ (nextMutateDraw (wide), 4135663606u);
    EXPECT_LT (wide, 1ull << 48);

    EXPECT_EQ (indexFromMutateDraw (3013487599u, 7), 4);
    EXPECT_EQ (indexFromMutateDraw (0xffffffffu, 7), 6);
    EXPECT_NEAR (unitFromMutateDraw (3013487599u), 0.70163226f, 1.0e-7f);
    EXPECT_LT (unitFromMutateDraw (0xffffffffu), 1.0f);
    EXPECT_FALSE (bitFromMutateDraw (3954661394u & ~(1u << 30)));
    EXPECT_TRUE (bitFromMutateDraw (1u << 30));
}

TEST (MutateEngineTest, AnAmountUpToTheFloorCopiesTheSourceUnderTheNewName)
{
    const auto source = makeSet (5, "Wave");

    for (const auto amount : { 0.0f, 0.001f, -3.0f, std::nanf ("") })
    {
        for (int mode = 0; mode < kNumMutateModes; ++mode)
        {
            const auto result = mutateWavetableSet (source, mode, amount, 99, kControls);
            ASSERT_NE (result, nullptr) << amount << " " << mode;
            EXPECT_EQ (result->name, "Wave (M)");
            EXPECT_EQ (result->frames, source.frames) << amount << " " << mode;
            EXPECT_TRUE (result->mipsBuilt);
        }
    }
}

TEST (MutateEngineTest, AnEmptySourceOrAFrameWithoutStorageGivesNoTable)
{
    EXPECT_EQ (mutateWavetableSet (WavetableSet(), 2, 0.5f, 1, kControls), nullptr);

    auto broken = makeSet (3);
    broken.frames[1].clear();
    EXPECT_EQ (mutateWavetableSet (broken, 2, 0.5f, 1, kControls), nullptr);
    EXPECT_EQ (mutateWavetableSet (broken, 2, 0.0f, 1, kControls), nullptr);
}

TEST (MutateEngineTest, TheSameInputsGiveTheSameFramesOnAnyThread)
{
    const auto source = makeSet (6);

    for (int mode = 0; mode <= kNumMutateModes; ++mode)
    {
        const auto here = mutateWavetableSet (source, mode, 0.7f, 0x5eedull, kControls);
        std::shared_ptr<WavetableSet> there;
        std::thread worker ([&]
                            { there = mutateWavetableSet (source, mode, 0.7f, 0x5eedull, kControls); });
        worker.join();

        ASSERT_NE (here, nullptr) << mode;
        ASSERT_NE (there, nullptr) << mode;
        EXPECT_EQ (here->frames, there->frames) << mode;

        if (mode < kNumMutateModes)
        {
            EXPECT_NE (here->frames, source.frames) << "mode " << mode << " changed nothing";
        }
    }

    // The seeded modes answer to the seed.
    for (const auto mode : { 0, 1, 2, 3, 4 })
    {
        const auto a = mutateWavetableSet (source, mode, 0.7f, 1, kControls);
        const auto b = mutateWavetableSet (source, mode, 0.7f, 0x9876543210ull, kControls);
        EXPECT_NE (a->frames, b->frames) << mode;
    }
}

TEST (MutateEngineTest, EveryModeStaysFiniteAndWithinFullScale)
{
    // A single frame (the modes read it at table position 0), a loud table and one with a bad sample.
    auto loud = makeFrames (4);
    for (auto& sample : loud)
        sample *= 5.0f;

    auto damaged = makeFrames (4);
    damaged[77] = std::nanf ("");
    damaged[3000] = INFINITY;

    const std::vector<std::vector<float>> sources { makeFrames (1), loud, damaged };

    for (size_t s = 0; s < sources.size(); ++s)
    {
        const auto frames = (int) (sources[s].size() / kFrame);

        for (int mode = -1; mode <= kNumMutateModes; ++mode)
        {
            for (const auto amount : { 0.3f, 1.0f })
            {
                std::vector<float> out;
                std::uint64_t seed = 777;
                ASSERT_TRUE (mutateFrameBuffer (sources[s], out, frames, kFrame, mode, amount, seed, kControls));
                ASSERT_EQ (out.size(), sources[s].size());

                for (const auto sample : out)
                {
                    ASSERT_TRUE (std::isfinite (sample)) << "source " << s << " mode " << mode;
                    ASSERT_LE (std::abs (sample), 1.0f) << "source " << s << " mode " << mode;
                }
            }
        }
    }
}

TEST (MutateEngineTest, AnUnknownModeKeepsTheSourceFramesUnderTheNewName)
{
    const auto source = makeSet (3, "Plain");
    const auto result = mutateWavetableSet (source, 8, 1.0f, 5, kControls);
    ASSERT_NE (result, nullptr);
    EXPECT_EQ (result->name, "Plain (M)");
    EXPECT_EQ (result->frames, source.frames);
}

TEST (MutateEngineTest, TheFrameBufferRefusesDimensionsThatDoNotMatch)
{
    const auto source = makeFrames (2);
    const std::vector<float> untouched { 1.0f, 2.0f };

    struct Case
    {
        int frameCount, frameSize;
    };

    for (const auto c : { Case { 3, kFrame }, Case { 0, kFrame }, Case { 2, 0 }, Case { 1, kFrame } })
    {
        auto out = untouched;
        std::uint64_t seed = 3;
        EXPECT_FALSE (mutateFrameBuffer (source, out, c.frameCount, c.frameSize, 2, 0.5f, seed, kControls));
        EXPECT_EQ (out, untouched);
        EXPECT_EQ (seed, 3u);
    }

    // Up to the floor the buffer is copied as it is, and the seed is not drawn from.
    std::vector<float> out;
    std::uint64_t seed = 3;
    ASSERT_TRUE (mutateFrameBuffer (source, out, 2, kFrame, 2, 0.0f, seed, kControls));
    EXPECT_EQ (out, source);
    EXPECT_EQ (seed, 3u);
}

TEST (MutateEngineTest, TheBufferAndTheSetGiveTheSameMutation)
{
    const auto source = makeSet (4);
    const auto set = mutateWavetableSet (source, 5, 0.8f, 1234, kControls);

    std::vector<float> out;
    std::uint64_t seed = 1234;
    ASSERT_TRUE (mutateFrameBuffer (flatten (source), out, 4, kFrame, 5, 0.8f, seed, kControls));
    EXPECT_EQ (out, flatten (*set));
    EXPECT_NE (seed, 1234u); // mode 5 draws its attractor model
}

// Seeds whose first draw picks each partial variation of the spectral resonator.
std::uint64_t seedForVariation (int variation)
{
    for (std::uint64_t candidate = 1;; ++candidate)
    {
        auto state = candidate;

        if (nextMutateIndex (state, 5) == variation)
            return candidate;
    }
}

// Magnitudes of a frame's first half spectrum.
std::vector<float> halfSpectrum (const float* frame)
{
    ComplexSpectrum spectrum ((size_t) kFrame);

    for (int k = 0; k < kFrame; ++k)
        spectrum[(size_t) k] = { frame[k], 0.0f };

    fftRadix2InPlace (spectrum, false);
    std::vector<float> magnitudes (kFrame / 2);

    for (size_t k = 0; k < magnitudes.size(); ++k)
        magnitudes[k] = std::abs (spectrum[k]);

    return magnitudes;
}

float strongestNear (const std::vector<float>& magnitudes, int bin)
{
    auto best = 0.0f;

    for (int k = bin - 4; k <= bin + 4; ++k)
        best = std::max (best, magnitudes[(size_t) k]);

    return best;
}

TEST (MutateEngineTest, TheSpectralResonatorKeepsDensityTimesFortyEightPartials)
{
    // Three partials of falling level at bins 10, 40 and 90; a seed whose variation changes nothing.
    std::vector<float> source ((size_t) kFrame * 3);

    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < kFrame; ++k)
        {
            const auto phase = kTwoPi * k / kFrame;
            source[(size_t) (f * kFrame + k)] = (float) (0.6 * std::sin (10 * phase) + 0.35 * std::sin (40 * phase) + 0.2 * std::sin (90 * phase));
        }

    struct Case
    {
        float density;
        bool hasThird;
    };

    for (const auto c : { Case { 2.0f / 48.0f, false }, Case { 3.0f / 48.0f, true } })
    {
        std::vector<float> out;
        auto seed = seedForVariation (4);
        ASSERT_TRUE (mutateFrameBuffer (source, out, 3, kFrame, 3, 1.0f, seed, { c.density, 0.5f, 1.0f }));

        // The last frame is the partials' start, before any decay.
        const auto magnitudes = halfSpectrum (out.data() + 2 * kFrame);
        const auto first = strongestNear (magnitudes, 10);
        EXPECT_GT (strongestNear (magnitudes, 40), 0.1f * first);

        if (c.hasThird)
            EXPECT_GT (strongestNear (magnitudes, 90), 0.05f * first);
        else
            EXPECT_LT (strongestNear (magnitudes, 90), 0.01f * first);
    }

    // Density 0 keeps no partial: the frames are rebuilt from the single fallback partial at bin 3.
    std::vector<float> out;
    auto seed = seedForVariation (4);
    ASSERT_TRUE (mutateFrameBuffer (source, out, 3, kFrame, 3, 1.0f, seed, { 0.0f, 0.5f, 1.0f }));
    const auto magnitudes = halfSpectrum (out.data() + 2 * kFrame);
    const auto loudest = std::max_element (magnitudes.begin() + 1, magnitudes.end()) - magnitudes.begin();
    EXPECT_EQ (loudest, 3);
}

TEST (MutateEngineTest, HcmLeavesTheDcAndNyquistBinsUngained)
{
    // A frame of only DC and Nyquist: every bin the bell gains is empty, so the result is the tanh of the input.
    std::vector<float> frame ((size_t) kFrame);

    for (int k = 0; k < kFrame; ++k)
        frame[(size_t) k] = 0.3f + ((k % 2) == 0 ? 0.2f : -0.2f);

    for (const std::uint64_t seed : { 1, 2, 3, 4 })
    {
        auto buffer = frame;
        auto state = seed;
        mutateHcm (buffer, 1.0f, state);

        for (int k = 0; k < kFrame; k += 97)
            EXPECT_NEAR (buffer[(size_t) k], std::tanh (frame[(size_t) k]), 1.0e-5f) << seed;
    }

    // A partial inside the spectrum does change level.
    std::vector<float> sine ((size_t) kFrame);

    for (int k = 0; k < kFrame; ++k)
        sine[(size_t) k] = 0.1f * (float) std::sin (kTwoPi * 200 * k / kFrame);

    auto buffer = sine;
    std::uint64_t state = 1;
    mutateHcm (buffer, 1.0f, state);
    EXPECT_GT (std::abs (frameRmsOrZero (buffer.data(), kFrame) - frameRmsOrZero (sine.data(), kFrame)), 0.01f);
}

TEST (MutateEngineTest, TheFrameOperationsWorkFrameByFrame)
{
    constexpr int size = 4;

    // Level match: a silent frame takes the reference, a quiet one moves by the amount within the gain bound.
    {
        std::vector<float> buffer { 0, 0, 0, 0, 0.1f, -0.1f, 0.1f, -0.1f };
        const std::vector<float> reference { 1, -1, 1, -1, 1, -1, 1, -1 };
        matchFrameRms (buffer, reference, size, 3.0f, 0.5f);
        EXPECT_EQ (std::vector<float> (buffer.begin(), buffer.begin() + 4), std::vector<float> (reference.begin(), reference.begin() + 4));
        EXPECT_NEAR (buffer[4], 0.1f * (1.0f + (3.0f - 1.0f) * 0.5f), 1.0e-6f); // ratio 10 clamped to 3
    }
    {
        std::vector<float> buffer { 0.5f, 0.5f, 0.5f, 0.5f };
        matchFrameRms (buffer, { 1, 1, 1 }, size, 3.0f, 1.0f); // sizes differ
        matchFrameRms (buffer, { 1, 1, 1, 1 }, size, 3.0f, 0.0f);
        EXPECT_EQ (buffer, (std::vector<float> { 0.5f, 0.5f, 0.5f, 0.5f }));
    }

    // DC removal and the peak ceiling act per frame.
    {
        std::vector<float> buffer { 1, 1, 1, 1, 2, 0, 2, 0 };
        removeFrameDc (buffer, size);
        EXPECT_EQ (buffer, (std::vector<float> { 0, 0, 0, 0, 1, -1, 1, -1 }));

        buffer = { 2, -1, 0, 0, 0.5f, 0, 0, 0 };
        limitFramePeaks (buffer, size, 1.0f);
        EXPECT_EQ (buffer, (std::vector<float> { 1, -0.5f, 0, 0, 0.5f, 0, 0, 0 }));
    }

    // Frame count: two frames become three by interpolation; less than a frame becomes the reference.
    {
        std::vector<float> buffer { 0, 0, 0, 0, 1, 2, 3, 4 };
        resampleFrameCount (buffer, {}, 3, size);
        EXPECT_EQ (buffer, (std::vector<float> { 0, 0, 0, 0, 0.5f, 1, 1.5f, 2, 1, 2, 3, 4 }));

        buffer = { 1, 2 };
        const std::vector<float> reference { 9, 9, 9, 9 };
        resampleFrameCount (buffer, reference, 1, size);
        EXPECT_EQ (buffer, reference);
    }

    EXPECT_EQ (frameRmsOrZero (nullptr, 4), 0.0f);
    const float samples[] = { 3.0f, -4.0f };
    EXPECT_NEAR (frameRmsOrZero (samples, 2), std::sqrt (12.5f), 1.0e-6f);
}

TEST (MutateEngineTest, SmfParametersMapOntoZeroToOne)
{
    EXPECT_EQ (smfControlFromParameter (0.5f), 0.0f);
    EXPECT_EQ (smfControlFromParameter (2.0f), 1.0f);
    EXPECT_NEAR (smfControlFromParameter (1.0f), 1.0f / 3.0f, 1.0e-7f);
    EXPECT_EQ (smfControlFromParameter (-5.0f), 0.0f);
    EXPECT_EQ (smfControlFromParameter (std::nanf ("")), 0.0f);
}
} // namespace
} // namespace OMBRIX::Wavetable
