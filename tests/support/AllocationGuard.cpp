/*
 * Puts counting versions of the C allocation functions and of operator new and delete in front of
 * glibc's own allocator. Each call first passes through noteAllocation or noteFree, which add to
 * the calling thread's tally only while its flag is up, and then goes on to a __libc_ function.
 * ScopedAllocationCounter zeroes the tallies and raises the flag when created, and lowers it when
 * destroyed. The tallies are thread-local, so no locks or atomics are needed and other threads'
 * work stays out.
 */
#include "support/AllocationGuard.h"

#include <cerrno>
#include <cstddef>
#include <new>

// glibc's own entry points. Calling plain malloc or free from the replacements would come straight
// back into them and never end.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
extern "C" void __libc_free (void*);

namespace
{
// initial-exec TLS: the allocator may run before the thread's dynamic TLS is set up.
__attribute__ ((tls_model ("initial-exec"))) thread_local bool countingAllocations = false;
__attribute__ ((tls_model ("initial-exec"))) thread_local int allocationCount = 0;
__attribute__ ((tls_model ("initial-exec"))) thread_local int releaseCount = 0;

// Counts the request and not its outcome, so an allocation that fails is counted too. It must not
// allocate itself.
inline void noteAllocation() noexcept
{
    if (countingAllocations)
        ++allocationCount;
}

inline void noteFree (const void* pointer) noexcept
{
    if (countingAllocations && pointer != nullptr)
        ++releaseCount;
}

// Taking one away flips the lowest set bit and those below it: 64 & 63 is 0, while 24 & 23 is 16.
// Zero has to be ruled out first, as it would pass the bit test.
bool isPowerOfTwo (size_t value) noexcept { return value != 0 && (value & (value - 1)) == 0; }

// operator new: the C library's memory, the new-handler loop and bad_alloc, as the standard asks.
void* allocateForNew (size_t size, size_t alignment)
{
    // Stands outside the loop, so one new counts once however often the handler makes it try
    // again. The __libc_ calls below add nothing more.
    noteAllocation();

    for (;;)
    {
        // new must return a non-null pointer even for size zero, while the C allocators may answer
        // zero bytes with null.
        const auto bytes = size != 0 ? size : 1;
        // The plain forms pass alignment 0 and so take malloc, whose memory already suits
        // std::max_align_t.
        auto* memory = alignment > alignof (std::max_align_t) ? __libc_memalign (alignment, bytes) : __libc_malloc (bytes);

        if (memory != nullptr)
            return memory;

        // Asked for anew on every failure, because a handler may install another one or remove
        // itself.
        auto* handler = std::get_new_handler();

        if (handler == nullptr)
            throw std::bad_alloc();

        handler();
    }
}

// Catches whatever the handler throws as well as bad_alloc; an exception leaving a noexcept
// function would end the process.
void* allocateForNewNoThrow (size_t size, size_t alignment) noexcept
{
    try
    {
        return allocateForNew (size, alignment);
    }
    catch (...)
    {
        return nullptr;
    }
}

// Memory from __libc_malloc and __libc_memalign goes back the same way, so every form of delete
// can share this and ignore its size and alignment.
void freeForDelete (void* pointer) noexcept
{
    noteFree (pointer);
    __libc_free (pointer);
}
} // namespace

//==============================================================================
// The C library's allocation functions.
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

// Counts as one allocation whatever happens to the old block; a block that is moved or given up
// here adds nothing to the releases.
extern "C" void* realloc (void* pointer, size_t size)
{
    noteAllocation();
    return __libc_realloc (pointer, size);
}

extern "C" void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();

    // The error comes back as the return value and *result stays untouched. With 8-byte pointers,
    // 4 fails the second test and 24 the first. The refused call has already been counted.
    if (! isPowerOfTwo (alignment) || alignment % sizeof (void*) != 0)
        return EINVAL;

    auto* memory = __libc_memalign (alignment, size);

    if (memory == nullptr)
        return ENOMEM;

    *result = memory;
    return 0;
}

extern "C" void free (void* pointer)
{
    noteFree (pointer);
    __libc_free (pointer);
}

//==============================================================================
// Every replaceable form of operator new and delete.
void* operator new (size_t size) { return allocateForNew (size, 0); }
void* operator new[] (size_t size) { return allocateForNew (size, 0); }
void* operator new (size_t size, const std::nothrow_t&) noexcept { return allocateForNewNoThrow (size, 0); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept { return allocateForNewNoThrow (size, 0); }
void* operator new (size_t size, std::align_val_t alignment) { return allocateForNew (size, (size_t) alignment); }
void* operator new[] (size_t size, std::align_val_t alignment) { return allocateForNew (size, (size_t) alignment); }
void* operator new (size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocateForNewNoThrow (size, (size_t) alignment); }
void* operator new[] (size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept { return allocateForNewNoThrow (size, (size_t) alignment); }

void operator delete (void* pointer) noexcept { freeForDelete (pointer); }
void operator delete[] (void* pointer) noexcept { freeForDelete (pointer); }
void operator delete (void* pointer, const std::nothrow_t&) noexcept { freeForDelete (pointer); }
void operator delete[] (void* pointer, const std::nothrow_t&) noexcept { freeForDelete (pointer); }
void operator delete (void* pointer, size_t) noexcept { freeForDelete (pointer); }
void operator delete[] (void* pointer, size_t) noexcept { freeForDelete (pointer); }
void operator delete (void* pointer, std::align_val_t) noexcept { freeForDelete (pointer); }
void operator delete[] (void* pointer, std::align_val_t) noexcept { freeForDelete (pointer); }
void operator delete (void* pointer, size_t, std::align_val_t) noexcept { freeForDelete (pointer); }
void operator delete[] (void* pointer, size_t, std::align_val_t) noexcept { freeForDelete (pointer); }
void operator delete (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { freeForDelete (pointer); }
void operator delete[] (void* pointer, std::align_val_t, const std::nothrow_t&) noexcept { freeForDelete (pointer); }

//==============================================================================
namespace OMBRIX::Testing
{
// The tallies belong to the thread and not to the object, so use one counter at a time on a
// thread: a second would zero the first one's counts, and its end would stop the counting.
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

// Reads the calling thread's tally, so ask on the thread that created the counter.
int ScopedAllocationCounter::count() const
{
    return allocationCount;
}

int ScopedAllocationCounter::releases() const
{
    return releaseCount;
}
} // namespace OMBRIX::Testing
