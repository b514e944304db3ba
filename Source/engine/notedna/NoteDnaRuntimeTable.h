/*
    NoteDnaRuntimeTable: the compiled, audio-ready form of the per-note locks
    that the voices copy at note-on. The lock records grow here with the lock
    compiler; the sequence tells publications apart.
*/
#pragma once

#include <cstdint>

struct NoteDnaRuntimeTable
{
    std::uint64_t sequence = 0; ///< publication number; 0 for a table never published
};
