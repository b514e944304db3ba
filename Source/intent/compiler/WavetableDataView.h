/*
    What the patch compiler knows of the wavetables: the behaviour models,
    the catalogue entries and the slots a candidate may use, in catalogue
    order. The compiler runs on candidate generation's worker and never
    touches a processor part, so the view is copied from the processor's
    oscillator tables on the message thread, once per generation, and then
    shared read-only.

    The models are the built-in tables' shipped ones; a table without a
    model is still usable, it only cannot be judged by its sound.
*/
#pragma once

#include "engine/wavetable/WavetableBehaviorData.h"
#include "engine/wavetable/WavetableCatalogEntry.h"

#include <memory>
#include <vector>

namespace OMBRIX::Processor
{
class OscillatorTables;
}

namespace ombrix::intent
{
struct WavetableDataView
{
    std::shared_ptr<const OMBRIX::Wavetable::WavetableBehaviorData> behaviour; ///< null when none could be read
    std::vector<OMBRIX::Wavetable::WavetableCatalogEntry> entries;             ///< catalogue order
    std::vector<int> usableSlots;                                              ///< catalogue order

    bool hasModels() const noexcept { return behaviour != nullptr && ! behaviour->models.empty(); }
    bool isUsable (int slot) const noexcept;

    /** The first entry with the slot; null when none. */
    const OMBRIX::Wavetable::WavetableCatalogEntry* findEntryForSlot (int slot) const noexcept;
};

/** The view of the tables as they stand: every catalogue entry, the usable slots among them (an entry with a
    slot that is neither missing nor unavailable) and the built-in tables' behaviour models. Message thread. */
std::shared_ptr<const WavetableDataView> makeWavetableDataView (const OMBRIX::Processor::OscillatorTables& tables);

/** The view of the 34 built-in tables alone, as an instrument lists them before any pack or user file; the same
    on every machine. Not on the audio thread. */
std::shared_ptr<const WavetableDataView> makeBuiltInWavetableDataView();

/** The view of the given entries with the built-in behaviour models, for callers that hold entries already. */
std::shared_ptr<const WavetableDataView> makeWavetableDataView (std::vector<OMBRIX::Wavetable::WavetableCatalogEntry> entries);
} // namespace ombrix::intent
