// Backing pages without writing them: afterwards writing every page of the
// range takes no page fault, what the pages held is still there, only the
// range asked for (rounded out to whole pages) is backed, and memory the
// system has no mapping for is reported rather than touched.
#include <gtest/gtest.h>

#include "platform/ResidentPages.h"
#include "platform/ZeroPageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

using namespace OMBRIX;

namespace
{
size_t pageSize()
{
    return (size_t) sysconf (_SC_PAGESIZE);
}

std::vector<bool> backedPages (const ZeroPageBlock& block)
{
    std::vector<unsigned char> pages (block.size() / pageSize());
    EXPECT_EQ (mincore (block.data(), block.size(), pages.data()), 0);
    std::vector<bool> backed;

    for (auto page : pages)
        backed.push_back ((page & 1u) != 0);

    return backed;
}
} // namespace

TEST (ResidentPages, WritingABackedRangeTakesNoFaultsAndKeepsItsContents)
{
    constexpr size_t pages = 64;
    ZeroPageBlock block (pages * pageSize());
    auto* bytes = static_cast<unsigned char*> (block.data());

    // One page written before: its byte survives.
    bytes[3 * pageSize() + 7] = 42;

    ASSERT_TRUE (ResidentPages::makeResident (block.data(), block.size()));
    EXPECT_EQ (bytes[3 * pageSize() + 7], 42);
    EXPECT_EQ (bytes[10 * pageSize()], 0);

    const auto before = ResidentPages::minorFaultsOfThisThread();

    for (size_t p = 0; p < pages; ++p)
        bytes[p * pageSize() + 1] = 1;

    EXPECT_EQ (ResidentPages::minorFaultsOfThisThread() - before, 0);
}

TEST (ResidentPages, BacksOnlyThePagesTheRangeOverlaps)
{
    ZeroPageBlock block (8 * pageSize());
    auto* bytes = static_cast<unsigned char*> (block.data());

    // From the middle of page 2 to the first byte of page 5.
    ASSERT_TRUE (ResidentPages::makeResident (bytes + 2 * pageSize() + 100, 3 * pageSize() - 99));

    EXPECT_EQ (backedPages (block), (std::vector<bool> { false, false, true, true, true, true, false, false }));
}

TEST (ResidentPages, EmptyRangesSucceedAndUnmappedMemoryIsRefused)
{
    EXPECT_TRUE (ResidentPages::makeResident (nullptr, 100));
    int anything = 0;
    EXPECT_TRUE (ResidentPages::makeResident (&anything, 0));

    auto* mapped = mmap (nullptr, 4 * pageSize(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE (mapped, MAP_FAILED);
    munmap (mapped, 4 * pageSize());

    EXPECT_FALSE (ResidentPages::makeResident (mapped, 4 * pageSize()));
}
