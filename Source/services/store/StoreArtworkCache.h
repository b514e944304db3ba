/*
    StoreArtworkCache: artwork of Community presets, fetched from the
    service that the browser talks to. A URL is fetched only when it has the
    service's own origin (scheme, host and port), and so is every redirect
    target, followed by hand at most three times. Only a JPEG or PNG of at
    most 2 MiB is taken, checked against an optional SHA-256 hint, and
    decoded on the worker when its declared size is sane. Images are kept in
    a disk cache of at most 32 files (least recently used go first), each
    written through a staged file so a half-written image is never read
    back; a cached file of the wrong size or hash is deleted and fetched
    again.

    Fetches run one at a time on one named worker. Requests for an image
    already on its way share its one download. Every request is answered
    once on the message thread, with an empty result when nothing usable
    came; nothing is answered after the cache is destroyed, and the
    destructor aborts a fetch in flight.
*/
#pragma once

#include "platform/HttpExchange.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>

namespace ombrix::store
{
/** The folder the cache keeps its images in: "StoreArtwork" in OMBRIX's cache folder; empty when there is none. */
juce::File artworkCacheFolder();

/** The file of a URL in a cache folder: the SHA-256 of the trimmed URL as 64 lower-case hex digits + ".img". */
juce::File artworkCacheFile (const juce::File& folder, const juce::String& url);

/** The GET of one hop of an artwork download: 30 s for the whole exchange, 10 s of silence, images to 2 MiB. */
OMBRIX::Platform::HttpRequest artworkRequest (const juce::String& url);

class StoreArtworkCache
{
public:
    struct Result
    {
        juce::File file;        ///< the cached image file, or none (not cached, or the cache folder is unusable)
        juce::MemoryBlock data; ///< the downloaded bytes; empty when the image came from the disk cache
        juce::Image image;      ///< the decoded image; invalid when nothing usable came

        bool isUsable() const { return image.isValid(); }
    };

    using Callback = std::function<void (const Result&)>;

    static constexpr juce::int64 kMaxImageBytes = 2097152;
    static constexpr int kMaxCachedFiles = 32;

    /** Artwork must share the origin of the service's base address. */
    explicit StoreArtworkCache (const juce::String& serviceBase, const juce::File& cacheFolder = artworkCacheFolder());
    ~StoreArtworkCache();

    /** Message thread. The hint is empty (no check) or 64 lower-case hex digits; a URL of another origin or
        another hint is answered (asynchronously) with an empty result without any request. */
    void requestArtwork (const juce::String& url, const juce::String& sha256Hint, Callback callback);

private:
    struct State;
    class Worker;
    std::shared_ptr<State> state;
    std::unique_ptr<Worker> worker;

    JUCE_DECLARE_NON_COPYABLE (StoreArtworkCache)
};
} // namespace ombrix::store
