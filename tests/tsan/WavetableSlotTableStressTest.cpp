// The wavetable slot table under contention: a reader on another thread
// takes slots both ways, by shared pointer and, under a lock standing in for
// the oscillator-table lock, by plain pointer as the audio thread does,
// while the message thread publishes and releases slots and lets go of the
// retired sets under that lock. Every read finds a whole set. Built with
// ThreadSanitizer, which reports any slot read or written without ordering
// and any set freed while the plain-pointer reader may still read it.
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/wavetables/WavetableSlotTable.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace
{
std::shared_ptr<WavetableSet> makeTable (const char* name)
{
    auto table = std::make_shared<WavetableSet>();
    table->assignFrames (std::vector<float> ((size_t) OMBRIX::kWavetableFrameSize, 0.25f), name);
    return table;
}
} // namespace

TEST (WavetableSlotTableStress, ReadersOnAnotherThreadNeverSeeATornOrFreedSet)
{
    WavetableSlotTable slots;
    std::mutex oscillatorTableLock;
    slots.store (0, makeTable ("Basic"));

    std::atomic<bool> stop { false };
    std::atomic<int> badReads { 0 };
    std::thread reader ([&]
                        {
                            while (! stop.load())
                            {
                                for (const auto index : { 1, 7 })
                                {
                                    if (const auto table = slots.get (index); table == nullptr || table->frames.size() != 1)
                                        ++badReads;

                                    if (std::unique_lock<std::mutex> sl (oscillatorTableLock, std::try_to_lock); sl.owns_lock())
                                        if (const auto* table = slots.find (index); table == nullptr || table->frames[0].size() != 2048)
                                            ++badReads;
                                }
                            } });

    for (int round = 0; round < 2000; ++round)
    {
        slots.store (1, makeTable ("A"));
        slots.store (7, makeTable ("B"));

        if (round % 3 == 0)
            slots.release (7);

        WavetableSlotTable::TableList expired;
        {
            const std::lock_guard<std::mutex> sl (oscillatorTableLock);
            expired = slots.collectRetired();
        }
    }

    stop.store (true);
    reader.join();
    EXPECT_EQ (badReads.load(), 0);
}
