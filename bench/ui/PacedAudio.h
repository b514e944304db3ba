/*
    PacedAudio: blocks of a processor rendered on a thread of their own at
    the pace of an audio device (48 kHz, 512 samples a block), a six-note
    chord (or one note) held from the first block on: what a host's audio
    thread does while the page benchmarks measure the editor with the chord
    or a held key sounding.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace OMBRIX::Bench
{
class PacedAudio
{
public:
    static constexpr double kSampleRate = 48000.0;
    static constexpr int kBlockSize = 512;

    /** The six-note chord the page figures are measured with. */
    static std::vector<int> chord() { return { 48, 52, 55, 60, 64, 67 }; }
    /** One held key, middle C: what a player's first note costs. */
    static std::vector<int> oneNote() { return { 60 }; }

    explicit PacedAudio (OMBRIX::Processor::TarnwickAudioProcessor& p, std::vector<int> heldNotes = chord()) : processor (p), notes (std::move (heldNotes))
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
        for (const int note : notes)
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

    OMBRIX::Processor::TarnwickAudioProcessor& processor;
    const std::vector<int> notes;
    std::atomic<bool> stop { false };
    std::thread thread;
};
} // namespace OMBRIX::Bench
