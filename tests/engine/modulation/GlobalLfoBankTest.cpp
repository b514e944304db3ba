// The global LFOs: sync divisions and rate clamps, the shapes' polarity,
// envelope mode, the display ring's cycle counting and the macro channels.
#include <gtest/gtest.h>

#include "engine/modulation/GlobalLfoBank.h"

#include <array>
#include <cmath>
#include <memory>

using namespace OMBRIX::Modulation;

using namespace OMBRIX;

namespace
{
LfoSettings syncedAt (int index)
{
    LfoSettings s;
    s.sync = true;
    s.rateSync = index;
    return s;
}

struct Bank
{
    Bank() : buffer (OMBRIX::kNumModulationChannels, 4800) { bank->prepare (48000.0); }

    void render (int n) { bank->renderBlock (*settings, 120.0, *previous, buffer, n); }

    std::unique_ptr<GlobalLfoBank> bank = std::make_unique<GlobalLfoBank>();
    std::unique_ptr<EngineSettings> settings = std::make_unique<EngineSettings>();
    std::unique_ptr<ModulationOutput> previous = std::make_unique<ModulationOutput>();
    juce::AudioBuffer<float> buffer;
};
} // namespace

TEST (GlobalLfoBank, RatesFollowTheSyncTableAndClamp)
{
    struct Case
    {
        const char* description;
        LfoSettings settings;
        double bpm;
        float offsetHz;
        float expectedHz;
    };

    LfoSettings free001;
    free001.rateHz = 0.01f;
    LfoSettings free20;
    free20.rateHz = 20.0f;

    const Case cases[] = {
        { "1/4 at 120 bpm", syncedAt (6), 120.0, 0.0f, 2.0f },
        { "4 Bars at 120 bpm", syncedAt (0), 120.0, 0.0f, 0.125f },
        { "1/32 at 120 bpm", syncedAt (15), 120.0, 0.0f, 16.0f },
        { "dotted division at 120 bpm", syncedAt (13), 120.0, 0.0f, 2.0f / 0.375f },
        { "an index outside the table counts one beat", syncedAt (40), 120.0, 0.0f, 2.0f },
        { "tempo 0 uses the free rate", syncedAt (6), 0.0, 0.0f, 0.5f },
        { "offset below the floor", free001, 120.0, -20.0f, 0.001f },
        { "offset above the ceiling", free20, 120.0, 100.0f, 100.0f },
        { "offset adds in Hz", free20, 120.0, 5.0f, 25.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (GlobalLfoBank::computeRateHz (c.settings, c.bpm, c.offsetHz), c.expectedHz, 1.0e-5f) << c.description;
}

TEST (GlobalLfoBank, UnipolarShapesAndTheMacroChannels)
{
    Bank b;
    b.settings->lfo[0] = { 1, 10.0f, false, 6, false, false }; // unipolar saw
    b.settings->lfo[1] = { 2, 10.0f, false, 6, false, false }; // unipolar square
    b.settings->macros[2] = { 0.8f, 0.5f };
    b.settings->macros[3] = { 0.25f, 0.0f };
    b.render (4800);

    float sawMin = 2.0f, sawMax = -2.0f;

    for (int i = 0; i < 4800; ++i)
    {
        const auto saw = b.buffer.getSample (0, i);
        const auto square = b.buffer.getSample (1, i);
        sawMin = std::min (sawMin, saw);
        sawMax = std::max (sawMax, saw);
        EXPECT_TRUE (square == 0.0f || square == 1.0f);
    }

    EXPECT_GE (sawMin, 0.0f);
    EXPECT_LE (sawMax, 1.0f);
    EXPECT_FLOAT_EQ (b.bank->lfoValue[0].load(), b.bank->lfos[0].getPhase());
    EXPECT_FLOAT_EQ (b.buffer.getSample (10, 0), 1.0f) << "macro 3 at 0.8 with an offset of 0.5";
    EXPECT_FLOAT_EQ (b.buffer.getSample (10, 4799), 1.0f);
    EXPECT_FLOAT_EQ (b.buffer.getSample (11, 100), 0.25f);
}

TEST (GlobalLfoBank, OnlyTheMacroChannelsReadAreFilled)
{
    // Macro 3 read, macro 4 not: its channel keeps what it held, with the display shown or not.
    for (const bool shown : { false, true })
    {
        SCOPED_TRACE (shown ? "display shown" : "no display");
        Bank b;
        b.settings->macros[2] = { 0.4f, 0.1f };
        b.settings->macros[3] = { 0.25f, 0.0f };
        b.buffer.clear();
        juce::FloatVectorOperations::fill (b.buffer.getWritePointer (11), -7.0f, 512);
        b.bank->renderBlock (*b.settings, 120.0, *b.previous, b.buffer, 512, shown, 0xffu | (1u << 10));

        for (const int i : { 0, 255, 511 })
        {
            EXPECT_FLOAT_EQ (b.buffer.getSample (10, i), 0.5f) << "sample " << i;
            EXPECT_EQ (b.buffer.getSample (11, i), -7.0f) << "sample " << i;
        }
    }
}

TEST (GlobalLfoBank, EnvelopeModeRunsOnceAndANoteOnRestartsIt)
{
    Bank b;
    b.settings->lfo[0] = { 1, 1.0f, false, 6, true, true }; // bipolar saw, envelope mode, 1 Hz

    for (int block = 0; block < 11; ++block)
        b.render (4800);

    EXPECT_FLOAT_EQ (b.bank->lfos[0].getPhase(), 1.0f);
    EXPECT_FLOAT_EQ (b.bank->lfoValue[0].load(), 1.0f) << "the saw holds its end value";

    b.bank->retriggerEnvelopeLfos();
    EXPECT_FLOAT_EQ (b.bank->lfos[0].getPhase(), 0.0f);
}

TEST (GlobalLfoBank, SampleAndHoldChangesOnlyAtAWrap)
{
    Bank b;
    b.settings->lfo[0] = { 4, 100.0f, false, 6, true, false };
    b.render (4800);

    int changes = 0;

    for (int i = 1; i < 4800; ++i)
        if (b.buffer.getSample (0, i) != b.buffer.getSample (0, i - 1))
            ++changes;

    EXPECT_GE (changes, 9);
    EXPECT_LE (changes, 10) << "ten cycles in 0.1 s at 100 Hz";
}

TEST (GlobalLfoBank, TheRingCountsWrapsAndChangesOfShape)
{
    Bank b;
    b.settings->lfo[0] = { 0, 10.0f, false, 6, true, false };
    b.render (480); // a tenth of a cycle: no wrap yet
    const auto afterFirst = b.bank->telemetry[0].cycleCount.load();
    EXPECT_EQ (afterFirst, 2u) << "the first configuration opens a cycle";

    b.render (4800);
    EXPECT_EQ (b.bank->telemetry[0].cycleCount.load(), afterFirst + 1) << "one wrap in the next 0.1 s";

    b.settings->lfo[0].shape = 3;
    b.render (1);
    EXPECT_EQ (b.bank->telemetry[0].cycleCount.load(), afterFirst + 2) << "a new shape opens a cycle without a wrap";
    EXPECT_EQ (b.bank->telemetry[0].shape.load(), 3);

    for (const auto& entry : b.bank->telemetry[0].entries)
        EXPECT_EQ (entry.sequence.load() % 2, 0u) << "no entry is left half-written";
}

namespace
{
// Eight LFOs that cover every kind of step: the plain cycles, both random
// shapes (a draw at each wrap, and the glide), a unipolar one, envelope mode
// before and after its end, a synced one and one faster than the block.
const LfoSettings kEveryKindOfStep[kNumLfos] = {
    { 0, 3.7f, false, 6, true, false },   // sine
    { 1, 0.9f, false, 6, false, false },  // unipolar saw
    { 2, 11.0f, false, 6, true, false },  // square
    { 4, 23.0f, false, 6, true, false },  // sample and hold
    { 5, 17.0f, false, 6, false, false }, // sample and glide, unipolar
    { 3, 40.0f, false, 6, true, true },   // triangle in envelope mode: ends in the first blocks
    { 0, 0.2f, true, 13, true, true },    // synced, envelope mode: still running
    { 1, 100.0f, false, 6, true, false }, // saw at the ceiling, many wraps per block
};
} // namespace

TEST (GlobalLfoBank, RenderingOnlyTheReadLfosLeavesEveryLfoWhereAFullRenderLeavesIt)
{
    // Every other kind of step read, the rest left to step on; then one LFO read alone, in either
    // register (the sine, and the saw that wraps many times a block).
    for (const unsigned read : { 0b10100101u, 0b00000001u, 0b10000000u })
        for (const int blockSize : { 1, 63, 512 })
        {
            SCOPED_TRACE ("block of " + std::to_string (blockSize) + ", LFOs read " + std::to_string (read));
            Bank full, partial;

            for (auto* b : { &full, &partial })
                for (int k = 0; k < kNumLfos; ++k)
                {
                    b->settings->lfo[(size_t) k] = kEveryKindOfStep[k];
                    b->bank->lfos[(size_t) k].setRandomSeed (99 + k);
                }

            for (int block = 0; block < 30; ++block)
            {
                full.bank->renderBlock (*full.settings, 120.0, *full.previous, full.buffer, blockSize, false);
                partial.bank->renderBlock (*partial.settings, 120.0, *partial.previous, partial.buffer, blockSize, false, read);

                for (int k = 0; k < kNumLfos; ++k)
                {
                    const auto wholeBlock = (read & (1u << k)) != 0;

                    for (int i = wholeBlock ? 0 : blockSize - 1; i < blockSize; ++i)
                        ASSERT_EQ (partial.buffer.getSample (k, i), full.buffer.getSample (k, i)) << "LFO " << k << " sample " << i;

                    ASSERT_EQ (partial.bank->lfos[(size_t) k].getPhase(), full.bank->lfos[(size_t) k].getPhase()) << "LFO " << k;
                    ASSERT_EQ (partial.bank->lfoValue[(size_t) k].load(), full.bank->lfoValue[(size_t) k].load()) << "LFO " << k;
                }
            }

            // The draws and the glide of the LFOs left out show in the next full block.
            full.render (blockSize);
            partial.render (blockSize);

            for (int k = 0; k < kNumLfos; ++k)
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_EQ (partial.buffer.getSample (k, i), full.buffer.getSample (k, i)) << "LFO " << k << " sample " << i;
        }
}

TEST (GlobalLfoBank, ABlockWithoutTheDisplayGivesTheSamplesOfOneStepAtATime)
{
    // The display's render steps every LFO sample by sample; without it a
    // read LFO renders its block at once, the sine eight or four samples at a
    // time, a unipolar sine taken to 0..1 in the same pass.
    for (const bool unipolarSines : { false, true })
        for (const int blockSize : { 1, 7, 512 })
        {
            SCOPED_TRACE ("block of " + std::to_string (blockSize) + (unipolarSines ? ", unipolar sines" : ""));
            Bank shown, unshown;

            for (auto* b : { &shown, &unshown })
                for (int k = 0; k < kNumLfos; ++k)
                {
                    b->settings->lfo[(size_t) k] = kEveryKindOfStep[k];
                    b->bank->lfos[(size_t) k].setRandomSeed (7 + k);

                    if (unipolarSines && kEveryKindOfStep[k].shape == 0)
                        b->settings->lfo[(size_t) k].bipolar = false;
                }

            for (int block = 0; block < 30; ++block)
            {
                shown.bank->renderBlock (*shown.settings, 120.0, *shown.previous, shown.buffer, blockSize, true);
                unshown.bank->renderBlock (*unshown.settings, 120.0, *unshown.previous, unshown.buffer, blockSize, false);

                for (int k = 0; k < kNumLfos; ++k)
                    for (int i = 0; i < blockSize; ++i)
                        ASSERT_EQ (unshown.buffer.getSample (k, i), shown.buffer.getSample (k, i))
                            << "LFO " << k << " block " << block << " sample " << i;
            }
        }
}

TEST (GlobalLfoBank, TheDisplaysRingsShowWhatSteppingEachLfoOneSampleAtATimeShows)
{
    // The periodic LFOs step side by side and are shaped after the rings take their phases: each
    // ring must hold the entries, values and cycle counts that stepping its LFO one process() at a
    // time gives, for every kind of step, a block of one sample, a short block and a long one.
    for (const int blockSize : { 1, 63, 512 })
    {
        SCOPED_TRACE ("block of " + std::to_string (blockSize));
        Bank shown;

        for (int k = 0; k < kNumLfos; ++k)
        {
            shown.settings->lfo[(size_t) k] = kEveryKindOfStep[k];
            shown.bank->lfos[(size_t) k].setRandomSeed (31 + k);
        }

        // The first block opens each ring's cycle for the new settings.
        shown.bank->renderBlock (*shown.settings, 120.0, *shown.previous, shown.buffer, blockSize, true);

        struct Entry
        {
            bool written = false;
            float phase = 0.0f, value = 0.0f;
            std::uint32_t cycle = 0;
        };

        for (int block = 0; block < 40; ++block)
        {
            auto stepped = shown.bank->lfos;
            std::array<std::uint32_t, kNumLfos> cycles {};
            std::array<std::array<Entry, LfoTelemetryRing::kNumEntries>, kNumLfos> expected {};

            for (size_t k = 0; k < (size_t) kNumLfos; ++k)
            {
                cycles[k] = shown.bank->telemetry[k].cycleCount.load();
                auto& lfo = stepped[k];
                auto last = -1;

                for (int s = 0; s < blockSize; ++s)
                {
                    const auto old = lfo.getPhase();
                    const auto value = lfo.process();
                    const auto p = juce::jlimit (0.0f, 1.0f, lfo.getPhase());

                    if (! lfo.isEnvelopeMode && old > p)
                        ++cycles[k];

                    const auto bucket = juce::jlimit (0, LfoTelemetryRing::kNumEntries - 1, (int) std::floor (256.0f * p));

                    if (bucket != last || s == blockSize - 1)
                        expected[k][(size_t) bucket] = { true, p, value, cycles[k] };

                    last = bucket;
                }
            }

            shown.bank->renderBlock (*shown.settings, 120.0, *shown.previous, shown.buffer, blockSize, true);

            for (size_t k = 0; k < (size_t) kNumLfos; ++k)
            {
                const auto& ring = shown.bank->telemetry[k];
                ASSERT_EQ (ring.cycleCount.load(), cycles[k]) << "LFO " << k << " block " << block;
                ASSERT_EQ (shown.bank->lfos[k].getPhase(), stepped[k].getPhase()) << "LFO " << k << " block " << block;

                for (size_t b = 0; b < expected[k].size(); ++b)
                {
                    const auto& want = expected[k][b];

                    if (! want.written)
                        continue;

                    const auto& entry = ring.entries[b];
                    ASSERT_EQ (entry.phase.load(), want.phase) << "LFO " << k << " bucket " << b << " block " << block;
                    ASSERT_EQ (entry.value.load(), want.value) << "LFO " << k << " bucket " << b << " block " << block;
                    ASSERT_EQ (entry.cycle.load(), want.cycle) << "LFO " << k << " bucket " << b << " block " << block;
                    ASSERT_EQ (entry.sequence.load() % 2, 0u) << "LFO " << k << " bucket " << b;
                }
            }
        }
    }
}

TEST (GlobalLfoBank, AdvancingABlockLeavesEveryLfoWhereARenderLeavesIt)
{
    const auto& configurations = kEveryKindOfStep;

    struct Case
    {
        int blockSize;
        int keptSample;
    };

    for (const auto& c : { Case { 1, -1 }, Case { 2, 1 }, Case { 63, 31 }, Case { 64, -1 }, Case { 511, 255 }, Case { 512, 256 }, Case { 4800, 2400 } })
    {
        SCOPED_TRACE ("block of " + std::to_string (c.blockSize) + ", kept sample " + std::to_string (c.keptSample));
        Bank rendered, advanced;

        for (auto* b : { &rendered, &advanced })
        {
            for (int k = 0; k < kNumLfos; ++k)
            {
                b->settings->lfo[(size_t) k] = configurations[k];
                b->bank->lfos[(size_t) k].setRandomSeed (1234 + k);
            }
        }

        // Blocks of rendering and of advancing, with a retrigger and a rate change half way.
        for (int block = 0; block < 40; ++block)
        {
            if (block == 20)
            {
                for (auto* b : { &rendered, &advanced })
                {
                    b->bank->retriggerEnvelopeLfos();
                    b->settings->lfo[0].rateHz = 7.3f;
                }
            }

            rendered.bank->renderBlock (*rendered.settings, 120.0, *rendered.previous, rendered.buffer, c.blockSize, false);
            advanced.bank->advanceBlock (*advanced.settings, 120.0, *advanced.previous, advanced.buffer, c.blockSize, c.keptSample);

            for (size_t k = 0; k < (size_t) kNumLfos; ++k)
            {
                ASSERT_EQ (advanced.bank->lfos[k].getPhase(), rendered.bank->lfos[k].getPhase()) << "LFO " << k << ", block " << block;
                ASSERT_EQ (advanced.bank->lfoValue[k].load(), rendered.bank->lfoValue[k].load()) << "LFO " << k;
                ASSERT_EQ (advanced.bank->lfoPhase[k].load(), rendered.bank->lfoPhase[k].load()) << "LFO " << k;
                ASSERT_EQ (advanced.buffer.getSample ((int) k, c.blockSize - 1), rendered.buffer.getSample ((int) k, c.blockSize - 1));

                if (c.keptSample >= 0)
                {
                    ASSERT_EQ (advanced.buffer.getSample ((int) k, c.keptSample), rendered.buffer.getSample ((int) k, c.keptSample)) << "LFO " << k;
                }
            }
        }

        // What the phases do not show (the random draws, the glide) shows in the next rendered block.
        rendered.render (c.blockSize);
        advanced.render (c.blockSize);

        for (int k = 0; k < kNumLfos; ++k)
            for (int i = 0; i < c.blockSize; ++i)
                ASSERT_EQ (advanced.buffer.getSample (k, i), rendered.buffer.getSample (k, i)) << "LFO " << k << " sample " << i;
    }
}

TEST (GlobalLfoBank, RingsLeftUnwrittenOpenANewCycleWhenShownAgain)
{
    Bank b;
    b.settings->lfo[0] = { 0, 1.0f, false, 6, true, false };
    b.render (480);
    const auto shown = b.bank->telemetry[0].cycleCount.load();
    const auto entry = b.bank->telemetry[0].entries[4].sequence.load();

    // 0.3 s no display reads: no wrap of a 1 Hz LFO, and nothing is written.
    for (int block = 0; block < 3; ++block)
        b.bank->advanceBlock (*b.settings, 120.0, *b.previous, b.buffer, 4800, -1);

    b.bank->renderBlock (*b.settings, 120.0, *b.previous, b.buffer, 480, false);
    EXPECT_EQ (b.bank->telemetry[0].cycleCount.load(), shown);
    EXPECT_EQ (b.bank->telemetry[0].entries[4].sequence.load(), entry);

    b.render (480);
    EXPECT_EQ (b.bank->telemetry[0].cycleCount.load(), shown + 1) << "the entries from before the gap are not the current cycle's";
}
