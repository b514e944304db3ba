/*
    ResultArrivals: the process's count of results that work on other
    threads has handed to the message thread: a download that finished, a
    reply that was read, a sample decoded, a table rendered.

    An editor at rest draws nothing and its heartbeat slows down, so a
    result that comes then must wake it, or it waits for the next pointer
    move. Instead of each view asking its service again and again, the ways
    results take to the message thread count each one here, and whatever
    keeps the editor still (its activity clock, the processor's heartbeat)
    reads the count and wakes when it moves (MessageThreadDelivery's
    postResult counts for a caller that posts by itself). The count is one atomic:
    counting and reading neither lock nor allocate, on any thread.

    Only results count: a report that changes nothing (a periodic health
    check that finds what the last one found, a reply for an owner that has
    gone) does not, so an editor at rest stays at rest.
*/
#pragma once

#include <cstdint>

namespace OMBRIX::Platform
{
/** Counts one result handed to the message thread: delivered there, or waiting in a queue that the
    message thread takes from at its next round. Any thread; lock-free. */
void noteResultArrival() noexcept;

/** How many results this process has handed to the message thread so far. Any thread; lock-free. */
std::uint64_t getResultArrivalCount() noexcept;

} // namespace OMBRIX::Platform
