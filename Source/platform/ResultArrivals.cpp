#include "platform/ResultArrivals.h"

#include <juce_events/juce_events.h>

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

bool postResult (std::function<bool()> deliver)
{
    return juce::MessageManager::callAsync ([deliver = std::move (deliver)]
                                            {
                                                // Counted after it ran: whoever wakes on the count finds the result in place.
                                                if (deliver())
                                                    noteResultArrival(); });
}
} // namespace OMBRIX::Platform
