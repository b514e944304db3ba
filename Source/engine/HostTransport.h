/*
    The host transport as the audio callback sees it.

    `TransportSnapshot` is what the host's play head reported for one block
    (defaults where it reported nothing). `BlockTransport` is the block's
    resolved transport, with flags that tell the arpeggiator and the
    tempo-synced code whether the transport started or jumped; a copy of it
    goes to the arpeggiator and the voices. `TransportClock` persists between
    blocks: when the host gives no usable position (the standalone program, a
    stopped host, a host without a play head) it runs free at the last valid
    tempo, so tempo-synced LFOs, MSEGs and the arpeggiator keep moving.
    Everything here lives on the audio thread.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace OMBRIX
{
/** Tempo, signature, positions and play state, as a host reports them (defaults where it does not). */
struct TransportPosition
{
    double bpm = 120.0;
    int timeSignatureNumerator = 4;
    int timeSignatureDenominator = 4;
    std::int64_t timeInSamples = 0; ///< samples at the block start
    double timeInSeconds = 0.0;
    double editOriginTime = 0.0;            ///< seconds
    double ppqPosition = 0.0;               ///< quarter notes at the block start
    double ppqPositionOfLastBarStart = 0.0; ///< quarter notes
    juce::AudioPlayHead::FrameRate frameRate = juce::AudioPlayHead::FrameRate().withBaseRate (24).withPullDown();
    bool isPlaying = false;
    bool isRecording = false;
    double ppqLoopStart = 0.0;
    double ppqLoopEnd = 0.0;
    bool isLooping = false;
};

/** The host's position for one block. */
struct TransportSnapshot : TransportPosition
{
    bool hasPlayHead = false;       ///< the processor has a play head
    bool positionAvailable = false; ///< the play head returned a position
    bool bpmValid = false;          ///< the host gave the tempo
    bool samplesValid = false;      ///< the host gave the sample position
    bool ppqValid = false;          ///< the host gave the ppq position
};

/** One block's resolved transport. */
struct BlockTransport : TransportPosition
{
    bool playing = false;      ///< the transport runs in this block
    bool freeRunning = false;  ///< the position comes from the processor's own clock
    bool started = false;      ///< playing now and not in the previous block
    bool jumped = false;       ///< the host position jumped
    bool resync = false;       ///< started or jumped while following the host
    bool hostBpmValid = false; ///< the host gave a usable tempo
    bool hostSamplesValid = false;
    bool hostPpqValid = false; ///< the host gave a finite ppq position
};

/** The transport state kept across blocks. */
struct TransportClock
{
    double samplePosition = 0.0; ///< samples
    double ppqPosition = 0.0;    ///< quarter notes
    bool wasFreeRunning = false;
    bool wasPlaying = false;
    double lastHostSamplePosition = -1.0; ///< samples; -1 before the host gave one
    double bpm = 120.0;
};
} // namespace OMBRIX
