/*
 * Hands tables from a writer to the audio thread, with the writer doing all allocation and
 * freeing. The mutex is taken in prepare and travels inside the slot until commit or the slot's
 * destruction, so writers are serialised across both phases. Until then the same thread must not
 * call another method that locks the pool.
 */
#include "engine/notedna/NoteDnaPublicationPool.h"

namespace OMBRIX::NoteDNA
{
NoteDnaPublicationPool::~NoteDnaPublicationPool()
{
    clear();
}

NoteDnaPublicationPool::PreparedSlot NoteDnaPublicationPool::prepare (const NoteDnaRuntimeTable& compiled)
{
    PreparedSlot slot;
    slot.lock = std::unique_lock<std::mutex> (mutex);
    // Freeing unused tables first gives the search below the best chance of an empty retirement
    // slot.
    reclaim();

    if (currentOwner != nullptr)
    {
        slot.retireIndex = kNumRetirementSlots;

        for (int i = 0; i < kNumRetirementSlots; ++i)
        {
            if (retired[(size_t) i] == nullptr)
            {
                slot.retireIndex = i;
                break;
            }
        }

        // Every retirement slot still holds a table the audio thread may use.
        if (slot.retireIndex == kNumRetirementSlots)
        {
            slot.lock.unlock();
            return PreparedSlot {};
        }
    }

    slot.pool = this;
    slot.table = std::make_unique<PublishedTable>();
    slot.table->table = compiled;
    // The number is used up here, so dropping the slot leaves a gap in the sequence.
    slot.table->table.sequence = ++publicationCounter;
    slot.table->sequence = slot.table->table.sequence;
    return slot;
}

bool NoteDnaPublicationPool::commit (PreparedSlot& slot)
{
    if (! slot.isValid())
        return false;

    auto& pool = *slot.pool;

    if (pool.currentOwner != nullptr && slot.retireIndex >= kNumRetirementSlots)
        return false;

    // The swap must come before reclaim tests the reader count: a reader arriving after that test
    // then loads the new table, not the one being retired.
    pool.current.exchange (slot.table.get());

    if (pool.currentOwner != nullptr)
        pool.retired[(size_t) slot.retireIndex] = std::move (pool.currentOwner);

    pool.currentOwner = std::move (slot.table);
    pool.reclaim();

    // With pool cleared, isValid fails and a second commit of this slot returns false.
    slot.pool = nullptr;
    slot.lock.unlock();
    return true;
}

void NoteDnaPublicationPool::clear()
{
    const std::lock_guard<std::mutex> lock (mutex);
    current.store (nullptr);
    currentOwner.reset();

    for (auto& slot : retired)
        slot.reset();
}

const NoteDnaPublicationPool::PublishedTable* NoteDnaPublicationPool::pin() noexcept
{
    // The reader count covers the instant between the load and the pin, in
    // which a writer could otherwise free the table.
    readerCount.fetch_add (1);
    const auto* table = current.load();

    if (table != nullptr)
        table->pinCount.fetch_add (1);

    readerCount.fetch_sub (1);
    return table;
}

void NoteDnaPublicationPool::unpin (const PublishedTable* table) noexcept
{
    // Nothing is freed here; a retired table waits for a later prepare, commit or clear.
    if (table != nullptr)
        table->pinCount.fetch_sub (1);
}

std::uint64_t NoteDnaPublicationPool::getPublicationCount() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return publicationCounter;
}

void NoteDnaPublicationPool::reclaim()
{
    // The caller holds the mutex. One active reader postpones the whole pass, because it may have
    // loaded a pointer it has not yet pinned.
    if (readerCount.load() != 0)
        return;

    for (auto& slot : retired)
        if (slot != nullptr && slot->pinCount.load() == 0)
            slot.reset();
}
} // namespace OMBRIX::NoteDNA
