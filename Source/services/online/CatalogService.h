/*
    CatalogService: the client of the online library. Each list page and
    each item detail is fetched on a worker thread of its own and answered
    on the message thread; a newer request of a kind supersedes the older
    one, whose worker is abandoned (its stream aborted) and whose answer is
    dropped by its generation number, so a caller only ever hears the
    answer to its latest question of each kind. Details that arrived are
    kept by slug and by decimal id for findCachedDetail.

    The service and everything queued for it die together: workers and
    posted answers hold only weak pointers to its state.
*/
#pragma once

#include "platform/HttpExchange.h"
#include "services/online/CatalogRecords.h"

#include <functional>
#include <memory>
#include <optional>

namespace ombrix::online
{
/** The GET of one list page or item detail: 30 s for the whole exchange, 10 s of silence, replies to 4 MiB. */
OMBRIX::Platform::HttpRequest catalogRequest (const juce::URL& url);

class CatalogService
{
public:
    struct ListResult
    {
        bool ok = false;
        bool unreachable = false; ///< the library could not be reached at all
        juce::String error;
        CatalogListPage page;
    };

    struct DetailResult
    {
        bool ok = false;
        bool unreachable = false;
        juce::String error;
        DetailResponse detail;
    };

    /** The base address is normalised (trimmed, no trailing '/'). */
    explicit CatalogService (const juce::String& apiBaseUrl);
    ~CatalogService();

    const juce::String& apiBaseUrl() const noexcept { return baseUrl; }

    /** GET of "/presets" with the query; the callback runs once on the message thread unless superseded. */
    void fetchList (const ListQuery& query, std::function<void (const ListResult&)> callback);

    /** GET of "/presets/<id>"; an empty id is answered at once (asynchronously) as an unexpected response. */
    void fetchDetail (const juce::String& id, std::function<void (const DetailResult&)> callback);

    /** The detail received last for a slug or a decimal id. */
    std::optional<DetailResponse> findCachedDetail (const juce::String& key) const;

    /** Messages of the results. */
    static constexpr const char* kUnreachableMessage = "Online Library unavailable. Check your internet connection or try again later.";
    static constexpr const char* kUnexpectedMessage = "Online Library returned an unexpected response.";

private:
    struct Impl;
    juce::String baseUrl;
    std::shared_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (CatalogService)
};
} // namespace ombrix::online
