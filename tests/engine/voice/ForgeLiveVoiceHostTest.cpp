// The voice's Diver Uror host: each unison voice gets its own engine state
// seeded from the note's seed, an engine swap during a note crossfades from
// the old engine's output to the new one over exactly 128 × the oversampling
// factor samples, unison voices that drop out and come back start afresh, a
// note started before an engine was installed initialises its slots at the
// first render after, and rendering allocates nothing.
#include "engine/voice/ForgeLiveVoiceHost.h"

#include "support/AllocationGuard.h"
#include "engine/forge/DiverUrorEngineHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace OMBRIX::Voice
{
namespace
{
using OMBRIX::Testing::DiverUrorEngineHost;

class ForgeLiveVoiceHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.engines.prepare (48000.0, 64);
        voice.setCoordinator (&host.engines, 3);
        frequency.fill (220.0f);
    }

    void goLive (const juce::String& engineId)
    {
        ASSERT_TRUE (host.selectEngine (0, engineId));
        ASSERT_TRUE (host.setLive (0, true));
    }

    /** One host block of 64 samples: the coordinator's audio side, then the voice at factor × the
        host rate in calls of 64 internal samples, as the render core makes them. */
    void block (int unisonCount, int factor = 1)
    {
        host.engines.deleteRetiredEngines(); // as the owner's ticks do between blocks
        host.runBlock (kHostBlock);
        ForgeLiveUnisonTable unison;
        unison.count = unisonCount;

        for (int k = 0; k < unisonCount; ++k)
            unison.voices[(size_t) k] = { frequency.data(), 0.5f, 0.5f, 0.1f * (float) k };

        for (int call = 0; call < factor; ++call)
        {
            ForgeLiveRenderRequest request;
            request.oscillator = 0;
            request.sampleRate = 48000.0 * factor;
            request.oversampling = factor;
            request.subBlockOffset = call * kHostBlock / factor;
            request.unison = &unison;
            request.numSamples = 64;
            voice.render (request, left.data(), right.data());
            internalSamples += 64;
        }
    }

    static constexpr int kHostBlock = 64;
    int internalSamples = 0;
    DiverUrorEngineHost host;
    ForgeLiveVoiceHost voice;
    std::array<float, 64> frequency {}, left {}, right {};
};

TEST_F (ForgeLiveVoiceHostTest, UnisonVoicesGetTheirOwnStateFromTheNotesSeed)
{
    goLive ("hme");
    host.runBlock (64);
    voice.noteStart (60, 0.8f);
    const auto firstSeed = voice.getNoteSeed();
    EXPECT_TRUE (voice.getSlot (0, 0).initialised) << "voice 0 starts with the note";
    EXPECT_FALSE (voice.getSlot (0, 1).initialised);

    block (3);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_TRUE (voice.getSlot (0, k).initialised) << k;
        EXPECT_NEAR (voice.getSlot (0, k).phaseOffset, 0.1f * (float) k, 1.0e-6f) << k;
    }

    auto energy = 0.0f;
    for (int i = 0; i < 64; ++i)
    {
        ASSERT_TRUE (std::isfinite (left[(size_t) i]));
        energy += left[(size_t) i] * left[(size_t) i];
    }
    EXPECT_GT (energy, 0.0f);

    voice.noteStart (62, 0.8f);
    EXPECT_EQ (voice.getNoteSeed(), firstSeed + 1) << "each note takes the coordinator's next count";
    EXPECT_FALSE (voice.getSlot (0, 2).initialised);
}

TEST_F (ForgeLiveVoiceHostTest, AnEngineSwapCrossfadesOverExactly128SamplesTimesTheFactor)
{
    for (const auto factor : { 1, 2, 4 })
    {
        goLive ("hme");
        host.runBlock (64);
        voice.noteStart (60, 1.0f);

        for (int b = 0; b < 4; ++b)
            block (2, factor);

        const auto crossfadesBefore = host.engines.voiceCounters[0].crossfadeRenders.load();
        ASSERT_TRUE (host.selectEngine (0, factor == 2 ? "forge.classic_saw" : "forge.dirty_sub"));

        // The first call after the swap starts the crossfade; count the internal samples until it ends.
        const auto start = internalSamples;
        auto blocks = 0;

        while (blocks == 0 || voice.getSlot (0, 0).fadeRemaining > 0)
        {
            block (2, factor);
            ++blocks;
            ASSERT_EQ (voice.getSlot (0, 0).fadeLength, 128 * factor);
        }

        EXPECT_EQ (internalSamples - start, 128 * factor);
        EXPECT_EQ (blocks, 128 / kHostBlock) << "done within 128 host samples, before the old engine is retired";
        EXPECT_NE (host.engines.getOutput (0).previousInstance, nullptr);
        EXPECT_EQ (host.engines.voiceCounters[0].crossfadeRenders.load() - crossfadesBefore, (std::uint64_t) (2 * 128 * factor / 64))
            << "two unison voices, one crossfaded render each per call";

        for (int i = 0; i < 64; ++i)
            ASSERT_TRUE (std::isfinite (left[(size_t) i]));

        for (int b = 0; b < 8; ++b)
            block (2, factor);

        EXPECT_EQ (host.engines.getOutput (0).previousInstance, nullptr) << "retired once every voice is done";
    }
}

TEST_F (ForgeLiveVoiceHostTest, UnisonVoicesThatComeBackStartAfresh)
{
    goLive ("hme");
    host.runBlock (64);
    voice.noteStart (60, 1.0f);
    block (4);
    block (2);
    EXPECT_TRUE (voice.getSlot (0, 1).initialised);
    EXPECT_FALSE (voice.getSlot (0, 2).initialised);
    EXPECT_FALSE (voice.getSlot (0, 3).initialised);

    block (4);
    EXPECT_TRUE (voice.getSlot (0, 3).initialised);
    EXPECT_TRUE (voice.getSlot (0, 3).offsetLatched);
}

TEST_F (ForgeLiveVoiceHostTest, ANoteStartedBeforeTheEngineIsInstalledStartsItAtTheFirstRender)
{
    host.runBlock (64);
    voice.noteStart (60, 1.0f);
    EXPECT_FALSE (voice.getSlot (0, 0).initialised);
    block (1);
    EXPECT_EQ (left[0], 0.0f) << "no engine: silence";

    goLive ("forge.classic_saw");
    block (1);
    EXPECT_TRUE (voice.getSlot (0, 0).initialised);
    EXPECT_EQ (voice.getSlot (0, 0).fadeRemaining, 0) << "nothing to fade from";

    auto peak = 0.0f;
    for (int b = 0; b < 4; ++b)
    {
        block (1);
        for (const auto x : left)
            peak = std::fmax (peak, std::abs (x));
    }
    EXPECT_GT (peak, 0.01f);
}

TEST_F (ForgeLiveVoiceHostTest, RenderingAllocatesNothing)
{
    for (const auto* engine : { "hme", "forge.glassy_pad" })
    {
        goLive (engine);
        host.runBlock (64);
        voice.noteStart (60, 1.0f);
        block (16);

        ForgeLiveUnisonTable unison;
        unison.count = 16;
        for (int k = 0; k < 16; ++k)
            unison.voices[(size_t) k] = { frequency.data(), 0.25f, 0.25f, 0.0f };

        ForgeLiveRenderRequest request;
        request.unison = &unison;
        request.numSamples = 64;
        std::array<float, 48> modulation {};
        modulation[0] = 0.3f;
        request.modulation = modulation.data();

        const OMBRIX::Testing::ScopedAllocationCounter allocations;
        for (int b = 0; b < 8; ++b)
            voice.render (request, left.data(), right.data());
        EXPECT_EQ (allocations.count(), 0) << engine;
    }
}
} // namespace
} // namespace OMBRIX::Voice
