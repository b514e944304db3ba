/*
    The allocation guard: counts every heap allocation and every free made on
    the calling thread while a ScopedAllocationCounter is alive.

    The test binary replaces the C library's allocation functions (malloc,
    calloc, realloc, posix_memalign, aligned_alloc, memalign and free) and
    every form of operator new and delete (plain, array, sized, aligned and
    nothrow), each forwarding to the C library's own allocator. The C
    library's other functions allocate through the replaced malloc, and the
    replacement holds for the whole process, so the guard also sees what the
    VST3 bundle the test host loads allocates. Real-time tests wrap the audio
    calls they check in a counter and expect zero of both.
*/
#pragma once

namespace OMBRIX::Testing
{
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    /** Allocations made on this thread since the counter was created. */
    int count() const;

    /** Frees (free and every operator delete) of non-null pointers made on this thread since the counter was created. */
    int releases() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
} // namespace OMBRIX::Testing
