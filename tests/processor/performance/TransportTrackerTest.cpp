// The block transport: the free-running clock without a usable host
// position, following a playing host, the jump threshold, the repairs of
// host values that cannot be used, and the tracker that keeps the clock
// and the voices' transport across blocks.
#include <gtest/gtest.h>

#include "processor/performance/TransportTracker.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX;

namespace
{
// The shared sample rate: a block of 512 samples lasts 512 / 48000 seconds, about 10.7 ms.
constexpr double kRate = 48000.0;

// The clock is passed by reference and moves on with each call, so the result depends on the
// blocks resolved with it before. Tests that need a first block use a new clock.
BlockTransport resolve (const TransportSnapshot& s, TransportClock& clock, int n = 512)
{
    return TransportTracker::resolveBlockTransport (s, clock, n, kRate);
}

// A host that reports everything and marks it valid. The default of 140 differs from the clock's
// own 120, so a test can tell whether the host's tempo was really used.
TransportSnapshot playingHost (std::int64_t samples, double ppq, double bpm = 140.0)
{
    TransportSnapshot s;
    s.hasPlayHead = true;
    s.positionAvailable = true;
    s.isPlaying = true;
    s.bpm = bpm;
    s.bpmValid = true;
    s.timeInSamples = samples;
    s.samplesValid = true;
    s.ppqPosition = ppq;
    s.ppqValid = true;
    return s;
}

// A play head that always reports the same position.
class FixedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return info; }
    // Empty until a test assigns it, which stands for a play head that exists but has no position
    // to give.
    juce::Optional<PositionInfo> info;
};
} // namespace

TEST (HostTransport, WithoutAPlayHeadTheClockRunsFreeAndPlays)
{
    TransportClock clock;
    const TransportSnapshot none;

    for (int block = 0; block < 4; ++block)
    {
        const auto b = resolve (none, clock);
        EXPECT_TRUE (b.playing);
        EXPECT_TRUE (b.freeRunning);
        EXPECT_EQ (b.started, block == 0);
        EXPECT_FALSE (b.jumped);
        EXPECT_EQ (b.timeInSamples, 512 * block);
        // Without a host tempo the clock uses 120 bpm, two quarter notes a second. One block adds
        // 2 * 512 / 48000, about 0.02133, and the returned position is that of the block's start,
        // so block 0 is at 0.
        EXPECT_NEAR (b.ppqPosition, block * 120.0 / 60.0 * 512.0 / kRate, 1.0e-12);
    }
}

TEST (HostTransport, APlayHeadWithoutPositionRunsFreeWithoutPlaying)
{
    TransportClock clock;
    TransportSnapshot s;
    s.hasPlayHead = true;

    const auto first = resolve (s, clock);
    const auto second = resolve (s, clock);
    EXPECT_FALSE (first.playing);
    EXPECT_TRUE (second.freeRunning);
    // The position moves on although nothing plays: a free-running clock and a playing transport
    // are separate things.
    EXPECT_GT (second.ppqPosition, first.ppqPosition);
}

TEST (HostTransport, FollowsAPlayingHost)
{
    TransportClock clock;
    const auto b = resolve (playingHost (0, 0.0), clock);

    EXPECT_FALSE (b.freeRunning);
    EXPECT_TRUE (b.started);
    EXPECT_TRUE (b.resync);
    EXPECT_DOUBLE_EQ (b.bpm, 140.0);
    // The result describes the start of the block, while the clock already holds the end of it:
    // 140 / 60 * 512 / 48000, about 0.0249 quarter notes, and sample 512. The next block is
    // compared with that expected position.
    EXPECT_NEAR (clock.ppqPosition, 140.0 / 60.0 * 512.0 / kRate, 1.0e-12);
    EXPECT_DOUBLE_EQ (clock.samplePosition, 512.0);
}

TEST (HostTransport, JumpsOnlyBeyondTheThreshold)
{
    struct Case
    {
        std::int64_t from, to;
        int n;
        bool jumped;
    };

    // The threshold is max(2n, 64) samples around the expected position.
    const Case cases[] = {
        { 10000, 10512, 512, false },
        { 10000, 20000, 512, true },
        { 10000, 10512 + 1024, 512, false },
        { 10000, 10512 + 1025, 512, true },
        { 10000, 10016 + 64, 16, false },
        { 10000, 10016 + 65, 16, true },
    };

    for (const auto& c : cases)
    {
        TransportClock clock;
        // The first call just sets the expected position. The quarter-note position goes from 1.0
        // to 2.0 in all cases, also in those without a jump, so the sample position decides when
        // it is valid.
        resolve (playingHost (c.from, 1.0), clock, c.n);
        const auto b = resolve (playingHost (c.to, 2.0), clock, c.n);
        EXPECT_EQ (b.jumped, c.jumped) << c.from << " -> " << c.to << " with n " << c.n;
        // The second block is not a start, so a resync can come from the jump alone.
        EXPECT_EQ (b.resync, c.jumped);
    }
}

TEST (HostTransport, UnusableHostTempoKeepsThePreviousOne)
{
    // Zero, a value far too high and NaN. NaN compares false with everything, so a range check
    // must be written to accept good values, not to reject bad ones.
    for (const auto bpm : { 0.0, 20000.0, std::numeric_limits<double>::quiet_NaN() })
    {
        TransportClock clock;
        resolve (playingHost (0, 0.0, 90.0), clock);
        const auto b = resolve (playingHost (512, 0.1, bpm), clock);
        EXPECT_FALSE (b.hostBpmValid);
        EXPECT_DOUBLE_EQ (b.bpm, 90.0);
    }

    TransportClock fresh;
    // With no earlier tempo to keep, the clock's own 120 is used.
    EXPECT_DOUBLE_EQ (resolve (playingHost (0, 0.0, 0.0), fresh).bpm, 120.0);
}

TEST (HostTransport, AStalledHostRunsOnTheFreeClock)
{
    TransportClock clock;
    resolve (playingHost (4096, 1.0), clock);
    // The host says it plays but repeats its position, so the clock carries on from its own
    // expected sample, 4096 + 512 = 4608, instead of repeating the block.
    const auto b = resolve (playingHost (4096, 1.0), clock);
    EXPECT_TRUE (b.freeRunning);
    EXPECT_EQ (b.timeInSamples, 4096 + 512);
}

TEST (HostTransport, CapturesWhatThePlayHeadReports)
{
    EXPECT_FALSE (TransportTracker::capturePlayHeadPosition (nullptr).hasPlayHead);

    FixedPlayHead head;
    auto empty = TransportTracker::capturePlayHeadPosition (&head);
    EXPECT_TRUE (empty.hasPlayHead);
    EXPECT_FALSE (empty.positionAvailable);

    // No quarter-note position and no time signature are set. The snapshot must mark the first as
    // invalid and leave the numerator at its default of 4.
    juce::AudioPlayHead::PositionInfo info;
    info.setBpm (100.0);
    info.setTimeInSamples (777);
    info.setIsPlaying (true);
    head.info = info;

    const auto s = TransportTracker::capturePlayHeadPosition (&head);
    EXPECT_TRUE (s.positionAvailable);
    EXPECT_TRUE (s.bpmValid && s.samplesValid);
    EXPECT_FALSE (s.ppqValid);
    EXPECT_DOUBLE_EQ (s.bpm, 100.0);
    EXPECT_EQ (s.timeInSamples, 777);
    EXPECT_TRUE (s.isPlaying);
    EXPECT_EQ (s.timeSignatureNumerator, 4);
}

TEST (TransportTracker, KeepsItsClockAcrossBlocksAndLetsTheVoicesPlayWhileTheArpeggiatorIsOn)
{
    TransportTracker tracker;
    // The host gives a position but marks neither its samples nor its quarter notes as valid, so
    // the tracker's own clock supplies the time.
    TransportSnapshot stopped;
    stopped.hasPlayHead = true;
    stopped.positionAvailable = true;

    EXPECT_EQ (tracker.resolveBlock (stopped, 512, kRate).timeInSamples, 0);
    const auto& second = tracker.resolveBlock (stopped, 512, kRate);
    EXPECT_EQ (second.timeInSamples, 512) << "the clock runs on between blocks";
    EXPECT_FALSE (second.isPlaying);

    tracker.setVoiceTransport (second, false);
    EXPECT_FALSE (tracker.getVoiceTransport().isPlaying);
    // The second argument tells whether the arpeggiator is on. It changes just the playing flag;
    // the position handed to the voices stays that of the block.
    tracker.setVoiceTransport (second, true);
    EXPECT_TRUE (tracker.getVoiceTransport().isPlaying) << "the arpeggiator plays a stopped host";
    EXPECT_EQ (tracker.getVoiceTransport().timeInSamples, 512);

    tracker.reset();
    EXPECT_EQ (tracker.resolveBlock (stopped, 512, kRate).timeInSamples, 0) << "prepared again, it starts over";
}
