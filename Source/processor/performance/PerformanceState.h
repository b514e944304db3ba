/*
    PerformanceState: what is being played right now, as the editor and the
    voices see it: the wheels, the held notes, the last note-on, the block's
    tempo and time, and the on-screen keyboard's queue of MIDI on its way to
    the audio callback.

    Threads. The audio thread tracks every event of a block (trackLiveMidi)
    and publishes the tempo and time; the on-screen keyboard, on the message
    thread, tracks its own events too and queues them (addKeyboardMidi). Every
    value is a single atomic, so neither side waits for the other; the
    editor reads them on the message thread. noteOnCounter is raised with
    release after lastNoteOnNumber is written, so a reader that acquires the
    count sees the note that moved it.
*/
#pragma once

#include "processor/performance/KeyboardMidiQueue.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdint>

namespace OMBRIX::Processor
{
class PerformanceState
{
public:
    PerformanceState() = default;

    /** Updates the wheels and held notes from one MIDI message; audio thread or the keyboard's. */
    void trackLiveMidi (const juce::MidiMessage& message) noexcept;

    /** As above, from a raw message of size bytes; nothing for an empty one. */
    void trackLiveMidi (const juce::uint8* data, int size) noexcept;

    /** Forgets every held note. */
    void clearHeldNotes() noexcept;

    /** Queues a MIDI event of the on-screen keyboard for the next block; message thread. False
        when the queue is full (wheel moves always fit: they replace the one still waiting). */
    bool addKeyboardMidi (const juce::MidiMessage& message, int samplePosition);

    /** The keyboard's queue, which the audio callback drains (tests read it the same way). */
    KeyboardMidiQueue& getKeyboardMidiQueue() noexcept { return keyboardMidi; }

    //==============================================================================
    /** Note number of the last note-on with velocity above 0, -1 before the first. */
    std::atomic<int> lastNoteOnNumber { -1 };
    /** Number of note-ons with velocity above 0 seen so far; raised (release) after lastNoteOnNumber is written. */
    std::atomic<std::uint64_t> noteOnCounter { 0 };
    /** Host MIDI events left out of a block because they did not fit the callback's reserved buffer;
        raised on the audio thread, read anywhere. */
    std::atomic<std::uint64_t> droppedMidiEvents { 0 };
    /** Bit n is set while note n (0..63) is held. */
    std::atomic<std::uint64_t> heldNotesLow { 0 };
    /** Bit n - 64 is set while note n (64..127) is held. */
    std::atomic<std::uint64_t> heldNotesHigh { 0 };
    /** The block's tempo in bpm, for the performance page and the pitch/time service. */
    std::atomic<double> displayTempo { 120.0 };
    /** The block's time in seconds, for the performance page. */
    std::atomic<double> displaySeconds { 0.0 };
    /** The mod wheel as a modulation source, 0..1; the voices read it at note-on. */
    std::atomic<float> modWheelSourceValue { 0.0f };
    /** The pitch wheel, 0..1 with 0.5 centred; the voices read it at note-on. */
    std::atomic<float> pitchWheelPosition { 0.5f };
    /** The mod wheel, 0..1. */
    std::atomic<float> modWheelPosition { 0.0f };

private:
    KeyboardMidiQueue keyboardMidi;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformanceState)
};
} // namespace OMBRIX::Processor
