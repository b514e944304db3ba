/*
    The arpeggiator's event records. An ArpTrigger is one step the base
    pattern played; an ArpEvent is a note message at an absolute time in
    samples. Lists of events are sorted by time with note-offs first at equal
    times, so a note that ends and starts again at one sample is retriggered
    rather than cut; ties beyond that keep their insertion order.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace OMBRIX::Arp
{
/** One step triggered by the base pattern in the current block. */
struct ArpTrigger
{
    int step = 0;              ///< 0..15
    int note = 0;              ///< the sequence note, before clamping to 0..127
    std::uint8_t velocity = 0; ///< 0..127
    int offset = 0;            ///< samples from the block start
    double time = 0.0;         ///< absolute time in samples
};

/** A note-on or note-off on MIDI channel 1 at an absolute time. */
struct ArpEvent
{
    double time = 0.0;         ///< absolute time in samples
    int sequence = 0;          ///< insertion position, so that sorting keeps equal events in order
    std::uint8_t note = 0;     ///< 0..127
    std::uint8_t velocity = 0; ///< 1..127 for a note-on
    bool noteOn = false;

    static ArpEvent makeNoteOn (int note, int velocity, double time) noexcept
    {
        return { time, 0, (std::uint8_t) std::clamp (note, 0, 127), (std::uint8_t) std::clamp (velocity, 1, 127), true };
    }

    static ArpEvent makeNoteOff (int note, double time) noexcept
    {
        return { time, 0, (std::uint8_t) std::clamp (note, 0, 127), 0, false };
    }

    /** 0 for note-offs, 1 for note-ons: the tie-break at equal times. */
    int orderKey() const noexcept { return noteOn ? 1 : 0; }

    juce::MidiMessage toMidiMessage() const noexcept
    {
        return noteOn ? juce::MidiMessage::noteOn (1, note, velocity) : juce::MidiMessage::noteOff (1, note, (std::uint8_t) 0);
    }
};

/** Sorts events by time, note-offs before note-ons at equal times, then by insertion. Never allocates. */
inline void sortEvents (ArpEvent* first, ArpEvent* last) noexcept
{
    std::sort (first, last, [] (const ArpEvent& a, const ArpEvent& b)
               {
                   if (a.time != b.time)
                       return a.time < b.time;

                   if (a.orderKey() != b.orderKey())
                       return a.orderKey() < b.orderKey();

                   return a.sequence < b.sequence; });
}

/** Adds events to a MIDI buffer at floor(time - blockStart), clamped to the block. */
template <typename Events>
void addEventsToBuffer (const Events& events, juce::MidiBuffer& output, double blockStart, int numSamples) noexcept
{
    for (const auto& event : events)
    {
        const auto offset = (int) std::clamp (std::floor (event.time - blockStart), 0.0, (double) (numSamples - 1));
        output.addEvent (event.toMidiMessage(), offset);
    }
}
} // namespace OMBRIX::Arp
