/*
 * Copies one span of MIDI events, testing each event's size against the byte limit before adding
 * it.
 */
#include "processor/performance/BoundedMidiCopy.h"

namespace OMBRIX::Processor
{
int copyMidiThatFits (const juce::MidiBuffer& source, int start, int length, juce::MidiBuffer& target,
                      std::size_t byteLimit) noexcept
{
    const auto end = start + length;
    int dropped = 0;

    for (auto it = source.findNextSamplePosition (start); it != source.cend(); ++it)
    {
        const auto event = *it;

        if (event.samplePosition >= end)
            break;

        // A 3-byte event costs 9 bytes, so an empty target with a limit of 20 takes two and leaves
        // out the third; a later, shorter event may still fit, hence no break.
        if ((std::size_t) target.data.size() + midiBufferBytesOfEvent (event.numBytes) > byteLimit)
        {
            ++dropped;
            continue;
        }

        target.addEvent (event.data, event.numBytes, event.samplePosition - start);
    }

    return dropped;
}
} // namespace OMBRIX::Processor
