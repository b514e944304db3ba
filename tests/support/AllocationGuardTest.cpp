// The guard itself must see the allocations and frees it is meant to catch,
// or every real-time test that relies on it passes for nothing.
#include <gtest/gtest.h>

#include "support/AllocationGuard.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <memory>
#include <new>
#include <thread>
#include <vector>

using OMBRIX::Testing::ScopedAllocationCounter;

namespace
{
// Keeps the compiler from pairing up and removing an allocation and its free.
void* keep (void* pointer)
{
    // The empty assembly claims to read the pointer and to touch memory, so the compiler must
    // assume the block is used and has to carry out the calls around it.
    asm volatile(""
                 :
                 : "r"(pointer)
                 : "memory");
    return pointer;
}

// An alignment of 64 is above what plain operator new promises on common platforms, so new and
// delete of this type pick the align_val_t overloads.
struct alignas (64) Wide
{
    char bytes[64];
};

// One way to get memory and the matching way to give it back. Both go through void* so that one
// loop can run every pair; release casts back to the type that was allocated.
struct AllocationCase
{
    const char* name;
    std::function<void*()> allocate;
    std::function<void (void*)> release;
};

// The table and its std::function objects are built before any test starts, so what they allocate
// is never counted.
const AllocationCase allocationCases[] = {
    { "malloc / free", []
      { return keep (std::malloc (24)); },
      [] (void* p)
      { std::free (keep (p)); } },
    { "calloc / free", []
      { return keep (std::calloc (3, 8)); },
      [] (void* p)
      { std::free (keep (p)); } },
    { "realloc of null / free", []
      { return keep (std::realloc (nullptr, 40)); },
      [] (void* p)
      { std::free (keep (p)); } },
    { "posix_memalign / free", []
      {
          // A failure becomes null, which the test's check on the pointer then reports.
          void* p = nullptr;
          return posix_memalign (&p, 64, 100) == 0 ? keep (p) : nullptr; },
      [] (void* p)
      { std::free (keep (p)); } },
    { "aligned_alloc / free", []
      { return keep (aligned_alloc (64, 128)); },
      [] (void* p)
      { std::free (keep (p)); } },
    { "memalign / free", []
      { return keep (memalign (32, 48)); },
      [] (void* p)
      { std::free (keep (p)); } },
    { "new / delete", []
      { return keep (new int (7)); },
      [] (void* p)
      { delete static_cast<int*> (keep (p)); } },
    { "new[] / delete[]", []
      { return keep (new float[16]); },
      [] (void* p)
      { delete[] static_cast<float*> (keep (p)); } },
    { "nothrow new / nothrow delete", []
      { return keep (::operator new (32, std::nothrow)); },
      [] (void* p)
      { ::operator delete (keep (p), std::nothrow); } },
    { "nothrow new[] / nothrow delete[]", []
      { return keep (::operator new[] (32, std::nothrow)); },
      [] (void* p)
      { ::operator delete[] (keep (p), std::nothrow); } },
    { "aligned new / sized aligned delete", []
      { return keep (new Wide()); },
      [] (void* p)
      { delete static_cast<Wide*> (keep (p)); } },
    { "aligned new[] / aligned delete[]", []
      { return keep (new Wide[3]); },
      [] (void* p)
      { delete[] static_cast<Wide*> (keep (p)); } },
    { "aligned nothrow new / aligned nothrow delete", []
      { return keep (::operator new (64, std::align_val_t (64), std::nothrow)); },
      [] (void* p)
      { ::operator delete (keep (p), std::align_val_t (64), std::nothrow); } },
    { "aligned nothrow new[] / aligned delete[]", []
      { return keep (::operator new[] (64, std::align_val_t (128), std::nothrow)); },
      [] (void* p)
      { ::operator delete[] (keep (p), std::align_val_t (128)); } },
    { "sized delete", []
      { return keep (::operator new (48)); },
      [] (void* p)
      { ::operator delete (keep (p), (size_t) 48); } },
};
} // namespace

TEST (AllocationGuard, CountsEveryAllocationAndFreeFunction)
{
    for (const auto& c : allocationCases)
    {
        // The results are copied out of the inner block so that the checks run after the counter
        // is gone, and nothing gtest allocates or frees can reach the tallies.
        void* memory = nullptr;
        int allocations = 0, frees = 0;

        {
            ScopedAllocationCounter counter;
            memory = c.allocate();
            // Read before the release, so this is the tally of the allocating call alone.
            allocations = counter.count();
            c.release (memory);
            frees = counter.releases();
        }

        EXPECT_NE (memory, nullptr) << c.name;
        // Exactly one also shows that a form is not counted twice, as it would be if operator new
        // went through the replaced malloc.
        EXPECT_EQ (allocations, 1) << c.name;
        EXPECT_EQ (frees, 1) << c.name;
    }
}

TEST (AllocationGuard, AlignedFormsAreAlignedAndBadRequestsFail)
{
    // Alive for the whole test, so the last check relies on the passing checks before it freeing
    // nothing on this thread.
    ScopedAllocationCounter counter;

    auto* wide = new Wide[2];
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (wide) % 64, 0u);
    delete[] wide;

    void* p = nullptr;
    // 24 is a multiple of an 8-byte pointer, but 24 & 23 leaves 16, so the power-of-two test
    // refuses it and p keeps its null.
    EXPECT_EQ (posix_memalign (&p, 24, 64), EINVAL) << "not a power of two";
    EXPECT_EQ (p, nullptr);

    std::free (nullptr);
    ::operator delete (nullptr);
    // The one release is the delete[] of wide; the two null frees add nothing.
    EXPECT_EQ (counter.releases(), 1) << "freeing null is no free";
}

TEST (AllocationGuard, CountsNewMallocAndJuceBuffersOnThisThreadOnly)
{
    ScopedAllocationCounter counter;
    EXPECT_EQ (counter.count(), 0);

    // The tally runs on through the test, so each step expects one more than the last: 1, 2, then
    // 3.
    auto owned = std::make_unique<int> (7);
    EXPECT_EQ (counter.count(), 1);

    std::vector<float> samples (64);
    EXPECT_EQ (counter.count(), 2);

    // Both channels and the list of channel pointers share one block, hence a single allocation.
    juce::AudioBuffer<float> buffer (2, 512);
    EXPECT_EQ (counter.count(), 3);

    // Doubling the length outgrows the old block, which has to be freed.
    buffer.setSize (2, 1024);
    EXPECT_GE (counter.releases(), 1) << "the buffer's old storage";
}

TEST (AllocationGuard, AnotherThreadsAllocationsAreNotCounted)
{
    // Two flags fence in the work: the worker raises counting once its counter is alive, and reads
    // the tallies only after done, so everything this thread allocates in between falls inside the
    // worker's count.
    std::atomic<bool> counting { false }, done { false };
    // No tally can be -1, so a worker that never stored its results fails the checks.
    int seenByWorker = -1, freesSeenByWorker = -1;
    std::thread worker ([&]
                        {
        ScopedAllocationCounter counter;
        counting = true;
        while (! done)
            std::this_thread::yield();
        seenByWorker = counter.count();
        freesSeenByWorker = counter.releases(); });
    while (! counting)
        std::this_thread::yield();
    for (int i = 0; i < 10; ++i)
        auto elsewhere = std::make_unique<double> (1.0);
    done = true;
    // The two results are plain ints; the join is what makes them fit to read here.
    worker.join();
    EXPECT_EQ (seenByWorker, 0);
    EXPECT_EQ (freesSeenByWorker, 0);
}

TEST (AllocationGuard, CountsReleasesOfDeleteAndFree)
{
    // Made before the counter, so only its release is counted and the one allocation expected at
    // the end is the malloc.
    auto owned = std::make_unique<int> (7);

    ScopedAllocationCounter counter;
    owned.reset();
    const auto afterDelete = counter.releases();
    // The volatile pointer keeps the compiler from dropping the malloc and free as a pair without
    // effect.
    void* volatile block = std::malloc (16);
    std::free (block);
    const auto afterFree = counter.releases();
    const auto allocations = counter.count();

    EXPECT_EQ (afterDelete, 1);
    EXPECT_EQ (afterFree, 2);
    EXPECT_EQ (allocations, 1);
}
