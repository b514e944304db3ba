/*
 * Builds read-only views that pair a list of catalogue entries with the slots usable among them
 * and the shipped behaviour models. The entries come from live oscillator tables or from a
 * temporary catalogue of built-in tables, and both ways end in the same builder. All views share
 * one set of models.
 */
#include "intent/compiler/WavetableDataView.h"

#include "engine/wavetable/BuiltInWavetables.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/WavetableBehaviorBuilders.h"

#include <algorithm>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace ombrix::intent
{
namespace
{
/** The shipped behaviour models, read once; null when the embedded document does not read. */
std::shared_ptr<const OMBRIX::Wavetable::WavetableBehaviorData> builtInBehaviour()
{
    // The static initialiser runs once, even with several threads calling, and a failed read is
    // kept as null and not tried again.
    static const auto data = []
    {
        auto store = std::make_shared<OMBRIX::Wavetable::WavetableBehaviorData>();
        return OMBRIX::Wavetable::loadEmbeddedWavetableBehaviorData (*store, nullptr)
                   ? std::shared_ptr<const OMBRIX::Wavetable::WavetableBehaviorData> (std::move (store))
                   : nullptr;
    }();

    return data;
}
} // namespace

bool WavetableDataView::isUsable (int slot) const noexcept
{
    return std::find (usableSlots.begin(), usableSlots.end(), slot) != usableSlots.end();
}

const WavetableCatalogEntry* WavetableDataView::findEntryForSlot (int slot) const noexcept
{
    // The first match wins. The pointer leads into this view's own entries, so it must not outlive
    // the view.
    for (const auto& entry : entries)
        if (entry.slot == slot)
            return &entry;

    return nullptr;
}

std::shared_ptr<const WavetableDataView> makeWavetableDataView (std::vector<WavetableCatalogEntry> entries)
{
    auto view = std::make_shared<WavetableDataView>();
    view->behaviour = builtInBehaviour();

    // Checking the half-built view keeps a slot listed by several entries from being added twice.
    for (const auto& entry : entries)
        if (WavetableCatalogue::isCatalogEntryUsable (entry) && ! view->isUsable (entry.slot))
            view->usableSlots.push_back (entry.slot);

    // Moved only after the loop, which still reads the entries.
    view->entries = std::move (entries);
    return view;
}

std::shared_ptr<const WavetableDataView> makeBuiltInWavetableDataView()
{
    // The slots and lock are declared before the catalogue that is given them, so they are
    // destroyed after it.
    WavetableSlotTable slots;
    juce::CriticalSection lock;
    WavetableCatalogue catalogue { slots, lock, OMBRIX::Wavetable::BuiltInWavetableLibrary::acquire() };
    catalogue.registerBuiltInWavetables();
    return makeWavetableDataView (catalogue.getCatalogEntries());
}

std::shared_ptr<const WavetableDataView> makeWavetableDataView (const OscillatorTables& tables)
{
    return makeWavetableDataView (tables.getCatalogue().getCatalogEntries());
}
} // namespace ombrix::intent
