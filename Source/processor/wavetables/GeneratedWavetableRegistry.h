/*
    GeneratedWavetableRegistry: the processor's bookkeeping of the wavetables
    made from user samples: one record per generated id (its metadata, its
    table when it was registered decoded, and the catalogue slot it
    occupies), the slot each id was first given, and which generated table
    each main oscillator uses (its assignment).

    The registry only grows while the processor lives. An id registered with
    a table keeps its slot for good; a record whose table could not be
    loaded stays (marked missing) so that every saved state keeps naming it,
    until a later registration of the same id with a table overwrites it.

    It is also the source of the "GeneratedWavetables" child of the saved
    state. Message thread only: the processor registers, assigns and writes
    the state child there (host saves are answered on the message thread
    too), so the registry needs no lock of its own.
*/
#pragma once

#include "engine/OscillatorNumbering.h"
#include "engine/wavetable/GeneratedWavetableMetadata.h"

#include <juce_data_structures/juce_data_structures.h>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Processor
{
struct GeneratedWavetableRecord
{
    OMBRIX::Wavetable::GeneratedWavetableMetadata metadata; ///< its missing flag is set when no table loaded
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table; ///< null when missing or registered undecoded
    int slot = 0;                                           ///< catalogue slot 1..4096, 0 when it has none
};

class GeneratedWavetableRegistry
{
public:
    GeneratedWavetableRegistry() = default;

    /** The records in the order they were first registered. */
    const std::vector<GeneratedWavetableRecord>& getRecords() const noexcept { return records; }

    /** The slot an id was registered with a table under; 0 when it never was. */
    int findSlot (const juce::String& generatedId) const;

    /** Appends a missing record (no table, slot 0) unless the id has a record already. */
    void addMissing (const OMBRIX::Wavetable::GeneratedWavetableMetadata& metadata);

    /** Records the id with its table (null for one registered undecoded) and slot, overwriting its record, else
        appending one, and keeps the slot. */
    void storeLoaded (const OMBRIX::Wavetable::GeneratedWavetableMetadata& metadata, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table,
                      int slot);

    /** The generated id of the record that holds the slot and is not missing; empty when none does. */
    juce::String findIdForSlot (int slot) const;

    /** Oscillator 1 or 2's assignment; empty for none and for other numbers. */
    juce::String getAssignment (int oscillator) const;

    /** Sets oscillator 1 or 2's assignment (empty clears it); other numbers do nothing. */
    void setAssignment (int oscillator, const juce::String& generatedId);

    /** The "GeneratedWavetables" child: schemaVersion 1, a "GeneratedWavetable" per record with an id, then an
        "OscGeneratedWT" per assigned oscillator; an invalid tree when it would have no children. */
    juce::ValueTree createStateTree() const;

private:
    std::vector<GeneratedWavetableRecord> records;
    std::map<juce::String, int> slotsById;
    OMBRIX::PerOscillator<juce::String> assignments;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GeneratedWavetableRegistry)
};
} // namespace OMBRIX::Processor
