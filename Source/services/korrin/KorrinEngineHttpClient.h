/*
    KorrinEngineHttpClient: the only way the Korrin client reaches the local
    sample-generation engine. It holds the engine's address and the
    credentials that go with every request, builds the headers, runs one
    bounded exchange at a time through the system's HttpExchange and
    downloads a generated sample's audio without ever leaving a partial file
    under the final name.

    The engine is a local program, so its address must be plain http on the
    loopback address (127.0.0.1 or [::1]; "localhost" is written as
    127.0.0.1 first); any other address is refused and nothing is sent. No
    redirect is followed, because curl would resend the session token to the
    host a redirect names. Replies are capped at 1 MiB and audio at 64 MiB,
    and a download must open as a WAV file before it takes its name.

    Tokens live in memory only; nothing here logs them.

    Threads: requests run on the session's worker (HttpExchange refuses the
    message thread), one at a time. cancel() may come from any thread: it
    ends the exchange in flight and every later one returns at once, so an
    owner can stop its worker within a bounded join.
*/
#pragma once

#include "platform/HttpExchange.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>
#include <optional>

namespace ombrix::korrin
{
/** One answer: status 0 when none usable arrived. */
struct KorrinHttpReply
{
    int status = 0;
    juce::String body;
    OMBRIX::Platform::HttpFailure failure = OMBRIX::Platform::HttpFailure::unreachable; ///< why status is 0
};

class KorrinEngineHttpClient
{
public:
    /** Largest reply body read, in bytes. */
    static constexpr juce::int64 kMaxReplyBytes = 1024 * 1024;
    /** Largest audio download, in bytes. */
    static constexpr juce::int64 kMaxAudioBytes = 64 * 1024 * 1024;
    /** Time-out of an audio download, in milliseconds. */
    static constexpr int kDownloadTimeoutMs = 15000;

    KorrinEngineHttpClient() = default;

    /** Stores the address without trailing "/" and the trimmed token; true when the address is plain http to the
        loopback address (with at most a port). A refused address clears the endpoint and refusal (when given)
        receives why. Empty texts clear both. */
    bool setEndpoint (const juce::String& baseUrl, const juce::String& token, juce::String* refusal = nullptr);

    /** Stores the lease; two empty texts clear it. */
    void setLeaseCredentials (const juce::String& leaseId, const juce::String& sessionToken);

    const juce::String& getBaseUrl() const noexcept { return baseUrl; }
    bool hasLease() const noexcept { return sessionToken.isNotEmpty(); }
    bool hasBearerToken() const noexcept { return bearerToken.isNotEmpty(); }

    /** The extra request headers, lines joined by CR LF, without a final line break. */
    juce::String buildHeaders (bool hasJsonBody) const;

    /** One exchange: GET without a body, POST with one, or the given method. */
    KorrinHttpReply request (const juce::String& path, const std::optional<juce::String>& body,
                             const juce::String& method, int timeoutMs);

    /** POSTs the value as single-line JSON. */
    KorrinHttpReply postJson (const juce::String& path, const juce::var& value, int timeoutMs);

    /** Downloads a WAV file to the target; false with a user message in error on failure (error is untouched on
        success). */
    bool downloadAudio (const juce::String& path, const juce::File& target, juce::String& error);

    /** Ends the exchange in flight and refuses every later one; any thread, returns at once. */
    void cancel();

    /** Ends the exchange in flight and refuses later ones until resumeForShutdown(); any thread, returns at
        once. An owner that stops its worker calls it, so the worker is never stuck in a long call. */
    void interrupt();

    /** Accepts requests again after interrupt(), and from then on ignores interrupt(), for the worker's last
        calls (cancel the job, release the lease), each bounded by its own short time-out. */
    void resumeForShutdown();

private:
    OMBRIX::Platform::HttpReply perform (OMBRIX::Platform::HttpRequest& request, int timeoutMs);

    juce::String baseUrl, bearerToken, leaseId, sessionToken;

    std::mutex exchangeLock;
    std::shared_ptr<OMBRIX::Platform::HttpExchange> activeExchange;
    bool cancelled = false;
    bool interrupted = false, finishing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinEngineHttpClient)
};

/** The trimmed value of OMBRIX_KORRIN_ENGINE_URL; empty when unset. */
juce::String readKorrinEngineUrlOverride();

/** True for an engine id that may go into a path: 1 to 128 of [A-Za-z0-9._-], without "..". */
bool isSafeKorrinId (const juce::String& id);
} // namespace ombrix::korrin
