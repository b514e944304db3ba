// The host transport's capture and resolution, and the clock kept across blocks.
#include "processor/performance/TransportTracker.h"

#include <cmath>

namespace OMBRIX::Processor
{
using namespace OMBRIX;

namespace
{
constexpr double kMinimumBpm = 1.0;
constexpr double kMaximumBpm = 9999.0;
constexpr double kMinimumJumpSamples = 64.0;

// A tempo that fails this test, NaN included, is treated as if the host had given none.
bool isUsableBpm (double bpm) noexcept { return std::isfinite (bpm) && bpm >= kMinimumBpm && bpm <= kMaximumBpm; }

} // namespace

TransportSnapshot TransportTracker::capturePlayHeadPosition (juce::AudioPlayHead* playHead)
{
    TransportSnapshot snapshot;
    snapshot.hasPlayHead = playHead != nullptr;

    if (playHead == nullptr)
        return snapshot;

    const auto position = playHead->getPosition();

    // hasPlayHead stays true here, which matters later: a host with a play head but no position
    // counts as stopped, while one without a play head counts as playing.
    if (! position.hasValue())
        return snapshot;

    snapshot.positionAvailable = true;

    if (const auto signature = position->getTimeSignature())
    {
        snapshot.timeSignatureNumerator = signature->numerator;
        snapshot.timeSignatureDenominator = signature->denominator;
    }

    if (const auto loop = position->getLoopPoints())
    {
        snapshot.ppqLoopStart = loop->ppqStart;
        snapshot.ppqLoopEnd = loop->ppqEnd;
    }

    if (const auto frameRate = position->getFrameRate())
        snapshot.frameRate = *frameRate;

    if (const auto seconds = position->getTimeInSeconds())
        snapshot.timeInSeconds = *seconds;

    if (const auto barStart = position->getPpqPositionOfLastBarStart())
        snapshot.ppqPositionOfLastBarStart = *barStart;

    // The flag is set only with a real value, so a reported position of 0 can be told from none;
    // the tempo and the sample position do the same.
    if (const auto ppq = position->getPpqPosition())
    {
        snapshot.ppqPosition = *ppq;
        snapshot.ppqValid = true;
    }

    if (const auto origin = position->getEditOriginTime())
        snapshot.editOriginTime = *origin;

    if (const auto bpm = position->getBpm())
    {
        snapshot.bpm = *bpm;
        snapshot.bpmValid = true;
    }

    if (const auto samples = position->getTimeInSamples())
    {
        snapshot.timeInSamples = *samples;
        snapshot.samplesValid = true;
    }

    snapshot.isPlaying = position->getIsPlaying();
    snapshot.isRecording = position->getIsRecording();
    snapshot.isLooping = position->getIsLooping();
    return snapshot;
}

// Follows the host while it runs and its sample position moves, and otherwise runs on from the
// clock. Either way the clock is left at the end of this block, so the next one can take over from
// it without a gap.
BlockTransport TransportTracker::resolveBlockTransport (const TransportSnapshot& s, TransportClock& clock,
                                                        int numSamples, double sampleRate) noexcept
{
    BlockTransport b;
    static_cast<TransportPosition&> (b) = s;

    // The fallback of 1 keeps the divisions by rate finite.
    const auto rate = std::isfinite (sampleRate) && sampleRate > 1.0 ? sampleRate : 1.0;
    const auto n = (double) juce::jmax (numSamples, 0);
    const auto blockSeconds = n / rate;

    // The clock adds up from block to block, so a value that is not finite would stay in it for
    // good unless replaced here.
    if (! std::isfinite (clock.samplePosition))
        clock.samplePosition = 0.0;

    if (! std::isfinite (clock.ppqPosition))
        clock.ppqPosition = 0.0;

    if (! isUsableBpm (clock.bpm))
        clock.bpm = 120.0;

    b.hostBpmValid = s.positionAvailable && s.bpmValid && isUsableBpm (s.bpm);
    b.hostSamplesValid = s.positionAvailable && s.samplesValid;
    b.hostPpqValid = s.positionAvailable && s.ppqValid && std::isfinite (s.ppqPosition);

    // The last usable tempo stays in the clock and serves the blocks for which the host gives
    // none.
    if (b.hostBpmValid)
        clock.bpm = s.bpm;

    const auto bpm = clock.bpm;
    const auto hostRunning = s.positionAvailable && (s.isPlaying || s.isRecording);
    b.playing = hostRunning || ! s.hasPlayHead;

    const auto hostPosition = (double) s.timeInSamples;
    // A host can report playing while its position stands still, which does not count as
    // advancing. The first running block after a stop does count, even when it starts at the very
    // position last seen.
    const auto advancing = b.hostSamplesValid
                           && (hostPosition != clock.lastHostSamplePosition || (hostRunning && ! clock.wasPlaying));
    // Read before the clock moves: this is where the transport would be now had it gone on by
    // itself, which the jump test below needs.
    const auto previous = clock.samplePosition;
    b.bpm = bpm;

    if (s.hasPlayHead && hostRunning && advancing)
    {
        b.freeRunning = false;

        if (! b.hostPpqValid && ! std::isfinite (b.ppqPosition))
            b.ppqPosition = clock.ppqPosition;

        // With 480 samples at 48000 Hz and 120 bpm the block lasts 0.01 s, so the quarter-note
        // position moves on by 120 / 60 * 0.01 = 0.02.
        clock.samplePosition = hostPosition + n;
        clock.ppqPosition = (b.hostPpqValid ? s.ppqPosition : clock.ppqPosition) + bpm / 60.0 * blockSeconds;
    }
    else
    {
        // The clock moves on even when b.playing is false, as with a stopped host; only the
        // isPlaying flag tells the two apart.
        b.freeRunning = true;
        b.timeInSamples = (std::int64_t) clock.samplePosition;
        b.timeInSeconds = (double) b.timeInSamples / rate;
        b.ppqPosition = clock.ppqPosition;
        b.isPlaying = b.playing;
        clock.samplePosition += n;
        clock.ppqPosition += bpm / 60.0 * blockSeconds;
    }

    if (! std::isfinite (b.timeInSeconds))
        b.timeInSeconds = (double) b.timeInSamples / rate;

    if (! std::isfinite (b.ppqPositionOfLastBarStart))
        b.ppqPositionOfLastBarStart = 0.0;

    // Must come before clock.wasPlaying is overwritten below.
    b.started = b.playing && ! clock.wasPlaying;

    // Two blocks of tolerance, but at least 64 samples: 1024 for a block of 512, 64 for a block of
    // 16.
    const auto threshold = juce::jmax (2.0 * n, kMinimumJumpSamples);
    // Takes the last block to have been as long as this one. With 10000 last seen and 512 samples,
    // 10512 is expected: a host at 11000 is 488 off and within the 1024 allowed, one at 12000 is
    // 1488 off and has jumped.
    const auto expected = clock.lastHostSamplePosition >= 0.0 ? clock.lastHostSamplePosition + n : hostPosition;
    const auto hostJump = hostRunning && b.hostSamplesValid && clock.lastHostSamplePosition >= 0.0
                          && std::abs (hostPosition - expected) > threshold;

    if (b.freeRunning)
    {
        b.jumped = false;
        b.resync = false;
    }
    else
    {
        // After a free-running block the host is also compared with the clock's own position, so a
        // host that takes over close to it causes no jump.
        b.jumped = (clock.wasFreeRunning && std::abs (hostPosition - previous) > threshold) || hostJump;
        b.resync = b.started || b.jumped;
    }

    clock.wasFreeRunning = b.freeRunning;
    clock.wasPlaying = b.playing;

    // Kept for a stopped host too, so that advancing can tell whether the position moves.
    if (b.hostSamplesValid)
        clock.lastHostSamplePosition = hostPosition;

    return b;
}

void TransportTracker::reset() noexcept
{
    clock.samplePosition = 0.0;
    // A negative value means no host position seen yet, which turns the hostJump test off until a
    // valid one is stored.
    clock.lastHostSamplePosition = -1.0;
}

const BlockTransport& TransportTracker::resolveBlock (const TransportSnapshot& host, int numSamples,
                                                      double sampleRate) noexcept
{
    // The returned reference is to a member that the next call overwrites.
    blockTransport = resolveBlockTransport (host, clock, numSamples, sampleRate);
    return blockTransport;
}

void TransportTracker::setVoiceTransport (const BlockTransport& block, bool arpeggiatorOn) noexcept
{
    // With the arpeggiator on, the tempo-synced voice code runs even while the host is stopped.
    voiceTransport = block;

    // Changes only the copy and only isPlaying; block and the other fields, playing among them,
    // stay as resolved.
    if (arpeggiatorOn)
        voiceTransport.isPlaying = true;
}
} // namespace OMBRIX::Processor
