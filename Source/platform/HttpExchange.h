/*
    HttpExchange: the one way this system's network clients talk HTTP (the
    online library, the engine client, the telemetry uploader, the updater).
    It runs one request at a time through JUCE's curl stream and treats
    everything that comes back as untrusted.

    What perform() guarantees:
    - The address passes parseRequestUrl (https, or http to a literal
      127.0.0.1 or [::1]) and every header line is one "Name: value" line;
      otherwise nothing is sent.
    - No redirect is followed: a 3xx reply is a failure that keeps its
      Location header, so a client that allows redirects checks each target
      itself. (libcurl would re-post a body to the host a 307 names and send
      the same headers, tokens included, to another host.)
    - A total deadline bounds the whole exchange, connection and body
      together, and a stall limit bounds each silence. JUCE's curl rounds
      the stall limit up to whole seconds, and its stream notices a stop up
      to a second late, so an exchange ends at most about a second after
      its deadline.
    - The body is capped: a Content-Length over the cap is refused before
      the body is read, and a body that grows past it is cut off and
      refused. A body shorter than its Content-Length, or one whose stream
      reports an error once the reads end, is a failure, never a success:
      a stall when the stream had been waiting at least the stall limit
      (curl's own stall check), else a cut.
    - A download to a file streams into "<file>.part" (mode 0600, locked
      with flock while it is written, so a sweep can tell a live one from
      one a crash left) and is moved into place with one rename only when
      the whole body of a 200 reply arrived and the caller's check passed;
      otherwise the part is removed and the target left as it was.

    Threads: perform() runs on a worker (never the audio thread; on the
    message thread it refuses at once) and blocks until the exchange ends;
    one perform() at a time per object, which may be a juce::Thread of its
    own or a job on a shared pool. cancel() may come from any thread: it
    closes the stream in flight and returns at once, never waiting for the
    worker, and the worker's perform() then returns within about a second
    (about 0.1 s here), so an owner stops its worker with a bounded join and
    nothing is killed. A cancelled exchange stays cancelled: every later
    perform() returns at once. The deadline is watched on the process's
    SharedTicker.

    JUCE's curl reader drops the first header line of every reply, so a
    client never relies on one particular header being present; the body's
    declared length comes from curl itself.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

namespace OMBRIX::Platform
{
/** Why an exchange gave no usable reply. */
enum class HttpFailure
{
    none,           ///< the whole reply arrived (any status but 3xx); a download is in place
    refusedRequest, ///< the address broke the rule, a header line was malformed or the caller is the message thread: nothing was sent
    cancelled,      ///< cancel() was called
    unreachable,    ///< no reply came: the name did not resolve or the connection failed
    timedOut,       ///< the deadline passed, or the server stalled past the stall limit
    redirect,       ///< a 3xx reply: not followed
    tooLarge,       ///< the body (declared or received) exceeded the cap
    truncated,      ///< the body ended early or its stream failed
    fileFailed      ///< a download could not be written, failed the caller's check or could not be placed
};

/** A sentence for the user about a failure ("The server did not answer in time."); empty for none. */
juce::String describeHttpFailure (HttpFailure failure);

/** One request. */
struct HttpRequest
{
    /** The address. The rule is checked on what curl is given: with its query, unless post moves the URL's
        parameters into the body. */
    juce::URL url;
    bool post = false;                      ///< the URL's parameters and files form the body (JUCE's form or multipart body)
    juce::MemoryBlock body;                 ///< a POST body of its own (the Content-Type goes in the headers)
    juce::String method;                    ///< another method ("DELETE", "PUT"); empty: GET, or POST with a body
    juce::StringArray headers;              ///< "Name: value" lines, sent in this order
    int stallTimeoutMs = 10000;             ///< longest silence, connection included (rounded up to whole seconds)
    int deadlineMs = 30000;                 ///< the whole exchange
    juce::int64 maxBodyBytes = 1024 * 1024; ///< the cap of the body, in memory or in the file

    /** When set, the body of a 200 reply goes to this file (through "<file>.part") instead of memory; the body
        of any other status is kept in memory as usual, and nothing is written. */
    juce::File downloadTo;
    /** Runs on the complete part file before it is moved into place; a failure removes it. */
    std::function<juce::Result (const juce::File& part)> checkDownload;
    /** Bytes received so far and the declared total (-1 when unknown), on the worker, after each read. */
    std::function<void (juce::int64 done, juce::int64 total)> onProgress;
};

/** What came back. */
struct HttpReply
{
    HttpFailure failure = HttpFailure::unreachable;
    int status = 0;                 ///< the HTTP status; 0 when none arrived
    juce::StringPairArray headers;  ///< the reply's header lines, less the first (see above)
    juce::MemoryBlock body;         ///< the body; empty when it went to a file
    juce::int64 bodyBytes = 0;      ///< bytes of body received
    juce::int64 declaredBytes = -1; ///< the Content-Length, -1 when none was given
    juce::String detail;            ///< why a request was refused or a download failed

    bool succeeded() const noexcept { return failure == HttpFailure::none; }
    bool hasStatus() const noexcept { return status > 0; }
    bool isSuccessStatus() const noexcept { return status >= 200 && status <= 299; }
    /** The Location header of a redirect, trimmed. */
    juce::String location() const { return headers.getValue ("Location", {}).trim(); }
};

/** Reads the body of a complete reply as JSON through parseUntrustedJson (nesting over 256 levels refused).
    Fails for a reply that did not succeed and for a body that is not JSON; result is then void. */
juce::Result parseJsonReply (const HttpReply& reply, juce::var& result);

class HttpExchange
{
public:
    HttpExchange() = default;
    ~HttpExchange();

    /** Runs the request on the calling worker thread and returns when it has ended. */
    HttpReply perform (const HttpRequest& request);

    /** Closes the stream in flight and makes every later perform() return cancelled; any thread, returns at
        once. */
    void cancel();

private:
    class DeadlineWatch;

    /** Registers the stream so cancel() and the deadline can close it; false when the exchange is already over. */
    bool attach (juce::WebInputStream* stream);
    void detach();
    /** Closes the stream in flight, if any, under the lock. */
    void closeStream();

    juce::CriticalSection streamLock;
    juce::WebInputStream* activeStream = nullptr;
    std::atomic<bool> cancelled { false };
    std::atomic<bool> pastDeadline { false };

    JUCE_DECLARE_NON_COPYABLE (HttpExchange)
};
} // namespace OMBRIX::Platform
