// The arpeggiator's fixed-capacity list: order kept through insertions,
// removals and filtering, a full list refuses instead of growing, and a list
// leaves the storage it has not filled unwritten.
#include <gtest/gtest.h>

#include "engine/arp/ArpEvent.h"
#include "engine/arp/FixedCapacityList.h"
#include "platform/ZeroPageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <vector>

using OMBRIX::Arp::ArpEvent;
using OMBRIX::Arp::FixedCapacityList;

namespace
{
template <typename List>
std::vector<int> contents (const List& list)
{
    return std::vector<int> (list.begin(), list.end());
}
} // namespace

TEST (FixedCapacityList, KeepsOrderAndRefusesWhenFull)
{
    FixedCapacityList<int, 5> list;
    EXPECT_TRUE (list.isEmpty());
    EXPECT_TRUE (list.push (10));
    EXPECT_TRUE (list.push (30));
    EXPECT_TRUE (list.insert (1, 20));
    EXPECT_TRUE (list.insert (0, 5));
    EXPECT_TRUE (list.insert (4, 40)) << "at the end";
    EXPECT_EQ (contents (list), (std::vector<int> { 5, 10, 20, 30, 40 }));

    EXPECT_FALSE (list.push (50));
    EXPECT_FALSE (list.insert (2, 15));
    EXPECT_EQ (list.freeSpace(), 0);
    EXPECT_EQ (contents (list), (std::vector<int> { 5, 10, 20, 30, 40 })) << "a refused element changes nothing";

    list.removeAt (0);
    list.removeAt (3);
    list.removeAt (7); // outside: ignored
    EXPECT_EQ (contents (list), (std::vector<int> { 10, 20, 30 }));
    EXPECT_FALSE (list.insert (5, 1)) << "beyond the end";

    list.keepIf ([] (int v)
                 { return v != 20; });
    EXPECT_EQ (contents (list), (std::vector<int> { 10, 30 }));
    EXPECT_EQ (list[1], 30);

    list.clear();
    EXPECT_TRUE (list.isEmpty());
    EXPECT_EQ (list.begin(), list.end());
}

TEST (FixedCapacityList, WritesOnlyTheStorageItFills)
{
    // A list of 64 pages' worth of events, made on pages that cost nothing until written.
    using Events = FixedCapacityList<ArpEvent, 16384>;
    const auto page = (size_t) sysconf (_SC_PAGESIZE);
    OMBRIX::ZeroPageBlock block (sizeof (Events));
    auto* events = new (block.data()) Events();

    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE (events->push (ArpEvent::makeNoteOn (60 + i, 100, (double) i)));

    std::vector<unsigned char> pages (block.size() / page);
    ASSERT_EQ (mincore (block.data(), block.size(), pages.data()), 0);
    size_t resident = 0;

    for (auto p : pages)
        resident += (p & 1u);

    EXPECT_LE (resident, 2u) << "of " << pages.size() << " pages";
    EXPECT_EQ ((*events)[9].note, 69);
    events->~Events();
}
