/*
 * Holds the published sets twice, as shared owners and as plain pointers at the same index, beside
 * a separate list ordered by position. store and replaceTable hand the set they displace to
 * retire, which stamps it with the current tick, and collectRetired later moves out the ones that
 * have aged enough. The fallback to the first slot is decided at read time in get and find, so an
 * empty slot follows whatever the first slot holds at that moment.
 */
#include "processor/wavetables/WavetableSlotTable.h"

#include "engine/wavetable/WavetableSet.h"

#include <algorithm>

using namespace OMBRIX;

namespace OMBRIX::Processor
{
using namespace OMBRIX::Wavetable;

WavetableSlotTable::WavetableSlotTable() = default;
WavetableSlotTable::~WavetableSlotTable() = default;

//==============================================================================
WavetableSlotTable::TablePointer WavetableSlotTable::get (int slotIndex) const
{
    if (slotIndex < 0 || slotIndex >= kMaxWavetableSlots)
        return nullptr;

    // Index 0 returns its own pointer even when empty, because it is itself the fallback.
    if (auto table = std::atomic_load (&owners[(size_t) slotIndex]); table != nullptr || slotIndex == 0)
        return table;

    return std::atomic_load (&owners[0]);
}

const WavetableSet* WavetableSlotTable::find (int slotIndex) const noexcept
{
    if (slotIndex < 0 || slotIndex >= kMaxWavetableSlots)
        return nullptr;

    // The acquire load pairs with the release store in store, so a reader that sees the pointer
    // also sees the finished set behind it.
    if (const auto* table = published[(size_t) slotIndex].load (std::memory_order_acquire); table != nullptr || slotIndex == 0)
        return table;

    return published[0].load (std::memory_order_acquire);
}

void WavetableSlotTable::store (int slotIndex, TablePointer table)
{
    if (slotIndex < 0 || slotIndex >= kMaxWavetableSlots)
        return;

    // Taken before the move below, which leaves table empty.
    const auto* plain = table.get();
    // The new owner goes in before the plain pointer is published, and previous keeps the old set
    // alive meanwhile, so find never reads a pointer whose set has no owner.
    auto previous = std::atomic_exchange (&owners[(size_t) slotIndex], std::move (table));
    published[(size_t) slotIndex].store (plain, std::memory_order_release);

    // Storing the set a slot already plays lets go of nothing.
    if (previous.get() != plain)
        retire (std::move (previous));
}

void WavetableSlotTable::release (int slotIndex)
{
    if (slotIndex < 1 || slotIndex >= kMaxWavetableSlots)
        return;

    store (slotIndex, std::atomic_load (&owners[0]));
}

//==============================================================================
WavetableSlotTable::TablePointer WavetableSlotTable::getTable (int position) const
{
    return position >= 0 && position < getNumTables() ? tableList[(size_t) position] : nullptr;
}

bool WavetableSlotTable::appendTable (TablePointer table)
{
    if (getNumTables() >= kMaxWavetableSlots)
        return false;

    tableList.push_back (std::move (table));
    return true;
}

bool WavetableSlotTable::replaceTable (int position, TablePointer table)
{
    if (position < 0 || position >= getNumTables())
        return false;

    // After the swap the parameter holds the displaced set, which is what gets retired.
    std::swap (tableList[(size_t) position], table);
    retire (std::move (table));
    return true;
}

bool WavetableSlotTable::isFactoryEntry (int position) const noexcept
{
    if (position < 0 || position >= getNumTables())
        return false;

    const auto& table = tableList[(size_t) position];
    return table != nullptr && table->isFactory;
}

//==============================================================================
void WavetableSlotTable::retire (TablePointer table)
{
    if (table == nullptr)
        return;

    const std::lock_guard<std::mutex> sl (retireLock);
    retired.push_back ({ std::move (table), tick });
}

WavetableSlotTable::TableList WavetableSlotTable::collectRetired()
{
    TableList expired;
    const std::lock_guard<std::mutex> sl (retireLock);
    ++tick;

    const auto kept = std::remove_if (retired.begin(), retired.end(), [&] (Retired& r)
                                      {
                                          // A set retired at tick 10 is kept by the calls that
                                          // count 11 and 12 and handed back by the one that counts
                                          // 13.
                                          if (tick - r.tick < (std::uint64_t) kRetireTicks)
                                              return false;

                                          expired.push_back (std::move (r.table));
                                          return true; });
    retired.erase (kept, retired.end());
    return expired;
}

int WavetableSlotTable::getNumRetired() const
{
    const std::lock_guard<std::mutex> sl (retireLock);
    return (int) retired.size();
}
} // namespace OMBRIX::Processor
