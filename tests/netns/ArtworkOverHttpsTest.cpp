// The artwork cache on an HTTPS service that is not loopback, in the
// network namespace its script sets up: artwork from the verified service
// is fetched and cached, also after a redirect on its origin, and read
// back from the disk next time; a service whose peer is self-signed or
// signed for other names gets no request and nothing is cached. A redirect
// to the self-signed port never gets as far as its peer: another port is
// another origin, which the cache refuses before it connects, as it
// refuses another name the authority signed.
#include "netns/HttpsServicePeers.h"
#include "services/store/StoreArtworkCache.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <optional>

using ombrix::store::artworkCacheFile;
using ombrix::store::StoreArtworkCache;
using OMBRIX::Testing::LoopbackHttpServer;
using OMBRIX::Testing::ScopedTestFolder;
using Response = LoopbackHttpServer::Response;

namespace
{
juce::MemoryBlock pngBytes()
{
    juce::Image image (juce::Image::RGB, 4, 3, true);
    image.clear (image.getBounds(), juce::Colours::red);
    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream (image, out);
    return out.getMemoryBlock();
}

class ArtworkOverHttps : public OMBRIX::Testing::HttpsServicePeers
{
protected:
    ArtworkOverHttps()
    {
        route = [this] (const LoopbackHttpServer::Request& request)
        {
            if (request.path() == "/art/a.png")
            {
                Response r;
                r.contentType = "image/png";
                r.body = png;
                return r;
            }
            if (request.path() == "/art/moved")
                return Response::redirect (302, "https://shop.ombrix.test/art/a.png");
            if (request.path() == "/art/to-self-signed")
                return Response::redirect (307, "https://shop.ombrix.test:8443/art/a.png");
            if (request.path() == "/art/to-cdn")
                return Response::redirect (302, "https://cdn.ombrix.test/art/a.png");
            return Response::json ("{}", 404);
        };
    }

    /** Asks a fresh cache on the folder for the URL and runs the message loop until it answers. */
    StoreArtworkCache::Result fetch (const juce::String& serviceBase, const juce::String& url)
    {
        StoreArtworkCache cache (serviceBase, folder.get());
        std::optional<StoreArtworkCache::Result> answer;
        cache.requestArtwork (url, {}, [&answer] (const StoreArtworkCache::Result& r)
                              { answer = r; });
        EXPECT_TRUE (pumpUntil ([&answer]
                                { return answer.has_value(); }))
            << url;
        return answer.value_or (StoreArtworkCache::Result {});
    }

    int cachedFiles() const { return folder.get().getNumberOfChildFiles (juce::File::findFiles); }

    const juce::MemoryBlock png = pngBytes();
    ScopedTestFolder folder;
};
} // namespace

TEST_F (ArtworkOverHttps, ArtworkFromTheVerifiedServiceIsFetchedCachedAndReadBack)
{
    const struct
    {
        const char* url;
        int requests;
    } cases[] = {
        { "https://shop.ombrix.test/art/a.png", 1 },
        { "https://shop.ombrix.test/art/moved", 2 }, // followed by hand, on the service's origin
    };
    for (const auto& c : cases)
    {
        const auto before = service.countRequests ("/");
        const auto fetched = fetch ("https://shop.ombrix.test/api", c.url);
        ASSERT_TRUE (fetched.isUsable()) << c.url;
        EXPECT_EQ (fetched.image.getBounds(), juce::Rectangle<int> (4, 3)) << c.url;
        EXPECT_EQ (fetched.data, png) << c.url;
        EXPECT_EQ (service.countRequests ("/") - before, c.requests) << c.url;
        EXPECT_EQ (fetched.file, artworkCacheFile (folder.get(), c.url)) << c.url;
        juce::MemoryBlock cached;
        EXPECT_TRUE (fetched.file.loadFileAsData (cached) && cached == png) << c.url;

        const auto again = fetch ("https://shop.ombrix.test/api", c.url);
        EXPECT_TRUE (again.isUsable()) << c.url;
        EXPECT_TRUE (again.data.isEmpty()) << c.url << ": answered from the disk";
        EXPECT_EQ (service.countRequests ("/") - before, c.requests) << c.url << ": no second request";
    }
    EXPECT_EQ (selfSignedPeer.countRequests ("/"), 0);
}

TEST_F (ArtworkOverHttps, NoRequestReachesAPeerThatFailsVerificationAndNothingIsCached)
{
    const struct
    {
        const char *why, *serviceBase, *url;
        int serviceRequests;
    } cases[] = {
        { "self-signed", "https://shop.ombrix.test:8443/api", "https://shop.ombrix.test:8443/art/a.png", 0 },
        { "signed for other names", "https://other.ombrix.test/api", "https://other.ombrix.test/art/a.png", 0 },
        { "a redirect to the self-signed port", "https://shop.ombrix.test/api", "https://shop.ombrix.test/art/to-self-signed", 1 },
        // The authority signed that name too: only the origin rule stops a second request to the service.
        { "a redirect to another name", "https://shop.ombrix.test/api", "https://shop.ombrix.test/art/to-cdn", 1 },
    };
    for (const auto& c : cases)
    {
        const auto before = service.countRequests ("/");
        const auto fetched = fetch (c.serviceBase, c.url);
        EXPECT_FALSE (fetched.isUsable()) << c.why;
        EXPECT_EQ (fetched.file, juce::File()) << c.why;
        EXPECT_TRUE (fetched.data.isEmpty()) << c.why;
        EXPECT_EQ (cachedFiles(), 0) << c.why;
        EXPECT_EQ (service.countRequests ("/") - before, c.serviceRequests) << c.why;
    }
    EXPECT_EQ (selfSignedPeer.countRequests ("/"), 0) << "nothing reaches a peer that failed verification";
}
