#include "platform/MessageThreadDelivery.h"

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
} // namespace OMBRIX::Platform
