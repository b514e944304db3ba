#include "platform/HttpExchange.h"

#include "platform/RequestUrl.h"
#include "platform/SharedTicker.h"
#include "platform/StagedFileWrite.h"
#include "platform/UntrustedDocuments.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OMBRIX::Platform
{
namespace
{
constexpr int kChunkBytes = 16384;
/** The most of an error reply kept in memory when a download was asked for. */
constexpr juce::int64 kMaxErrorBodyBytes = 1024 * 1024;
/** curl's own time-outs end an exchange no earlier than asked: an error this close to the limit is a stall. */
constexpr double kStallMarginMs = 50.0;

double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

/** One "Name: value" line: a token for the name, no line break, NUL or other control in the value. */
bool isHeaderLine (const juce::String& line)
{
    const auto colon = line.indexOfChar (':');
    if (colon <= 0 || ! line.substring (0, colon).containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_"))
        return false;
    for (auto p = line.getCharPointer(); ! p.isEmpty(); ++p)
        if (const auto c = *p; (c < 0x20 && c != '\t') || c == 0x7f)
            return false;
    return true;
}

/** "<file>.part", created or taken over under an exclusive flock, written, and either moved over the file or
    removed. Another exchange that holds the lock (a download of the same file still running, here or in
    another process) makes the open fail; a part that nobody holds was left by a crash and is reused. */
class PartFile
{
public:
    explicit PartFile (const juce::File& target)
        : part (target.getSiblingFile (target.getFileName() + ".part"))
    {
        const auto path = part.getFullPathName();
        fd = ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            fd = ::open (path.toRawUTF8(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
        {
            error = "The download could not be written to " + path + ".";
            return;
        }
        // Locked, still the file at that name (not one another download moved into place since it was
        // opened), and a plain file: only then is it ours to empty and fill.
        struct stat opened;
        struct stat named;
        if (::flock (fd, LOCK_EX | LOCK_NB) != 0 || ::fstat (fd, &opened) != 0 || ::lstat (path.toRawUTF8(), &named) != 0
            || opened.st_ino != named.st_ino || opened.st_dev != named.st_dev || ! S_ISREG (opened.st_mode))
        {
            ::close (fd);
            fd = -1;
            error = "Another download of " + target.getFullPathName() + " is in progress.";
            return;
        }
        if (::ftruncate (fd, 0) != 0)
            fail ("The download could not be written to " + path + ".");
    }

    ~PartFile()
    {
        if (fd >= 0)
        {
            ::unlink (part.getFullPathName().toRawUTF8()); // still locked: nobody else took it over
            ::close (fd);
        }
    }

    bool isOpen() const noexcept { return fd >= 0; }

    bool write (const char* data, size_t size)
    {
        while (size > 0 && fd >= 0)
        {
            const auto count = ::write (fd, data, size);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                return fail ("The download could not be written to " + part.getFullPathName() + " (the disk may be full).");
            data += count;
            size -= (size_t) count;
        }
        return fd >= 0;
    }

    /** Flushes the part to the disk, runs the check and renames it over the target; false with the error set
        when a step fails (the part is then removed). */
    bool place (const juce::File& target, const std::function<juce::Result (const juce::File&)>& check)
    {
        if (fd < 0)
            return false;
        if (::fsync (fd) != 0)
            return fail ("The download could not be flushed to the disk.");
        if (check)
            if (const auto checked = check (part); checked.failed())
                return fail (checked.getErrorMessage());
        if (::rename (part.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
            return fail ("The download could not be moved to " + target.getFullPathName() + ".");
        syncFolderToDisk (target.getParentDirectory());
        ::close (fd); // the lock goes with it, once the file bears its final name
        fd = -1;
        return true;
    }

    juce::String error;

private:
    bool fail (const juce::String& why)
    {
        if (error.isEmpty())
            error = why;
        if (fd >= 0)
        {
            ::unlink (part.getFullPathName().toRawUTF8());
            ::close (fd);
            fd = -1;
        }
        return false;
    }

    const juce::File part;
    int fd = -1;

    JUCE_DECLARE_NON_COPYABLE (PartFile)
};
} // namespace

juce::String describeHttpFailure (HttpFailure failure)
{
    switch (failure)
    {
        case HttpFailure::none: return {};
        case HttpFailure::refusedRequest: return "The request was refused before anything was sent.";
        case HttpFailure::cancelled: return "The request was cancelled.";
        case HttpFailure::unreachable: return "The server could not be reached.";
        case HttpFailure::timedOut: return "The server did not answer in time.";
        case HttpFailure::redirect: return "The server answered with a redirect, which is not followed.";
        case HttpFailure::tooLarge: return "The server's reply was larger than allowed.";
        case HttpFailure::truncated: return "The server's reply was cut off.";
        case HttpFailure::fileFailed: return "The download could not be saved.";
    }
    return {};
}

juce::Result parseJsonReply (const HttpReply& reply, juce::var& result)
{
    result = juce::var();
    if (! reply.succeeded())
        return juce::Result::fail (describeHttpFailure (reply.failure));
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (reply.body.getData()), (int) reply.body.getSize());
    return parseUntrustedJson (text, result);
}

/** Closes the exchange's stream once the deadline has passed, from the process's ticker. */
class HttpExchange::DeadlineWatch
{
public:
    DeadlineWatch (HttpExchange& owner, double deadline)
        : registration ([&owner, deadline]
                        {
                            const auto left = deadline - nowMs();
                            if (left > 0.0)
                                return (int) std::ceil (left);
                            if (! owner.pastDeadline.exchange (true))
                                owner.closeStream();
                            return SharedTicker::NextRun::whenWoken; })
    {
    }

private:
    SharedTicker::Registration registration;
};

HttpExchange::~HttpExchange()
{
    jassert (activeStream == nullptr); // perform() has returned
}

void HttpExchange::cancel()
{
    cancelled = true;
    closeStream();
}

void HttpExchange::closeStream()
{
    const juce::ScopedLock lock (streamLock);
    if (activeStream != nullptr)
        activeStream->cancel();
}

bool HttpExchange::attach (juce::WebInputStream* stream)
{
    const juce::ScopedLock lock (streamLock);
    if (cancelled || pastDeadline)
        return false;
    activeStream = stream;
    return true;
}

void HttpExchange::detach()
{
    const juce::ScopedLock lock (streamLock);
    activeStream = nullptr;
}

HttpReply HttpExchange::perform (const HttpRequest& request)
{
    const auto started = nowMs();
    HttpReply reply;
    const auto finish = [&reply] (HttpFailure failure)
    {
        reply.failure = failure;
        return reply;
    };

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        jassertfalse; // a blocking exchange here would freeze the host's whole interface
        reply.detail = "Network requests never run on the message thread.";
        return finish (HttpFailure::refusedRequest);
    }
    juce::String refusal;
    if (! parseRequestUrl (request.url.toString (! request.post), &refusal))
    {
        reply.detail = "The address was refused: " + refusal + ".";
        return finish (HttpFailure::refusedRequest);
    }
    juce::String headerBlock;
    for (const auto& line : request.headers)
    {
        if (! isHeaderLine (line))
        {
            reply.detail = "A header line was refused: each is one \"Name: value\" line.";
            return finish (HttpFailure::refusedRequest);
        }
        headerBlock << line << "\r\n";
    }
    if (cancelled)
        return finish (HttpFailure::cancelled);

    const auto deadline = started + juce::jmax (1, request.deadlineMs);
    // curl's connect and stall time-outs never run past the deadline either.
    const auto curlTimeoutMs = juce::jmax (1, juce::jmin (request.stallTimeoutMs, request.deadlineMs));
    const auto url = request.body.isEmpty() ? request.url : request.url.withPOSTData (request.body);
    juce::WebInputStream stream (url, request.post);
    stream.withExtraHeaders (headerBlock).withConnectionTimeout (curlTimeoutMs).withNumRedirectsToFollow (0);
    if (request.method.isNotEmpty())
        stream.withCustomRequestCommand (request.method);

    pastDeadline = false;
    const DeadlineWatch watch (*this, deadline);
    if (! attach (&stream))
        return finish (cancelled ? HttpFailure::cancelled : HttpFailure::timedOut);
    struct Detach
    {
        HttpExchange& exchange;
        ~Detach() { exchange.detach(); }
    } const detachBeforeTheStreamGoes { *this };

    const auto stop = [this]
    { return cancelled ? HttpFailure::cancelled : pastDeadline ? HttpFailure::timedOut
                                                               : HttpFailure::none; };
    // curl gives up on a silent or crawling server only after its time-out, and a cut shows at once: an error
    // that ends a wait at least that long is a stall. The wait runs from the start of the exchange, or from the
    // last read that came back full, since JUCE's read returns early only when the stream ends.
    auto waitStarted = started;
    const auto stalledOr = [&waitStarted, curlTimeoutMs] (HttpFailure otherwise)
    { return nowMs() - waitStarted + kStallMarginMs >= curlTimeoutMs ? HttpFailure::timedOut : otherwise; };

    const auto opened = stream.connect (nullptr);
    reply.status = opened ? juce::jmax (0, stream.getStatusCode()) : 0;
    if (const auto stopped = stop(); stopped != HttpFailure::none)
        return finish (stopped);
    if (reply.status <= 0)
        return finish (stalledOr (HttpFailure::unreachable));
    reply.headers = stream.getResponseHeaders();
    reply.declaredBytes = stream.getTotalLength();
    if (reply.status >= 300 && reply.status <= 399)
        return finish (HttpFailure::redirect);

    const auto toFile = request.downloadTo != juce::File() && reply.status == 200;
    const auto cap = toFile || request.downloadTo == juce::File() ? request.maxBodyBytes : juce::jmin (request.maxBodyBytes, kMaxErrorBodyBytes);
    if (reply.declaredBytes > cap)
        return finish (HttpFailure::tooLarge);

    std::unique_ptr<PartFile> part;
    if (toFile)
    {
        part = std::make_unique<PartFile> (request.downloadTo);
        if (! part->isOpen())
        {
            reply.detail = part->error;
            return finish (HttpFailure::fileFailed);
        }
    }

    juce::MemoryOutputStream memory (reply.body, false);
    juce::HeapBlock<char> chunk (kChunkBytes);
    auto outcome = HttpFailure::none;
    while (outcome == HttpFailure::none)
    {
        // One byte past the cap is enough to know the body is too large.
        const auto wanted = (int) juce::jmin ((juce::int64) kChunkBytes, cap - reply.bodyBytes + 1);
        const auto got = stream.read (chunk.get(), wanted);
        if (got <= 0)
            break;
        if (reply.bodyBytes + got > cap)
            outcome = HttpFailure::tooLarge;
        else if (part != nullptr ? ! part->write (chunk.get(), (size_t) got) : ! memory.write (chunk.get(), (size_t) got))
            outcome = HttpFailure::fileFailed;
        else
            reply.bodyBytes += got;
        if (got == wanted)
            waitStarted = nowMs();
        if (outcome == HttpFailure::none && request.onProgress)
            request.onProgress (reply.bodyBytes, reply.declaredBytes);
        if (const auto stopped = stop(); stopped != HttpFailure::none)
            outcome = stopped;
    }
    memory.flush();

    if (outcome == HttpFailure::none)
        outcome = stop();
    if (outcome == HttpFailure::none && stream.isError())
        outcome = stalledOr (HttpFailure::truncated);
    if (outcome == HttpFailure::none && reply.declaredBytes >= 0 && reply.bodyBytes != reply.declaredBytes)
        outcome = HttpFailure::truncated;
    if (outcome == HttpFailure::none && part != nullptr && ! part->place (request.downloadTo, request.checkDownload))
        outcome = HttpFailure::fileFailed;
    if (outcome == HttpFailure::fileFailed && part != nullptr)
        reply.detail = part->error;
    return finish (outcome);
}
} // namespace OMBRIX::Platform
