/*
    ResidentPages: backs memory with pages before the audio thread writes it.

    A buffer on fresh pages (a ZeroPageBlock, a large calloc) costs nothing
    until it is written, but its first write on the audio thread takes a page
    fault per page, and a part that starts playing (a comb filter, a Diver
    Uror voice) writes hundreds of pages in its first block. makeResident
    asks the system to back the pages as if they had been written, without
    writing them: the contents stay as they are, so it is safe while another
    thread reads or writes the same memory, and it is a no-op for pages that
    are already backed.

    It is a system call that may sleep: any thread but the audio thread.
*/
#pragma once

#include <cstddef>

namespace OMBRIX::ResidentPages
{
/** Backs every page that overlaps the bytes from data on with memory, as a write would, leaving their
    contents as they are; true when the system did (false for memory it refuses, nothing for 0 bytes). */
bool makeResident (const void* data, std::size_t bytes) noexcept;

/** Minor page faults the calling thread has taken since it started. */
long minorFaultsOfThisThread() noexcept;
} // namespace OMBRIX::ResidentPages
