// The artwork cache against a real HTTP server on 127.0.0.1: only the
// service's own origin is fetched (redirects too, at most three), only a
// JPEG or PNG of at most 2 MiB with a matching hint and a sane declared
// size is taken, one download serves every request waiting for it, the
// disk cache answers next time and keeps the 32 most recently used files,
// a damaged cached file is fetched again, a half-written one a crash left
// is swept, and a destroyed cache answers nothing.
#include "services/store/StoreArtworkCache.h"

#include "services/store/ArtworkImageSize.h"
#include "services/online/OnlineServiceAccess.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTestFolder.h"

#include <juce_cryptography/juce_cryptography.h>

#include <gtest/gtest.h>

using namespace ombrix::online;
using namespace ombrix::store;
using namespace OMBRIX::Testing;
using Response = LoopbackHttpServer::Response;

namespace
{
// Encodes a single-colour RGB image in memory. The format comes as an rvalue reference so that a
// temporary can be passed in the call, and getMemoryBlock returns a block cut to the bytes
// written, so the block's size is the encoded size that later comparisons with files on disk rely
// on.
juce::MemoryBlock imageBytes (juce::ImageFileFormat&& format, juce::Colour colour, int width = 4, int height = 3)
{
    juce::Image image (juce::Image::RGB, width, height, true);
    image.clear (image.getBounds(), colour);
    juce::MemoryOutputStream out;
    format.writeImageToStream (image, out);
    return out.getMemoryBlock();
}

// PNG is lossless, so a test can compare a decoded pixel with the exact colour passed here. A JPEG
// would not allow that.
juce::MemoryBlock pngBytes (juce::Colour colour = juce::Colours::red) { return imageBytes (juce::PNGImageFormat(), colour); }

// The content type is independent of the bytes, so a test can put a wrong label on a good image or
// a good label on something else. The /html and /gif cases below each use one of these, which
// shows that the type and the bytes are checked separately.
Response image (const juce::MemoryBlock& bytes, const juce::String& type = "image/png")
{
    Response r;
    r.contentType = type;
    r.body = bytes;
    return r;
}

// The location is sent exactly as given, with no base added, which lets a test send a relative
// one.
Response redirect (const juce::String& location)
{
    Response r;
    r.status = 302;
    r.contentType = "text/plain";
    r.headers.set ("Location", location);
    return r;
}

// The form a hint must have to be accepted: the SHA-256 of the bytes as 64 lower-case hex digits.
// The same digest in upper case or one digit short is refused further down.
juce::String hashOf (const juce::MemoryBlock& bytes) { return juce::SHA256 (bytes).toHexString().toLowerCase(); }

// Tests create the cache as a local, so it is gone before the fixture's server and folder are. The
// server runs before the test body starts, and each test assigns its replies to `handler`
// afterwards.
class StoreArtworkCacheTest : public ::testing::Test
{
protected:
    /** Requests the URL and runs the message loop until it is answered. */
    StoreArtworkCache::Result fetch (StoreArtworkCache& cache, const juce::String& url, const juce::String& hint = {})
    {
        // The optional tells "not answered yet" from "answered empty": a refused URL is still
        // answered, with a result that is not usable.
        std::optional<StoreArtworkCache::Result> answer;
        cache.requestArtwork (url, hint, [&answer] (const StoreArtworkCache::Result& r)
                              { answer = r; });
        // Answers arrive through the message loop, so it has to be pumped here; blocking would
        // keep them from arriving. This is an EXPECT because an ASSERT returns without a value and
        // cannot be used in a function that returns one.
        EXPECT_TRUE (GuiHarness::pumpUntil ([&answer]
                                            { return answer.has_value(); },
                                            15000))
            << url;
        // Without an answer the caller gets a default result, so its own checks still run and
        // report the case.
        return answer.value_or (StoreArtworkCache::Result {});
    }

    juce::String at (const juce::String& path) const { return server.baseUrl() + path; }

    // First member, so it is constructed before the folder and the server and destroyed after
    // them.
    GuiHarness harness;
    ScopedTestFolder folder;
    // Declared before `server`, whose callback reads it: members are destroyed in reverse order,
    // so the server goes first and cannot call a handler that no longer exists. A test that sets
    // no handler gets a 404 for every path.
    std::function<Response (const LoopbackHttpServer::Request&)> handler = [] (const auto&)
    { return Response::json ("{}", 404); };
    // The extra lambda looks `handler` up at each request. Passing `handler` itself would copy the
    // 404 default and ignore what a test assigns later.
    LoopbackHttpServer server { [this] (const LoopbackHttpServer::Request& r)
                                { return handler (r); } };
};
} // namespace

// Scheme, host and port decide, and the path plays no part: a service under /wp-json/v1 accepts
// artwork under /art/. The host is compared without regard to case and an explicit 443 equals the
// https default, but an upper-case scheme or a colon with no port after it is refused.
TEST (StoreArtworkOrigin, OnlyTheServicesOwnSchemeHostAndPortPass)
{
    // Several refused rows contain the service's host as text, yet name another one: as the front
    // of a longer host name, as user information before an @, or inside a query. A comparison by
    // prefix or by search would let them through.
    const struct
    {
        const char* service;
        const char* url;
        bool passes;
    } cases[] = {
        { "https://store.example.com/wp-json/v1/", "https://store.example.com/art/a.png", true },
        { "https://store.example.com/wp-json/v1", "https://STORE.example.com:443/a.png?x=1", true },
        { "https://store.example.com/wp-json/v1", "https://store.example.com", true },
        { "https://store.example.com/wp-json/v1", "https://store.example.com:8443/a.png", false },
        { "https://store.example.com/wp-json/v1", "http://store.example.com/a.png", false },
        { "https://store.example.com/wp-json/v1", "HTTPS://store.example.com/a.png", false },
        { "https://store.example.com/wp-json/v1", "https://www.store.example.com/a.png", false },
        { "https://store.example.com/wp-json/v1", "https://store.example.com.evil.net/a.png", false },
        { "https://store.example.com/wp-json/v1", "https://store.example.com@evil.net/a.png", false },
        { "https://store.example.com/wp-json/v1", "https://evil.net/?u=https://store.example.com/", false },
        { "https://store.example.com/wp-json/v1", "/art/a.png", false },
        { "https://store.example.com/wp-json/v1", "https://store.example.com:/a.png", false },
        { "http://127.0.0.1:8080/api", "http://127.0.0.1:8080/a.png", true },
        { "http://127.0.0.1:8080/api", "http://127.0.0.1:8081/a.png", false },
        { "http://127.0.0.1:8080/api", "https://127.0.0.1:8080/a.png", false },
        { "http://127.0.0.1:8080/api", "http://localhost:8080/a.png", false },
        { "http://store.example.com/api", "http://store.example.com/a.png", false }, // plain http only on loopback
        { "", "https://store.example.com/a.png", false },
    };
    // The function takes the artwork URL first and the service second, the reverse of the order of
    // the table's columns.
    for (const auto& c : cases)
        EXPECT_EQ (isSameServiceOrigin (c.url, c.service), c.passes) << c.service << " / " << c.url;
}

// Two functions are held against the same bytes: readArtworkImageHeader reports the size an image
// declares, and decodeArtworkImage gives an image only when that size is within bounds. A row may
// therefore have a header and still not decode.
TEST (StoreArtworkImage, TheDeclaredSizeIsReadBeforeAnythingIsDecoded)
{
    const auto png = pngBytes();
    const auto jpeg = imageBytes (juce::JPEGImageFormat(), juce::Colours::blue, 7, 5);
    const auto png7x5 = imageBytes (juce::PNGImageFormat(), juce::Colours::green, 7, 5);

    auto huge = png7x5; // IHDR says 30000 x 30000
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so its data starts at 8 + 4 + 4 = 16. The width is at 16 and the height at 20.
    auto* ihdr = static_cast<juce::uint8*> (huge.getData()) + 16;
    // PNG stores both as 32-bit big-endian numbers: 0x7530 is 30000. The rest of the file stays as
    // encoded, the chunk's checksum included, and the header is still expected to report the new
    // size.
    for (auto* field : { ihdr, ihdr + 4 })
    {
        field[0] = 0;
        field[1] = 0;
        field[2] = 0x75;
        field[3] = 0x30;
    }

    // The bound is met at 4096 x 4096 = 16,777,216 pixels, and one more column adds 4096. The PNG
    // cut to 20 bytes ends after the width at 16 to 19 and before the height at 20 to 23, so it
    // has no header to report. Blocks made from literals are given their length because the data
    // may hold zero bytes.
    const struct
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool hasHeader;
        int width, height;
        bool decodes;
    } cases[] = {
        { "png", png, true, 4, 3, true },
        { "jpeg", jpeg, true, 7, 5, true },
        { "declares 30000x30000", huge, true, 30000, 30000, false },
        // The canvas bound, 4096 x 4096 pixels, at its limit and a column past it, both images whole.
        { "4096x4096", imageBytes (juce::PNGImageFormat(), juce::Colours::green, 4096, 4096), true, 4096, 4096, true },
        { "4097x4096", imageBytes (juce::PNGImageFormat(), juce::Colours::green, 4097, 4096), true, 4097, 4096, false },
        { "png cut short", juce::MemoryBlock (png.getData(), 20), false, 0, 0, false },
        { "gif", juce::MemoryBlock ("GIF89a\x04\x00\x03\x00", 10), false, 0, 0, false },
        { "jpeg without a frame", juce::MemoryBlock ("\xFF\xD8\xFF\xD9", 4), false, 0, 0, false },
        { "empty", juce::MemoryBlock(), false, 0, 0, false },
    };
    for (const auto& c : cases)
    {
        const auto header = readArtworkImageHeader (c.bytes.getData(), c.bytes.getSize());
        // An ASSERT, since the size checks below make sense only when the header is present
        // exactly where the row says so.
        ASSERT_EQ (header.has_value(), c.hasHeader) << c.name;
        if (header.has_value())
        {
            EXPECT_EQ (header->width, c.width) << c.name;
            EXPECT_EQ (header->height, c.height) << c.name;
        }
        // Called for every row, also those without a header: the decoder has to refuse such bytes
        // by itself, with an invalid image, whether or not its caller read the header first.
        const auto decoded = decodeArtworkImage (c.bytes);
        EXPECT_EQ (decoded.isValid(), c.decodes) << c.name;
        if (c.decodes)
        {
            EXPECT_EQ (decoded.getBounds(), juce::Rectangle<int> (c.width, c.height)) << c.name;
        }
    }
}

TEST_F (StoreArtworkCacheTest, OneDownloadServesEveryWaitingRequestAndTheDiskCacheTheNext)
{
    const auto bytes = pngBytes();
    handler = [&] (const LoopbackHttpServer::Request& r)
    {
        auto response = r.path() == "/art/a.png" ? image (bytes) : Response::json ("{}", 404);
        // Keeps the first download pending while the loop below adds two more requests. They then
        // have to join it, and cannot be answered from a file that is already finished.
        response.delayMs = 300;
        return response;
    };
    // The service's address has a path of its own and the artwork lies outside it, so this also
    // shows the cache comparing origins and not path prefixes.
    StoreArtworkCache cache (server.baseUrl() + "/wp-json/v1", folder.get());

    std::vector<int> order;
    std::vector<StoreArtworkCache::Result> results;
    // All three requests are made before the loop is pumped. `i` is captured by value because the
    // callbacks run after the for loop has ended, while the two vectors are shared by reference
    // and outlive the wait.
    for (int i = 0; i < 3; ++i)
        cache.requestArtwork (at ("/art/a.png"), {}, [&, i] (const StoreArtworkCache::Result& r)
                              {
                                  order.push_back (i);
                                  results.push_back (r); });
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return order.size() == 3; },
                                        10000));
    // Waiting requests are answered in the order they were made, not just all answered.
    EXPECT_EQ (order, (std::vector<int> { 0, 1, 2 }));
    EXPECT_EQ (server.countRequests ("/art/"), 1);
    for (const auto& r : results)
    {
        // Each waiting request gets the full result, with the decoded image, the downloaded bytes
        // and the file, and not only the one that started the download.
        EXPECT_TRUE (r.isUsable());
        EXPECT_EQ (r.image.getBounds(), juce::Rectangle<int> (4, 3));
        EXPECT_EQ (r.image.getPixelAt (1, 1), juce::Colours::red);
        EXPECT_EQ (r.data, bytes);
        EXPECT_EQ (r.file, artworkCacheFile (folder.get(), at ("/art/a.png")));
    }
    juce::MemoryBlock stored;
    ASSERT_TRUE (results[0].file.loadFileAsData (stored));
    EXPECT_EQ (stored, bytes) << "the file holds the bytes as downloaded";
    // JUCE's findFiles includes hidden files unless told otherwise, so a leftover whose name
    // starts with a dot would be counted as well.
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles, "*"), 1) << "no staged file is left";

    // Answered from the disk: no new request, no bytes in memory.
    const auto again = fetch (cache, "  " + at ("/art/a.png") + " ");
    // The URL was passed with spaces around it and still found its file, so surrounding white
    // space is not part of the key.
    EXPECT_TRUE (again.isUsable());
    // Empty data in a usable result is the sign of a disk hit, and the later tests use it to tell
    // a hit from a download.
    EXPECT_TRUE (again.data.isEmpty());
    EXPECT_EQ (again.file, results[0].file);
    EXPECT_EQ (server.countRequests ("/art/"), 1);

    // A hint is a second key: fetched again, kept in the same file.
    const auto hinted = fetch (cache, at ("/art/a.png"), hashOf (bytes));
    // The hash of the very bytes served, so it matches. The file's place comes from
    // artworkCacheFile, which takes the folder and the URL but no hint, so requests with and
    // without one share a file.
    EXPECT_TRUE (hinted.isUsable());
    EXPECT_EQ (hinted.file, results[0].file);
}

TEST_F (StoreArtworkCacheTest, WhatIsNotAnImageOfTheServiceWithinItsBoundsIsAnsweredEmpty)
{
    const auto bytes = pngBytes();
    auto exactly2MiB = bytes; // a decoder stops at the image's end, so the padding is harmless
    // Grows the small PNG to 2 MiB, 2,097,152 bytes, with zeros after the image. The copy below is
    // 2,097,153 bytes and differs only in length, so the bound alone separates the two.
    exactly2MiB.setSize ((size_t) StoreArtworkCache::kMaxImageBytes, true);
    auto oneMore = exactly2MiB;
    oneMore.setSize (oneMore.getSize() + 1, true);

    // Answers every path with a good PNG. If the cache did go there it would get a usable image,
    // so an empty answer can only come from the origin check. It is declared before the handler,
    // which needs its address.
    LoopbackHttpServer other ([&] (const auto&)
                              { return image (bytes); });
    handler = [&] (const LoopbackHttpServer::Request& r) -> Response
    {
        const auto path = r.path();
        if (path == "/png")
            return image (bytes);
        if (path == "/jpeg")
            return image (imageBytes (juce::JPEGImageFormat(), juce::Colours::blue), "image/jpeg; charset=binary");
        if (path == "/2mib")
            return image (exactly2MiB);
        if (path == "/2mib+1")
            return image (oneMore);
        // The same bytes that pass at /png, so only the content type can be the reason for
        // refusing them.
        if (path == "/html")
            return image (bytes, "text/html");
        // The reverse: an accepted content type on bytes that are neither PNG nor JPEG.
        if (path == "/gif")
            return image (juce::MemoryBlock ("GIF89a\x04\x00\x03\x00", 10), "image/png");
        if (path == "/empty")
            return image ({});
        // At 64 x 64 the encoded image is long enough to lose 40 bytes and still keep its header.
        // A check of the header alone would accept it.
        if (path == "/cut")
        {
            auto r = image (imageBytes (juce::JPEGImageFormat(), juce::Colours::green, 64, 64), "image/jpeg");
            r.cutAfterBytes = (juce::int64) r.body.getSize() - 40; // the head decodes, the end is missing
            return r;
        }
        if (path.startsWith ("/hop"))
        {
            // The trailing number counts the redirects still to come. /hop3 leads to hop2, hop1
            // and hop0, which serves the image: three redirects and four requests.
            const auto n = path.getTrailingIntValue();
            return n > 0 ? redirect (at ("/hop" + juce::String (n - 1))) : image (bytes);
        }
        // Resolved against this server, the location would reach a good PNG, so it is the relative
        // form itself that is refused.
        if (path == "/relative")
            return redirect ("/png");
        if (path == "/elsewhere")
            return redirect (other.baseUrl() + "/png");
        return Response::json ("{}", 404);
    };
    StoreArtworkCache cache (server.baseUrl() + "/api/", folder.get());

    // The rows share one cache and one folder, so their order matters. The JPEG has to be stored
    // by the plain /jpeg row before the row with the wrong hint finds it there, and the file count
    // at the end depends on the whole sequence.
    const struct
    {
        juce::String url, hint;
        bool usable;
        const char* why;
    } cases[] = {
        { at ("/png"), {}, true, "a PNG" },
        { at ("/jpeg"), {}, true, "a JPEG, its type with a parameter" },
        { at ("/2mib"), {}, true, "exactly 2 MiB" },
        { at ("/2mib+1"), {}, false, "one byte more" },
        { at ("/html"), {}, false, "another content type" },
        { at ("/gif"), {}, false, "bytes no decoder here takes" },
        { at ("/empty"), {}, false, "an empty body" },
        { at ("/cut"), {}, false, "a JPEG cut short" },
        { at ("/missing"), {}, false, "HTTP 404" },
        { at ("/hop3"), {}, true, "three redirects" },
        { at ("/hop4"), {}, false, "a fourth redirect" },
        { at ("/relative"), {}, false, "a relative location" },
        { at ("/elsewhere"), {}, false, "a redirect to another port" },
        { other.baseUrl() + "/png", {}, false, "another port" },
        { at ("/png").replace ("127.0.0.1", "localhost"), {}, false, "another host" },
        { at ("/jpeg"), juce::String::repeatedString ("0", 64), false, "a hint the bytes do not match" },
        { at ("/png"), hashOf (bytes).toUpperCase(), false, "an upper-case hint" },
        { at ("/png"), hashOf (bytes).dropLastCharacters (1), false, "a 63-digit hint" },
    };
    for (const auto& c : cases)
    {
        const auto result = fetch (cache, c.url, c.hint);
        EXPECT_EQ (result.isUsable(), c.usable) << c.why;
        // An unusable result must not name an existing file, even if the URL has one. The two
        // malformed hints for /png are answered without a file although the PNG stored by the
        // first row stays in the folder, as the count below shows.
        EXPECT_EQ (result.file.existsAsFile(), c.usable) << c.why;
    }
    EXPECT_EQ (other.requests().size(), 0u) << "nothing went to another origin";
    EXPECT_EQ (server.countRequests ("/hop"), 4 + 4) << "hop3 down to hop0, then hop4 down to hop1: the fourth redirect is not followed";
    // The PNG, the 2 MiB image and the end of the hops; the JPEG's file went when a hint it does not match
    // found it untrusted.
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles, "*"), 3);
}

TEST_F (StoreArtworkCacheTest, TheDiskKeepsThe32MostRecentlyUsedAndFetchesADamagedFileAgain)
{
    // The number in the URL becomes the colour, made opaque by the OR: /art/5 is 0xff000005. Every
    // URL thus has its own image, and the expected bytes for number 5 can be rebuilt further down.
    handler = [&] (const LoopbackHttpServer::Request& r)
    { return image (pngBytes (juce::Colour ((juce::uint32) r.path().getTrailingIntValue() | 0xff000000))); };
    // What a crash left half-written goes when the cache first looks at its folder.
    const auto stale = folder / ".0a1b.img.5f3e2d1c.tmp";
    ASSERT_TRUE (stale.replaceWithText ("half an image"));
    // Set an hour back, so the file is clearly older than this run. It has to be in place before
    // the cache first looks at the folder.
    stale.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1));

    StoreArtworkCache cache (server.baseUrl(), folder.get());
    const auto url = [this] (int i)
    { return at ("/art/" + juce::String (i)); };

    // Each fetch is answered before the next begins, so the order of use is known: 0 is the oldest
    // and 31 the newest. This fills the cache to its 32 files without pushing any out.
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE (fetch (cache, url (i)).isUsable()) << i;
    EXPECT_FALSE (stale.exists());
    // Reading counts as use. With 0 moved to the front, 1 is the oldest, so when 32 arrives as the
    // 33rd file it is 1 that goes and 0 that stays. Eviction by download time would remove 0
    // instead.
    EXPECT_TRUE (fetch (cache, url (0)).data.isEmpty()) << "a cache hit, which makes the first the most recent";
    ASSERT_TRUE (fetch (cache, url (32)).isUsable());
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles, "*.img"), 32);
    EXPECT_TRUE (artworkCacheFile (folder.get(), url (0)).existsAsFile());
    EXPECT_FALSE (artworkCacheFile (folder.get(), url (1)).existsAsFile()) << "the least recently used went";

    // A cached file of exactly the download's bound is trusted as it lies.
    {
        const auto file = artworkCacheFile (folder.get(), url (5));
        // URL 5's own image, padded with zeros up to the bound, so the content is right and only
        // the length is unusual.
        auto padded = pngBytes (juce::Colour (0xff000005)); // a decoder stops at the image's end
        padded.setSize ((size_t) StoreArtworkCache::kMaxImageBytes, true);
        ASSERT_TRUE (file.replaceWithData (padded.getData(), padded.getSize()));
        // Number 5 was already requested while the cache was filled, so the checks compare with
        // the count before the fetch and not with zero.
        const auto before = server.countRequests ("/art/5");
        const auto result = fetch (cache, url (5));
        EXPECT_TRUE (result.isUsable());
        EXPECT_EQ (server.countRequests ("/art/5"), before) << "a file at the bound is no reason to ask again";
        // A fresh download would have replaced the file with the few bytes of the unpadded image,
        // so the unchanged size confirms that it was left alone.
        EXPECT_EQ (file.getSize(), StoreArtworkCache::kMaxImageBytes);
    }

    // Nor is a cached file of a good size that is not the image the request's hint names.
    {
        const auto file = artworkCacheFile (folder.get(), url (5));
        // A sound PNG of ordinary size in another colour. It would pass checks of size and format,
        // and only its hash differs from the hint.
        const auto other = pngBytes (juce::Colours::white);
        ASSERT_TRUE (file.replaceWithData (other.getData(), other.getSize()));
        const auto served = pngBytes (juce::Colour (0xff000005));
        const auto before = server.countRequests ("/art/5");
        const auto result = fetch (cache, url (5), hashOf (served));
        EXPECT_TRUE (result.isUsable());
        EXPECT_EQ (server.countRequests ("/art/5"), before + 1) << "the file on disk is not what the hint names";
        // The result carries the served bytes, so the planted white image was not handed out.
        EXPECT_EQ (result.data, served);
    }

    // An empty or oversized cached file is not trusted: it is replaced by a fresh download.
    for (const juce::int64 size : { (juce::int64) 0, StoreArtworkCache::kMaxImageBytes + 1 })
    {
        const auto file = artworkCacheFile (folder.get(), url (5));
        juce::MemoryBlock junk ((size_t) size, true);
        ASSERT_TRUE (file.replaceWithData (junk.getData(), junk.getSize()));
        const auto before = server.countRequests ("/art/5");
        const auto result = fetch (cache, url (5));
        EXPECT_TRUE (result.isUsable()) << size;
        EXPECT_FALSE (result.data.isEmpty()) << size;
        EXPECT_EQ (server.countRequests ("/art/5"), before + 1) << size;
        // The file now has the size of the download, so the planted content was replaced. The
        // second round then overwrites that good file with its own.
        EXPECT_EQ (file.getSize(), (juce::int64) result.data.getSize()) << size;
    }
}

TEST_F (StoreArtworkCacheTest, ADestroyedCacheStopsItsFetchAtOnceAndAnswersNothing)
{
    handler = [] (const auto&)
    {
        Response r;
        // The reply never comes, so only the destruction of the cache can end this fetch within
        // the test.
        r.hang = true;
        return r;
    };
    // Held by pointer so that the test picks the moment of destruction and can time it.
    auto cache = std::make_unique<StoreArtworkCache> (server.baseUrl(), folder.get());
    int answers = 0;
    cache->requestArtwork (at ("/art/slow.png"), {}, [&answers] (const auto&)
                           { ++answers; });
    // Waits until the request has reached the server. Without this the cache could be destroyed
    // before its fetch began, and the test would pass without having interrupted anything.
    ASSERT_TRUE (server.waitForRequests ("/art/", 1));

    const auto started = juce::Time::getMillisecondCounterHiRes();
    cache.reset();
    // One second is well below the 10,000 ms of silence a fetch is allowed, so a destructor that
    // merely waited for that limit would fail here.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 1000.0);
    // Gives a callback that was already queued the time to run. Checking the count at once would
    // miss an answer delivered late.
    GuiHarness::pump (200);
    EXPECT_EQ (answers, 0);
}

// Only builds the request and reads its limits, nothing is sent. The unit is the point: a 30
// passed on as seconds would end the exchange after 30 ms.
TEST (StoreArtworkImage, EveryHopHasThirtySecondsAndTenOfSilenceInMilliseconds)
{
    // The exchange runs the clock; the cache's part is to hand it the right limits, in its unit.
    const auto request = artworkRequest ("https://library.example/artwork/7.png");
    EXPECT_EQ (request.deadlineMs, 30'000);
    EXPECT_EQ (request.stallTimeoutMs, 10'000);
}
