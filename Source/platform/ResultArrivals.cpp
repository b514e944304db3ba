/*
 * Keeps one process-wide counter whose release increments pair with acquire loads, so a reader
 * also sees writes made before counting.
 */
#include "platform/ResultArrivals.h"

#include <atomic>

namespace OMBRIX::Platform
{
namespace
{
std::atomic<std::uint64_t> arrivals { 0 };
} // namespace

void noteResultArrival() noexcept
{
    arrivals.fetch_add (1, std::memory_order_release);
}

std::uint64_t getResultArrivalCount() noexcept
{
    return arrivals.load (std::memory_order_acquire);
}
} // namespace OMBRIX::Platform
