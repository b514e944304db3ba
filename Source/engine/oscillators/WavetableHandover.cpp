// Lock-free table hand-over to the audio thread; see WavetableHandover.h.
#include "engine/oscillators/WavetableHandover.h"

#include <thread>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Oscillators
{
std::shared_ptr<WavetableSet> WavetableHandover::getTableOwner() const
{
    const std::lock_guard<std::mutex> lock (writerMutex);
    return tableOwner;
}

void WavetableHandover::store (std::shared_ptr<WavetableSet>& owner, std::atomic<const WavetableSet*>& pointer,
                               std::shared_ptr<WavetableSet> table)
{
    std::shared_ptr<WavetableSet> previous;

    {
        const std::lock_guard<std::mutex> lock (writerMutex);
        previous = std::move (owner);
        owner = std::move (table);
        pointer.store (owner.get());
        stores.fetch_add (1); // after the pointer: a reader that sees the new count sees the new table

        waitForRenderInProgress();
    }

    previous.reset(); // the last reference may go here, on the writer's thread
}

void WavetableHandover::waitForRenderInProgress() const noexcept
{
    const auto seen = epoch.load();

    if ((seen & 1u) == 0)
        return;

    // A render reads the tables for one sample or one block of at most 64: this wait is brief.
    while (epoch.load() == seen)
        std::this_thread::yield();
}
} // namespace OMBRIX::Oscillators
