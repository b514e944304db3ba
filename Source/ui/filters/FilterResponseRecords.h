/*
    What the filter graph asks its response workers and what they answer: the
    two filters' settings as one request, and per request three response
    curves (filter 1 alone, filter 2 alone, the whole section) with the
    frequencies at which the two filters take their cutoffs.
*/
#pragma once

#include <array>
#include <cstdint>

namespace OMBRIX::UI
{
struct FilterResponseRequest
{
    double sampleRate = 44100.0;
    std::int32_t type1 = 0, type2 = 0;
    float cutoff1 = 20000.0f, cutoff2 = 20000.0f;
    float resonance1 = 0.0f, resonance2 = 0.0f;
    float drive1 = 0.0f, drive2 = 0.0f;
    std::int32_t character1 = 0, character2 = 0;
    std::int32_t routing = 0; ///< 0 serial, 1 parallel
    float balance = 0.5f;
    bool link = false;
    float keyTrack = 1.0f;
    std::int64_t serial = 0; ///< increasing per worker; copied into the result
};

struct FilterResponseResult
{
    static constexpr int kNumPoints = 256;
    static constexpr int kNumCurves = 3;
    static constexpr float kMinDb = -60.0f;
    static constexpr float kMaxDb = 24.0f;

    /** dB at kNumPoints log-spaced frequencies from 20 Hz to the top: filter 1, filter 2, the section. */
    std::array<std::array<float, kNumPoints>, kNumCurves> curves {};
    float marker1 = 20000.0f, marker2 = 20000.0f; ///< Hz of each filter's cutoff after the link rule
    std::int64_t serial = 0;
};
} // namespace OMBRIX::UI
