/*
    NoteDnaPublicationPool: publishes the Note DNA runtime table to the audio
    thread without locks on the audio side.

    The audio thread reads the current table through an atomic pointer while it
    holds the reader count raised, and pins the table it uses for a block. A
    replaced table moves to one of 16 retirement slots and is freed once it is
    unpinned and no reader is active. The processor holds the pool by value,
    gives it to the Note DNA controller and empties it after the controller is
    deleted.
*/
#pragma once

#include "engine/notedna/NoteDnaRuntimeTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class NoteDnaPublicationPool
{
public:
    /** A table as published: the runtime table, the audio thread's pin count and a copy of its sequence. */
    struct PublishedTable
    {
        NoteDnaRuntimeTable table;
        std::atomic<std::uint32_t> pinCount { 0 };
        std::uint64_t sequence = 0;
    };

    /** Number of retirement slots. */
    static constexpr int kNumRetirementSlots = 16;

    NoteDnaPublicationPool() = default;
    ~NoteDnaPublicationPool();

    /** Sets the audio thread's pointer to none and frees every table, pinned or not; no audio may run. */
    void clear();

    /** The table the audio thread should use, or null. */
    const PublishedTable* getCurrent() const noexcept { return current.load(); }

private:
    std::mutex mutex;
    std::unique_ptr<PublishedTable> currentOwner;
    std::array<std::unique_ptr<PublishedTable>, kNumRetirementSlots> retired;
    std::atomic<PublishedTable*> current { nullptr };
    std::atomic<std::uint32_t> readerCount { 0 };
    std::uint64_t publicationCounter = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaPublicationPool)
};
