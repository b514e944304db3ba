/*
    What the updater's tests share: a release channel written as JSON (a
    manifest record with this product's defaults that a test changes before
    it is written), a transport that sends every request for the test
    release host to a loopback server through the real request helper, and
    an environment with fixed clocks, the test's folders and a spy in place
    of the file browser.
*/
#pragma once

#include "services/updater/UpdaterEnvironment.h"
#include "support/LoopbackHttpServer.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace OMBRIX::Testing
{
/** The releases base the tests configure. */
inline const juce::String kTestReleasesBase { "https://releases.test/releases/v1/" };

/** The product's configuration with the test base set and the OS version 2.36 (the test's glibc). */
tolvaran::updater::UpdaterConfig testUpdaterConfig (const juce::String& productId = "ombrix");

/** A valid Linux manifest object of the product for the version and its package bytes (size and digest). */
juce::var testManifest (const juce::String& version, const juce::MemoryBlock& package, const juce::String& productId = "ombrix");

/** A channel document object: the artifacts and one linux/x86_64 selection with that current (void: null). */
juce::var testChannel (const juce::Array<juce::var>& artifacts, const juce::var& current, const juce::String& productId = "ombrix");

/** The object as JSON text. */
juce::String toJson (const juce::var& value);

/** Package bytes of the given size, with a pattern. */
juce::MemoryBlock testPackage (int size);

/** The test host's address of a path under the base ("products/..." → kTestReleasesBase + path). */
juce::String releaseUrl (const juce::String& path);

/** Sends requests for https://releases.test to the loopback server, keeping the rest of the request as it is. */
class LoopbackUpdaterTransport final : public tolvaran::updater::IUpdaterTransport
{
public:
    explicit LoopbackUpdaterTransport (const LoopbackHttpServer& server);

    Platform::HttpReply request (const Platform::HttpRequest& request, const std::atomic<bool>& cancelRequested) override;
    void cancelAll() override;

private:
    const juce::String loopbackBase;
    const std::shared_ptr<tolvaran::updater::IUpdaterTransport> real;
};

/** Answers the channel with a fixed document and every package request with no reply, without a network. */
class CannedUpdaterTransport final : public tolvaran::updater::IUpdaterTransport
{
public:
    explicit CannedUpdaterTransport (juce::String channelText) : channel (std::move (channelText)) {}

    Platform::HttpReply request (const Platform::HttpRequest& request, const std::atomic<bool>& cancelRequested) override;
    void cancelAll() override {}

private:
    const juce::String channel;
};

/** What the spy in place of the file browser saw. */
struct RevealSpy
{
    std::mutex mutex;
    juce::StringArray revealed;
};

/** An environment on the server, with a settable wall clock, the given folders and a reveal spy. */
tolvaran::updater::UpdaterEnvironment testUpdaterEnvironment (const LoopbackHttpServer& server, const juce::File& downloads,
                                                              const juce::File& stateFolder, std::shared_ptr<std::atomic<std::int64_t>> wallClock,
                                                              std::shared_ptr<RevealSpy> reveals = {});
} // namespace OMBRIX::Testing
