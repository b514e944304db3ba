// The base pattern: note order over octaves in every mode, the held-note set,
// swing in both clocks, the host-synced step search (a late first key, a
// transport that starts inside a step) and its timing against a simulated
// host that loops and changes tempo, for every block size up to 4096.
#include "ArpTestHarness.h"

#include <cmath>
#include <set>

using ArpTesting::ArpHarness;
using namespace OMBRIX::Arp;

namespace
{
constexpr int kC = 60, kE = 64, kG = 67;

// 1/16 at 120 bpm and 48 kHz.
constexpr int kSixteenth = 6000;
} // namespace

TEST (ArpPatternEngine, WalksTheHeldNotesInEachOrder)
{
    struct Case
    {
        const char* name;
        int mode;
        int octaves;
        std::vector<int> keys;
        std::vector<int> expected;
    };

    const Case cases[] = {
        { "Up over two octaves", modeUp, 2, { kC, kE, kG }, { kC, kE, kG, kC + 12, kE + 12, kG + 12, kC, kE } },
        { "Down starts at entry 0, then the top", modeDown, 1, { kC, kE, kG }, { kC, kG, kE, kC, kG, kE } },
        { "Down over two octaves", modeDown, 2, { kC, kE, kG }, { kC, kG + 12, kE + 12, kC + 12, kG, kE, kC } },
        { "Up/Down does not repeat the ends", modeUpDown, 1, { kC, kE, kG }, { kC, kE, kG, kE, kC, kE, kG, kE, kC } },
        { "Up/Down with one note", modeUpDown, 1, { kE }, { kE, kE, kE, kE } },
        { "keys pressed out of order play sorted", modeUp, 1, { kG, kC, kE }, { kC, kE, kG, kC } },
        { "a key pressed twice is held once", modeUp, 1, { kC, kC, kE }, { kC, kE, kC, kE } },
        { "octaves reach above the keyboard", modeUp, 4, { 100 }, { 100, 112, 124, 127, 100 } },
    };

    for (const auto& c : cases)
    {
        ArpHarness h;
        h.settings.mode = c.mode;
        h.settings.octaves = c.octaves;

        for (const auto key : c.keys)
            h.press (key);

        h.run ((std::int64_t) c.expected.size() * kSixteenth, 512);
        EXPECT_EQ (h.noteOnNumbers(), c.expected) << c.name;
    }
}

TEST (ArpPatternEngine, RandomPlaysEveryEntryOncePerCycleInChangingOrders)
{
    ArpHarness h;
    h.settings.mode = modeRandom;
    h.settings.octaves = 2;
    h.press (kC);
    h.press (kE);
    h.press (kG);
    h.run (6 * 6 * kSixteenth, 480);

    const auto notes = h.noteOnNumbers();
    ASSERT_EQ (notes.size(), 36u);
    const std::multiset<int> entries { kC, kE, kG, kC + 12, kE + 12, kG + 12 };
    std::set<std::vector<int>> orders;

    for (size_t cycle = 0; cycle < 6; ++cycle)
    {
        const std::vector<int> order (notes.begin() + (long) cycle * 6, notes.begin() + (long) cycle * 6 + 6);
        EXPECT_EQ (std::multiset<int> (order.begin(), order.end()), entries) << "cycle " << cycle;
        orders.insert (order);
    }

    EXPECT_GT (orders.size(), 1u) << "cycles are reshuffled";

    // A new key empties the order: the next cycle is a permutation of the longer sequence.
    h.press (72);
    h.run (8 * kSixteenth, 480);
    const auto after = h.noteOnNumbers();
    const std::vector<int> cycle (after.begin() + 36, after.end());
    EXPECT_EQ (std::multiset<int> (cycle.begin(), cycle.end()), (std::multiset<int> { kC, kE, kG, 72, kC + 12, kE + 12, kG + 12, 84 }));
}

TEST (ArpPatternEngine, ReleasingTheLastKeyStopsAndResetsTheClock)
{
    ArpHarness h;
    h.press (kC);
    h.press (kE);
    h.run (kSixteenth + 100, 100); // C, then E
    h.release (kC);
    h.release (kE);
    h.run (3 * kSixteenth, 100);
    EXPECT_EQ (h.noteOnNumbers(), (std::vector<int> { kC, kE }));
    EXPECT_TRUE (h.soundingNotes().empty());
    EXPECT_EQ (h.engine->getPatternEngine().getNextStepTime(), -1.0);
    EXPECT_EQ (h.engine->getStepPosition(), 0);

    // The next key starts a new clock at the start of its block, from the first entry.
    const auto restartAt = h.renderedSamples;
    h.press (kE, 50);
    h.press (kC, 60);
    h.block (100);
    ASSERT_EQ (h.noteOns().size(), 3u);
    EXPECT_EQ (h.noteOns()[2].time, restartAt);
    EXPECT_EQ (h.noteOns()[2].note, kC);

    // All notes off (and the other controllers that clear the keyboard) releases every key.
    h.input.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    h.run (3 * kSixteenth, 100);
    EXPECT_EQ (h.noteOns().size(), 3u);
    EXPECT_TRUE (h.soundingNotes().empty());
}

TEST (ArpPatternEngine, SwingLengthensEvenStepsAndShortensOddOnes)
{
    // 1/16 at 120 bpm and 48 kHz is 6000 samples; swing 0.5 gives 9000 then 3000, by either clock.
    for (const bool followHost : { false, true })
    {
        ArpHarness h;
        h.settings.swing = 0.5f;
        h.settings.followHost = followHost;
        h.settings.restart = true;
        h.press (kC);

        for (int b = 0; b < 8 * 12; ++b)
        {
            h.settings.ppqPosition = b * 500.0 / 24000.0;
            h.block (500);
            h.settings.restart = false;
        }

        EXPECT_EQ (h.noteOnGaps(), (std::vector<std::int64_t> { 9000, 3000, 9000, 3000, 9000, 3000, 9000 }))
            << (followHost ? "host-synced" : "free-running");
    }
}

TEST (ArpPatternEngine, AFirstKeyNearAStepIsPulledOntoIt)
{
    // Host-synced, keys up at the block start. The tolerance at 1/16, 120 bpm, 48 kHz is
    // min(6000 / 32, 48) = 48 samples.
    struct Case
    {
        const char* name;
        double stepOffset; // where a step falls relative to the block start, in samples
        int keyOffset;
        int expectedTrigger; // offset of the step played in this block, -1 for none
    };

    const Case cases[] = {
        { "step before the key by less than the tolerance moves to the key", 80.0, 100, 100 },
        { "step before the key by more than the tolerance is dropped", 30.0, 100, -1 },
        { "step after the key plays on time", 150.0, 100, 150 },
        { "key just after a step of the previous block catches it", -20.0, 0, 0 },
        { "key long after a step of the previous block waits", -200.0, 0, -1 },
    };

    for (const auto& c : cases)
    {
        ArpHarness h;
        h.settings.followHost = true;
        h.settings.ppqPosition = 4.0 - c.stepOffset / 24000.0; // step 16 lies stepOffset samples in
        h.press (kC, c.keyOffset);
        h.block (1000);

        const auto ons = h.noteOns();

        if (c.expectedTrigger < 0)
        {
            EXPECT_TRUE (ons.empty()) << c.name;
        }
        else
        {
            ASSERT_EQ (ons.size(), 1u) << c.name;
            EXPECT_EQ (ons[0].time, c.expectedTrigger) << c.name;
        }
    }
}

TEST (ArpPatternEngine, ATransportStartingInsideAStepPlaysThatStepOnly)
{
    struct Case
    {
        const char* name;
        double ppq;
        int blockSize;
        std::vector<std::int64_t> expected;
        int firstStep;
    };

    const Case cases[] = {
        { "start on a step", 2.0, 512, { 0 }, 8 },
        { "start inside a step plays it at once", 2.02, 512, { 0 }, 8 },
        { "a step begun longer ago than the block is not caught up", 2.1, 512, {}, 8 },
        { "a block longer than a step still plays one step at its start", 2.0, 4096, { 0, 3000 }, 8 },
        { "inside a step, longer block", 2.125, 4096, { 0, 1500 }, 8 },
        { "step numbers follow the host position", 4.51, 512, { 0 }, 2 },
    };

    for (const auto& c : cases)
    {
        ArpHarness h;
        h.transport.bpm = 240.0; // 3000-sample steps
        h.settings.followHost = true;
        h.settings.restart = true;
        h.settings.ppqPosition = c.ppq;
        h.press (kC);
        h.block (c.blockSize);

        std::vector<std::int64_t> times;

        for (const auto& on : h.noteOns())
            times.push_back (on.time);

        EXPECT_EQ (times, c.expected) << c.name;
        if (! c.expected.empty())
        {
            EXPECT_EQ (h.engine->getLastTriggeredStep(), c.firstStep + (int) c.expected.size() - 1) << c.name;
        }
    }
}

//==============================================================================
namespace
{
// A host transport for the timing sweep: 64 bars of 4/4 played from bar 0, with a
// loop back from bar 10 to bar 2 taken twice while it runs fast, and tempo changes. The host
// ends a block at its loop end, as hosts that split at loop points do; every
// block reports the musical position of its first sample.
class SimulatedHost
{
public:
    explicit SimulatedHost (int size) : blockSize (size) {}

    static constexpr double kRate = 48000.0;
    static constexpr double kLoopStart = 8.0, kLoopEnd = 40.0;

    // Bars 0..10, back to bar 2 and on to bar 10, back to bar 2 again and on to bar 48:
    // 40 + 32 + 184 = 256 beats.
    static constexpr double kEnd = 192.0;

    bool finished() const { return samplesLeftInPlay() < 1.0; }

    /** Plays one block through the engine and adds the steps the block should hold to expected. */
    void playBlock (ArpHarness& h, std::vector<double>& expected)
    {
        const auto samplesPerBeat = kRate * 60.0 / bpm();
        auto n = (double) blockSize;

        if (loopsLeft > 0)
            n = std::min (n, std::floor ((kLoopEnd - ppq) * samplesPerBeat));

        n = std::min (n, std::floor (samplesLeftInPlay()));

        if (n < 1.0)
        {
            jumpToLoopStart();
            return;
        }

        const auto blockBeats = n / samplesPerBeat;

        // The steps whose position lies in the block's span, which ends at the loop end while looping.
        const auto spanEnd = loopsLeft > 0 ? std::min (ppq + blockBeats, kLoopEnd) : ppq + blockBeats;

        for (auto i = (std::int64_t) std::ceil (ppq / 0.25); (double) i * 0.25 < spanEnd; ++i)
            expected.push_back ((double) h.renderedSamples + ((double) i * 0.25 - ppq) * samplesPerBeat);

        h.settings.followHost = true;
        h.settings.restart = restart;
        h.settings.ppqPosition = ppq;
        h.transport.bpm = bpm();
        h.transport.blockStartSamples = hostSample;
        h.block ((int) n);
        h.transport.blockStartSamples = hostSample; // the host, not the harness, moves the position

        restart = false;
        ppq += blockBeats;
        playedBeats += blockBeats;
        hostSample += n;

        if (loopsLeft > 0 && (kLoopEnd - ppq) * (kRate * 60.0 / bpm()) < 1.0)
            jumpToLoopStart();
    }

private:
    // Tempo steps by musical time played; fast in the repeated loop passes, so each
    // loop restart lands on blocks longer than a step.
    double bpm() const
    {
        if (loopsLeft < 2 && ppq < kLoopEnd)
            return 210.0;

        static constexpr double tempos[] = { 120.0, 97.0, 143.5, 176.0, 120.0, 88.0 };
        return tempos[(size_t) (playedBeats / 48.0) % std::size (tempos)];
    }

    double samplesLeftInPlay() const { return loopsLeft > 0 ? 1.0e12 : (kEnd - ppq) * kRate * 60.0 / bpm(); }

    void jumpToLoopStart()
    {
        --loopsLeft;
        ppq = kLoopStart;
        hostSample = 1.0e6 * (3 - loopsLeft); // a loop moves the host's sample position back
        restart = true;
    }

    int blockSize;
    double ppq = 0.0, playedBeats = 0.0, hostSample = 0.0;
    int loopsLeft = 2;
    bool restart = true;
};

class ArpHostTiming : public ::testing::TestWithParam<std::pair<int, int>>
{
};
} // namespace

TEST_P (ArpHostTiming, SixtyFourBarsOfSixteenthsGiveExactly1024StepsAtEveryBlockSize)
{
    const auto [firstSize, lastSize] = GetParam();

    for (int size = firstSize; size <= lastSize; ++size)
    {
        ArpHarness h (SimulatedHost::kRate);
        h.settings.gate = 0.1f; // short notes, so the model's sounding set stays small
        h.press (kC);

        SimulatedHost host (size);
        std::vector<double> expected;

        while (! host.finished())
            host.playBlock (h, expected);

        const auto ons = h.noteOns();
        ASSERT_EQ (expected.size(), 1024u) << "block size " << size;
        ASSERT_EQ (ons.size(), 1024u) << "block size " << size;

        for (size_t k = 0; k < ons.size(); ++k)
            ASSERT_LE (std::abs ((double) ons[k].time - expected[k]), 1.0) << "block size " << size << ", step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, ArpHostTiming,
                          ::testing::Values (std::pair { 1, 64 }, std::pair { 65, 512 }, std::pair { 513, 1024 },
                                             std::pair { 1025, 1536 }, std::pair { 1537, 2048 }, std::pair { 2049, 2560 },
                                             std::pair { 2561, 3072 }, std::pair { 3073, 3584 }, std::pair { 3585, 4096 }));
