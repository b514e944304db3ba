/*
    TransportTracker: the host's play head, turned into one transport per
    block. It keeps the clock across blocks, so the transport runs on by
    itself where the host gives no position or stops moving, and notices
    starts and jumps. The voices and the arpeggiator read the block's
    transport as the voice transport, which runs while the arpeggiator is on
    even when the host is stopped.

    Threads. Audio thread only, apart from reset, which prepareToPlay calls
    while no block runs. The two static functions are pure and may be called
    anywhere.
*/
#pragma once

#include "engine/HostTransport.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Processor
{
class TransportTracker
{
public:
    TransportTracker() = default;

    /** The host's play head position for one block (defaults where the host gives nothing). */
    static OMBRIX::TransportSnapshot capturePlayHeadPosition (juce::AudioPlayHead* playHead);

    /** Resolves one block's transport from the host's position and the clock kept across blocks. */
    static OMBRIX::BlockTransport resolveBlockTransport (const OMBRIX::TransportSnapshot& snapshot, OMBRIX::TransportClock& clock,
                                                         int numSamples, double sampleRate) noexcept;

    /** Starts the clock again at sample 0, with no host position seen; before playback. */
    void reset() noexcept;

    /** Resolves the block's transport from host with the kept clock; audio thread. */
    const OMBRIX::BlockTransport& resolveBlock (const OMBRIX::TransportSnapshot& host, int numSamples, double sampleRate) noexcept;

    /** Keeps block as the voices' transport, playing whenever arpeggiatorOn; audio thread. */
    void setVoiceTransport (const OMBRIX::BlockTransport& block, bool arpeggiatorOn) noexcept;

    /** The block's transport as the arpeggiator and the voices see it; audio thread. */
    const OMBRIX::BlockTransport& getVoiceTransport() const noexcept { return voiceTransport; }

private:
    OMBRIX::TransportClock clock;
    OMBRIX::BlockTransport blockTransport;
    OMBRIX::BlockTransport voiceTransport;

    JUCE_DECLARE_NON_COPYABLE (TransportTracker)
};
} // namespace OMBRIX::Processor
