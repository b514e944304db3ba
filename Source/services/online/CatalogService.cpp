/*
 * Runs each catalog question as one request on its own thread and brings the answer back to the
 * message thread. A fetch call retires the previous worker of its kind, takes a new generation
 * number and starts a CatalogWorker, which sorts the reply into a FetchedJson. Still on the
 * worker, that is parsed into records, and the finished result is posted. The posted step compares
 * generations before it fills the cache or calls back. Generations and cache have no lock, so the
 * fetch and lookup calls belong on the message thread, where the posted answers run.
 */
#include "services/online/CatalogService.h"

#include "platform/MessageThreadDelivery.h"
#include "platform/WorkerThreads.h"
#include "services/online/OnlineRequestThread.h"
#include "services/online/OnlineServiceAccess.h"

#include <map>

namespace ombrix::online
{
namespace
{
// Silence can end an exchange before the deadline does: a server that stops sending after 3 s is
// given up at about 13 s, while one that keeps trickling bytes runs until 30 s.
constexpr int kCatalogStallMs = 10000;
constexpr int kCatalogDeadlineMs = 30000;
constexpr juce::int64 kMaxCatalogReplyBytes = 4 * 1024 * 1024;
constexpr int kWorkerStopMs = 5000;

/** What a fetch of one JSON document gave. */
struct FetchedJson
{
    // The json is meaningful only when this is true: a reply that parses to an array is stored
    // there and still refused.
    bool ok = false;
    bool unreachable = false;
    juce::String error;
    juce::var json;
};

// Performs one request and calls deliver at most once, on the worker's own thread. The receiver
// must therefore touch no message-thread state itself, but post its result.
class CatalogWorker final : public OnlineRequestThread
{
public:
    CatalogWorker (const juce::String& name, juce::URL urlToFetch, std::function<void (const FetchedJson&)> onFetched)
        : OnlineRequestThread (name), url (std::move (urlToFetch)), deliver (std::move (onFetched))
    {
    }

    // Ends the thread here, while url and deliver still exist: run() uses both, and they are
    // destroyed as soon as this body returns.
    ~CatalogWorker() override { finish (kWorkerStopMs); }

private:
    void run() override
    {
        OMBRIX::labelCurrentWorkerThread (getThreadName());
        const auto reply = perform (catalogRequest (url));
        // A worker told to stop leaves without an answer, so a cancelled exchange is not reported
        // as an unreachable library.
        if (threadShouldExit())
            return;

        FetchedJson fetched;
        // The order matters: a reply without a status has no code to judge, and the body of an
        // HTTP error is not parsed as catalog data. A 404 thus gives "Online Library returned HTTP
        // 404." with unreachable still false, because a server did answer.
        if (! reply.hasStatus())
        {
            fetched.unreachable = true;
            fetched.error = CatalogService::kUnreachableMessage;
        }
        else if (! reply.isSuccessStatus())
        {
            fetched.error = "Online Library returned HTTP " + juce::String (reply.status) + ".";
        }
        else if (OMBRIX::Platform::parseJsonReply (reply, fetched.json).failed() || ! fetched.json.isObject())
        {
            // Valid JSON that is not an object, such as a bare array or number, ends here too,
            // since the record readers look up keys on an object.
            fetched.error = CatalogService::kUnexpectedMessage;
        }
        else
        {
            fetched.ok = true;
        }
        deliver (fetched);
    }

    juce::URL url;
    std::function<void (const FetchedJson&)> deliver;
};
} // namespace

OMBRIX::Platform::HttpRequest catalogRequest (const juce::URL& url)
{
    OMBRIX::Platform::HttpRequest request;
    request.url = url;
    request.headers = onlineRequestHeaders ("application/json", "catalog-browser");
    request.stallTimeoutMs = kCatalogStallMs;
    request.deadlineMs = kCatalogDeadlineMs;
    request.maxBodyBytes = kMaxCatalogReplyBytes;
    return request;
}

struct CatalogService::Impl
{
    juce::int64 listGeneration = 0;
    juce::int64 detailGeneration = 0;
    // Entries stay as long as the service's state does; a later reply with the same slug or id
    // overwrites its entry.
    std::map<juce::String, DetailResponse> detailCache;
    // Declared last: the workers stop before the state their answers would reach goes.
    RetiredRequestThreads retired;
    std::unique_ptr<CatalogWorker> listWorker, detailWorker;

    ~Impl()
    {
        // Abandoned together, so the bounded joins that follow run side by side.
        for (auto* w : { listWorker.get(), detailWorker.get() })
            if (w != nullptr)
                w->abandon();
    }
};

CatalogService::CatalogService (const juce::String& apiBase)
    : baseUrl (normaliseApiBaseUrl (apiBase)), impl (std::make_shared<Impl>())
{
}

// Releases the service's reference to the state. Once the state goes, its destructor abandons both
// current workers, and answers still queued find their weak pointer expired.
CatalogService::~CatalogService() = default;

void CatalogService::fetchList (const ListQuery& query, std::function<void (const ListResult&)> callback)
{
    // The old worker is moved out before the new one is assigned. Otherwise the assignment below
    // would destroy it in place, and this call could wait for its thread to end.
    impl->retired.retire (std::move (impl->listWorker));
    // The first request gets 1 and the next 2; if the answer to 1 arrives after that, it finds 2
    // here and is dropped.
    const auto generation = ++impl->listGeneration;
    // The state owns the worker and the worker owns its callback, so a shared pointer captured
    // there would form a cycle and the state would never be freed.
    std::weak_ptr<Impl> weak = impl;
    impl->listWorker = std::make_unique<CatalogWorker> ("OmbrixOnlineCatalogList", juce::URL (baseUrl + buildCatalogListUrl (query)),
                                                        [weak, generation, callback] (const FetchedJson& fetched)
                                                        {
                                                            ListResult result;
                                                            result.ok = fetched.ok;
                                                            result.unreachable = fetched.unreachable;
                                                            result.error = fetched.error;
                                                            // A list without its "data" array is no list: read as
                                                            // one, it would say no preset matched the search.
                                                            if (fetched.ok && ! fetched.json.getProperty ("data", {}).isArray())
                                                            {
                                                                result.ok = false;
                                                                result.error = kUnexpectedMessage;
                                                            }
                                                            // Parsed on the worker thread, so the message thread
                                                            // receives plain values and does no JSON work.
                                                            if (result.ok)
                                                                result.page = parseCatalogListResponse (fetched.json);
                                                            OMBRIX::Platform::postResult ([weak, generation, callback, result]
                                                                                          {
                                                                                              // The locked pointer keeps the state alive until
                                                                                              // this function returns, even if the callback
                                                                                              // destroys the service.
                                                                                              const auto state = weak.lock();
                                                                                              if (state == nullptr || state->listGeneration != generation)
                                                                                                  return false;
                                                                                              if (callback)
                                                                                                  callback (result);
                                                                                              return true; });
                                                        });
    impl->listWorker->startThread();
}

void CatalogService::fetchDetail (const juce::String& id, std::function<void (const DetailResult&)> callback)
{
    const auto trimmed = id.trim();
    if (trimmed.isEmpty())
    {
        // Answered through the message queue, so the callback does not run inside fetchDetail and
        // the caller can finish its own setup first.
        juce::MessageManager::callAsync ([callback]
                                         {
                                             DetailResult result;
                                             result.error = kUnexpectedMessage;
                                             if (callback)
                                                 callback (result); });
        return;
    }

    impl->retired.retire (std::move (impl->detailWorker));
    const auto generation = ++impl->detailGeneration;
    std::weak_ptr<Impl> weak = impl;
    // The id is escaped because it becomes one path segment: a "/" or "?" in it must not change
    // which address is asked for.
    impl->detailWorker = std::make_unique<CatalogWorker> ("OmbrixOnlineCatalogDetail", juce::URL (baseUrl + "/presets/" + escapeQueryValue (trimmed)),
                                                          [weak, generation, callback] (const FetchedJson& fetched)
                                                          {
                                                              DetailResult result;
                                                              result.ok = fetched.ok;
                                                              result.unreachable = fetched.unreachable;
                                                              result.error = fetched.error;
                                                              if (fetched.ok)
                                                                  result.detail = parseDetailResponse (fetched.json);
                                                              OMBRIX::Platform::postResult ([weak, generation, callback, result]
                                                                                            {
                                                                                                   const auto state = weak.lock();
                                                                                                   if (state == nullptr || state->detailGeneration != generation)
                                                                                                       return false;
                                                                                                   // Stored before the callback runs, so the callback
                                                                                                   // can already find this detail with
                                                                                                   // findCachedDetail. A superseded answer has returned
                                                                                                   // above and is not cached.
                                                                                                   if (result.ok)
                                                                                                   {
                                                                                                       if (result.detail.slug.isNotEmpty())
                                                                                                           state->detailCache[result.detail.slug] = result.detail;
                                                                                                       // A detail with slug "warm-pad" and id 42 is stored
                                                                                                       // under both "warm-pad" and "42". An id of 0 is the
                                                                                                       // default for a missing one, and using it would make
                                                                                                       // unrelated items share the key "0".
                                                                                                       if (result.detail.id > 0)
                                                                                                           state->detailCache[juce::String (result.detail.id)] = result.detail;
                                                                                                   }
                                                                                                   if (callback)
                                                                                                       callback (result);
                                                                                                   return true; });
                                                          });
    impl->detailWorker->startThread();
}

std::optional<DetailResponse> CatalogService::findCachedDetail (const juce::String& key) const
{
    // Trimmed as fetchDetail trims its id, so the same text serves for both; the comparison is
    // case-sensitive.
    const auto found = impl->detailCache.find (key.trim());
    if (found == impl->detailCache.end())
        return std::nullopt;
    // Returned as a copy, which stays valid when a later reply overwrites the entry.
    return found->second;
}
} // namespace ombrix::online
