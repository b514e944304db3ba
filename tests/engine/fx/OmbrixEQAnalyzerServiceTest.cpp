// The EQ analyser service. Most cases run it without its thread and call
// the analysis pass themselves, so every hop is deterministic: the level of
// a bin-centre sine and of silence, the first frame after two hops and one
// per hop after that, a ring that overflows at its 32769th unread sample
// without spoiling later frames, the slots that are not active, binding and
// generations, stale frames, a change of rate, the band edges, and the
// settings snapshots. One case runs the real thread.
#include <gtest/gtest.h>

#include "engine/fx/OmbrixEQAnalyzerService.h"

#include <cmath>
#include <thread>

namespace
{
using namespace OMBRIX::DSP;
using Service = OmbrixEQAnalyzerService;

// Neither may be 0, since bindSlot refuses a zero owner or token. They differ, so swapping them
// would not go unnoticed.
constexpr uint64_t kOwner = 11, kToken = 22;

/** A manual service with slot 2 bound, enabled and visible. */
struct OmbrixEQAnalyzerSlot : ::testing::Test
{
    OmbrixEQAnalyzerSlot()
    {
        // Binding comes first: a new pair switches every flag off and sets the visible count to 0,
        // so flags set before it would be lost.
        service.bindSlot (kSlot, kOwner, kToken);
        service.setSlotFlag (kSlot, Service::SlotFlag::enabled, true);
        service.setSlotVisibleCount (kSlot, 1);

        // The pass the woken thread makes: it takes the first rate and the slot's new generation.
        service.analysePending();
    }

    /** Pushes samples of a sine on a bin centre into the pre signals and silence into the post signals. */
    void pushSine (int count, int bin = 100, float amplitude = 1.0f)
    {
        // The position lives in the fixture and runs on from call to call, so a signal pushed in
        // several parts is one unbroken sine.
        for (int i = 0; i < count; ++i, ++position)
        {
            // A whole number of cycles fits in one FFT length, which puts the sine on the centre
            // of its bin.
            const auto x = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * bin * position / kOeqAnalyzerFftSize);
            service.pushAudioFrame (kSlot, kOwner, kToken, x, x, 0.0f, 0.0f);
        }
    }

    // Static, so the lambdas without captures in the test cases below can name it.
    static constexpr int kSlot = 2;
    Service service { false };
    juce::int64 position = 0;
};
} // namespace

TEST_F (OmbrixEQAnalyzerSlot, ABinCentreSineReadsAboutZeroDecibelsAndSilenceTheFloor)
{
    // Two hops, the least that yields a frame.
    pushSine (2048);
    ASSERT_TRUE (service.analysePending());

    OeqAnalyzerFrame frame;
    ASSERT_TRUE (service.readLatestFrame (kSlot, frame));
    const auto edges = computeBandEdges (44100.0);
    // Neighbouring bands can share a bin, so more than one band may hold bin 100. The count makes
    // sure that at least one did and that the level check really ran.
    auto bandsWithTheBin = 0;

    for (size_t k = 0; k < (size_t) kNumOeqAnalyzerBands; ++k)
    {
        EXPECT_EQ (frame.postDb[k], -96.0f) << "band " << k;

        // A band covers the bins from start up to but not including end.
        if (edges.start[k] <= 100 && 100 < edges.end[k])
        {
            EXPECT_NEAR (frame.preDb[k], 0.0f, 0.1f) << "band " << k;
            ++bandsWithTheBin;
        }
    }

    EXPECT_GE (bandsWithTheBin, 1);
    EXPECT_EQ (frame.slot, kSlot);
    EXPECT_EQ (frame.owner, kOwner);
    EXPECT_EQ (frame.token, kToken);
    EXPECT_EQ (frame.generation, service.getSlotGeneration (kSlot));
    EXPECT_EQ (frame.sampleRate, 44100.0);
    EXPECT_TRUE (frame.fresh);
}

TEST_F (OmbrixEQAnalyzerSlot, TheFirstFrameComesAfterTwoHopsThenOnePerHop)
{
    OeqAnalyzerFrame frame;

    // One sample short of a hop of 1024, so the single sample pushed next is the one that
    // completes it.
    pushSine (1023);
    EXPECT_FALSE (service.analysePending()) << "less than a hop waits";

    pushSine (1);
    EXPECT_TRUE (service.analysePending());
    EXPECT_FALSE (service.readLatestFrame (kSlot, frame)) << "one hop only fills the history";

    pushSine (1024);
    service.analysePending();
    ASSERT_TRUE (service.readLatestFrame (kSlot, frame));
    EXPECT_EQ (frame.frameSequence, 1u);
    EXPECT_EQ (frame.lastSampleSequence, 2048u);

    // Three hops in a single pass make three frames, of which the reader gets the last: sequence 1
    // + 3 = 4, ending at sample 2048 + 3072 = 5120.
    pushSine (3 * 1024);
    service.analysePending();
    ASSERT_TRUE (service.readLatestFrame (kSlot, frame));
    EXPECT_EQ (frame.frameSequence, 4u);
    EXPECT_EQ (frame.lastSampleSequence, 5u * 1024u);
}

TEST_F (OmbrixEQAnalyzerSlot, AFullRingDropsThe32769thSampleAndLaterFramesStayWhole)
{
    // No pass runs in between, so nothing is taken out and the ring fills to its last place
    // without an overflow.
    pushSine (Service::kRingSize);
    EXPECT_EQ (service.getSlotOverflowCount (kSlot), 0u);
    pushSine (1);
    EXPECT_EQ (service.getSlotOverflowCount (kSlot), 1u);

    // Four hops per pass: eight passes drain the ring.
    for (int pass = 0; pass < 8; ++pass)
        service.analysePending();

    // 8 passes * 4 hops * 1024 samples = 32768, exactly what the ring held. The frame also carries
    // the overflow count, so a reader can tell that samples were lost.
    OeqAnalyzerFrame frame;
    ASSERT_TRUE (service.readLatestFrame (kSlot, frame));
    EXPECT_EQ (frame.lastSampleSequence, (uint64_t) Service::kRingSize);
    EXPECT_EQ (frame.overflowCount, 1u);

    // The dropped sample leaves a one-sample jump in the sine, but later hops are whole again.
    pushSine (2048);
    service.analysePending();
    ASSERT_TRUE (service.readLatestFrame (kSlot, frame));
    // The dropped sample still took a sequence number: 32768 + 1 + 2048 = 34817. Sequences
    // therefore count the samples pushed, not those stored.
    EXPECT_EQ (frame.lastSampleSequence, (uint64_t) Service::kRingSize + 1 + 2048);
    // These two hops replace the whole history, so the frame holds only samples from after the gap
    // and its peak is back at 0 dB.
    EXPECT_NEAR (*std::max_element (frame.preDb.begin(), frame.preDb.end()), 0.0f, 0.1f);
}

// A slot is active only while it is enabled, visible and not bypassed; each case breaks one of
// these conditions.
TEST_F (OmbrixEQAnalyzerSlot, ASlotThatIsHiddenSwitchedOffOrBypassedIgnoresPushes)
{
    struct Case
    {
        const char* what;
        void (*change) (Service&);
    };

    const Case cases[] = {
        { "panel hidden", [] (Service& s)
          { s.setSlotVisibleCount (kSlot, 0); } },
        { "analyser off", [] (Service& s)
          { s.setSlotFlag (kSlot, Service::SlotFlag::enabled, false); } },
        { "module bypassed", [] (Service& s)
          { s.setSlotFlag (kSlot, Service::SlotFlag::bypassed, true); } },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own service, so one change can't hide the effect of the next.
        Service fresh { false };
        fresh.bindSlot (kSlot, kOwner, kToken);
        fresh.setSlotFlag (kSlot, Service::SlotFlag::enabled, true);
        fresh.setSlotVisibleCount (kSlot, 1);
        // Shows that the slot was active before the change, so the change alone accounts for it
        // being inactive after.
        ASSERT_TRUE (fresh.isSlotActive (kSlot));
        c.change (fresh);
        EXPECT_FALSE (fresh.isSlotActive (kSlot)) << c.what;

        // Four hops, enough for an active slot to produce frames.
        for (int i = 0; i < 4096; ++i)
            fresh.pushAudioFrame (kSlot, kOwner, kToken, 0.5f, 0.5f, 0.5f, 0.5f);

        EXPECT_FALSE (fresh.analysePending()) << c.what;
        OeqAnalyzerFrame frame;
        EXPECT_FALSE (fresh.readLatestFrame (kSlot, frame)) << c.what;
    }

    // Pushes under another owner or token are ignored too.
    for (int i = 0; i < 4096; ++i)
        service.pushAudioFrame (kSlot, kOwner, kToken + 1, 0.5f, 0.5f, 0.5f, 0.5f);

    // The fixture's slot is still active here, so only the token mismatch can keep these samples
    // out.
    EXPECT_FALSE (service.analysePending());
}

// A generation marks one binding of a slot. Binding the same pair again is harmless and keeps the
// flags, while a new pair raises the generation, which makes frames of the earlier binding
// unreadable.
TEST_F (OmbrixEQAnalyzerSlot, BindingANewPairStartsAGenerationWithEveryFlagOff)
{
    const auto generation = service.getSlotGeneration (kSlot);
    EXPECT_TRUE (service.bindSlot (kSlot, kOwner, kToken));
    EXPECT_EQ (service.getSlotGeneration (kSlot), generation) << "the same pair changes nothing";
    EXPECT_TRUE (service.isSlotActive (kSlot));

    // Puts a readable frame in place first, so that the refusal after the new binding has
    // something to refuse.
    pushSine (2048);
    service.analysePending();
    OeqAnalyzerFrame frame;
    ASSERT_TRUE (service.readLatestFrame (kSlot, frame));

    EXPECT_TRUE (service.bindSlot (kSlot, kOwner, kToken + 1));
    EXPECT_GT (service.getSlotGeneration (kSlot), generation);
    EXPECT_FALSE (service.isSlotActive (kSlot)) << "the panel must switch the analyser on again";
    EXPECT_EQ (service.getSlotVisibleCount (kSlot), 0);
    EXPECT_FALSE (service.readLatestFrame (kSlot, frame)) << "a frame of the old binding is refused";
    EXPECT_TRUE (service.isSlotBoundTo (kSlot, kOwner, kToken + 1));
    EXPECT_FALSE (service.isSlotBoundTo (kSlot, kOwner, kToken));

    // Slot numbers from 8 up, negative ones and zero ids are turned down with false rather than
    // bound.
    EXPECT_FALSE (service.bindSlot (8, kOwner, kToken));
    EXPECT_FALSE (service.bindSlot (kSlot, 0, kToken));
    EXPECT_FALSE (service.bindSlot (kSlot, kOwner, 0));
    EXPECT_FALSE (service.isSlotBoundTo (-1, kOwner, kToken));

    // Negative counts are held at 0.
    service.setSlotVisibleCount (kSlot, -5);
    EXPECT_EQ (service.getSlotVisibleCount (kSlot), 0);

    service.releaseSlot (kSlot);
    EXPECT_FALSE (service.isSlotBoundTo (kSlot, kOwner, kToken + 1));
}

// The limit is exclusive: an age of 499 ms is fresh, 500 is not. A stamp later than the reading
// time is stale too; in unsigned arithmetic 999 - 1000 would wrap round to a huge age.
TEST (OmbrixEQAnalyzerService, FramesOlderThanFiveHundredMillisecondsAreStale)
{
    struct Case
    {
        uint64_t stamp, now;
        bool fresh;
    };

    for (const auto& c : { Case { 1000, 1000, true }, Case { 1000, 1499, true }, Case { 1000, 1500, false },
                           Case { 1000, 9000, false }, Case { 1000, 999, false } })
        EXPECT_EQ (Service::isFresh (c.stamp, c.now), c.fresh) << c.stamp << " read at " << c.now;
}

TEST_F (OmbrixEQAnalyzerSlot, ANewRateDiscardsWhatWaitsAndRestartsEverySlot)
{
    // More than one hop, so the pass below would find work if the samples had survived the change
    // of rate.
    pushSine (1500);
    service.setSampleRate (48000.0);
    EXPECT_TRUE (service.isSlotActive (kSlot)) << "the flags still hold";
    EXPECT_FALSE (service.analysePending()) << "the 1500 waiting samples are discarded";

    // One hop again only fills the history, as it does after a binding.
    pushSine (1024);
    service.analysePending();
    OeqAnalyzerFrame frame;
    EXPECT_FALSE (service.readLatestFrame (kSlot, frame)) << "the analysis starts over";

    pushSine (1024);
    service.analysePending();
    ASSERT_TRUE (service.readLatestFrame (kSlot, frame));
    EXPECT_EQ (frame.sampleRate, 48000.0);
    // The new rate restarts the analysis but not the numbering: the 1500 discarded samples still
    // count, giving 3548.
    EXPECT_EQ (frame.lastSampleSequence, 1500u + 2048u);

    // A rate that is NaN or too low doesn't keep the previous 48000 but falls back to 44100.
    service.setSampleRate (std::nan (""));
    EXPECT_EQ (service.getSampleRate(), 44100.0);
    service.setSampleRate (500.0);
    EXPECT_EQ (service.getSampleRate(), 44100.0);
}

TEST (OmbrixEQAnalyzerService, BandEdgesCoverEveryBandAndStayBelowNyquist)
{
    const auto at44 = computeBandEdges (44100.0);

    // The lowest bands are narrower than one bin, so they all share bin 1. Bin 0, the constant
    // part of the signal, is in none of them.
    for (int k = 0; k <= 13; ++k)
    {
        EXPECT_EQ (at44.start[(size_t) k], 1) << "band " << k;
        EXPECT_EQ (at44.end[(size_t) k], 2) << "band " << k;
    }

    // Neighbours overlap by one bin, so no bin between them is left out. Band 127 starts at 880,
    // so band 126 must end at 881.
    for (size_t k = 14; k + 1 < (size_t) kNumOeqAnalyzerBands; ++k)
        EXPECT_EQ (at44.end[k] - 1, at44.start[k + 1]) << "band " << k << "'s last bin starts the next";

    EXPECT_EQ (at44.start[127], 880);
    EXPECT_EQ (at44.end[127], 929);

    // At this rate Nyquist is 4000 Hz, so the upper bands would lie beyond it. They must still
    // hold at least one bin, and their last bin must stay under the limit.
    const auto at8 = computeBandEdges (8000.0);
    const auto binWidth = 8000.0 / kOeqAnalyzerFftSize;

    for (size_t k = 0; k < (size_t) kNumOeqAnalyzerBands; ++k)
    {
        EXPECT_LT (at8.start[k], at8.end[k]);
        EXPECT_LE ((at8.end[k] - 1) * binWidth, 3996.1) << "band " << k;
    }
}

// A snapshot is stored only if its owner matches the slot's binding, and it can be read only while
// the rate it belongs to still holds.
TEST_F (OmbrixEQAnalyzerSlot, SettingsSnapshotsOfTheBindingAtTheCurrentRateAreRead)
{
    OeqAnalyzerSettings snapshot;
    snapshot.slot = kSlot;
    snapshot.owner = kOwner;
    snapshot.token = kToken;
    snapshot.sequence = 7;

    OeqAnalyzerSettings read;
    EXPECT_FALSE (service.readLatestSettings (kSlot, read)) << "nothing published yet";

    service.publishSettings (snapshot);
    ASSERT_TRUE (service.readLatestSettings (kSlot, read));
    EXPECT_EQ (read.sequence, 7u);

    // Carries a higher sequence than the stored snapshot, so reading 7 afterwards shows that the
    // owner decided and not the age.
    auto stranger = snapshot;
    stranger.owner = kOwner + 1;
    stranger.sequence = 8;
    service.publishSettings (stranger);
    ASSERT_TRUE (service.readLatestSettings (kSlot, read));
    EXPECT_EQ (read.sequence, 7u) << "another owner's snapshot is ignored";

    service.setSampleRate (96000.0);
    EXPECT_FALSE (service.readLatestSettings (kSlot, read)) << "a snapshot made at the old rate";
}

TEST (OmbrixEQAnalyzerService, TheThreadTurnsPushedSamplesIntoFrames)
{
    // The default constructor starts the thread, so this test never calls the analysis pass
    // itself.
    Service service;
    service.setSampleRate (48000.0);
    service.bindSlot (5, kOwner, kToken);
    service.setSlotFlag (5, Service::SlotFlag::enabled, true);
    service.setSlotVisibleCount (5, 1);

    // Like the audio thread: a block every few milliseconds until a frame comes (or a generous deadline).
    OeqAnalyzerFrame frame;
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;

    while (! service.readLatestFrame (5, frame) && juce::Time::getMillisecondCounter() < deadline)
    {
        // 512 samples last about 10.7 ms at 48 kHz but are pushed every 2 ms or so, faster than
        // real time, which keeps the wait short.
        for (int i = 0; i < 512; ++i)
            service.pushAudioFrame (5, kOwner, kToken, 0.25f, 0.25f, 0.5f, 0.5f);

        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    // The loop can also end at the deadline; the slot number tells whether a frame for slot 5
    // arrived.
    ASSERT_EQ (frame.slot, 5);
    EXPECT_EQ (frame.sampleRate, 48000.0);
    // The post signal is pushed at twice the level of the pre signal. Only their order is
    // compared, not an exact level.
    EXPECT_GT (frame.postDb[0], frame.preDb[0]) << "the louder post signal reads louder";
}
