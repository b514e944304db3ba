/*
 * Fetches artwork images from one service origin, keeping them as files and answering through
 * callbacks. requestArtwork() files each callback under its URL and hint and queues one job per
 * such pair; a single worker thread takes jobs in order, tries the disk, else downloads, then
 * decodes and posts the result to everyone waiting. The cache and its worker share one State,
 * whose lock covers the queue and the waiting callbacks. Posted answers hold State weakly and are
 * dropped once the cache is being destroyed.
 */
#include "services/store/StoreArtworkCache.h"

#include "platform/FileTimes.h"
#include "platform/MessageThreadDelivery.h"
#include "platform/StagedFileWrite.h"
#include "platform/UserFolders.h"
#include "platform/WorkerThreads.h"
#include "services/store/ArtworkImageSize.h"
#include "services/online/OnlineRequestThread.h"
#include "services/online/OnlineServiceAccess.h"

#include <juce_cryptography/juce_cryptography.h>

#include <atomic>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace ombrix::store
{
using online::isSameServiceOrigin;
using online::isSuccessStatus;
using online::normaliseApiBaseUrl;
using online::OnlineRequestThread;

namespace
{
constexpr int kStopMs = 3000;
constexpr int kStallMs = 10000;
constexpr int kDeadlineMs = 30000;
constexpr int kMaxRedirects = 3;

// Lower case only, since the hint is compared as text with sha256Hex(); a hint with capitals is
// refused.
bool isHashHint (const juce::String& hint)
{
    return hint.length() == 64 && hint.containsOnly ("0123456789abcdef");
}

juce::String sha256Hex (const juce::MemoryBlock& bytes)
{
    return juce::SHA256 (bytes).toHexString().toLowerCase();
}

void log (const juce::String& error)
{
    juce::Logger::writeToLog ("[STORE ARTWORK] " + error);
}

// Deletes the files with the oldest modification times. lookUp() and store() touch the files they
// use, so the least recently used go first.
void pruneCache (const juce::File& folder)
{
    if (! folder.isDirectory())
        return;
    std::vector<std::pair<juce::int64, juce::File>> files;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.img"))
        files.emplace_back (OMBRIX::Platform::modificationTimeNanos (file), file);
    // Also keeps the unsigned subtraction in the loop below from wrapping round when there are
    // fewer files than the limit.
    if ((int) files.size() <= StoreArtworkCache::kMaxCachedFiles)
        return;
    std::sort (files.begin(), files.end(), [] (const auto& a, const auto& b)
               { return a.first < b.first; });
    for (size_t i = 0; i < files.size() - (size_t) StoreArtworkCache::kMaxCachedFiles; ++i)
        files[i].second.deleteFile();
}
} // namespace

OMBRIX::Platform::HttpRequest artworkRequest (const juce::String& url)
{
    OMBRIX::Platform::HttpRequest request;
    request.url = juce::URL (url);
    request.headers = { "Accept: image/jpeg, image/png", "User-Agent: Ombrix/store-artwork-r1" };
    request.stallTimeoutMs = kStallMs;
    request.deadlineMs = kDeadlineMs;
    request.maxBodyBytes = StoreArtworkCache::kMaxImageBytes;
    return request;
}

juce::File artworkCacheFolder()
{
    const auto cache = OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::cache);
    return cache == juce::File() ? juce::File() : cache.getChildFile ("StoreArtwork");
}

// Named by the URL's hash alone, without the hint. A new hint for the same URL thus meets the old
// file, which lookUp() deletes on a mismatch so that the new download takes its place.
juce::File artworkCacheFile (const juce::File& folder, const juce::String& url)
{
    const auto text = url.trim();
    return folder.getChildFile (juce::SHA256 (text.toRawUTF8(), text.getNumBytesAsUTF8()).toHexString().toLowerCase() + ".img");
}

struct StoreArtworkCache::State
{
    struct Job
    {
        juce::String url, hint, key;
    };

    juce::String serviceBase;
    juce::File folder;
    // Cleared first in the cache's destructor; read by the worker between steps and by each posted
    // answer before it calls back.
    std::atomic<bool> alive { true };
    juce::CriticalSection lock; // guards pending and queue
    // An entry exists from the first request for a key until its fetch has ended, which is what
    // lets later requests join it.
    std::map<juce::String, std::vector<Callback>> pending;
    std::deque<Job> queue;
    bool pruned = false; // worker only

    // Takes State weakly, so an answer still in the message queue neither keeps it alive nor
    // reaches callbacks after the cache is gone.
    static void post (std::weak_ptr<State> weak, std::vector<Callback> callbacks, Result result)
    {
        OMBRIX::Platform::postResult ([weak = std::move (weak), callbacks = std::move (callbacks), result = std::move (result)]
                                      {
                                          const auto self = weak.lock();
                                          if (self == nullptr || ! self->alive)
                                              return false;
                                          for (const auto& callback : callbacks)
                                              if (callback)
                                                  callback (result);
                                          return true; });
    }
};

class StoreArtworkCache::Worker final : public OnlineRequestThread
{
public:
    explicit Worker (std::shared_ptr<State> s)
        : OnlineRequestThread ("OMBRIX store artwork fetch"), state (std::move (s))
    {
    }

    // The thread is ended here rather than in a base destructor, because run() uses the state
    // member, which is destroyed right after this body.
    ~Worker() override { finish (kStopMs); }

    void wake() { notify(); }

private:
    void run() override
    {
        OMBRIX::labelCurrentWorkerThread (getThreadName());
        while (! threadShouldExit())
        {
            std::optional<State::Job> job;
            {
                // Held only to take a job, so requestArtwork() is not blocked during a fetch.
                const juce::ScopedLock sl (state->lock);
                if (! state->queue.empty())
                {
                    job = state->queue.front();
                    state->queue.pop_front();
                }
            }
            if (! job.has_value())
            {
                // Sleeps without a time limit until wake(). A wake() that lands between the queue
                // check and this line is not lost, since the thread's event stays signalled until
                // a wait consumes it.
                wait (-1);
                continue;
            }
            auto result = fetch (*job);
            // Leaves without answering: callbacks still pending are dropped with State.
            if (threadShouldExit() || ! state->alive)
                return;
            std::vector<Callback> callbacks;
            {
                const juce::ScopedLock sl (state->lock);
                // Removed only after the fetch, under the same lock that requestArtwork() adds
                // with. A request arriving before this gets this result; one arriving later finds
                // no entry and queues a new job.
                if (auto found = state->pending.find (job->key); found != state->pending.end())
                {
                    callbacks = std::move (found->second);
                    state->pending.erase (found);
                }
            }
            State::post (state, std::move (callbacks), std::move (result));
        }
    }

    // Yields an empty Result on failure, which run() still posts, so a waiting callback hears of
    // it. After a cache hit only file and image are set; after a download data is set too, and
    // file stays empty if the image could not be stored.
    Result fetch (const State::Job& job)
    {
        Result result;
        juce::MemoryBlock bytes;
        if (lookUp (job, result.file))
            result.file.loadFileAsData (bytes);
        else if (const auto error = download (job, bytes); error.isNotEmpty())
        {
            if (! threadShouldExit())
                log (error);
            return {};
        }
        else
        {
            result.file = store (job.url, bytes);
            result.data = bytes;
        }
        result.image = decodeArtworkImage (bytes);
        if (! result.image.isValid())
        {
            log ("image could not be decoded or declares more than " + juce::String (kMaxArtworkPixels) + " pixels");
            // Otherwise the next request for this URL would find the same undecodable file again.
            if (result.file != juce::File())
                result.file.deleteFile();
            return {};
        }
        return result;
    }

    /** A trusted cached file (its size within bounds and its hash the hint's) is touched and named; an untrusted
        one is deleted. */
    bool lookUp (const State::Job& job, juce::File& found)
    {
        if (state->folder == juce::File())
            return false;
        if (! state->pruned)
        {
            // Once per cache: what a crash left half-written goes too.
            OMBRIX::Platform::sweepStaleStagedFiles (state->folder, ".img");
            pruneCache (state->folder);
            state->pruned = true;
        }
        const auto file = artworkCacheFile (state->folder, job.url);
        if (! file.existsAsFile())
            return false;
        const auto size = file.getSize();
        juce::MemoryBlock bytes;
        // The size is tested first, so an oversized file is never read into memory. With no hint
        // the size alone decides.
        const auto trusted = size >= 1 && size <= kMaxImageBytes
                             && (job.hint.isEmpty() || (file.loadFileAsData (bytes) && sha256Hex (bytes) == job.hint));
        if (! trusted)
        {
            file.deleteFile();
            return false;
        }
        // Makes the file the newest, and so the last that pruneCache() would remove.
        OMBRIX::Platform::touchModificationTime (file);
        found = file;
        return true;
    }

    /** The body of the URL, or why there is none. */
    juce::String download (const State::Job& job, juce::MemoryBlock& bytes)
    {
        auto url = job.url;
        // Counts redirects already followed. With a limit of 3 the fourth redirect reply ends the
        // download, so at most four requests are sent.
        for (int redirects = 0;; ++redirects)
        {
            // Tested on every round, so a redirect target meets the same origin rule as the first
            // URL.
            if (threadShouldExit() || ! state->alive || ! isSameServiceOrigin (url, state->serviceBase))
                return "URL rejected by first-party HTTPS policy";
            auto reply = perform (artworkRequest (url));
            if (threadShouldExit())
                return "cancelled";
            if (! reply.hasStatus())
                return "network connection failed or timed out";
            // Handled before the status test, which would report the redirect as a plain HTTP
            // error.
            if (reply.failure == OMBRIX::Platform::HttpFailure::redirect)
            {
                if (redirects >= kMaxRedirects)
                    return "redirect limit exceeded";
                const auto location = reply.location();
                if (! isSameServiceOrigin (location, state->serviceBase))
                    return "redirect rejected by first-party HTTPS policy";
                url = location;
                continue;
            }
            if (! isSuccessStatus (reply.status))
                return "HTTP " + juce::String (reply.status);
            // JUCE's curl reader drops the first header line of a reply, so a missing type is left to the
            // decoder, which takes nothing but a PNG or JPEG signature.
            const auto type = reply.headers.getValue ("Content-Type", {}).upToFirstOccurrenceOf (";", false, false).trim().toLowerCase();
            if (reply.headers.containsKey ("Content-Type") && type != "image/jpeg" && type != "image/png")
                return "response Content-Type is not image/jpeg or image/png";
            if (reply.failure == OMBRIX::Platform::HttpFailure::tooLarge)
                return "response exceeds 2 MiB limit";
            if (! reply.succeeded())
                return OMBRIX::Platform::describeHttpFailure (reply.failure);
            if (reply.body.isEmpty())
                return "response body is empty";
            // Checked before the bytes are stored or decoded, so a file written for this hint also
            // passes the hash test in lookUp().
            if (job.hint.isNotEmpty() && sha256Hex (reply.body) != job.hint)
                return "response SHA-256 does not match its cache hint";
            bytes = std::move (reply.body);
            return {};
        }
    }

    /** The cache file now holding the bytes, or none when the folder cannot take it. */
    juce::File store (const juce::String& url, const juce::MemoryBlock& bytes)
    {
        if (state->folder == juce::File())
            return {};
        const auto file = artworkCacheFile (state->folder, url);
        // The staged copy must have the full byte count before it is accepted, so a short write is
        // not kept as a cached image.
        const auto outcome = OMBRIX::Platform::writeFileStaged (file, bytes, [size = (juce::int64) bytes.getSize()] (const juce::File& staged)
                                                                { return staged.getSize() == size ? juce::Result::ok() : juce::Result::fail ("short write"); });
        // Not fatal: fetch() goes on with the bytes in memory.
        if (! outcome.succeeded())
        {
            log ("image not cached: " + outcome.message);
            return {};
        }
        OMBRIX::Platform::touchModificationTime (file);
        // Run after the touch, so the new file counts as the newest and older ones make room for
        // it.
        pruneCache (state->folder);
        return file;
    }

    std::shared_ptr<State> state;
};

StoreArtworkCache::StoreArtworkCache (const juce::String& serviceBase, const juce::File& cacheFolder)
    : state (std::make_shared<State>())
{
    state->serviceBase = normaliseApiBaseUrl (serviceBase);
    state->folder = cacheFolder;
    worker = std::make_unique<Worker> (state);
}

// The order matters: alive is cleared before the worker is told to stop, so answers already posted
// are dropped, and wake() ends an idle wait before reset() destroys the worker.
StoreArtworkCache::~StoreArtworkCache()
{
    state->alive = false;
    worker->abandon();
    worker->wake();
    worker.reset();
}

// A URL outside the service origin or a malformed hint is answered with an empty Result through
// post(), not from inside this call. An empty hint is allowed and turns the hash checks off.
void StoreArtworkCache::requestArtwork (const juce::String& urlText, const juce::String& hintText, Callback callback)
{
    const auto url = urlText.trim();
    const auto hint = hintText.trim();
    if (! isSameServiceOrigin (url, state->serviceBase) || (hint.isNotEmpty() && ! isHashHint (hint)))
    {
        State::post (state, { std::move (callback) }, {});
        return;
    }
    // The hint is part of the key, so one URL asked for with two different hints makes two jobs,
    // each checked against its own hash.
    const auto key = url + "|" + hint;
    {
        const juce::ScopedLock sl (state->lock);
        auto& waiting = state->pending[key];
        waiting.push_back (std::move (callback));
        // The first request for a key leaves one callback here and goes on to queue the job; a
        // second makes it two and returns.
        if (waiting.size() > 1)
            return; // its fetch is on its way and answers every waiting request
        state->queue.push_back ({ url, hint, key });
    }
    // The thread starts with the first accepted request, so a cache that is never asked for
    // anything runs none.
    if (! worker->isThreadRunning())
        worker->startThread();
    worker->wake();
}
} // namespace ombrix::store
