// The voice's Diver Uror host: each unison voice gets its own engine state
// seeded from the note's seed, an engine swap during a note crossfades from
// the old engine's output to the new one over exactly 128 × the oversampling
// factor samples, an engine taken away or installed during a note crosses
// from or to the oscillator's Forge table over the same length (and nothing
// else crosses), unison voices that drop out and come back start afresh, a
// note started before an engine was installed initialises its slots at the
// first render after, and rendering allocates nothing.
#include "engine/voice/ForgeLiveVoiceHost.h"

#include "support/AllocationGuard.h"
#include "engine/forge/DiverUrorEngineHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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
    void block (int unisonCount, int factor = 1) { coreBlock (unisonCount, factor, nullptr); }

    /** As block, each call preceded by the render core's question what the oscillator, in Forge mode, plays
        (kept in calls when given, one per call, with the Forge table's shares of the calls that cross appended
        to shares) and rendered only when that is an engine. */
    void coreBlock (int unisonCount, int factor, std::vector<ForgeLiveCall>* calls, std::vector<float>* shares = nullptr)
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
            internalSamples += 64;

            if (calls != nullptr)
            {
                calls->push_back (voice.beginRender (0, true, 64, factor));

                if (const auto* share = calls->back().forgeShare; share != nullptr && shares != nullptr)
                    shares->insert (shares->end(), share, share + 64);

                if (! calls->back().engine)
                {
                    left.fill (0.0f);
                    continue;
                }
            }

            voice.render (request, left.data(), right.data());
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

TEST_F (ForgeLiveVoiceHostTest, AnEngineTakenAwayOrInstalledUnderTheNoteCrossesWithTheForgeTableOver128SamplesTimesTheFactor)
{
    for (const auto takenAway : { true, false })
    {
        for (const auto factor : { 1, 2, 4 })
        {
            SCOPED_TRACE (juce::String (takenAway ? "taken away" : "installed") + " at factor " + juce::String (factor));
            const auto length = 128 * factor;
            goLive ("hme");
            ASSERT_TRUE (host.setLive (0, takenAway));
            block (2, factor);
            voice.noteStart (60, 1.0f);
            std::vector<ForgeLiveCall> calls;

            for (int b = 0; b < 4; ++b)
                coreBlock (2, factor, &calls);

            for (const auto& call : calls)
                ASSERT_TRUE (call.engine == takenAway && call.forgeShare == nullptr) << "no crossing while nothing changes";

            const auto crossfadesBefore = host.engines.voiceCounters[0].crossfadeRenders.load();
            ASSERT_TRUE (host.setLive (0, ! takenAway));

            // The Forge table's share runs linearly across the crossing, the engine having the rest: the engine taken
            // away plays on from its state, fading, and the one installed comes in.
            std::vector<float> shares, engineOut;
            calls.clear();

            while (calls.empty() || calls.back().forgeShare != nullptr)
            {
                coreBlock (2, factor, &calls, &shares);

                if (shares.size() <= 64 * (size_t) factor)
                    engineOut.insert (engineOut.end(), left.begin(), left.end());

                ASSERT_LE (shares.size(), (size_t) length);
            }

            for (const auto& call : calls)
                EXPECT_TRUE (call.engine || call.forgeShare == nullptr) << "the engine renders while it crosses";

            ASSERT_EQ (shares.size(), (size_t) length);
            for (int i = 0; i < length; ++i)
            {
                const auto engineWeight = (float) (length - i) / (float) length;
                ASSERT_FLOAT_EQ (shares[(size_t) i], takenAway ? 1.0f - engineWeight : engineWeight) << i;
            }

            EXPECT_EQ (calls.back().engine, ! takenAway) << "after the crossing, what the oscillator plays now";
            EXPECT_EQ (calls.back().forgeShare, nullptr);

            auto loudest = 0.0f;
            for (const auto x : engineOut)
                loudest = std::fmax (loudest, std::abs (x));
            EXPECT_GT (loudest, 0.01f) << "the engine sounds in the crossing's first host block";

            if (takenAway)
            {
                EXPECT_EQ (host.engines.voiceCounters[0].crossfadeRenders.load() - crossfadesBefore,
                           (std::uint64_t) (2 * length / 64))
                    << "two unison voices of the engine taken away, one render each per call";
            }

            for (int b = 0; b < 8; ++b)
                block (2, factor);
        }
    }
}

TEST_F (ForgeLiveVoiceHostTest, NothingElseCrossesWithTheForgeTable)
{
    const auto crosses = [this] (int blocks)
    {
        std::vector<ForgeLiveCall> calls;
        for (int b = 0; b < blocks; ++b)
            coreBlock (1, 1, &calls);
        return std::any_of (calls.begin(), calls.end(), [] (const ForgeLiveCall& call)
                            { return call.forgeShare != nullptr; });
    };

    // A note that starts on the engine, or without one while none comes.
    goLive ("hme");
    block (1);
    voice.noteStart (60, 1.0f);
    EXPECT_FALSE (crosses (4));
    ASSERT_TRUE (host.setLive (0, false));
    block (1);
    block (1);
    voice.noteStart (62, 1.0f);
    EXPECT_FALSE (crosses (4));

    // An engine swapped for another crossfades between the engines, not through the Forge table.
    ASSERT_TRUE (host.setLive (0, true));
    block (1);
    voice.noteStart (64, 1.0f);
    EXPECT_FALSE (crosses (2));
    ASSERT_TRUE (host.selectEngine (0, "forge.classic_saw"));
    EXPECT_FALSE (crosses (4));
    EXPECT_GT (voice.getSlot (0, 0).fadeLength, 1);

    // An oscillator out of Forge mode plays neither, and a note that comes back to it starts afresh.
    EXPECT_FALSE (voice.beginRender (0, false, 64, 1).engine);
    ASSERT_TRUE (host.setLive (0, false));
    block (1);
    EXPECT_FALSE (crosses (4)) << "the note played no engine since it left Forge mode";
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
