/*
 * Passes MIDI events from the thread that plays them to the audio block through two buffers that
 * trade places, so the copying in drainInto() happens outside the lock.
 */
#include "processor/KeyboardMidiQueue.h"

KeyboardMidiQueue::KeyboardMidiQueue()
{
    queued.ensureSize (kStorageBytes);
    drain.ensureSize (kStorageBytes);
}

void KeyboardMidiQueue::add (const juce::MidiMessage& message, int samplePosition)
{
    const juce::ScopedLock sl (lock);
    queued.addEvent (message, samplePosition);
}

void KeyboardMidiQueue::drainInto (juce::MidiBuffer& blockMidi, int numSamples) noexcept
{
    {
        // Only the storage swap happens under the lock; both buffers keep their capacity.
        const juce::ScopedTryLock sl (lock);

        if (! sl.isLocked())
            return;

        queued.swapWith (drain);
    }

    if (drain.isEmpty())
        return;

    for (const auto event : drain)
        if (event.samplePosition >= 0 && event.samplePosition < numSamples)
            blockMidi.addEvent (event.data, event.numBytes, event.samplePosition);

    // The drain buffer must be empty before the next swap, since it then becomes the queue and old
    // events would play again.
    drain.clear();
}
