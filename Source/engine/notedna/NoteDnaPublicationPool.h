/*
    NoteDnaPublicationPool: publishes the Note DNA runtime table to the audio
    thread without locks on the audio side.

    The audio thread reads the current table through an atomic pointer while it
    holds the reader count raised, and pins the table it uses for a block. A
    replaced table moves to one of 16 retirement slots and is freed once it is
    unpinned and no reader is active. Publishing is two-phase: prepare() takes
    the pool's mutex and returns a slot holding a copy of the new table;
    commit() swaps it in and releases the mutex; dropping an uncommitted slot
    frees the copy and releases the mutex. The processor holds the pool by
    value, gives it to the Note DNA controller and empties it after the
    controller is deleted.
*/
#pragma once

#include "engine/notedna/NoteDnaRuntimeTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace OMBRIX::NoteDNA
{
class NoteDnaPublicationPool
{
public:
    /** A table as published: the runtime table, the audio thread's pin count and a copy of its sequence. */
    struct PublishedTable
    {
        NoteDnaRuntimeTable table;
        mutable std::atomic<std::int32_t> pinCount { 0 };
        std::uint64_t sequence = 0;
    };

    /** Number of retirement slots. */
    static constexpr int kNumRetirementSlots = 16;

    /** A publication prepared but not yet committed; holds the pool's mutex while it is valid. */
    struct PreparedSlot
    {
        NoteDnaPublicationPool* pool = nullptr;
        std::unique_lock<std::mutex> lock;
        std::unique_ptr<PublishedTable> table;
        int retireIndex = kNumRetirementSlots; ///< 0..15, or 16 when nothing is current or nothing was prepared

        /** True when the slot holds a table ready to commit. */
        bool isValid() const noexcept { return pool != nullptr && table != nullptr && lock.owns_lock(); }
    };

    NoteDnaPublicationPool() = default;
    ~NoteDnaPublicationPool();

    /** Locks the pool and copies the compiled table into a new publication; an empty slot when all retirement slots are taken. */
    PreparedSlot prepare (const NoteDnaRuntimeTable& compiled);

    /** Makes the prepared table current and releases the pool's mutex; false without effect when the slot is not committable. */
    static bool commit (PreparedSlot& slot);

    /** Sets the audio thread's pointer to none and frees every table, pinned or not; no audio may run. */
    void clear();

    /** The table most recently committed, or null; only the writer may read through it. */
    const PublishedTable* getCurrent() const noexcept { return current.load(); }

    /** Audio thread: pins and returns the current table (null when none) for the block; never waits. */
    const PublishedTable* pin() noexcept;

    /** Audio thread: releases a table pin() returned; null does nothing. */
    static void unpin (const PublishedTable* table) noexcept;

    /** Number of publications prepared so far; the latest one carries this sequence. */
    std::uint64_t getPublicationCount() const;

private:
    void reclaim();

    mutable std::mutex mutex;
    std::unique_ptr<PublishedTable> currentOwner;
    std::array<std::unique_ptr<PublishedTable>, kNumRetirementSlots> retired;
    std::atomic<PublishedTable*> current { nullptr };
    std::atomic<std::int32_t> readerCount { 0 };
    std::uint64_t publicationCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaPublicationPool)
};
} // namespace OMBRIX::NoteDNA
