/*
    ProcessShared<T>: the one T that every instance of the plug-in in a
    process shares, for data that is the same for all of them and read-only
    once made (the built-in wavetables, the parameter layout's tables).

    The first acquire() builds it; every holder keeps it alive through its
    shared pointer, and the last one to let go destroys it, so a host that
    closes every instance but keeps the plug-in loaded gets the memory back.
    Hosts create instances on several threads at once: acquire() is
    thread-safe, and a caller that arrives while the first one builds waits
    for that build rather than starting its own.

    T is built under the lock, so its constructor should do only what every
    holder needs at once; anything bigger belongs in T's own on-demand build.
*/
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace OMBRIX
{
template <typename T>
class ProcessShared
{
public:
    /** The process's T: the live one, or a new one when none is held; any thread. */
    static std::shared_ptr<T> acquire()
    {
        auto& s = shared();
        const std::lock_guard<std::mutex> lock (s.mutex);

        if (auto existing = s.instance.lock())
            return existing;

        auto created = std::make_shared<T>();
        s.instance = created;
        s.builds.fetch_add (1, std::memory_order_relaxed);
        return created;
    }

    /** True while some holder keeps a T alive. */
    static bool isHeld()
    {
        auto& s = shared();
        const std::lock_guard<std::mutex> lock (s.mutex);
        return ! s.instance.expired();
    }

    /** How many Ts this process has built so far. */
    static int getNumBuilds() noexcept { return shared().builds.load (std::memory_order_relaxed); }

private:
    struct State
    {
        std::mutex mutex;
        std::weak_ptr<T> instance;
        std::atomic<int> builds { 0 };
    };

    static State& shared()
    {
        static State state;
        return state;
    }
};
} // namespace OMBRIX
