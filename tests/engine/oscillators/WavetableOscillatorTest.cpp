// Wavetable and Forge oscillators: silence without a table, frame morphing at
// the ends, the band-limited read, DNA Flux blend, warp-driven mip choice,
// table swaps under a playing note (no phase jump, no allocation, safe while
// another thread swaps), and the Forge oscillator's unison frequencies.
#include "engine/oscillators/ForgeOscillator.h"
#include "engine/oscillators/WavetableOscillator.h"

#include "engine/wavetable/WavetableReaders.h"
#include "engine/oscillators/HarmonicWavetable.h"
#include "platform/SimdKernels.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Oscillators;
using WavetableTest::harmonicTable;

namespace
{
constexpr double rate = 48000.0;
constexpr int frameSize = OMBRIX::kWavetableFrameSize;

// Builds a one-frame table whose samples all have the same value, so a rendered sample depends on
// the table and the gains but not on the phase. The levels must be cleared after the frames are
// assigned.
std::shared_ptr<WavetableSet> constantTable (float value)
{
    auto set = std::make_shared<WavetableSet>();
    set->assignFrames (std::vector<float> ((size_t) frameSize, value), "Constant");
    set->clearMipLevels(); // keep the constant: levels would remove it as DC
    return set;
}

// Renders one sample, which also advances the phases, and adds the channels. Tests that compare
// with a single voice therefore scale the table's value by the sum of its left and right gains.
float renderMono (WavetableOscillator& osc, float frequency, float morph, int warpMode = 0, float warpAmount = 0.0f, int quality = 0)
{
    float left = 0.0f, right = 0.0f;
    osc.render (frequency, morph, 0.0f, warpMode, warpAmount, quality, left, right, rate);
    return left + right;
}
} // namespace

TEST (WavetableOscillatorTest, SilentWithoutATableAndPhasesStandStill)
{
    WavetableOscillator osc;
    osc.start (7);
    const auto phase = osc.getPhase (0);

    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (renderMono (osc, 440.0f, 0.5f), 0.0f);

    EXPECT_EQ (osc.getPhase (0), phase);

    ForgeOscillator forge;
    forge.start (7);
    // The outputs start at 1 so that the zeros below prove that render writes silence, not that it
    // leaves its outputs alone.
    float left = 1.0f, right = 1.0f;
    forge.render (440.0f, 0.0f, 0.0f, 0, 0.0f, 1, left, right, rate);
    EXPECT_EQ (left, 0.0f);
    EXPECT_EQ (right, 0.0f);
}

TEST (WavetableOscillatorTest, MorphEndsPlayTheFirstAndLastFrameOfRawFrames)
{
    auto table = harmonicTable (4, false);

    // With four raw frames, morph 0 must read frame 0 alone and morph 1 frame 3 alone, with
    // nothing blended in from a neighbour.
    for (const auto& [morph, frame] : { std::pair<float, int> { 0.0f, 0 }, { 1.0f, 3 } })
    {
        WavetableOscillator osc;
        osc.setWavetable (table);
        osc.start (1);
        const auto gain = osc.getUnison().getGainsLeft()[0] + osc.getUnison().getGainsRight()[0];

        for (int i = 0; i < 64; ++i)
        {
            // The phase has to be fetched before the render, because the render reads at this
            // phase and then moves on.
            const auto phase = osc.getPhase (0);
            const auto expected = readWavetableFrameSample (table->frames[(size_t) frame], phase, 0) * gain;
            EXPECT_NEAR (renderMono (osc, 1000.0f, morph), expected, 1e-6f) << morph << " " << i;
        }
    }
}

TEST (WavetableOscillatorTest, ReadsTheMipLevelForThePitchAndTheWarp)
{
    auto table = harmonicTable (2);
    WavetableOscillator osc;
    osc.setWavetable (table);
    osc.start (1);
    const auto gain = osc.getUnison().getGainsLeft()[0] + osc.getUnison().getGainsRight()[0];

    for (int i = 0; i < 32; ++i)
    {
        const auto phase = osc.getPhase (0);
        // Morph 0.5 lies halfway between the table's two frames, so this covers the frame blend as
        // well as the level chosen for 3 kHz.
        const auto expected = readWavetableVoiceSample (*table, phase, 0.5f, 3000.0f, (float) rate, 1) * gain;
        EXPECT_NEAR (renderMono (osc, 3000.0f, 0.5f, 0, 0.0f, 1), expected, 1e-6f) << i;
    }

    // "Sync" at 1 reads nine times faster: at 3 kHz the warped read must use the level of 27 kHz.
    WavetableOscillator warped;
    warped.setWavetable (table);
    warped.start (1);
    const auto phase = warped.getPhase (0);
    // Nine times 3000 Hz is 27000 Hz, above the limit of 0.49 * 48000 = 23520 Hz, so the expected
    // read uses the limit. Only the first sample is compared, as a warped note also passes a DC
    // blocker that can alter later ones.
    const auto expected = readWavetableVoiceSample (*table, applyPhaseWarp (phase, 2, 1.0f), 0.0f, 0.49f * (float) rate, (float) rate, 0);
    EXPECT_NEAR (renderMono (warped, 3000.0f, 0.0f, 2, 1.0f), expected * gain, 1e-6f);
}

TEST (WavetableOscillatorTest, DnaFluxBlendsTheSecondTable)
{
    WavetableOscillator osc;
    osc.setWavetable (constantTable (0.25f));
    osc.setDnaFluxTable (constantTable (0.75f));
    osc.start (1);
    const auto gain = osc.getUnison().getGainsLeft()[0] + osc.getUnison().getGainsRight()[0];

    EXPECT_NEAR (renderMono (osc, 440.0f, 0.0f), 0.25f * gain, 1e-6f); // switched off
    osc.setDnaFlux (true, 0.5f);
    // Half way from 0.25 to 0.75 is 0.5. Constant tables make these values independent of the
    // phase, which moves on with each render.
    EXPECT_NEAR (renderMono (osc, 440.0f, 0.0f), 0.5f * gain, 1e-6f);
    osc.setDnaFlux (true, 3.0f);
    EXPECT_NEAR (renderMono (osc, 440.0f, 0.0f), 0.75f * gain, 1e-6f); // weight clamped to 1
    osc.setDnaFlux (true, 0.000005f);
    // A blend at this weight would shift the result by 0.5 * 0.000005 = 2.5e-6 times the gain,
    // which the 1e-6 tolerance tells apart from no blend for a gain above 0.4.
    EXPECT_NEAR (renderMono (osc, 440.0f, 0.0f), 0.25f * gain, 1e-6f); // below the threshold
    // With the second table gone, full weight must still play the first table at its own level and
    // not fade it towards silence.
    osc.setDnaFluxTable ({});
    osc.setDnaFlux (true, 1.0f);
    EXPECT_NEAR (renderMono (osc, 440.0f, 0.0f), 0.25f * gain, 1e-6f);
}

TEST (WavetableOscillatorTest, UnisonRenderAllocatesNothing)
{
    WavetableOscillator osc;
    osc.setWavetable (harmonicTable (8));
    osc.setDnaFluxTable (harmonicTable (3));
    UnisonSettings settings;
    settings.voices = 16;
    settings.detune = 0.5f;
    settings.spread = 1.0f;
    settings.drift = 0.5f;
    osc.setUnisonSettings (settings);
    osc.start (99);
    osc.setDnaFlux (true, 0.4f);
    float left = 0.0f, right = 0.0f;
    // One render runs before the counter exists, so anything set up on a first call is not
    // counted. The counted loop is about the steady state of a playing note.
    osc.render (220.0f, 0.3f, 0.0f, 7, 0.6f, 1, left, right, rate);

    OMBRIX::Testing::ScopedAllocationCounter counter;

    // The loop changes the warp mode and the read quality on each sample and keeps the phase input
    // moving, so switching between them must not allocate either.
    for (int i = 0; i < 4096; ++i)
        osc.render (220.0f, 0.3f, 0.1f * std::sin ((float) i * 0.01f), i % 8, 0.6f, i % 2, left, right, rate);

    EXPECT_EQ (counter.count(), 0);
    EXPECT_TRUE (std::isfinite (left) && std::isfinite (right));
}

TEST (WavetableOscillatorTest, ForgeTableSwapMidNoteKeepsThePhase)
{
    ForgeOscillator forge;
    forge.setWavetable (constantTable (0.5f));
    forge.start (3);
    float left = 0.0f, right = 0.0f;

    for (int i = 0; i < 100; ++i)
        forge.render (440.0f, 0.0f, 0.0f, 0, 0.0f, 0, left, right, rate);

    // Taken right before the swap, so the expected phase below is exactly one step further on.
    const auto phaseBefore = forge.getCore().getPhase (0);
    forge.setWavetable (constantTable (-0.5f));
    forge.render (440.0f, 0.0f, 0.0f, 0, 0.0f, 0, left, right, rate);

    // The tables are 0.5 and -0.5 throughout, so the sign of the sum alone tells which one was
    // read, whatever the phase.
    EXPECT_LT (left + right, 0.0f); // the new table plays at the next sample
    // One step is 440 / 48000, about 0.0092 cycles; fmod covers the case where that step crosses
    // the end of the cycle. A phase restarted by the swap would miss this value.
    EXPECT_NEAR (forge.getCore().getPhase (0), std::fmod (phaseBefore + 440.0f / (float) rate, 1.0f), 1e-6f);
}

TEST (WavetableOscillatorTest, TablesSwapSafelyWhileRenderingAndAreFreedOffTheAudioThread)
{
    WavetableOscillator osc;
    osc.setWavetable (constantTable (0.5f));
    osc.start (5);
    std::atomic<bool> running { true };
    std::atomic<int> nonFinite { 0 };
    std::atomic<int> freedOnAudioThread { 0 };
    std::atomic<std::thread::id> audioThreadId {};

    // A table whose deleter notes the thread that frees it.
    auto trackedTable = [&] (float value) -> std::shared_ptr<WavetableSet>
    {
        // The set is copied into a new object because a deleter can only be attached where the
        // shared pointer takes ownership.
        auto source = constantTable (value);
        return std::shared_ptr<WavetableSet> (new WavetableSet (*source), [&] (WavetableSet* set)
                                              {
            if (std::this_thread::get_id() == audioThreadId.load())
                ++freedOnAudioThread;

            delete set; });
    };

    std::thread audio ([&]
                       {
        audioThreadId = std::this_thread::get_id();
        float left = 0.0f, right = 0.0f;

        // The audio loop renders without pause, so the swaps of the other thread can land at any
        // point of a render.
        while (running.load())
        {
            osc.render (440.0f, 0.0f, 0.0f, 0, 0.0f, 1, left, right, rate);

            // The tables used here stay within 0.5 in size, so a value beyond 1 or one that is not
            // finite points to a read of memory that is no longer a valid table.
            if (! std::isfinite (left) || std::abs (left) > 1.0f)
                ++nonFinite;
        } });

    // Both slots are replaced on each pass, and the second is emptied on two passes out of three.
    // DNA Flux is never switched on here, so these calls exercise the handover of its table and
    // not the blend.
    for (int i = 0; i < 500; ++i)
    {
        osc.setWavetable (trackedTable (i % 2 == 0 ? 0.25f : -0.25f));
        osc.setDnaFluxTable (i % 3 == 0 ? trackedTable (0.1f) : nullptr);
    }

    running = false;
    // The join comes before the counters are read, so no render can still be adding to them.
    audio.join();
    EXPECT_EQ (nonFinite.load(), 0);
    EXPECT_EQ (freedOnAudioThread.load(), 0);
}

TEST (WavetableOscillatorTest, ForgeReportsItsUnisonFrequencies)
{
    ForgeOscillator forge;
    forge.start (11);
    float out[16] = {};
    // The return value is the number of voices written to the array: one at the default settings,
    // at exactly the note's frequency.
    EXPECT_EQ (forge.renderFrequencies (330.0f, rate, out), 1);
    EXPECT_FLOAT_EQ (out[0], 330.0f);
    // With the default settings there is no drift to advance, which the return value reports; with
    // five drifting voices below it turns true.
    EXPECT_FALSE (forge.advanceDrift (rate));

    UnisonSettings settings;
    settings.voices = 5;
    settings.detune = 0.3f;
    settings.drift = 0.2f;
    forge.getCore().setUnisonSettings (settings);
    EXPECT_EQ (forge.renderFrequencies (330.0f, rate, out), 5);
    EXPECT_TRUE (forge.advanceDrift (rate));
    // The array still holds the frequencies written before drift was advanced. The first and last
    // voices must already differ there, which shows that the detune reaches the reported values.
    EXPECT_NE (out[0], out[4]);
}

namespace
{
// One row of the comparison below. The flux flag sets both the second table and the switch, and a
// row without mips plays the raw table.
struct BlockCase
{
    int voices;
    int quality;
    int warpMode;
    float warpAmount;
    bool flux;
    bool mips;
    float drift;
};

// Spread and blend are fixed here, so the callers vary only the voice count, detune and drift.
void setUnisonOf (WavetableOscillator& osc, int voices, float detune, float drift)
{
    UnisonSettings settings;
    settings.voices = voices;
    settings.detune = detune;
    settings.spread = 0.9f;
    settings.blend = 0.3f;
    settings.drift = drift;
    osc.setUnisonSettings (settings);
}
} // namespace

TEST (WavetableOscillatorTest, BlockRenderGivesTheSamplesOfPerSampleRenders)
{
    // The block render in both kernel sets against per-sample renders, bit
    // for bit: voice counts of one to sixteen, linear and cubic reads, every
    // warp, DNA Flux, tables with and without mips, and drift. The pitch
    // sweeps across mip limits and crossfade bands (so lanes change their
    // levels inside blocks), a phase input comes and goes, and the morph
    // (held, moving a little and jumping) and the voice count change between
    // blocks.
    const auto table = harmonicTable (5);
    const auto fluxTable = harmonicTable (3);
    const auto rawTable = harmonicTable (4, false);

    const BlockCase cases[] = {
        { 1, 0, 0, 0.0f, false, true, 0.0f },
        { 1, 1, 0, 0.0f, false, true, 0.5f },
        { 3, 0, 0, 0.0f, true, true, 0.3f },
        { 7, 1, 0, 0.0f, false, true, 0.3f },
        { 12, 0, 2, 0.7f, false, true, 0.0f },
        { 16, 1, 0, 0.0f, true, true, 0.8f },
        { 16, 0, 0, 0.0f, false, false, 0.3f },
        { 5, 1, 1, 0.5f, false, true, 0.3f },
        { 5, 1, 3, -0.4f, false, true, 0.3f },
        { 5, 0, 4, 0.8f, true, true, 0.3f },
        { 5, 1, 5, -0.6f, false, true, 0.3f },
        { 5, 1, 6, 0.9f, false, true, 0.3f },
        { 9, 1, 7, 0.6f, false, true, 0.3f },
        { 9, 0, 7, -1.0f, true, false, 0.3f },
    };

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        // The choice applies to both oscillators and to the whole pass, so the per-sample and
        // block renders are compared within the same kernel set.
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        for (const auto& c : cases)
        {
            WavetableOscillator perSample, block;

            for (auto* osc : { &perSample, &block })
            {
                osc->setWavetable (c.mips ? table : rawTable);
                osc->setDnaFluxTable (c.flux ? fluxTable : nullptr);
                osc->setDnaFlux (c.flux, 0.4f);
                setUnisonOf (*osc, c.voices, 0.6f, c.drift);
                // Both oscillators need the same settings, the same start value and the same
                // number of rendered samples; otherwise their phases or drift would part and the
                // exact comparison would mean nothing.
                osc->start (99);
            }

            int rendered = 0;
            const auto label = [&]
            { return ::testing::Message() << "voices " << c.voices << ", quality " << c.quality << ", warp " << c.warpMode
                                          << ", flux " << c.flux << ", mips " << c.mips << ", kernels " << (int) kernels; };

            // The lengths add up to 425 samples and mix multiples of 16 with 1, 7 and 33, so
            // blocks also end with a part that does not fill a group of lanes.
            for (const auto length : { 1, 16, 64, 33, 64, 7, 64, 64, 48, 64 })
            {
                // A glide in steps across several mip limits, the morph on the move: held, then
                // creeping between the same two frames, then jumping to the ends.
                const auto frequency = 60.0f * std::pow (2.0f, (float) rendered / 70.0f);
                // Parameters are fixed from the count at the start of a block. The blocks starting
                // at 0, 1, 17 and 81 hold 0.37, those at 114, 178 and 185 creep from 0.3814 to
                // 0.3885, the one at 249 jumps to 1 and the last two to 0.
                const auto morph = rendered < 100   ? 0.37f
                                   : rendered < 200 ? 0.37f + 0.0001f * (float) rendered
                                                    : (rendered < 300 ? 1.0f : 0.0f);
                // The input is on for the blocks starting at 178, 185 and 249, so it appears and
                // vanishes between blocks and both changes count as phase movement in the read
                // frequency.
                const auto phaseInput = rendered > 150 && rendered < 250 ? 0.21f : 0.0f;

                // Only the last block, which starts at 361, gets the new settings: one more voice
                // and half the detune. A row of 16 voices keeps its count, so there just the
                // detune changes.
                if (rendered > 320)
                    for (auto* osc : { &perSample, &block })
                        setUnisonOf (*osc, std::min (c.voices + 1, 16), 0.3f, c.drift);

                std::vector<float> left ((size_t) length), right ((size_t) length);
                block.renderBlock (frequency, morph, phaseInput, c.warpMode, c.warpAmount, c.quality, left.data(), right.data(), length, rate);

                for (int i = 0; i < length; ++i)
                {
                    float l, r;
                    perSample.render (frequency, morph, phaseInput, c.warpMode, c.warpAmount, c.quality, l, r, rate);
                    // Exact equality, since the lanes must carry out the same operations as the
                    // single samples; a tolerance would hide a differing order of additions.
                    ASSERT_EQ (l, left[(size_t) i]) << label() << ", sample " << rendered + i;
                    ASSERT_EQ (r, right[(size_t) i]) << label() << ", sample " << rendered + i;
                }

                rendered += length;
                // The flag is compared after the block and after its last single sample, so a
                // block has to report a wrap as the final sample alone would.
                ASSERT_EQ (block.hasWrapped(), perSample.hasWrapped()) << label();
            }

            // All 16 phases are compared, including those of voices beyond the row's count, so a
            // block may not move an idle voice differently.
            for (int i = 0; i < 16; ++i)
                ASSERT_EQ (block.getPhase (i), perSample.getPhase (i)) << label() << ", voice " << i;
        }
    }
}

TEST (WavetableOscillatorTest, DnaFluxBlockRenderStaysWithinAHundredDecibelsOfItsTablesBlended)
{
    // A DNA Flux blend reads its two tables by the cubic's weights, which
    // round differently from the spline the plain reads take: its render must
    // stay within -100 dB (of the peak) of the blend of each table's own
    // render, lane kernels and the single-voice kernel alike, across mip
    // levels and crossfades, with every warp.
    const auto table = harmonicTable (5);
    const auto fluxTable = harmonicTable (3);
    constexpr float weight = 0.4f;

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        for (const auto voices : { 1, 5, 16 })
        {
            for (const auto warpMode : { 0, 1, 7 })
            {
                WavetableOscillator blended, plain, second;
                blended.setWavetable (table);
                blended.setDnaFluxTable (fluxTable);
                blended.setDnaFlux (true, weight);
                plain.setWavetable (table);
                second.setWavetable (fluxTable);

                // Equal unison settings and start values keep the voices of the three oscillators
                // at the same phases, so their outputs can be blended sample by sample.
                for (auto* osc : { &blended, &plain, &second })
                {
                    setUnisonOf (*osc, voices, 0.5f, 0.3f);
                    osc->start (7);
                }

                auto peak = 0.0f, largest = 0.0f;

                for (int block = 0; block < 40; ++block)
                {
                    // The pitch rises by an octave every six blocks, from 50 Hz to about 4.5 kHz
                    // in the fortieth, which takes the reads through many levels.
                    const auto frequency = 50.0f * std::pow (2.0f, (float) block / 6.0f);
                    float out[3][2][64];
                    blended.renderBlock (frequency, 0.37f, 0.0f, warpMode, 0.6f, 1, out[0][0], out[0][1], 64, rate);
                    plain.renderBlock (frequency, 0.37f, 0.0f, warpMode, 0.6f, 1, out[1][0], out[1][1], 64, rate);
                    second.renderBlock (frequency, 0.37f, 0.0f, warpMode, 0.6f, 1, out[2][0], out[2][1], 64, rate);

                    for (int channel = 0; channel < 2; ++channel)
                    {
                        for (int i = 0; i < 64; ++i)
                        {
                            const auto a = out[1][channel][i];
                            // Blending finished outputs equals blending inside the oscillator
                            // because the later steps, the gains and the DC blocker of a warped
                            // note, are linear.
                            const auto expected = a + (out[2][channel][i] - a) * weight;
                            peak = std::max (peak, std::abs (expected));
                            largest = std::max (largest, std::abs (out[0][channel][i] - expected));
                        }
                    }
                }

                // A near-silent render would make the ratio below meaningless, so the test first
                // requires a real signal.
                ASSERT_GT (peak, 0.1f);
                // The limit of -100 dB allows an error of 1e-5 of the peak, or 5e-6 for a peak of
                // 0.5. The floor of 1e-30 keeps the logarithm finite if the renders agree exactly.
                const auto db = 20.0f * std::log10 (std::max (largest, 1.0e-30f) / peak);
                EXPECT_LE (db, -100.0f) << "voices " << voices << ", warp " << warpMode << ", kernels " << (int) kernels;
            }
        }
    }
}

TEST (WavetableOscillatorTest, AWarpLeavesNoDcAndANoteWithoutOneKeepsItsSamples)
{
    // "Bend" at 0.45 reads a saw's rising half slowly: unblocked, its cycle's mean is a large share of its level.
    const auto table = harmonicTable (8);
    float warpedMean = 0.0f;

    for (int i = 0; i < frameSize; ++i)
        warpedMean += readWavetableVoiceSample (*table, applyPhaseWarp ((float) i / frameSize, 1, 0.45f), 0.0f, 220.0f, (float) rate, 0) / frameSize;

    // Checks the premise first: the warped cycle must really have an offset, or the small mean
    // required later would prove nothing. The exponent is 1 + 3 * 0.45 = 2.35, so phase 0.5 reads
    // at about 0.2.
    ASSERT_GT (std::abs (warpedMean), 0.02f);

    WavetableOscillator osc;
    osc.setWavetable (table);
    osc.start (1);
    std::vector<float> left ((size_t) rate), right ((size_t) rate);

    // One second in 100 blocks of 480 samples fills the buffers exactly, so the last block does
    // not write past their end.
    for (int at = 0; at < (int) rate; at += 480)
        osc.renderBlock (220.0f, 0.0f, 0.0f, 1, 0.45f, 0, left.data() + at, right.data() + at, 480, rate);

    double mean = 0.0, power = 0.0;

    // The first half second is left out to let the blocker settle; its start would otherwise weigh
    // on the mean.
    for (size_t i = left.size() / 2; i < left.size(); ++i)
    {
        mean += left[i] / (double) (left.size() / 2);
        power += left[i] * left[i] / (double) (left.size() / 2);
    }

    // The remaining offset must be below a thousandth of the RMS level, so the bound scales with
    // the loudness of the table.
    EXPECT_LT (std::abs (mean), 1.0e-3 * std::sqrt (power));

    // Without a warp no blocker stands in the way: the samples are the table's own.
    WavetableOscillator plain;
    plain.setWavetable (table);
    plain.start (1);
    const auto gain = plain.getUnison().getGainsLeft()[0] + plain.getUnison().getGainsRight()[0];

    for (int i = 0; i < 64; ++i)
    {
        const auto phase = plain.getPhase (0);
        // An exact comparison with the table's own read: even a blocker with a tiny effect on an
        // unwarped note would fail here.
        EXPECT_EQ (renderMono (plain, 220.0f, 0.0f), readWavetableVoiceSample (*table, phase, 0.0f, 220.0f, (float) rate, 0) * gain) << i;
    }
}
