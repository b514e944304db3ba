/*
    The 34 built-in tables: "Basic Shapes" (slot 1) and the 33 factory tables
    (slots 2 to 34).

    Every processor of the process shares one BuiltInWavetableLibrary
    (ProcessShared): "Basic Shapes" is built with the library, each factory
    table on its first use, once, on the thread that first asks for it, and
    the last processor to let go of the library frees the tables no voice
    still plays. A host that scans the plug-in or opens many instances so
    pays for the tables a project plays, once, and a fresh instance plays
    its first note on "Basic Shapes" without waiting for the rest.

    Each table is built entirely by one thread from its own locals, so a
    table is the same whichever thread builds it, and the same as the
    parallel build of all of them (buildBuiltInWavetables).
*/
#pragma once

#include "engine/wavetable/WavetableSet.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace OMBRIX::Wavetable
{
/** The built-in table at index 0..33 (slot - 1) with its mip levels, built now on the calling thread;
    index 0 is "Basic Shapes", the rest are the factory tables, marked isFactory. */
std::shared_ptr<OMBRIX::Wavetable::WavetableSet> buildBuiltInWavetable (int index);

/** The 34 built-in tables in slot order, built on a few worker threads at once; returns when all are built. */
std::vector<std::shared_ptr<OMBRIX::Wavetable::WavetableSet>> buildBuiltInWavetables();

class BuiltInWavetableLibrary
{
public:
    /** Builds "Basic Shapes"; the factory tables wait for their first use. */
    BuiltInWavetableLibrary();
    ~BuiltInWavetableLibrary();

    /** The library every processor of the process shares; any thread. */
    static std::shared_ptr<BuiltInWavetableLibrary> acquire();

    /** True for index 1..33, the factory tables. */
    static bool isFactoryIndex (int index) noexcept { return index >= 1 && index < kNumBuiltInWavetables; }

    /** The table at index 0..33, built first when no one has asked for it before (some 50 ms): callers
        that arrive meanwhile wait for that build. Null outside the range. Any thread but the audio
        thread. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> get (int index);

    /** True when the table at index has been built. Any thread; never waits. */
    bool isBuilt (int index) const noexcept;

    /** The table at index when it has been built, else null; never builds or waits. Any thread but the
        audio thread. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getIfBuilt (int index) const;

    /** The display name of the table at index 0..33, known before it is built; empty outside the range. */
    static const char* getName (int index) noexcept;

    /** Number of tables this library has built. */
    int getNumBuiltTables() const noexcept { return numBuilt.load(); }

private:
    struct Entry
    {
        std::mutex buildLock;
        std::atomic<bool> built { false };
        std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table; ///< written once under buildLock, before built is set
    };

    std::array<Entry, kNumBuiltInWavetables> entries;
    std::atomic<int> numBuilt { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BuiltInWavetableLibrary)
};
} // namespace OMBRIX::Wavetable
