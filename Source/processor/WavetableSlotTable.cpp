/*
 * Resolves slot indices to sets, with the table list as a staging copy that the publish methods
 * push into the slots. The fallback rule lives in find, which takes no lock; get runs it under the
 * spin lock and copies the shared pointer before letting go. Publishing skips null list entries,
 * so such a slot keeps what it held.
 */
#include "processor/WavetableSlotTable.h"

#include "engine/wavetable/WavetableSet.h"

WavetableSlotTable::WavetableSlotTable() = default;
WavetableSlotTable::~WavetableSlotTable() = default;

const std::shared_ptr<WavetableSet>* WavetableSlotTable::find (int slotIndex) const noexcept
{
    if (slotIndex < 0 || slotIndex >= kMaxWavetableSlots)
        return nullptr;

    if (const auto& table = slots[(size_t) slotIndex]; table != nullptr)
        return &table;

    // An empty index 7 yields entry 0, while an empty index 0 yields null.
    return slotIndex > 0 && slots[0] != nullptr ? &slots[0] : nullptr;
}

std::shared_ptr<WavetableSet> WavetableSlotTable::get (int slotIndex) const
{
    const juce::SpinLock::ScopedLockType sl (lock);
    const auto* entry = find (slotIndex);
    return entry != nullptr ? *entry : nullptr;
}

void WavetableSlotTable::publishTableList()
{
    const auto count = juce::jmin ((int) tableList.size(), kMaxWavetableSlots);
    const juce::SpinLock::ScopedLockType sl (lock);

    for (int i = 0; i < count; ++i)
        if (tableList[(size_t) i] != nullptr)
            slots[(size_t) i] = tableList[(size_t) i];
}

void WavetableSlotTable::publishTableListEntry (int index, std::shared_ptr<WavetableSet> table)
{
    if (index < 0 || index >= juce::jmin ((int) tableList.size(), kMaxWavetableSlots) || table == nullptr)
        return;

    // The list keeps its own reference, so a later publishTableList puts this same set back.
    tableList[(size_t) index] = table;
    const juce::SpinLock::ScopedLockType sl (lock);
    slots[(size_t) index] = std::move (table);
}

bool WavetableSlotTable::isFactoryEntry (int slot) const noexcept
{
    if (slot < 0 || slot >= (int) tableList.size())
        return false;

    const auto& table = tableList[(size_t) slot];
    return table != nullptr && table->isFactory;
}
