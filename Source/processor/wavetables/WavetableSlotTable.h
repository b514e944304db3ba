/*
    WavetableSlotTable: the processor's two views of its wavetables. The
    table list holds one set per catalogue slot in slot order (position p is
    slot p + 1), including the empty placeholders of files not decoded yet;
    the slot tables are 4096 published sets, the ones a slot number plays. A
    slot without a published set plays the set of slot 1, "Basic Shapes", so
    a selection never silences an oscillator.

    Threads. The table list is read and changed under the processor's
    oscillator-table lock, on the message thread. The slot tables are
    written on the message thread only; each element is a shared pointer
    read and written with atomic shared-pointer operations (get), plus a
    plain pointer to the same set that the audio thread reads under the
    oscillator-table lock, which it only tries (find): it never copies a
    shared pointer, so it never frees a set.

    Retirement. A set that leaves a slot or a list position is not let go at
    once: it waits in the retire list for a few processor timer ticks, and
    the processor lets it go (collectRetired) while holding the
    oscillator-table lock. So an audio-thread read that found the old
    pointer has finished before the set can be freed, and the freeing itself
    happens on the message thread.
*/
#pragma once

#include "engine/EngineConstants.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Processor
{
class WavetableSlotTable
{
public:
    using TablePointer = std::shared_ptr<OMBRIX::Wavetable::WavetableSet>;
    using TableList = std::vector<TablePointer>;

    /** Timer ticks a retired set waits before it may be let go. */
    static constexpr int kRetireTicks = 3;

    WavetableSlotTable();
    ~WavetableSlotTable();

    //==============================================================================
    // Slot tables
    /** The set that slot index 0..4095 plays: its published set, else slot 1's set for an index above 0;
        empty outside the range or while slot 1 is empty. Any thread but the audio thread (atomic
        shared-pointer loads). */
    TablePointer get (int slotIndex) const;

    /** The same as get, as a plain pointer; null when there is none. The audio thread calls it while it
        holds the oscillator-table lock, which keeps the set alive. Lock-free and allocation-free. */
    const OMBRIX::Wavetable::WavetableSet* find (int slotIndex) const noexcept;

    /** Publishes table (may be empty) as slot index 0..4095's set; other indexes are ignored. The set it
        replaces is retired. Message thread. */
    void store (int slotIndex, TablePointer table);

    /** Makes slot index 1..4095 play slot 1's set (slot 1 keeps its own); other indexes are ignored. Message thread. */
    void release (int slotIndex);

    //==============================================================================
    // Table list: the caller holds the oscillator-table lock
    /** Number of sets in the table list (0..4096). */
    int getNumTables() const noexcept { return (int) tableList.size(); }

    /** The set at list position 0..count - 1; empty outside the list. */
    TablePointer getTable (int position) const;

    /** A copy of the whole list. */
    TableList copyTableList() const { return tableList; }

    /** Appends a set; false (nothing changes) when the list already holds 4096 sets. */
    bool appendTable (TablePointer table);

    /** Replaces the set at list position 0..count - 1 and retires the old one; false outside the list. */
    bool replaceTable (int position, TablePointer table);

    /** True when list position holds a factory table; false outside the list and for every other set. */
    bool isFactoryEntry (int position) const noexcept;

    //==============================================================================
    // Retirement
    /** Counts one timer tick and hands back the retired sets that have waited kRetireTicks ticks. The
        caller holds the oscillator-table lock while calling and lets the sets go after releasing it. */
    TableList collectRetired();

    /** Number of sets waiting in the retire list. */
    int getNumRetired() const;

private:
    void retire (TablePointer table);

    struct Retired
    {
        TablePointer table;
        std::uint64_t tick = 0;
    };

    TableList tableList;
    /** Owners of the published sets; read and written only with the atomic shared-pointer functions. */
    std::vector<TablePointer> owners = std::vector<TablePointer> ((size_t) OMBRIX::kMaxWavetableSlots);
    /** The same sets as plain pointers, for the audio thread. */
    std::array<std::atomic<const OMBRIX::Wavetable::WavetableSet*>, (size_t) OMBRIX::kMaxWavetableSlots> published {};

    mutable std::mutex retireLock;
    std::vector<Retired> retired;
    std::uint64_t tick = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableSlotTable)
};
} // namespace OMBRIX::Processor
