/*
    The 34 built-in tables that the processor holds from construction:
    "Basic Shapes" (slot 1) and the 33 factory tables (slots 2 to 34).

    Hosts construct the plug-in when they scan it, so the tables are built on
    a few short-lived worker threads at once; each table is built entirely by
    one thread from its own locals, so the result is the same as a build on
    one thread.
*/
#pragma once

#include "engine/wavetable/WavetableSet.h"

#include <memory>
#include <vector>

namespace OMBRIX::Wavetable
{
/** The 34 built-in tables in slot order, each with its mip levels, the 33 factory tables marked
    isFactory; returns when all are built. */
std::vector<std::shared_ptr<WavetableSet>> buildBuiltInWavetables();

/** The built-in tables every processor in the process shares: built by the
    first call, then kept, read-only, until the process (or the plug-in's
    library) goes away. A host that scans or opens many instances pays the
    build and the memory once. Thread-safe. */
const std::vector<std::shared_ptr<WavetableSet>>& sharedBuiltInWavetables();
} // namespace OMBRIX::Wavetable
