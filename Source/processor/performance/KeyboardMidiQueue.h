/*
    KeyboardMidiQueue: the on-screen keyboard's MIDI on its way to the audio
    callback.

    A bounded single-producer, single-consumer FIFO: the message thread
    (the keyboard) is the only writer, the audio callback the only reader,
    and neither ever waits for the other or allocates. The wheels merge
    instead of queueing: a pitch bend or a CC 1 that the audio side has not
    taken yet is replaced by the newer value, so dragging a strip while no
    audio runs cannot fill the queue and the next block hears only where the
    strip is now. A note-on is taken only while there is room for it and for
    the note-off that follows it, so a full queue can refuse a new note but
    never strand one that already went in.
*/
#pragma once

#include "processor/performance/BoundedMidiCopy.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace OMBRIX::Processor
{
class KeyboardMidiQueue
{
public:
    /** Events the queue holds at most, wheels not counted. */
    static constexpr int kCapacity = 256;

    /** The most bytes one drainInto adds to a MIDI buffer: every queued event and both wheels. */
    static constexpr std::size_t kMaxDrainBytes = (std::size_t) (kCapacity + 2) * midiBufferBytesOfEvent (3);

    KeyboardMidiQueue() = default;

    /** Queues an event for the next block at samplePosition within it; message thread. Pitch
        bends and CC 1 replace a value still waiting (they then sound at the block's start).
        False, with nothing queued, when the queue is full or the message is not a short MIDI
        message. */
    bool add (const juce::MidiMessage& message, int samplePosition);

    /** Audio thread: the waiting wheel values, then the queued events at positions
        0..numSamples-1 into blockMidi (events outside the block are dropped). Never waits
        and allocates nothing while blockMidi has room. */
    void drainInto (juce::MidiBuffer& blockMidi, int numSamples) noexcept;

    /** Events waiting in the FIFO (wheels not counted); any thread. */
    int getNumQueued() const noexcept { return fifo.getNumReady(); }

private:
    struct Event
    {
        std::array<juce::uint8, 3> bytes {};
        int size = 0;
        int samplePosition = 0;
    };

    /** A merged wheel value: 0 for none, else kWaiting | status << 16 | data1 << 8 | data2. */
    static constexpr std::uint32_t kWaiting = 0x80000000u;

    static void emitWheel (std::atomic<std::uint32_t>& slot, juce::MidiBuffer& blockMidi) noexcept;

    juce::AbstractFifo fifo { kCapacity + 1 }; // an AbstractFifo keeps one slot free
    std::array<Event, (size_t) kCapacity + 1> events {};
    std::atomic<std::uint32_t> waitingBend { 0 };
    std::atomic<std::uint32_t> waitingModWheel { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyboardMidiQueue)
};
} // namespace OMBRIX::Processor
