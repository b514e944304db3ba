/*
 * Downloads one preview over HTTPS, following redirects itself so that each address is checked
 * before it is requested. Each pass of the loop makes one request, and its reply either supplies
 * the next address or goes through a fixed series of checks that ends in a failure sentence or the
 * body. The staleness check wraps each request, so a superseded download ends silently.
 */
#include "processor/PreviewFetch.h"

#include "platform/ApprovedServiceUrl.h"

namespace ombrix::online
{
namespace
{
PreviewFetchResult failed (const juce::String& why)
{
    PreviewFetchResult result;
    result.failure = why;
    return result;
}

PreviewFetchResult stopped()
{
    PreviewFetchResult result;
    result.stopped = true;
    return result;
}
} // namespace

bool isMpegAudioType (const juce::String& contentType)
{
    // Without a semicolon the whole value is kept, so both "audio/mpeg" and "Audio/MPEG; x=1"
    // match.
    const auto type = contentType.upToFirstOccurrenceOf (";", false, false).trim().toLowerCase();
    return type == "audio/mpeg" || type == "audio/mp3" || type == "audio/x-mp3";
}

OMBRIX::Platform::HttpRequest previewRequest (const juce::String& url)
{
    OMBRIX::Platform::HttpRequest request;
    request.url = juce::URL (url);
    request.headers = { "Accept: audio/mpeg, audio/mp3", "User-Agent: Ombrix/preset-preview" };
    request.stallTimeoutMs = PreviewFetchRules::kConnectTimeoutMs;
    // Applies to one request, so a chain of three redirects can take four deadlines.
    request.deadlineMs = PreviewFetchRules::kDeadlineMs;
    request.maxBodyBytes = PreviewFetchRules::kMaxBytes;
    return request;
}

PreviewFetchResult fetchPreview (OMBRIX::Platform::HttpExchange& exchange, const juce::String& firstUrl, const juce::String& serviceHost,
                                 const std::function<bool()>& isStale)
{
    using OMBRIX::Platform::HttpFailure;

    auto url = firstUrl;
    for (int redirects = 0;; ++redirects)
    {
        if (isStale())
            return stopped();
        // Covers the first URL and, on later passes, the redirect target taken below.
        if (! OMBRIX::Platform::isApprovedServiceUrl (url, serviceHost))
            return failed ("Preview redirect refused: target is not on an approved HTTPS host.");

        auto reply = exchange.perform (previewRequest (url));
        if (isStale() || reply.failure == HttpFailure::cancelled)
            return stopped();

        // Must come before the status checks, which would report a redirect as a failed download.
        if (reply.failure == HttpFailure::redirect)
        {
            // Redirects 0, 1 and 2 are followed and the next one is refused, so at most four
            // requests are made.
            if (redirects >= PreviewFetchRules::kMaxRedirects)
                return failed ("Preview redirect refused: redirect limit exceeded.");
            const auto location = reply.location();
            // A relative or empty Location matches neither prefix and is refused.
            if (! location.startsWithIgnoreCase ("https://") && ! (location.startsWith ("http://") && OMBRIX::Platform::isApprovedServiceUrl (location, serviceHost)))
                return failed ("Preview redirect refused: target is not HTTPS.");
            url = location;
            continue;
        }
        if (! reply.hasStatus())
            return failed ("Preview connection failed.");
        if (! reply.isSuccessStatus())
            return failed ("Preview download failed (HTTP " + juce::String (reply.status) + ").");
        // Asked ahead of the general success check so that the user reads the specific reason.
        if (reply.failure == HttpFailure::tooLarge)
            return failed ("Preview exceeds the 20 MiB limit.");
        if (reply.headers.containsKey ("Content-Type") && ! isMpegAudioType (reply.headers.getValue ("Content-Type", {})))
            return failed ("Preview response is not MPEG audio.");
        if (! reply.succeeded())
            return failed ("Preview connection failed.");
        if (reply.body.isEmpty())
            return failed ("Preview download was empty.");

        PreviewFetchResult result;
        result.bytes = std::move (reply.body);
        return result;
    }
}
} // namespace ombrix::online
