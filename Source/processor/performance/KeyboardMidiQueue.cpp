/*
 * Carries the keyboard's events from add, on the message thread, to drainInto, on the audio
 * thread. Pitch bend and CC 1 each wait in one atomic word that add overwrites and emitWheel
 * empties; the other short messages pass through the FIFO.
 */
#include "processor/performance/KeyboardMidiQueue.h"

namespace OMBRIX::Processor
{
bool KeyboardMidiQueue::add (const juce::MidiMessage& message, int samplePosition)
{
    const auto size = message.getRawDataSize();
    const auto* data = message.getRawData();

    // Takes only channel messages of 1 to 3 bytes, status 0x80 to 0xef, since an Event has room
    // for three bytes.
    if (size < 1 || size > 3 || (data[0] & 0x80) == 0 || data[0] >= 0xf0)
        return false;

    // The bytes e0 00 40 become 0x80e00040; the top bit tells a waiting value from an empty slot.
    const auto wheelWord = [&]
    { return kWaiting | ((std::uint32_t) data[0] << 16) | ((std::uint32_t) (size > 1 ? data[1] : 0) << 8) | (std::uint32_t) (size > 2 ? data[2] : 0); };

    if (message.isPitchWheel())
    {
        waitingBend.store (wheelWord(), std::memory_order_release);
        return true;
    }

    if (message.isControllerOfType (1))
    {
        waitingModWheel.store (wheelWord(), std::memory_order_release);
        return true;
    }

    // A note-on keeps room for its note-off.
    const auto needed = message.isNoteOn() ? 2 : 1;
    if (fifo.getFreeSpace() < needed)
        return false;

    // The slot is published when scope is destroyed at the return, so the reader cannot see the
    // event before it is filled in.
    const auto scope = fifo.write (1);
    auto& event = events[(size_t) (scope.blockSize1 > 0 ? scope.startIndex1 : scope.startIndex2)];
    event.size = size;
    event.samplePosition = samplePosition;
    for (int i = 0; i < 3; ++i)
        event.bytes[(size_t) i] = i < size ? data[i] : 0;
    return true;
}

void KeyboardMidiQueue::emitWheel (std::atomic<std::uint32_t>& slot, juce::MidiBuffer& blockMidi) noexcept
{
    // Taking and clearing in one step means a value stored meanwhile is either taken now or kept
    // for the next block, not lost.
    const auto word = slot.exchange (0, std::memory_order_acq_rel);
    if ((word & kWaiting) == 0)
        return;

    const juce::uint8 bytes[] = { (juce::uint8) (word >> 16), (juce::uint8) (word >> 8), (juce::uint8) word };
    blockMidi.addEvent (bytes, 3, 0);
}

void KeyboardMidiQueue::drainInto (juce::MidiBuffer& blockMidi, int numSamples) noexcept
{
    // The wheels go in first, so at sample 0 they stand before any queued note.
    emitWheel (waitingBend, blockMidi);
    emitWheel (waitingModWheel, blockMidi);

    // Events added after this count wait for the next block.
    const auto ready = fifo.getNumReady();
    if (ready == 0)
        return;

    fifo.read (ready).forEach ([&] (int index)
                               {
        const auto& event = events[(size_t) index];
        if (event.samplePosition >= 0 && event.samplePosition < numSamples)
            blockMidi.addEvent (event.bytes.data(), event.size, event.samplePosition); });
}
} // namespace OMBRIX::Processor
