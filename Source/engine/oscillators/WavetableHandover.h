// Hands a wavetable oscillator its table and its DNA Flux table from the
// message thread while the audio thread renders, with no lock and no
// deallocation on the audio side.
//
// The audio thread marks each render by stepping an epoch counter (odd while
// it reads) and reads plain pointers. The writer publishes the new pointer,
// keeps the new set alive through its own shared pointer and releases the
// previous set only after any render that may still read it has finished, so
// a table's memory is always freed on the writer's thread. Both sides use
// sequentially consistent atomics: a render that starts after the writer saw
// an even epoch is ordered after the new pointer.
#pragma once

#include "engine/wavetable/WavetableSet.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace OMBRIX::Oscillators
{
class WavetableHandover
{
public:
    WavetableHandover() = default;

    //==============================================================================
    /** Message thread: makes the table current (empty silences the oscillator). */
    void storeTable (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table) { store (tableOwner, tablePointer, std::move (table)); }

    /** Message thread: makes the DNA Flux table current (empty switches the blend off). */
    void storeFluxTable (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table) { store (fluxOwner, fluxPointer, std::move (table)); }

    /** Message thread: the current table. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getTableOwner() const;

    //==============================================================================
    /** Audio thread: marks a render that reads the tables until the scope ends. */
    class ScopedRead
    {
    public:
        // The count is read before either table: a writer raises it after storing its table, so a reader
        // that sees the new count also sees the new table, and a plan keyed by the count never outlives
        // the table it was made from.
        explicit ScopedRead (WavetableHandover& h) noexcept : handover (h)
        {
            handover.epoch.fetch_add (1);
            count = handover.stores.load();
        }
        ~ScopedRead() { handover.epoch.fetch_add (1); }

        /** The current table, or null. */
        const OMBRIX::Wavetable::WavetableSet* table() const noexcept { return handover.tablePointer.load(); }

        /** The current DNA Flux table, or null. */
        const OMBRIX::Wavetable::WavetableSet* fluxTable() const noexcept { return handover.fluxPointer.load(); }

        /** How many tables were stored when the read began; it tells a reader whether a set at the same
            address is still the one it saw before. */
        uint32_t storeCount() const noexcept { return count; }

    private:
        WavetableHandover& handover;
        uint32_t count = 0;

        JUCE_DECLARE_NON_COPYABLE (ScopedRead)
    };

private:
    void store (std::shared_ptr<OMBRIX::Wavetable::WavetableSet>& owner, std::atomic<const OMBRIX::Wavetable::WavetableSet*>& pointer, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table);
    void waitForRenderInProgress() const noexcept;

    std::atomic<const OMBRIX::Wavetable::WavetableSet*> tablePointer { nullptr };
    std::atomic<const OMBRIX::Wavetable::WavetableSet*> fluxPointer { nullptr };
    std::atomic<uint32_t> epoch { 0 };
    std::atomic<uint32_t> stores { 0 };
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> tableOwner; // writer side only
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> fluxOwner;  // writer side only
    mutable std::mutex writerMutex;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableHandover)
};
} // namespace OMBRIX::Oscillators
