#include "support/AllocationGuard.h"

#include <cstddef>

extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);

namespace
{
// initial-exec TLS: the allocator may run before the thread's dynamic TLS is set up.
__attribute__ ((tls_model ("initial-exec"))) thread_local bool countingAllocations = false;
__attribute__ ((tls_model ("initial-exec"))) thread_local int allocationCount = 0;

inline void noteAllocation() noexcept
{
    if (countingAllocations)
        ++allocationCount;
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

namespace OMBRIX::Testing
{
ScopedAllocationCounter::ScopedAllocationCounter()
{
    allocationCount = 0;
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
} // namespace OMBRIX::Testing
