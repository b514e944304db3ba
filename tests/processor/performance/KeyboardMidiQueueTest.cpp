// The on-screen keyboard's MIDI queue: a block takes the events queued for
// it once, only those inside it; the wheels merge to their newest value; a
// full queue refuses new notes but keeps room for the note-off of every note
// it took; and the audio side takes no lock and allocates nothing, also
// while the keyboard writes at the same time.
#include <gtest/gtest.h>

#include "processor/performance/KeyboardMidiQueue.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
// MidiBuffer keeps its events sorted by sample position, so the result is in ascending order.
// Comparing it with a whole vector checks the number of events, their offsets and their order in
// one go.
std::vector<int> positionsOf (const juce::MidiBuffer& midi)
{
    std::vector<int> positions;
    for (const auto event : midi)
        positions.push_back (event.samplePosition);
    return positions;
}

// Copies the messages out, so the result stays usable after the buffer is cleared and drained into
// again.
std::vector<juce::MidiMessage> messagesOf (const juce::MidiBuffer& midi)
{
    std::vector<juce::MidiMessage> messages;
    for (const auto event : midi)
        messages.push_back (event.getMessage());
    return messages;
}
} // namespace

TEST (KeyboardMidiQueue, ABlockTakesItsEventsOnceAndOnlyThoseInsideIt)
{
    KeyboardMidiQueue queue;
    // For a block of 64 samples the valid offsets are 0 to 63. The add call accepts -1, 64 and 500
    // as well: the queue does not know the block length yet, so the range is applied when
    // draining.
    for (const auto position : { -1, 0, 63, 64, 500 })
        EXPECT_TRUE (queue.add (juce::MidiMessage::noteOff (1, 60), position));

    juce::MidiBuffer block;
    queue.drainInto (block, 64);
    EXPECT_EQ (positionsOf (block), (std::vector<int> { 0, 63 }));

    juce::MidiBuffer next;
    queue.drainInto (next, 64);
    EXPECT_TRUE (next.isEmpty()) << "events out of a block's range are dropped, not kept for the next one";

    // The earlier drain left nothing behind in the queue, so offset 10 is the only position
    // expected even though the same buffer is used again.
    queue.add (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 10);
    queue.drainInto (next, 64);
    EXPECT_EQ (positionsOf (next), (std::vector<int> { 10 }));
}

TEST (KeyboardMidiQueue, WheelsMergeToTheirNewestValueAndTakeNoRoom)
{
    KeyboardMidiQueue queue;
    for (int value = 0; value < 5000; ++value)
    {
        // 5000 stays below 16384, so the last bend queued is 4999. The controller wraps at 128,
        // and its last value is 4999 % 128 = 7.
        ASSERT_TRUE (queue.add (juce::MidiMessage::pitchWheel (1, value % 16384), 0));
        ASSERT_TRUE (queue.add (juce::MidiMessage::controllerEvent (1, 1, value % 128), 0));
    }
    queue.add (juce::MidiMessage::noteOn (1, 48, (juce::uint8) 127), 0);
    // 10000 wheel moves went in before this note, and the count still covers the note alone.
    // Merged wheel values are therefore held apart from the counted events.
    EXPECT_EQ (queue.getNumQueued(), 1) << "wheel moves do not fill the queue";

    juce::MidiBuffer block;
    queue.drainInto (block, 64);
    const auto messages = messagesOf (block);
    // All events sit at offset 0, where MidiBuffer keeps the order of insertion. The expected
    // order shows that draining writes the pitch wheel first, then the modulation wheel, then the
    // queued notes, so a note starts with the current wheel values.
    ASSERT_EQ (messages.size(), 3u);
    EXPECT_TRUE (messages[0].isPitchWheel());
    EXPECT_EQ (messages[0].getPitchWheelValue(), 4999);
    EXPECT_TRUE (messages[1].isControllerOfType (1));
    EXPECT_EQ (messages[1].getControllerValue(), 4999 % 128);
    EXPECT_TRUE (messages[2].isNoteOn());

    block.clear();
    queue.drainInto (block, 64);
    EXPECT_TRUE (block.isEmpty()) << "a merged value sounds once";

    // Other controllers and channel messages queue in order.
    queue.add (juce::MidiMessage::controllerEvent (1, 7, 10), 0);
    // Controller 7 does not merge: both values stay and take a place each, hence a count of 2.
    queue.add (juce::MidiMessage::controllerEvent (1, 7, 20), 0);
    EXPECT_EQ (queue.getNumQueued(), 2);
    EXPECT_FALSE (queue.add (juce::MidiMessage (0xf8), 0)) << "system messages are not the keyboard's";
}

TEST (KeyboardMidiQueue, AFullQueueRefusesNewNotesButKeepsRoomForTheirNoteOffs)
{
    KeyboardMidiQueue queue;
    int notesTaken = 0;
    for (int i = 0; i < 1000; ++i)
    {
        // Notes run from 24 to 84 and come round again after 61 presses, so the same note is
        // pressed many times before the queue is drained.
        const auto note = 24 + i % 61;
        const auto tookOn = queue.add (juce::MidiMessage::noteOn (1, note, (juce::uint8) 127), 0);
        // The note-off is offered even if its note-on was refused, as a released key would do.
        // Some of these extra note-offs may be taken, which is why the final comparison asks for
        // at least as many offs as ons.
        const auto tookOff = queue.add (juce::MidiMessage::noteOff (1, note), 0);
        if (tookOn)
        {
            ++notesTaken;
            EXPECT_TRUE (tookOff) << "a note the queue took always gets its note-off, press " << i;
        }
    }
    EXPECT_LE (queue.getNumQueued(), KeyboardMidiQueue::kCapacity) << "bounded while no audio runs";
    // An accepted note costs two places, its note-on and the one kept for its note-off, so half
    // the capacity is the exact number of notes taken.
    EXPECT_EQ (notesTaken, KeyboardMidiQueue::kCapacity / 2);

    juce::MidiBuffer block;
    block.ensureSize (16384);
    queue.drainInto (block, 64);
    int ons = 0, offs = 0;
    for (const auto& m : messagesOf (block))
        (m.isNoteOn() ? ons : offs) += 1;
    EXPECT_EQ (ons, notesTaken);
    EXPECT_GE (offs, ons) << "no note taken is left without its note-off";
    EXPECT_TRUE (queue.add (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0)) << "drained: room again";
}

TEST (KeyboardMidiQueue, TheAudioSideNeverLocksOrAllocatesWhileTheKeyboardWrites)
{
    KeyboardMidiQueue queue;
    std::atomic<bool> done { false };
    std::atomic<int> sent { 0 };

    std::thread keyboard ([&]
                          {
        for (int i = 0; i < 20000; ++i)
        {
            if (queue.add (juce::MidiMessage::noteOn (1, 24 + i % 61, (juce::uint8) 127), 0))
                sent += 1;
            if (queue.add (juce::MidiMessage::noteOff (1, 24 + i % 61), 0))
                sent += 1;
            queue.add (juce::MidiMessage::pitchWheel (1, i % 16384), 0);
        }
        done = true; });

    juce::MidiBuffer block;
    // The buffer gets its storage before counting starts. If it had to grow inside the drain, that
    // allocation would be counted and the test would fail for a reason outside the queue.
    block.ensureSize (65536);
    int received = 0, allocations = 0, locks = 0;
    // The writer sets the flag after its last add, so once it reads true no more events can come
    // and an empty queue means that all notes were drained.
    while (! done || queue.getNumQueued() > 0)
    {
        block.clear();
        OMBRIX::Testing::ScopedAllocationCounter counter;
        OMBRIX::Testing::ScopedLockCounter lockCounter;
        queue.drainInto (block, 512);
        // Both counts are read straight after the drain, so what the loop below does with the
        // messages is not added to them.
        allocations += counter.count();
        locks += lockCounter.count();
        for (const auto event : block)
            received += event.getMessage().isPitchWheel() ? 0 : 1;
    }
    keyboard.join();
    block.clear();
    queue.drainInto (block, 512);
    // Wheel moves are left out here as in the loop above and in the sender's count: merging makes
    // the number that arrives depend on timing, while notes must arrive one for one.
    for (const auto event : block)
        received += event.getMessage().isPitchWheel() ? 0 : 1;

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (locks, 0);
    EXPECT_EQ (received, sent.load()) << "every event the queue took arrives once";
}
