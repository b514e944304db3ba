// Backing pages without writing them; see ResidentPages.h.
#include "platform/ResidentPages.h"

#include <cerrno>
#include <cstdint>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace OMBRIX::ResidentPages
{
namespace
{
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14; the headers of older systems lack it
#endif

bool lockAndUnlock (void* start, std::size_t length) noexcept
{
    // Locking a private writable mapping backs its pages for writing; the lock
    // itself is not wanted, and the pages stay backed once it is released.
    if (mlock (start, length) != 0)
        return false;

    munlock (start, length);
    return true;
}
} // namespace

bool makeResident (const void* data, std::size_t bytes) noexcept
{
    if (data == nullptr || bytes == 0)
        return true;

    const auto page = (std::uintptr_t) sysconf (_SC_PAGESIZE);
    const auto first = (std::uintptr_t) data / page * page;
    const auto end = ((std::uintptr_t) data + bytes + page - 1) / page * page;
    auto* start = reinterpret_cast<void*> (first);
    const auto length = (std::size_t) (end - first);

    if (madvise (start, length, MADV_POPULATE_WRITE) == 0)
        return true;

    if (errno != EINVAL)
        return false;

    // Kernels before 5.14 do not know the advice; a lock is bounded by the
    // process's lock limit, so the range goes in pieces.
    constexpr std::size_t piece = 256 * 1024;

    for (std::size_t offset = 0; offset < length; offset += piece)
        if (! lockAndUnlock (static_cast<char*> (start) + offset, length - offset < piece ? length - offset : piece))
            return false;

    return true;
}

long minorFaultsOfThisThread() noexcept
{
    rusage usage {};
    return getrusage (RUSAGE_THREAD, &usage) == 0 ? usage.ru_minflt : 0;
}
} // namespace OMBRIX::ResidentPages
