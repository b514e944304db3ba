/*
 * Builds release data in memory and the environment that lets updater code fetch it without
 * leaving the machine. Package bytes go into a manifest, manifests into a channel document, and
 * toJson turns that into the text a server or the canned transport hands out. Addresses are
 * written for the test host, and the loopback transport swaps that host for the local server's
 * just before the real request is made.
 */
#include "support/UpdaterFixtures.h"

#include "services/updater/ProductUpdaterCoordinator.h"

#include <juce_cryptography/juce_cryptography.h>

namespace OMBRIX::Testing
{
namespace
{
// Has no trailing slash: request() adds one for its match, and cutting off this length leaves a
// path that still begins with a slash.
const juce::String kTestHost { "https://releases.test" };
} // namespace

tolvaran::updater::UpdaterConfig testUpdaterConfig (const juce::String& productId)
{
    auto config = tolvaran::updater::ProductUpdaterCoordinator::makeUpdaterConfig();
    config.productId = productId;
    config.installedVersion = "2.6.0";
    config.releasesBaseUrl = kTestReleasesBase;
    config.channelDocumentUrl = tolvaran::updater::channelDocumentUrlFor (kTestReleasesBase, config);
    config.osVersion = tolvaran::updater::OsVersion { 2, 36, 0 };
    config.automaticChecksEnabled = true;
    return config;
}

juce::var testManifest (const juce::String& version, const juce::MemoryBlock& package, const juce::String& productId)
{
    const auto fileName = "ombrix-" + version + "-linux-x86_64.tar.gz";
    auto* m = new juce::DynamicObject();
    m->setProperty ("schemaVersion", 1);
    m->setProperty ("productId", productId);
    m->setProperty ("channel", "ombrix_stable_linux");
    m->setProperty ("semver", version);
    m->setProperty ("clientBuild", "b" + version);
    m->setProperty ("platform", "linux");
    m->setProperty ("arch", "x86_64");
    m->setProperty ("installerFilename", fileName);
    m->setProperty ("url", kTestReleasesBase + "files/" + productId + "/" + version + "/" + fileName);
    // Digest and size describe the bytes passed in, so a test that serves other bytes no longer
    // agrees with this record.
    m->setProperty ("sha256", juce::SHA256 (package.getData(), package.getSize()).toHexString().toLowerCase());
    m->setProperty ("minOs", "2.31.0");
    m->setProperty ("releasedAt", "2026-12-01T10:00:00Z");
    m->setProperty ("notesUrl", kTestReleasesBase + "notes/" + version);
    m->setProperty ("signed", false);
    m->setProperty ("notarized", false);
    m->setProperty ("withdrawn", false);
    // juce::var has no constructor for size_t, so the cast picks the 64-bit integer one.
    m->setProperty ("sizeBytes", (juce::int64) package.getSize());
    // The var takes over the reference-counted object, which is why nothing here deletes it.
    return juce::var (m);
}

juce::var testChannel (const juce::Array<juce::var>& artifacts, const juce::var& current, const juce::String& productId)
{
    auto* selection = new juce::DynamicObject();
    selection->setProperty ("platform", "linux");
    selection->setProperty ("arch", "x86_64");
    selection->setProperty ("current", current);
    // A void var is written as null in JSON.
    selection->setProperty ("previous", juce::var());

    auto* document = new juce::DynamicObject();
    document->setProperty ("schemaVersion", 1);
    document->setProperty ("productId", productId);
    document->setProperty ("channel", "ombrix_stable_linux");
    document->setProperty ("artifacts", juce::var (artifacts));
    document->setProperty ("selections", juce::var (juce::Array<juce::var> { juce::var (selection) }));
    return juce::var (document);
}

juce::String toJson (const juce::var& value)
{
    return juce::JSON::toString (value, true);
}

juce::MemoryBlock testPackage (int size)
{
    juce::MemoryBlock bytes ((size_t) size);
    // The bytes depend on the index alone, so equal sizes give equal digests. They start 7, 38,
    // 69; index 9 gives 286, kept as 30, and the pattern repeats after 256 bytes.
    for (int i = 0; i < size; ++i)
        static_cast<char*> (bytes.getData())[i] = (char) ((i * 31 + 7) & 0xff);
    return bytes;
}

juce::String releaseUrl (const juce::String& path)
{
    return kTestReleasesBase + path;
}

// Copies the server's address and keeps no reference to the server, which must still be listening
// when requests are sent.
LoopbackUpdaterTransport::LoopbackUpdaterTransport (const LoopbackHttpServer& server)
    : loopbackBase (server.baseUrl()), real (tolvaran::updater::makeHttpExchangeTransport())
{
}

Platform::HttpReply LoopbackUpdaterTransport::request (const Platform::HttpRequest& request, const std::atomic<bool>& cancelRequested)
{
    auto routed = request;
    // Passing true keeps the query parameters, so they survive the rewrite below.
    const auto address = request.url.toString (true);
    if (address.startsWith (kTestHost + "/"))
        routed.url = juce::URL (loopbackBase + address.substring (kTestHost.length()));
    return real->request (routed, cancelRequested);
}

void LoopbackUpdaterTransport::cancelAll()
{
    real->cancelAll();
}

// A download target is what marks a package request. Other requests get the channel text whatever
// their address, and the cancel flag is not looked at.
Platform::HttpReply CannedUpdaterTransport::request (const Platform::HttpRequest& request, const std::atomic<bool>&)
{
    Platform::HttpReply reply;
    if (request.downloadTo != juce::File())
        return reply; // unreachable
    reply.failure = Platform::HttpFailure::none;
    reply.status = 200;
    reply.body = juce::MemoryBlock (channel.toRawUTF8(), channel.getNumBytesAsUTF8());
    return reply;
}

tolvaran::updater::UpdaterEnvironment testUpdaterEnvironment (const LoopbackHttpServer& server, const juce::File& downloads,
                                                              const juce::File& stateFolder, std::shared_ptr<std::atomic<std::int64_t>> wallClock,
                                                              std::shared_ptr<RevealSpy> reveals)
{
    auto environment = tolvaran::updater::makeDefaultUpdaterEnvironment();
    environment.transport = std::make_shared<LoopbackUpdaterTransport> (server);
    // The clock is shared with the test, which can move time while the updater runs. It is read
    // without a null check, so it must be given, unlike the reveal spy.
    environment.wallClockSeconds = [wallClock]
    { return wallClock->load(); };
    // The same version as in testUpdaterConfig, above the 2.31.0 that testManifest asks for.
    environment.osVersion = []
    { return std::optional<tolvaran::updater::OsVersion> ({ 2, 36, 0 }); };
    environment.downloadsFolder = [downloads]
    { return downloads; };
    environment.stateFolder = [stateFolder]
    { return stateFolder; };
    environment.revealInFolder = [reveals] (const juce::File& file)
    {
        if (reveals != nullptr)
        {
            // A test that reads the list while the updater may still reveal files has to hold this
            // mutex too.
            const std::lock_guard<std::mutex> lock (reveals->mutex);
            reveals->revealed.add (file.getFullPathName());
        }
        return true;
    };
    return environment;
}
} // namespace OMBRIX::Testing
