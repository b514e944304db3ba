// Zero pages: a block reads zero, spans whole pages, costs no memory until a
// page is written, and gives its mapping back when it goes or is replaced.
#include <gtest/gtest.h>

#include "platform/ZeroPageBlock.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

using OMBRIX::ZeroPageBlock;

namespace
{
size_t pageSize()
{
    return (size_t) sysconf (_SC_PAGESIZE);
}

// How many pages of the block the system has backed with memory.
size_t residentPages (const ZeroPageBlock& block)
{
    std::vector<unsigned char> pages (block.size() / pageSize());

    if (mincore (block.data(), block.size(), pages.data()) != 0)
        return (size_t) -1;

    size_t count = 0;

    for (auto page : pages)
        count += (page & 1u);

    return count;
}
} // namespace

TEST (ZeroPageBlock, ReadsZeroAndIsBackedOnlyWhereWritten)
{
    const auto page = pageSize();
    ZeroPageBlock block (10 * page + 1);

    ASSERT_NE (block.data(), nullptr);
    EXPECT_EQ (block.size(), 11 * page) << "whole pages";
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (block.data()) % page, 0u);
    EXPECT_EQ (residentPages (block), 0u) << "a fresh block costs no memory";

    auto* bytes = static_cast<unsigned char*> (block.data());
    bytes[3 * page + 7] = 0x5a;
    EXPECT_EQ (residentPages (block), 1u) << "only the page written";

    for (size_t i = 0; i < block.size(); i += 97)
        ASSERT_EQ (bytes[i], i == 3 * page + 7 ? 0x5a : 0) << "byte " << i;
}

TEST (ZeroPageBlock, EmptyMovedAndReplacedBlocks)
{
    ZeroPageBlock empty (0);
    EXPECT_EQ (empty.data(), nullptr);
    EXPECT_EQ (empty.size(), 0u);

    ZeroPageBlock first (pageSize());
    auto* address = first.data();
    static_cast<char*> (address)[0] = 1;

    ZeroPageBlock moved (std::move (first));
    EXPECT_EQ (moved.data(), address);
    EXPECT_EQ (first.data(), nullptr);
    EXPECT_EQ (first.size(), 0u);

    // Replacing a block unmaps the old one: its address no longer belongs to the process.
    moved = ZeroPageBlock (2 * pageSize());
    unsigned char state = 0;
    EXPECT_NE (mincore (address, pageSize(), &state), 0) << "the old mapping is gone";
    EXPECT_EQ (residentPages (moved), 0u);
}
