// The Community installer on an HTTPS service that is not loopback, in the
// network namespace its script sets up: a verified package installs, also
// after a redirect on the service's origin; a service whose peer is
// self-signed or signed for other names installs nothing and its peer
// sees no request; and a redirect off the service's origin (to the
// self-signed port, to another name the authority signed, to plain http)
// is refused after the one request that drew it.
#include "netns/HttpsServicePeers.h"
#include "platform/UserFolders.h"
#include "processor/state/PresetFolders.h"
#include "services/online/CommunityInstalls.h"
#include "services/online/CommunityPackageFixture.h"
#include "services/online/CommunityPresetInstaller.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ombrix;
using namespace ombrix::online;
using OMBRIX::Testing::LoopbackHttpServer;
using Response = LoopbackHttpServer::Response;

namespace
{
class CommunityInstallOverHttps : public OMBRIX::Testing::HttpsServicePeers
{
protected:
    CommunityInstallOverHttps()
    {
        // The item's slug names the service's answer to its download.
        route = [this] (const LoopbackHttpServer::Request& request)
        {
            const auto slug = request.path().fromFirstOccurrenceOf ("/api/presets/", false, false).upToFirstOccurrenceOf ("/", false, false);
            if (request.path() == "/api/package" || slug == "direct")
            {
                Response r;
                r.contentType = "application/zip";
                r.body = package;
                return r;
            }
            if (slug == "moved")
                return Response::redirect (302, "/api/package");
            if (slug == "to-self-signed")
                return Response::redirect (302, "https://shop.ombrix.test:8443/api/package");
            if (slug == "to-cdn")
                return Response::redirect (302, "https://cdn.ombrix.test/api/package");
            if (slug == "to-http")
                return Response::redirect (302, "http://shop.ombrix.test/api/package");
            return Response::json ("{}", 404);
        };
    }

    /** The catalog's row for the package, with its digest. */
    DetailResponse row (const juce::String& slug) const
    {
        DetailResponse d;
        d.slug = slug;
        d.title = "Drift Pad";
        d.delivery.packageId = "drift-pad";
        d.delivery.available = d.delivery.availableKnown = true;
        d.delivery.sha256 = OMBRIX::Testing::sha256Hex (package);
        return d;
    }

    /** Installs the item from an empty Community folder and runs the message loop until the result. */
    CommunityInstallResult install (const juce::String& apiBase, const juce::String& slug)
    {
        getCommunityPresetsFolder().deleteRecursively();
        CommunityPresetInstaller installer;
        std::optional<CommunityInstallResult> result;
        installer.install (
            row (slug), apiBase, [] (const CommunityInstallProgress&) {}, [&result] (const CommunityInstallResult& r)
            { result = r; });
        EXPECT_TRUE (pumpUntil ([&result]
                                { return result.has_value(); }))
            << slug;
        return result.value_or (CommunityInstallResult {});
    }

    /** No install folder, nothing staged and no download left. */
    static void expectNothingInstalled (const juce::String& what)
    {
        const auto community = getCommunityPresetsFolder();
        for (const auto& child : community.findChildFiles (juce::File::findFilesAndDirectories, false))
            EXPECT_EQ (child.getFileName(), kCommunityStagingFolder) << what << ": " << child.getFullPathName();
        EXPECT_EQ (community.getChildFile (kCommunityStagingFolder).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << what;
        EXPECT_EQ (OMBRIX::Platform::getPrivateCacheFolder (kCommunityDownloadsFolder).getNumberOfChildFiles (juce::File::findFiles), 0) << what;
    }

    const juce::MemoryBlock package = OMBRIX::Testing::zipBytes (OMBRIX::Testing::validPackageEntries());
};
} // namespace

TEST_F (CommunityInstallOverHttps, AVerifiedPackageInstallsFromTheVerifiedService)
{
    const struct
    {
        const char* slug;
        int requests;
    } cases[] = {
        { "direct", 1 },
        { "moved", 2 }, // followed by hand, on the service's origin
    };
    for (const auto& c : cases)
    {
        const auto before = service.countRequests ("/");
        const auto result = install ("https://shop.ombrix.test/api", c.slug);
        EXPECT_TRUE (result.ok) << c.slug << ": " << result.message;
        EXPECT_EQ (result.message, "Community preset installed.") << c.slug;
        EXPECT_EQ (service.countRequests ("/") - before, c.requests) << c.slug;
        EXPECT_EQ (service.countRequests (juce::String ("/api/presets/") + c.slug + "/download"), 1) << c.slug;
        EXPECT_TRUE (isCommunityPackageInstalled (row (c.slug))) << c.slug;
        EXPECT_TRUE (result.installFolder.getChildFile ("preset.obxpreset").existsAsFile()) << c.slug;
    }
    EXPECT_EQ (selfSignedPeer.countRequests ("/"), 0);
}

TEST_F (CommunityInstallOverHttps, APeerThatFailsVerificationOrARedirectOffTheOriginInstallsNothing)
{
    const juce::String unreachable = "Community package download failed. Check connection or server delivery flag.";
    const juce::String redirected = "Community package download was redirected away from the service; nothing was installed.";
    const struct
    {
        const char *why, *apiBase, *slug;
        int serviceRequests;
        juce::String message;
    } cases[] = {
        { "self-signed", "https://shop.ombrix.test:8443/api", "direct", 0, unreachable },
        { "signed for other names", "https://other.ombrix.test/api", "direct", 0, unreachable },
        { "a redirect to the self-signed port", "https://shop.ombrix.test/api", "to-self-signed", 1, redirected },
        { "a redirect to another name the authority signed", "https://shop.ombrix.test/api", "to-cdn", 1, redirected },
        { "a redirect to plain http", "https://shop.ombrix.test/api", "to-http", 1, redirected },
    };
    for (const auto& c : cases)
    {
        const auto before = service.countRequests ("/");
        const auto result = install (c.apiBase, c.slug);
        EXPECT_FALSE (result.ok) << c.why;
        EXPECT_EQ (result.state, installDownloadFailed) << c.why;
        EXPECT_EQ (result.message, c.message) << c.why;
        EXPECT_EQ (service.countRequests ("/") - before, c.serviceRequests) << c.why;
        EXPECT_FALSE (isCommunityPackageInstalled (row (c.slug))) << c.why;
        expectNothingInstalled (c.why);
    }
    EXPECT_EQ (selfSignedPeer.countRequests ("/"), 0) << "nothing reaches a peer that failed verification";
}
