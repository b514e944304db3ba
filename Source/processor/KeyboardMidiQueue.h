/*
    KeyboardMidiQueue: the on-screen keyboard's MIDI on its way to the audio
    callback. The message thread adds events under a short lock; once per
    block the audio thread tries the same lock without waiting and, when it
    gets it, swaps the queue's storage with its drain buffer (a pointer
    swap) and merges the events that fall inside the block. When the
    message thread holds the lock at that moment, the events wait for the
    next block rather than the audio thread for the lock. Both buffers are
    sized at construction and keep their capacity, so a block never
    allocates for the keyboard.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

class KeyboardMidiQueue
{
public:
    /** Bytes each buffer reserves. */
    static constexpr size_t kStorageBytes = 65536;

    KeyboardMidiQueue();

    /** Queues an event for the next block at samplePosition within it; message thread. */
    void add (const juce::MidiMessage& message, int samplePosition);

    /** Audio thread: moves the queued events into blockMidi, keeping those at positions 0..numSamples-1 and
        dropping the rest; does nothing while add() holds the lock. */
    void drainInto (juce::MidiBuffer& blockMidi, int numSamples) noexcept;

    /** The lock add() holds; the audio thread only tries it. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

private:
    juce::CriticalSection lock;
    juce::MidiBuffer queued;
    juce::MidiBuffer drain; ///< the queue's storage swapped out under the lock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMidiQueue)
};
