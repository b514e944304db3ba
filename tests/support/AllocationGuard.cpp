#include "support/AllocationGuard.h"

#include <cstddef>

extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void __libc_free (void*);

namespace
{
// initial-exec TLS: the allocator may run before the thread's dynamic TLS is set up.
__attribute__ ((tls_model ("initial-exec"))) thread_local bool countingAllocations = false;
__attribute__ ((tls_model ("initial-exec"))) thread_local int allocationCount = 0;
__attribute__ ((tls_model ("initial-exec"))) thread_local int releaseCount = 0;

inline void noteAllocation() noexcept
{
    if (countingAllocations)
        ++allocationCount;
}

inline void noteRelease (const void* pointer) noexcept
{
    if (countingAllocations && pointer != nullptr)
        ++releaseCount;
}
} // namespace

extern "C" void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* pointer, size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

extern "C" void free (void* pointer)
{
    noteRelease (pointer);
    __libc_free (pointer);
}

namespace OMBRIX::Testing
{
ScopedAllocationCounter::ScopedAllocationCounter()
{
    allocationCount = 0;
    releaseCount = 0;
    countingAllocations = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    countingAllocations = false;
}

int ScopedAllocationCounter::count() const
{
    return allocationCount;
}

int ScopedAllocationCounter::releases() const
{
    return releaseCount;
}
} // namespace OMBRIX::Testing
