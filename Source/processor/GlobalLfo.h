/*
    The state of the eight global LFOs and what they publish for the editor.

    `LFO` is the audio thread's running state of one LFO. `LfoTelemetryRing`
    carries its recent values to the LFO visualiser: a ring of 256 entries in
    which every entry has its own sequence counter, so the audio thread never
    waits for a reader. `LfoChangeMemory` remembers the settings an LFO ran
    with last, so a change of shape or mode can reset it.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>

struct LFO
{
    LFO()
    {
        random.setSeedRandomly();
        smoother.reset (sampleRate, kSmoothingSeconds);
        smoother.setCurrentAndTargetValue (0.0f);
    }

    /** Length of the value smoother's ramp, in seconds. */
    static constexpr double kSmoothingSeconds = 0.05;

    bool bipolar = true;
    bool envelopeMode = false;
    juce::Random random { 1 };
    double sampleRate = 44100.0;  ///< Hz
    float rateHz = 1.0f;          ///< Hz
    int shape = 0;
    double phase = 0.0;           ///< 0..1
    float heldValue = 0.0f;       ///< sample-and-hold value
    juce::SmoothedValue<float> smoother;
};

struct LfoTelemetryRing
{
    /** Number of entries in the ring. */
    static constexpr int kNumEntries = 256;

    /** One published value; the sequence is odd while the audio thread writes it. */
    struct Entry
    {
        std::atomic<std::uint32_t> sequence { 0 };
        float value = 0.0f;
        float phase = 0.0f;
    };

    std::atomic<std::uint32_t> generation { 1 };
    std::atomic<std::uint32_t> bipolar { 1 };
    std::atomic<std::uint32_t> writeIndex { 0 };
    std::array<Entry, kNumEntries> entries;
};

struct LfoChangeMemory
{
    int lastShape = 0;
    bool lastBipolar = false;
    bool lastEnvelopeMode = false;
    bool valid = false;
};
