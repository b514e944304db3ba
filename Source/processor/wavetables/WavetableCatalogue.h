/*
    WavetableCatalogue: the register of every wavetable the oscillators can
    select. Each table is known by a catalogue entry (stable id, display
    name, category path, kind) and, once registered, by a slot 1..4096 that
    the oscillators' table parameters hold. Slot 1 is always "Basic Shapes",
    the fallback of every other slot.

    File-backed tables register cheaply: an empty placeholder takes the
    slot in the table list, and the file is decoded only when the slot is
    selected or restored (ensureSlotLoaded). Re-registering an unchanged,
    decoded file (same fingerprint) keeps its table, so rescans reload
    nothing; a changed file goes back to "registered, not decoded".

    The catalogue owns the entries, the warning list and the serial counter
    under its own lock; the table list and the slot tables belong to the
    processor's WavetableSlotTable, under the processor's oscillator-table
    lock. Locks are taken one after the other; where both are held (the
    factory registration at construction) the catalogue lock comes first.
    Everything here runs on the message thread; the audio thread reads only
    the slot tables, through the slot table itself.

    The built-in tables come from the process's shared library. A factory
    table no instance has played yet registers like a file not decoded yet:
    a named placeholder in the table list, an entry not loaded, and a slot
    that plays "Basic Shapes"; ensureSlotLoaded has the library build it
    (once in the process), on any thread but the audio thread.
*/
#pragma once

#include "engine/wavetable/WavetableCatalogEntry.h"
#include "processor/wavetables/WavetableSlotTable.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Wavetable
{
class BuiltInWavetableLibrary;
} // namespace OMBRIX::Wavetable

namespace OMBRIX::Processor
{
class WavetableCatalogue
{
public:
    /** The first serial an entry without a slot gets. */
    static constexpr int kFirstSerial = 500000;

    /** builtIns, when given, is the library registerBuiltInWavetables and the loading of a factory slot use. */
    WavetableCatalogue (OMBRIX::Processor::WavetableSlotTable& slotTable, juce::CriticalSection& oscillatorTableLock,
                        std::shared_ptr<OMBRIX::Wavetable::BuiltInWavetableLibrary> builtIns = nullptr);
    ~WavetableCatalogue();

    //==============================================================================
    // Registration
    /** Adds or updates an entry whose table is decoded later from its file; the entry's slot, or 0 when it
        has none (no stable id, missing file, no free slot). */
    int registerCatalogWavetable (OMBRIX::Wavetable::WavetableCatalogEntry entry);

    /** Adds or updates an entry together with its decoded table; its slot, or 0 when no slot was free or
        the table is null. */
    int registerCatalogWavetableWithTable (OMBRIX::Wavetable::WavetableCatalogEntry entry, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table);

    /** Replaces the built-in and factory entries by one per set of the table list (slot 1 "Basic Shapes",
        then the procedural factory tables) and publishes them. Holds both locks throughout. */
    void registerFactoryWavetables();

    /** Fills the empty table list with the 34 built-in tables (each one the library has built, else a named
        placeholder) and registers them; nothing without a library. */
    void registerBuiltInWavetables();

    /** Decodes the slot's file when it is not decoded yet and publishes it; true when the slot can be
        selected. A vanished file marks the entry missing (it keeps its slot number). */
    bool ensureSlotLoaded (int slot);

    /** True when the slot's table is a file not decoded yet that is still there; entry is then (and otherwise
        when the slot has one) the slot's entry. A vanished file marks the entry missing, as ensureSlotLoaded. */
    bool findFileToDecode (int slot, OMBRIX::Wavetable::WavetableCatalogEntry& entry);

    /** Decodes an entry's file into a table named after it; null when the file does not decode. Any thread:
        it touches nothing of the catalogue's. */
    static std::shared_ptr<OMBRIX::Wavetable::WavetableSet> decodeTableFile (const OMBRIX::Wavetable::WavetableCatalogEntry& entry);

    /** Installs and publishes a table decoded from the entry's file at the entry's slot, unless the slot now
        holds another entry (nothing changes) or is already decoded; a null table releases the slot. True when
        the slot can be selected. */
    bool installDecodedSlot (const OMBRIX::Wavetable::WavetableCatalogEntry& entry, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table);

    /** Puts back an entry whose table keeps a slot it was given before (a generated table whose entry was
        dropped): a missing entry is appended without a slot and with a fresh serial, another one at its slot,
        where the table (when given) is installed and published. */
    void reinstateEntry (OMBRIX::Wavetable::WavetableCatalogEntry entry, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table);

    /** Removes, in order, every entry the predicate names; their slots stay released. */
    void removeEntries (const std::function<bool (const OMBRIX::Wavetable::WavetableCatalogEntry&)>& shouldRemove);

    //==============================================================================
    // Slot tables
    /** True for an entry with a slot that is neither missing nor unavailable. */
    static bool isCatalogEntryUsable (const OMBRIX::Wavetable::WavetableCatalogEntry& entry) noexcept;

    /** Publishes table as slot 1..4096's set: slot 1 whenever table is not null, another slot when the
        entry is usable and loaded (else the slot is released). */
    void publishSlotTable (int slot, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table, const OMBRIX::Wavetable::WavetableCatalogEntry& entry);

    /** Makes slot 2..4096 play slot 1's set. */
    void releaseWavetableSlot (int slot);

    /** Publishes every entry's table from the table list: decoded, usable entries their own, the rest slot 1's. */
    void refreshSlotTables();

    /** The set slot index 0..4095 plays (slot 1's for an empty slot); empty outside the range. Any thread
        but the audio thread. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getWavetableForSlot (int index) const { return slots.get (index); }

    /** As getWavetableForSlot, with slot 1's set where that would be empty. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getWavetableForSlotOrBasic (int index) const;

    //==============================================================================
    // Lookups
    /** A copy of every entry, in the listing order (catalogEntryLess). */
    std::vector<OMBRIX::Wavetable::WavetableCatalogEntry> getCatalogEntries() const;

    /** A copy of the first entry with that slot; the empty entry for none or a slot below 1. */
    OMBRIX::Wavetable::WavetableCatalogEntry getCatalogEntryForSlot (int slot) const;

    /** The slot of the first entry with that stable id that has a slot and is not missing; 0 for none. */
    int findSlotForStableId (const juce::String& stableId) const;

    /** The name of the set at table-list position index (slot - 1); "Unknown" outside the list. */
    juce::String getTableNameForIndex (int index) const;

    /** Number of entries, with or without a slot. */
    int getNumEntries() const;

    //==============================================================================
    // Warnings of registration and of the Native Factory scan
    juce::StringArray getWarnings() const;
    void addWarning (const juce::String& warning);
    void clearWarnings();

private:
    int takeSerial() noexcept { return nextSerial++; }
    std::vector<OMBRIX::Wavetable::WavetableCatalogEntry>::iterator findStableId (const juce::String& stableId);

    /** Applies a change to the first entry with the slot under the catalogue lock; a copy of it afterwards
        (the empty entry for none). */
    OMBRIX::Wavetable::WavetableCatalogEntry markEntry (int slot, const std::function<void (OMBRIX::Wavetable::WavetableCatalogEntry&)>& change);

    /** Has the library build built-in slot 2..34's table and publishes it; true when the slot can be selected. */
    bool loadBuiltInSlot (int slot);

    OMBRIX::Processor::WavetableSlotTable& slots;
    juce::CriticalSection& tableLock;
    std::shared_ptr<OMBRIX::Wavetable::BuiltInWavetableLibrary> builtInLibrary;

    juce::CriticalSection catalogueLock;
    std::vector<OMBRIX::Wavetable::WavetableCatalogEntry> entries;
    juce::StringArray warnings;
    int nextSerial = kFirstSerial;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableCatalogue)
};
} // namespace OMBRIX::Processor
