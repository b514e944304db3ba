/*
 * Keeps the records of generated wavetables, loaded or missing, together with the id assigned to
 * each main oscillator, and writes both to a state tree. Records are unique by generated id; the
 * id-to-slot map is filled only when a table is stored as loaded, so an id known only as missing
 * has no slot.
 */
#include "processor/wavetables/GeneratedWavetableRegistry.h"
#include "engine/OscillatorNumbering.h"

#include "engine/wavetable/WavetableSet.h"
#include "processor/wavetables/GeneratedWavetableState.h"

#include <algorithm>

namespace OMBRIX::Processor
{
using namespace OMBRIX::Wavetable;

using OMBRIX::isMainOscillator;

namespace
{
} // namespace

// Returns 0 for an unknown id, which is why slot lookups elsewhere start at 1.
int GeneratedWavetableRegistry::findSlot (const juce::String& generatedId) const
{
    const auto found = slotsById.find (generatedId);
    return found != slotsById.end() ? found->second : 0;
}

// Keeps an existing record as it is, so a table already loaded is not turned back into a missing
// one.
void GeneratedWavetableRegistry::addMissing (const OMBRIX::Wavetable::GeneratedWavetableMetadata& metadata)
{
    const auto known = std::any_of (records.begin(), records.end(), [&metadata] (const auto& r)
                                    { return r.metadata.generatedId == metadata.generatedId; });

    if (known)
        return;

    GeneratedWavetableRecord record;
    record.metadata = metadata;
    record.metadata.missing = true;
    records.push_back (std::move (record));
}

void GeneratedWavetableRegistry::storeLoaded (const OMBRIX::Wavetable::GeneratedWavetableMetadata& metadata,
                                              std::shared_ptr<WavetableSet> table, int slot)
{
    GeneratedWavetableRecord record { metadata, std::move (table), slot };
    record.metadata.missing = false;

    const auto existing = std::find_if (records.begin(), records.end(), [&metadata] (const auto& r)
                                        { return r.metadata.generatedId == metadata.generatedId; });

    // Replacing in place keeps the record's position and lets a table first noted as missing
    // become loaded without a duplicate.
    if (existing != records.end())
        *existing = std::move (record);
    else
        records.push_back (std::move (record));

    slotsById[metadata.generatedId] = slot;
}

juce::String GeneratedWavetableRegistry::findIdForSlot (int slot) const
{
    // Slots below 1 match nothing, and missing records are passed over.
    for (const auto& record : records)
        if (slot >= 1 && record.slot == slot && ! record.metadata.missing)
            return record.metadata.generatedId;

    return {};
}

juce::String GeneratedWavetableRegistry::getAssignment (int oscillator) const
{
    return isMainOscillator (oscillator) ? assignments[oscillator] : juce::String();
}

void GeneratedWavetableRegistry::setAssignment (int oscillator, const juce::String& generatedId)
{
    // The check guards the array index; other oscillator numbers are ignored silently.
    if (isMainOscillator (oscillator))
        assignments[oscillator] = generatedId;
}

juce::ValueTree GeneratedWavetableRegistry::createStateTree() const
{
    juce::ValueTree tree ("GeneratedWavetables");
    tree.setProperty ("schemaVersion", 1, nullptr);

    // Missing records are written as well, so their metadata is not dropped from the state.
    for (const auto& record : records)
        if (record.metadata.generatedId.isNotEmpty())
            tree.appendChild (generatedWavetableTree (record.metadata, "GeneratedWavetable"), nullptr);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        if (assignments[oscillator].isEmpty())
            continue;

        juce::ValueTree assigned ("OscGeneratedWT");
        assigned.setProperty ("osc", oscillator, nullptr);
        assigned.setProperty ("generatedId", assignments[oscillator], nullptr);
        assigned.setProperty ("assigned", true, nullptr);
        tree.appendChild (assigned, nullptr);
    }

    // With neither records nor assignments the caller gets an invalid tree, not an empty one that
    // holds just a schema version.
    return tree.getNumChildren() > 0 ? tree : juce::ValueTree();
}
} // namespace OMBRIX::Processor
