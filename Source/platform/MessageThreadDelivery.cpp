#include "platform/MessageThreadDelivery.h"

#include "platform/ResultArrivals.h"

#include <juce_events/juce_events.h>

namespace OMBRIX::Platform
{
namespace
{
class ToMessageThread final : public ResultDelivery
{
public:
    void post (std::function<void()> task) override { juce::MessageManager::callAsync (std::move (task)); }
};
} // namespace

ResultDelivery& messageThreadDelivery()
{
    static ToMessageThread delivery;
    return delivery;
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
