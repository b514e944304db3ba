/*
    The host transport as the audio callback sees it: `BlockTransport` is one
    block's tempo, time signature and positions (a copy goes to the
    arpeggiator and the voices); `TransportClock` keeps an internal clock
    running at the last tempo when the host gives none.
*/
#pragma once

#include <cstdint>

struct BlockTransport
{
    double bpm = 120.0;
    int timeSignatureNumerator = 4;
    int timeSignatureDenominator = 4;
    int frameRateBase = 24;       ///< frames per second of the host's frame rate
    bool frameRatePullDown = true;
    double ppqPosition = 0.0;     ///< quarter notes
    std::int64_t timeInSamples = 0;
    bool isPlaying = false;
};

struct TransportClock
{
    double ppqPosition = 0.0;              ///< quarter notes
    double samplePosition = 0.0;           ///< samples
    double lastHostSamplePosition = -1.0;  ///< samples; -1 before the host gave one
    double tempo = 120.0;                  ///< bpm
};
