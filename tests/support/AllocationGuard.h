/*
    The allocation guard: counts every heap allocation (malloc, calloc,
    realloc and operator new, which allocates through malloc) and every
    release (free, and operator delete through it) made on the calling thread
    while a ScopedAllocationCounter is alive. The counting
    allocator replaces the C library's for the whole test binary, so it also
    sees allocations made inside the VST3 bundle the test host loads; JUCE's
    buffers allocate with malloc, so replacing operator new alone would miss
    them. Real-time tests wrap the audio calls they check in a counter and
    expect zero.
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

    /** Blocks freed on this thread since the counter was created. */
    int releases() const;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;
};
} // namespace OMBRIX::Testing
