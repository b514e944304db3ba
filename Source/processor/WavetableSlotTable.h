/*
    WavetableSlotTable: the processor's table slots, from the slot number a
    wavetable selector names to the set that plays.

    Slot n (1..4096) lives at index n - 1. The table list holds the built-in
    sets ("Basic Shapes" and the 33 factory tables) in slot order, each one
    once it is built (the factory tables are built on first use); publishing
    it fills the first slots from it. A slot without a loaded set plays
    "Basic Shapes", so a selection never silences an oscillator.

    Locking. Every write takes the table's own spin lock, and the processor
    makes every write while it also holds its oscillator-table lock. So a
    reader on any thread needs only the short spin lock (get), and a reader
    that already holds the oscillator-table lock may look a slot up without
    it (find): no write can run meanwhile. The table list changes only
    under the oscillator-table lock as well: on the message thread, or on
    the thread that first asks for a built-in table.
*/
#pragma once

#include "engine/EngineConstants.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

class WavetableSet;

class WavetableSlotTable
{
public:
    using TableList = std::vector<std::shared_ptr<WavetableSet>>;

    WavetableSlotTable();
    ~WavetableSlotTable();

    /** The set that slot index 0..4095 plays: its loaded set, else "Basic Shapes" for an index above 0;
        empty outside the range or for an empty index 0. Any thread; takes the spin lock. */
    std::shared_ptr<WavetableSet> get (int slotIndex) const;

    /** The same as get, as a pointer to the slot's entry; null when there is none. The caller holds the
        processor's oscillator-table lock, so the entry cannot change while it is read. Allocation-free. */
    const std::shared_ptr<WavetableSet>* find (int slotIndex) const noexcept;

    /** Replaces the table list (built-in slot n is entry n - 1); message thread, under the oscillator-table lock
        or before any reader exists. */
    void setTableList (TableList list) { tableList = std::move (list); }

    /** Puts every non-empty entry of the table list into its slot; message thread, under the oscillator-table lock. */
    void publishTableList();

    /** Sets table list entry index (inside the list) to a set built since, and puts it into its slot; any
        thread but the audio thread, under the oscillator-table lock. */
    void publishTableListEntry (int index, std::shared_ptr<WavetableSet> table);

    /** True when table list entry slot holds a factory table; false for an index outside the list and for every
        other set. The caller holds the oscillator-table lock. */
    bool isFactoryEntry (int slot) const noexcept;

private:
    mutable juce::SpinLock lock;
    TableList tableList;
    /** Written under both the spin lock and the oscillator-table lock, so readers may hold either. */
    TableList slots = TableList ((size_t) kMaxWavetableSlots);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableSlotTable)
};
