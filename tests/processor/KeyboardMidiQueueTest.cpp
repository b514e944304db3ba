// The on-screen keyboard's MIDI queue: a block takes the events queued for
// it once, only those at positions inside the block; a block that meets the
// lock taken leaves the events to the next one without waiting; and draining
// a queue of many events allocates nothing.
#include <gtest/gtest.h>

#include "processor/KeyboardMidiQueue.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"

#include <atomic>
#include <thread>

#include <vector>

namespace
{
std::vector<int> positionsOf (const juce::MidiBuffer& midi)
{
    std::vector<int> positions;
    for (const auto event : midi)
        positions.push_back (event.samplePosition);
    return positions;
}
} // namespace

TEST (KeyboardMidiQueue, ABlockTakesItsEventsOnceAndOnlyThoseInsideIt)
{
    KeyboardMidiQueue queue;
    // A block of 64 samples covers positions 0 to 63, so -1 and 64 lie just outside either end.
    for (const auto position : { -1, 0, 63, 64, 500 })
        queue.add (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), position);

    juce::MidiBuffer block;
    queue.drainInto (block, 64);
    EXPECT_EQ (positionsOf (block), (std::vector<int> { 0, 63 }));

    juce::MidiBuffer next;
    queue.drainInto (next, 64);
    EXPECT_TRUE (next.isEmpty()) << "events out of a block's range are dropped, not kept for the next one";

    queue.add (juce::MidiMessage::noteOff (1, 60), 10);
    queue.drainInto (next, 64);
    EXPECT_EQ (positionsOf (next), (std::vector<int> { 10 }));
}

TEST (KeyboardMidiQueue, ABlockNeverWaitsForTheKeyboard)
{
    KeyboardMidiQueue queue;
    queue.add (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 5);

    std::atomic<bool> held { false }, release { false };
    std::thread keyboard ([&]
                          {
        const juce::ScopedLock sl (queue.getLock());
        held = true;
        while (! release)
            std::this_thread::yield(); });

    // The drain may start only once the other thread really holds the lock, otherwise it could get
    // the lock itself and take the event.
    while (! held)
        std::this_thread::yield();

    juce::MidiBuffer block;
    {
        OMBRIX::Testing::ScopedLockCounter locks;
        // A single try of the queue's own lock is allowed and counted apart, so count() stays 0
        // only if the drain takes no lock in a way that could wait.
        locks.permitTryLock (queue.getLock());
        queue.drainInto (block, 64);
        EXPECT_EQ (locks.count(), 0);
        EXPECT_EQ (locks.permittedTryLocks(), 1);
    }
    EXPECT_TRUE (block.isEmpty()) << "the lock was taken: nothing this block";

    // This has to come before the join: the thread spins, holding the lock, until the flag is set,
    // and the join would otherwise never return.
    release = true;
    keyboard.join();

    queue.drainInto (block, 64);
    EXPECT_EQ (positionsOf (block), (std::vector<int> { 5 })) << "the next block takes the waiting event";
}

TEST (KeyboardMidiQueue, DrainingAllocatesNothing)
{
    KeyboardMidiQueue queue;
    juce::MidiBuffer block;
    // Reserving the room up front keeps the growth of the destination buffer out of the count.
    block.ensureSize (KeyboardMidiQueue::kStorageBytes);

    // Later rounds refill a queue that has already been drained, so its reuse is covered as well.
    for (int round = 0; round < 3; ++round)
    {
        for (int i = 0; i < 200; ++i)
            queue.add (juce::MidiMessage::noteOn (1, i % 128, (juce::uint8) 90), i);

        block.clear();
        // Counting starts after the adds and the clear, so only the drain itself is measured.
        // Positions 0 to 199 all lie inside the 512 samples.
        OMBRIX::Testing::ScopedAllocationCounter counter;
        queue.drainInto (block, 512);
        EXPECT_EQ (counter.count(), 0) << "round " << round;
        EXPECT_EQ (block.getNumEvents(), 200);
    }
}
