/*
    PreviewFetch: downloads one preset preview for the preview player's load
    job, through the platform's HttpExchange (which follows no redirect,
    caps the body and treats a short or failed body as a failure).

    Redirects are followed here, by hand: at most three, each Location an
    absolute https URL on the service host (a relative one is never
    resolved against the previous URL), so a server can send the player
    neither to another host nor into the clear. A Content-Length or body
    over 20 MiB is refused; a Content-Type other than MPEG audio is
    refused, and a missing one (JUCE's curl reader can drop a header line)
    leaves the check to the MP3 decoder.

    Runs on the load job's thread; the owner aborts it from another thread
    with the exchange's cancel(), which also ends every later hop.
*/
#pragma once

#include "platform/HttpExchange.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace ombrix::online
{
/** What a preview download gave. */
struct PreviewFetchResult
{
    bool stopped = false;    ///< cancelled or superseded: nothing to report
    juce::String failure;    ///< the user's sentence when it failed
    juce::MemoryBlock bytes; ///< the body when it succeeded

    bool succeeded() const noexcept { return ! stopped && failure.isEmpty(); }
};

/** Limits and header lines of a preview download. */
struct PreviewFetchRules
{
    static constexpr juce::int64 kMaxBytes = 20 * 1024 * 1024;
    static constexpr int kMaxRedirects = 3;
    static constexpr int kConnectTimeoutMs = 15000;
    /** Each request, connection and body together. */
    static constexpr int kDeadlineMs = 60000;
};

/** The GET of one hop of a preview download, with the rules' limits. */
OMBRIX::Platform::HttpRequest previewRequest (const juce::String& url);

/** Downloads the URL (already approved for the service host) on the exchange; isStale is asked after every
    request, and a stale download stops without a failure. */
PreviewFetchResult fetchPreview (OMBRIX::Platform::HttpExchange& exchange, const juce::String& url, const juce::String& serviceHost,
                                 const std::function<bool()>& isStale);

/** True for a Content-Type of "audio/mpeg", "audio/mp3" or "audio/x-mp3", parameters and case aside. */
bool isMpegAudioType (const juce::String& contentType);
} // namespace ombrix::online
