/*
    SequenceCount: the one writer's count around a record of atomic fields,
    so that a reader on another thread takes the fields of one write
    together without a lock. The count is odd while a write is under way; a
    read that saw an odd count, or a count that moved while it copied, is
    refused and the reader keeps what it had. Every field stays an atomic
    (relaxed), so no access is a data race; the count only says whether the
    copied fields belong to one write.
*/
#pragma once

#include <atomic>
#include <cstdint>

namespace OMBRIX::Platform
{
class SequenceCount
{
public:
    /** Opens a write; the writer's thread only. */
    void beginWrite() noexcept
    {
        count.store (count.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_release);
    }

    /** Closes the write beginWrite opened. */
    void endWrite() noexcept { count.store (count.load (std::memory_order_relaxed) + 1, std::memory_order_release); }

    /** Starts a read: false while a write is under way; else at is handed to isUnchangedSince. */
    bool beginRead (std::uint32_t& at) const noexcept
    {
        at = count.load (std::memory_order_acquire);
        return (at & 1u) == 0;
    }

    /** True when no write began since beginRead gave at: the fields copied in between are one write's. */
    bool isUnchangedSince (std::uint32_t at) const noexcept
    {
        std::atomic_thread_fence (std::memory_order_acquire);
        return count.load (std::memory_order_relaxed) == at;
    }

private:
    std::atomic<std::uint32_t> count { 0 };
};
} // namespace OMBRIX::Platform
