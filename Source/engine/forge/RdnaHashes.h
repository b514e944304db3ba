/*
    The three change hashes of Diver Uror, all the system's 64-bit FNV-1a
    (ChangeHash): of a record of control values (with its mutation block when
    one is set), of its structural controls only, and of an engine id. The
    coordinator and the material runtime compare these instead of whole
    records; the input of each is fixed byte by byte, so a hash made on one
    thread or run matches one made on another.

    Allocation-free; the audio thread calls them.
*/
#pragma once

#include "engine/forge/RdnaRecords.h"

#include <cstdint>

namespace obdna
{
/** The values 0..count-1 (and, when mutation.apply is set, the mutation fields; never the pointer). */
std::uint64_t hashControlValues (const RdnaControlValues& values) noexcept;

/** The values whose bit is set in structuralMask (bit i: control i has kind 3), XOR count; never 0. */
std::uint64_t hashStructuralControls (const RdnaControlValues& values, std::uint64_t structuralMask) noexcept;

/** The UTF-8 bytes of an engine id; never 0. */
std::uint64_t hashEngineId (const juce::String& engineId) noexcept;
} // namespace obdna
