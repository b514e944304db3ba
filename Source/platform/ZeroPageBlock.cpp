// A fresh anonymous mapping; see ZeroPageBlock.h.
#include "platform/ZeroPageBlock.h"

#include <new>
#include <utility>

#include <sys/mman.h>
#include <unistd.h>

namespace OMBRIX
{
namespace
{
std::size_t wholePages (std::size_t bytes) noexcept
{
    const auto page = (std::size_t) sysconf (_SC_PAGESIZE);
    // Rounds up: with 4096-byte pages, 5000 + 4095 = 9095, which divides to 2 and gives 8192; an
    // exact 4096 stays 4096.
    return (bytes + page - 1) / page * page;
}
} // namespace

ZeroPageBlock::ZeroPageBlock (std::size_t bytes)
{
    if (bytes == 0)
        return;

    const auto length = wholePages (bytes);
    auto* mapped = mmap (nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);

    if (mapped == MAP_FAILED)
        throw std::bad_alloc();

    // Set only after the mapping succeeded, so a non-null address always comes with its full
    // length, which munmap needs.
    address = mapped;
    mappedBytes = length;
}

ZeroPageBlock::~ZeroPageBlock()
{
    release();
}

// The source is left empty, so only one object ever unmaps the pages.
ZeroPageBlock::ZeroPageBlock (ZeroPageBlock&& other) noexcept
    : address (std::exchange (other.address, nullptr)),
      mappedBytes (std::exchange (other.mappedBytes, 0))
{
}

ZeroPageBlock& ZeroPageBlock::operator= (ZeroPageBlock&& other) noexcept
{
    if (this != &other)
    {
        // Frees the old mapping before taking the new one; the self check above keeps a self-move
        // from unmapping its own pages.
        release();
        address = std::exchange (other.address, nullptr);
        mappedBytes = std::exchange (other.mappedBytes, 0);
    }

    return *this;
}

void ZeroPageBlock::release() noexcept
{
    if (address != nullptr)
        munmap (address, mappedBytes);

    address = nullptr;
    mappedBytes = 0;
}
} // namespace OMBRIX
