// A small driver for the arpeggiator tests: it holds an engine, its settings
// and a transport, plays blocks, and records every output event at its
// absolute sample. A note-state model (a note-on sounds until a note-off of
// its number) tells whether anything was left hanging.
#pragma once

#include "engine/arp/RiredaArpEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace ArpTesting
{
/** One output event at its absolute sample. */
struct PlayedEvent
{
    bool noteOn = false;
    int note = 0;
    int velocity = 0;
    std::int64_t time = 0;
};

class ArpHarness
{
public:
    explicit ArpHarness (double rate = 48000.0) : sampleRate (rate)
    {
        engine->prepare (sampleRate);
        engine->seedRandomGenerators (11u, 23u);
        output.ensureSize (OMBRIX::Arp::kMaxOutputMidiBytes);
        settings.on = true;
        transport.bpm = 120.0;
        transport.isPlaying = true;
    }

    /** Queues a key press or release for the next block, at an offset in it. */
    void press (int note, int offset = 0) { input.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), offset); }
    void release (int note, int offset = 0) { input.addEvent (juce::MidiMessage::noteOff (1, note), offset); }

    /** Plays one block of n samples at the transport's block start, which then moves on by n. */
    void block (int n)
    {
        engine->updateFromSettings (settings);
        engine->processBlock (input, output, transport, n);
        input.clear();
        record (n);
        transport.blockStartSamples += n;
    }

    /** Plays blocks of the given size until totalSamples have passed. */
    void run (std::int64_t totalSamples, int blockSize)
    {
        for (std::int64_t done = 0; done < totalSamples;)
        {
            const auto n = (int) std::min<std::int64_t> (blockSize, totalSamples - done);
            block (n);
            done += n;
        }
    }

    std::vector<PlayedEvent> noteOns() const
    {
        std::vector<PlayedEvent> ons;

        for (const auto& e : played)
            if (e.noteOn)
                ons.push_back (e);

        return ons;
    }

    std::vector<int> noteOnNumbers() const
    {
        std::vector<int> notes;

        for (const auto& e : noteOns())
            notes.push_back (e.note);

        return notes;
    }

    /** Samples between consecutive note-ons. */
    std::vector<std::int64_t> noteOnGaps() const
    {
        const auto ons = noteOns();
        std::vector<std::int64_t> gaps;

        for (size_t i = 1; i < ons.size(); ++i)
            gaps.push_back (ons[i].time - ons[i - 1].time);

        return gaps;
    }

    /** Notes the recorded events leave sounding. */
    std::vector<int> soundingNotes() const
    {
        std::array<bool, 128> on {};

        for (const auto& e : played)
            on[(size_t) e.note] = e.noteOn;

        std::vector<int> notes;

        for (int n = 0; n < 128; ++n)
            if (on[(size_t) n])
                notes.push_back (n);

        return notes;
    }

    double sampleRate;
    std::unique_ptr<OMBRIX::Arp::RiredaArpEngine> engine = std::make_unique<OMBRIX::Arp::RiredaArpEngine>();
    OMBRIX::Arp::ArpSettings settings;
    OMBRIX::Arp::ArpTransport transport;
    juce::MidiBuffer input, output;
    std::vector<PlayedEvent> played;

    /** Where the current block's events are recorded from: rendered samples, which a host jump does not move. */
    std::int64_t renderedSamples = 0;

private:
    void record (int n)
    {
        for (const auto event : output)
        {
            EXPECT_GE (event.samplePosition, 0);
            EXPECT_LT (event.samplePosition, n);
            const auto m = event.getMessage();

            if (m.isNoteOnOrOff())
                played.push_back ({ m.isNoteOn(), m.getNoteNumber(), m.getVelocity(), renderedSamples + event.samplePosition });
        }

        renderedSamples += n;
    }
};
} // namespace ArpTesting
