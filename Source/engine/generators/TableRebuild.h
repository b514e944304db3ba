/*
    The lazy rebuild of a generator's cached table: a dirty flag that any
    real parameter change sets, and a rebuild that the first render after it
    runs under the instance's lock with the flag tested twice, so two threads
    rendering one instance at once build the table only once.
*/
#pragma once

#include <atomic>
#include <mutex>

namespace OMBRIX::Generators
{
class TableRebuild
{
public:
    /** The table no longer matches the parameters. */
    void markDirty() noexcept { dirty.store (true); }

    bool needsRebuild() const noexcept { return dirty.load(); }

    /** Runs build() if the table is dirty, at most once for concurrent callers. */
    template <typename Build>
    void rebuildIfNeeded (Build&& build)
    {
        if (! dirty.load())
            return;

        std::lock_guard<std::mutex> guard (lock);
        if (! dirty.load())
            return;

        build();
        dirty.store (false);
    }

private:
    std::atomic<bool> dirty { true };
    std::mutex lock;
};
} // namespace OMBRIX::Generators
