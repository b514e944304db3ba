/*
    PacedAudio: blocks of a processor rendered on a thread of their own at
    the pace of an audio device (48 kHz, 512 samples a block), a six-note
    chord held from the first block on: what a host's audio thread does
    while the page benchmarks measure the editor with the chord sounding.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace OMBRIX::Bench
{
class PacedAudio
{
public:
    static constexpr double kSampleRate = 48000.0;
    static constexpr int kBlockSize = 512;

    explicit PacedAudio (TarnwickAudioProcessor& p) : processor (p)
    {
        thread = std::thread ([this]
                              { run(); });
    }

    ~PacedAudio()
    {
        stop = true;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, kBlockSize);
        juce::MidiBuffer midi;
        for (const int note : { 48, 52, 55, 60, 64, 67 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        const auto blockMs = 1000.0 * kBlockSize / kSampleRate;
        auto due = juce::Time::getMillisecondCounterHiRes();
        while (! stop)
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            due += blockMs;
            const auto wait = due - juce::Time::getMillisecondCounterHiRes();
            if (wait > 0.0)
                std::this_thread::sleep_for (std::chrono::microseconds ((int) (wait * 1000.0)));
        }
    }

    TarnwickAudioProcessor& processor;
    std::atomic<bool> stop { false };
    std::thread thread;
};
} // namespace OMBRIX::Bench
