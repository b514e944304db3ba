/*
    PitchTimePreparationService: prepares pitch- and time-shifted renders of
    the oscillators' samples on a pool of two worker threads, within a memory
    budget, and caches the prepared sets.

    The processor holds one by value. The processor's timer hands it each
    oscillator's current sample and settings; the preparation jobs, the
    cache and the oscillator states grow here. The voices read the prepared
    sets through the two publications, one per oscillator. Its destructor clears pending
    work, raises the generation counters so running jobs discard their result,
    and removes every pool job within the stop time-out.
*/
#pragma once

#include "engine/samples/PitchTimePreparedSet.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

class PitchTimePreparationService
{
public:
    PitchTimePreparationService();
    ~PitchTimePreparationService();

    /** Memory the prepared renders may take, in bytes. */
    static constexpr std::int64_t kMemoryBudgetBytes = 128 * 1024 * 1024;

    /** Number of preparation threads. */
    static constexpr int kNumThreads = 2;

    /** Time the pool's jobs are given to finish at destruction, in milliseconds. */
    static constexpr int kStopTimeoutMs = 20000;

    /** The lock under which the processor hands over an oscillator's sample and settings. */
    juce::CriticalSection& getLock() noexcept { return lock; }

    /** The publication of oscillator index 0 (oscillator 1) or 1 (oscillator 2); other indices give the first. */
    PreparedSetPublication& getPublication (int index) noexcept { return publications[index == 1 ? 1 : 0]; }

private:
    juce::CriticalSection lock;
    std::atomic<std::uint64_t> generation[2] {};
    std::array<PreparedSetPublication, 2> publications;
    juce::ThreadPool pool { kNumThreads };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PitchTimePreparationService)
};
