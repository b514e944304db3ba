// The guard itself must see the allocations it is meant to catch, or every
// real-time test that relies on it passes for nothing.
#include <gtest/gtest.h>

#include "support/AllocationGuard.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using OMBRIX::Testing::ScopedAllocationCounter;

TEST (AllocationGuard, CountsNewMallocAndJuceBuffersOnThisThreadOnly)
{
    ScopedAllocationCounter counter;
    EXPECT_EQ (counter.count(), 0);

    auto owned = std::make_unique<int> (7);
    EXPECT_EQ (counter.count(), 1);

    std::vector<float> samples (64);
    EXPECT_EQ (counter.count(), 2);

    juce::AudioBuffer<float> buffer (2, 512);
    EXPECT_EQ (counter.count(), 3);
}

TEST (AllocationGuard, AnotherThreadsAllocationsAreNotCounted)
{
    std::atomic<bool> counting { false }, done { false };
    int seenByWorker = -1;
    std::thread worker ([&]
                        {
        ScopedAllocationCounter counter;
        counting = true;
        while (! done)
            std::this_thread::yield();
        seenByWorker = counter.count(); });
    while (! counting)
        std::this_thread::yield();
    for (int i = 0; i < 10; ++i)
        auto elsewhere = std::make_unique<double> (1.0);
    done = true;
    worker.join();
    EXPECT_EQ (seenByWorker, 0);
}

TEST (AllocationGuard, CountsReleasesOfDeleteAndFree)
{
    auto owned = std::make_unique<int> (7);

    ScopedAllocationCounter counter;
    owned.reset();
    const auto afterDelete = counter.releases();
    void* volatile block = std::malloc (16);
    std::free (block);
    const auto afterFree = counter.releases();
    const auto allocations = counter.count();

    EXPECT_EQ (afterDelete, 1);
    EXPECT_EQ (afterFree, 2);
    EXPECT_EQ (allocations, 1);
}
