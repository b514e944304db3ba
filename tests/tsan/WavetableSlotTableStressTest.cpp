// The wavetable slot table under contention: a reader on another thread
// takes slots while the message thread publishes the table list again and
// again; every read finds a whole set. Built with ThreadSanitizer, which
// reports any slot read or written outside the table's spin lock.
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/WavetableSlotTable.h"

#include <atomic>
#include <thread>
#include <vector>

namespace
{
std::shared_ptr<WavetableSet> makeTable (const char* name)
{
    auto table = std::make_shared<WavetableSet>();
    table->assignFrames (std::vector<float> ((size_t) OMBRIX::kWavetableFrameSize, 0.25f), name);
    return table;
}
} // namespace

TEST (WavetableSlotTableStress, ReadersOnAnotherThreadNeverSeeATornSlot)
{
    const std::vector<std::shared_ptr<WavetableSet>> lists[] = { { makeTable ("A"), makeTable ("A7") },
                                                                 { makeTable ("B"), makeTable ("B7") } };
    WavetableSlotTable slots;
    slots.setTableList (lists[0]);
    slots.publishTableList();

    std::atomic<bool> stop { false };
    std::atomic<int> emptyReads { 0 };
    std::thread reader ([&]
                        {
                            while (! stop.load())
                                for (const auto index : { 1, 7 })
                                    if (const auto table = slots.get (index); table == nullptr || table->frames.size() != 1)
                                        ++emptyReads; });

    for (int round = 0; round < 2000; ++round)
    {
        slots.setTableList (lists[round % 2]);
        slots.publishTableList();
    }

    stop.store (true);
    reader.join();
    EXPECT_EQ (emptyReads.load(), 0);
    EXPECT_EQ (slots.get (1), lists[1][1]);
}
