/*
 * Puts a TLS front before each of the two plain servers when the certificate folder is known, and
 * lets a test wait while message callbacks still run.
 */
#include "netns/HttpsServicePeers.h"

#include <juce_events/juce_events.h>

namespace OMBRIX::Testing
{
void HttpsServicePeers::SetUp()
{
    const auto folder = namespaceTlsFolder();
    if (folder == juce::File())
        GTEST_SKIP() << "runs only in the network namespace its script sets up";
    serviceFront = std::make_unique<TlsLoopbackFront> (service, folder.getChildFile ("shop.pem"), folder.getChildFile ("shop.key"), 443);
    selfSignedFront = std::make_unique<TlsLoopbackFront> (selfSignedPeer, folder.getChildFile ("rogue.pem"), folder.getChildFile ("rogue.key"), 8443);
    ASSERT_TRUE (serviceFront->isListening() && selfSignedFront->isListening());
}

bool HttpsServicePeers::pumpUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        // Callbacks run on this same thread between two checks, so the condition can read what
        // they wrote without a lock; a blocking sleep would hold them back.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}
} // namespace OMBRIX::Testing
