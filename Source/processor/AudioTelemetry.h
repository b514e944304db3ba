/*
    Records the audio thread publishes for the editor's displays: the filter
    display frame, the oscillators' visual telemetry and the delay tap frame
    (the output meter has its own file). Single values are atomics; whole
    records are read under a sequence counter or double-buffered, so the
    audio thread never blocks.
*/
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

struct FilterDisplayFrame
{
    std::array<float, 2> cutoffHz { 20000.0f, 20000.0f };  ///< filter 1 and 2, Hz
    float balance = 0.5f;                                  ///< 0 filter 1 .. 1 filter 2
    std::atomic<std::uint32_t> sequence { 0 };
};

struct OscillatorVisualTelemetry
{
    std::atomic<float> cutoffHz { 20000.0f };
    std::atomic<int> unisonVoices { 1 };
};

struct DelayTelemetryFrame
{
    double tempo = 120.0;            ///< bpm
    float maxDelayTimeSeconds = 1.0f;
};
