/*
    Copies a span of a MIDI buffer into another without ever growing it: an
    event that would not fit the target's bytes is left out and counted, so
    a host block with more MIDI than the callback reserved cannot make the
    audio thread allocate. Audio thread; allocates nothing.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstddef>

namespace OMBRIX::Processor
{
/** The bytes a juce::MidiBuffer spends on one event of numBytes: its sample position (int32) and size
    (uint16) before the data. */
constexpr std::size_t midiBufferBytesOfEvent (int numBytes) noexcept
{
    return sizeof (juce::int32) + sizeof (juce::uint16) + (std::size_t) numBytes;
}

/** Appends source's events at start..start+length-1 to target, each moved by -start, while target's
    bytes stay within byteLimit, which target's reserve (ensureSize) must cover. Returns the number of
    events left out. */
int copyMidiThatFits (const juce::MidiBuffer& source, int start, int length, juce::MidiBuffer& target,
                      std::size_t byteLimit) noexcept;
} // namespace OMBRIX::Processor
