/*
    ZeroPageBlock: memory taken straight from the system as a fresh mapping.
    Every byte reads zero, and the system backs a page with memory only when
    it is first written, so a buffer sized for the largest case costs what
    its user actually writes. For storage that an instance prepares for
    every choice the audio thread may switch to (a filter type, an
    oversampling factor) but that most instances never touch: malloc would
    hand out pages it has already written (its headers, a calloc's clearing).

    Whole pages are mapped; the block is released with the object. Creating
    one allocates, so never on the audio thread.
*/
#pragma once

#include <cstddef>

namespace OMBRIX
{
class ZeroPageBlock
{
public:
    ZeroPageBlock() noexcept = default;

    /** Maps at least bytes zero bytes (none for 0); throws std::bad_alloc when the system refuses. */
    explicit ZeroPageBlock (std::size_t bytes);

    ~ZeroPageBlock();

    ZeroPageBlock (ZeroPageBlock&& other) noexcept;
    ZeroPageBlock& operator= (ZeroPageBlock&& other) noexcept;
    ZeroPageBlock (const ZeroPageBlock&) = delete;
    ZeroPageBlock& operator= (const ZeroPageBlock&) = delete;

    /** The first byte, page-aligned; null for an empty block. */
    void* data() const noexcept { return address; }

    /** The bytes mapped: the size asked for, rounded up to whole pages. */
    std::size_t size() const noexcept { return mappedBytes; }

private:
    void release() noexcept;

    void* address = nullptr;
    std::size_t mappedBytes = 0;
};
} // namespace OMBRIX
