// The Community source: catalog pages with Load More, the detail of the
// chosen item with what can be done with it, installs with their progress,
// and loading an installed item. Replies come back on the message thread;
// each holds a weak reference to the overlay and the generation of its
// request, so a reply to a question nobody asks any more changes nothing.
// Install states are kept per package key and shown only for the item the
// details pane shows, so progress of one install never replaces another
// item the user has picked meanwhile.
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "processor/state/PresetManager.h"
#include "services/online/CommunityInstalls.h"

namespace ombrix
{
namespace
{
using online::CommunityActionState;
using online::DetailResponse;
using online::makeActionState;

// Builds the state shown while an install runs. An empty progress message falls back to the fixed
// text for that install state, so the pane has a sentence for reports that bring none.
CommunityActionState actionStateFromProgress (const online::CommunityInstallProgress& progress)
{
    const auto code = online::actionStateForInstallState (progress.state);
    auto state = makeActionState (code, progress.message.isNotEmpty() ? progress.message : online::communityInstallStatusText (progress.state),
                                  progress.packageKey, false);
    state.isBusy = true;
    state.buttonText = state.label;
    return state;
}

// Builds the state kept once an install has ended without success; the two callers are the failed
// branch of the installer's answer and the cancel path.
CommunityActionState actionStateFromResult (const online::CommunityInstallResult& result, const DetailResponse& detail)
{
    auto state = makeActionState (online::actionStateForInstallState (result.state),
                                  result.message.isNotEmpty() ? result.message : online::communityInstallStatusText (result.state),
                                  result.packageKey, true);
    // Only these three endings can be repeated. Any other failure keeps the state as built above,
    // with no retry offered.
    const auto retryable = result.state == online::installDownloadFailed || result.state == online::installFailed
                           || result.state == online::installCancelled;
    // A retry also needs the detail to say that delivery is available, since a new attempt would
    // ask for the same package again.
    if (retryable && detail.delivery.available)
    {
        state.isAlert = false;
        state.isRetry = state.canInstall = true;
        state.buttonText = "Retry Install";
    }
    return state;
}

// Completes a fetched detail from the list row it was opened from. The detail's own values win;
// the row only fills what is empty, so a sparse reply does not blank out text the list already
// showed.
void fillMissingFrom (DetailResponse& detail, const online::PresetItem& item)
{
    if (detail.id <= 0)
        detail.id = item.id;
    // The pairs hold pointers, so writing through mine changes the detail itself although the loop
    // copies each pair. Only the first pair spells out its type; the braces after it take the same
    // one.
    for (auto [mine, theirs] : { std::pair { &detail.slug, &item.slug }, { &detail.title, &item.title }, { &detail.excerpt, &item.excerpt }, { &detail.source, &item.source }, { &detail.creator, &item.creator }, { &detail.author, &item.author }, { &detail.assetClass, &item.assetClass }, { &detail.selfLink, &item.selfLink }, { &detail.webLink, &item.webLink }, { &detail.updatedAt, &item.updatedAt } })
        if (mine->isEmpty())
            *mine = *theirs;
    if (detail.genres.isEmpty())
        detail.genres = item.genres;
    if (detail.tags.isEmpty())
        detail.tags = item.tags;
    // The address and its hash move together. Taking only one from the row could pair a picture
    // with the hash of another.
    if (detail.artworkUrl.isEmpty())
    {
        detail.artworkUrl = item.artworkUrl;
        detail.artworkSha256 = item.artworkSha256;
    }
    // The status decides for all three preview fields, so a status from the detail is never
    // combined with an address or length from the row.
    if (detail.previewStatus == online::PresetItem::PreviewStatus::unrecognised)
    {
        detail.previewStatus = item.previewStatus;
        detail.previewUrl = item.previewUrl;
        detail.previewLengthMs = item.previewLengthMs;
    }
}
} // namespace

// The callbacks capture this directly, without a weak reference, because both panes are members of
// the overlay and go with it.
void PresetBrowserOverlay::wireCommunityPanes()
{
    communityList.onItemSelected = [this] (const online::PresetItem& item)
    { requestCommunityDetail (item); };
    communityList.onReloadRequested = [this]
    { fetchCatalogPage (false); };
    communityList.onLoadMoreRequested = [this]
    { fetchCatalogPage (true); };
    communityDetails.onInstallRequested = [this] (const DetailResponse& detail)
    { installCommunityPreset (detail); };
    communityDetails.onLoadRequested = [this] (const DetailResponse& detail)
    { loadInstalledCommunityItem (detail); };
    communityDetails.onPreviewPlayRequested = [this] (const juce::String& url)
    {
        // Looked up at the moment of the click, so the owner may set the handler after the panes
        // are wired. The test is needed because calling an empty std::function throws.
        if (onTogglePreview)
            onTogglePreview (url);
    };
    communityDetails.onPreviewStopRequested = [this]
    {
        if (onStopPreview)
            onStopPreview();
    };
    // Without a preview player the pane gets a default snapshot, so it can poll without a check of
    // its own.
    communityDetails.getPreviewSnapshot = [this]
    { return getPreviewSnapshot ? getPreviewSnapshot() : online::PresetPreviewEngine::Snapshot {}; };
}

void PresetBrowserOverlay::showCommunityPanes (bool community)
{
    presetList.setVisible (! community);
    presetDetails.setVisible (! community);
    communityList.setVisible (community);
    communityDetails.setVisible (community);
}

//==============================================================================
online::ListQuery PresetBrowserOverlay::buildCatalogListQuery (int page) const
{
    // Translates the browser query into the service's question. Search text goes over unchanged,
    // while the freeform tokens are sorted into fields by their prefix.
    online::ListQuery q;
    // Pages count from 1, so 0 or a negative number asks for page 1.
    q.page = juce::jmax (1, page);
    // The same size for first and later pages; a different one would shift the page borders and
    // repeat or skip items on Load More.
    q.perPage = 48;
    q.q = query.searchText;
    // The default, which a "source:" token below replaces.
    q.source = "community";
    // "Genre:Deep House" sets genre to "Deep House": the prefix ignores case, the value keeps it.
    // If a prefix occurs twice the last token wins, but of the remaining tokens only the first
    // becomes the tag. An unknown prefix such as "mood:dark" counts as a plain tag and is sent
    // whole.
    for (const auto& token : query.tags.freeform)
    {
        // For a token without a colon this returns the whole token, which is why each branch also
        // tests for the colon. Otherwise the plain tag "genre" would be taken for a prefix with an
        // empty value.
        const auto prefix = token.upToFirstOccurrenceOf (":", false, false).toLowerCase();
        const auto value = token.fromFirstOccurrenceOf (":", false, false);
        if (token.containsChar (':') && prefix == "source")
            q.source = value;
        else if (token.containsChar (':') && prefix == "class")
            q.assetClass = value;
        else if (token.containsChar (':') && prefix == "genre")
            q.genre = value;
        else if (token.containsChar (':') && prefix == "preview")
            q.hasPreview = value;
        else if (q.tag.isEmpty())
            q.tag = token;
    }
    // Any other sort value leaves the order fields as ListQuery sets them.
    switch (query.sort)
    {
        case 0:
            q.orderBy = "title";
            q.order = "asc";
            break;
        case 1:
            q.orderBy = "title";
            q.order = "desc";
            break;
        case 2:
            q.orderBy = "updated_at";
            q.order = "desc";
            break;
        default: break;
    }
    return q;
}

void PresetBrowserOverlay::fetchCatalogPage (bool append)
{
    if (query.source != PresetSourceType::OnlineCatalog || catalogService == nullptr)
        return;

    int page = 1;
    if (append)
    {
        // Ignores a further Load More while one is pending or when the last page is in. The flag
        // is set before the request goes out, so two quick clicks cannot append the same page
        // twice.
        if (catalogPage.loadingMore || ! catalogPage.hasMore)
            return;
        catalogPage.loadingMore = true;
        communityList.setPaging (true, true);
        page = juce::jmax (catalogPage.page + 1, 1);
    }
    else
    {
        // Starting afresh also clears loadingMore. An append still under way will have its reply
        // dropped below and could not clear the flag itself.
        catalogPage = {};
        communityList.setItems ({});
        communityList.setPaging (false, false);
        communityList.setStatus (OnlineCatalogListPane::loading, {});
        communityDetails.clear();
    }
    // Both kinds of request share this counter. If page 2 was asked for as number 5 and a new
    // search then becomes number 6, the late page 2 fails the comparison and is not appended to
    // the new results.
    const auto generation = ++catalogListGeneration;
    catalogService->fetchList (buildCatalogListQuery (page), [self = juce::WeakReference<PresetBrowserOverlay> (this), generation, append] (const online::CatalogService::ListResult& result)
                               {
                                   // The null test must come first, as the other two read through
                                   // self. The source is tested separately because leaving
                                   // Community need not start a new list request.
                                   if (self == nullptr || self->query.source != PresetSourceType::OnlineCatalog
                                       || generation != self->catalogListGeneration)
                                       return;
                                   self->onCatalogPageReceived (result, append); });
}

void PresetBrowserOverlay::onCatalogPageReceived (const online::CatalogService::ListResult& result, bool append)
{
    if (! result.ok)
    {
        // A failed append leaves the rows and the page number alone. With page 2 loaded and page 3
        // failed, the next Load More asks for 2 + 1 = 3 again.
        if (append)
        {
            catalogPage.loadingMore = false;
            communityList.setPaging (catalogPage.hasMore, false);
            juce::Logger::writeToLog ("Community catalog Load More failed: " + result.error);
            return;
        }
        catalogPage = {};
        communityList.setLoadFailed (result);
        communityDetails.clear();
        return;
    }

    if (append)
    {
        communityList.appendPage (result.page.items);
    }
    else
    {
        communityList.setItems (result.page.items);
        communityList.setStatus (result.page.items.empty() ? OnlineCatalogListPane::noMatch : OnlineCatalogListPane::loaded, {});
    }
    const auto& meta = result.page.meta;
    // Paging follows the page the server reports, not the one requested.
    catalogPage.page = meta.page;
    catalogPage.perPage = meta.perPage;
    catalogPage.total = meta.total;
    catalogPage.totalPages = meta.totalPages;
    catalogPage.loadingMore = false;
    // Any one of three signs is enough, and totals of 0 count as not given. With total 100, no
    // page count and no next link, 48 rows give 48 < 100, so there is more; at 100 rows there is
    // not. The last test counts the rows in the list, so the new page must be added before this.
    catalogPage.hasMore = result.page.next.isNotEmpty() || (meta.totalPages > 0 && meta.page < meta.totalPages)
                          || (meta.total > 0 && (int) communityList.getItems().size() < meta.total);
    communityList.setPaging (catalogPage.hasMore, false);
    // Load More keeps the details of the item the user is reading; only a fresh list clears them.
    if (! append)
        communityDetails.clear();
}

//==============================================================================
void PresetBrowserOverlay::requestCommunityDetail (const online::PresetItem& item)
{
    if (query.source != PresetSourceType::OnlineCatalog || catalogService == nullptr)
        return;
    // The slug is preferred; the numeric id, as text, serves items without one.
    const auto id = item.slug.isNotEmpty() ? item.slug : juce::String (item.id);
    selectedCommunityItem = item;
    // Counted apart from the list requests, so loading another page does not discard a detail that
    // is on its way. Picking a second item does discard the first one's reply.
    const auto generation = ++catalogDetailGeneration;
    communityDetails.showLoading (item);
    catalogService->fetchDetail (id, [self = juce::WeakReference<PresetBrowserOverlay> (this), generation, item] (const online::CatalogService::DetailResult& result)
                                 {
                                     if (self == nullptr || self->query.source != PresetSourceType::OnlineCatalog
                                         || generation != self->catalogDetailGeneration)
                                         return;
                                     if (! result.ok)
                                     {
                                         self->communityDetails.setDetailError (item, result.error, result.unreachable);
                                         return;
                                     }
                                     // The reply is const, so a copy is completed. This has to
                                     // happen before the state and the artwork are worked out,
                                     // since both read the filled detail.
                                     auto detail = result.detail;
                                     fillMissingFrom (detail, item);
                                     self->communityDetails.setDetail (detail, self->communityActionState (detail));
                                     self->requestCommunityArtwork (detail); });
}

void PresetBrowserOverlay::requestCommunityArtwork (const DetailResponse& detail)
{
    if (artworkCache == nullptr || detail.artworkUrl.isEmpty())
        return;
    artworkCache->requestArtwork (detail.artworkUrl, detail.artworkSha256,
                                  [self = juce::WeakReference<PresetBrowserOverlay> (this), url = detail.artworkUrl] (const store::StoreArtworkCache::Result& result)
                                  {
                                      // This reply carries no generation; the address goes along
                                      // with the picture so that the pane can tell which artwork
                                      // it belongs to. An unusable result leaves the pane as it
                                      // is.
                                      if (self != nullptr && result.isUsable())
                                          self->communityDetails.setArtwork (url, result.image);
                                  });
}

CommunityActionState PresetBrowserOverlay::communityActionState (const DetailResponse& detail) const
{
    // The cases are tried in order and the first match wins. A stored state comes before
    // everything else, including the installed check, so progress and failures stay visible until
    // their entry is replaced or erased.
    const auto key = online::communityPackageKey (detail);
    if (key.isNotEmpty())
        if (const auto stored = communityActionStates.find (key); stored != communityActionStates.end())
            return stored->second;

    const auto& delivery = detail.delivery;
    const auto registered = delivery.packageId.isNotEmpty() || delivery.presetId.isNotEmpty() || detail.package.packageId.isNotEmpty();
    // Tested before the installed check, so a package with schema 3 or later offers no Load even
    // when it is on disk. Schema 2 passes.
    if (detail.package.packageSchemaVersion >= 3)
        return makeActionState (13, "This Community package uses a newer package schema than this client understands.", key, true);
    if (online::isCommunityPackageInstalled (detail))
    {
        auto state = makeActionState (7, "Community preset is installed in the local Community cache.", key, false);
        state.canLoad = true;
        state.buttonText = "Load";
        return state;
    }
    // availableKnown separates a server that said no from one that said nothing; the silent case
    // is handled further down.
    if (delivery.availableKnown && ! delivery.available)
    {
        const auto reason = delivery.reason.toLowerCase();
        // The reason is free text, so it is searched for words in lower case: "Delivery Disabled
        // by admin" counts as disabled, "file missing" does not.
        const auto disabled = reason.contains ("disabled") || reason.contains ("package_delivery") || reason.contains ("global");
        if (! disabled)
            return registered ? makeActionState (2, "Community package is registered, but delivery is not active.", key, false)
                              : makeActionState (16, "No installable Community package is currently available for this preset.", key, true);
        return registered ? makeActionState (2, "Community package is registered, but the server delivery flag is disabled. Install stays inactive until the server operator enables delivery.", key, false)
                          : makeActionState (2, "Community package delivery is disabled by the server.", key, false);
    }
    if (! delivery.availableKnown && registered)
        return makeActionState (2, "Community package is registered, but the server did not mark delivery as available.", key, false);
    // The only case that offers a first install: delivery is available and at least one of the
    // three ids is present.
    if (delivery.available && registered)
    {
        auto state = makeActionState (3, "Community package is available for controlled local install.", key, false);
        state.canInstall = true;
        state.buttonText = "Install";
        return state;
    }
    // Left for items without any id that are not installed, whether delivery is available or
    // simply not mentioned.
    return makeActionState (0, "This Community preset can be inspected online. No package installation metadata is available.", key, false);
}

// Works the state out again from the stored entries, so callers must store a new state before
// calling this. After a switch to another source it does nothing, and the stored state waits for
// the next visit.
void PresetBrowserOverlay::showCommunityItemState (const DetailResponse& detail)
{
    if (query.source == PresetSourceType::OnlineCatalog)
        communityDetails.setDetail (detail, communityActionState (detail));
}

bool PresetBrowserOverlay::isShownCommunityKey (const juce::String& packageKey) const
{
    const auto& shown = communityDetails.getShownDetail();
    return shown.has_value() && online::communityPackageKey (*shown) == packageKey;
}

// States without a key are dropped. They would all share one entry, and communityActionState does
// not look up an empty key.
void PresetBrowserOverlay::storeActionState (const CommunityActionState& state)
{
    if (state.packageKey.isNotEmpty())
        communityActionStates[state.packageKey] = state;
}

void PresetBrowserOverlay::installCommunityPreset (const DetailResponse& detail)
{
    if (query.source != PresetSourceType::OnlineCatalog || catalogService == nullptr)
        return;
    // The state is worked out again instead of relying on the button, so a click that no longer
    // fits the item's state does nothing.
    const auto current = communityActionState (detail);
    if (! current.canInstall && ! current.isRetry)
        return;
    const auto key = online::communityPackageKey (detail);
    if (key.isEmpty())
    {
        communityDetails.setDetail (detail, makeActionState (10, "Cannot install Community preset without a stable package id.", {}, true));
        return;
    }

    // Must run before runningInstall is set: it marks the item held there as cancelled and then
    // empties it, which would otherwise hit the new install.
    cancelCommunityInstall(); // a newer install supersedes the running one
    runningInstall = detail;
    // Stored and shown before the installer starts, so the item reads as busy without waiting for
    // the first progress report.
    storeActionState (actionStateFromProgress ({ online::installDownloading, key, "Starting Community package download...", 0, 0 }));
    showCommunityItemState (detail);
    const auto self = juce::WeakReference<PresetBrowserOverlay> (this);
    // Both callbacks hold their own copy of the detail, so the install can finish after the user
    // has moved to another item. The state is stored in any case, and the pane is touched only if
    // the key still matches.
    communityInstaller.install (
        detail, catalogService->apiBaseUrl(), [self, detail] (const online::CommunityInstallProgress& progress)
        {
            if (self == nullptr)
                return;
            self->storeActionState (actionStateFromProgress (progress));
            if (self->isShownCommunityKey (progress.packageKey))
                self->showCommunityItemState (detail); },
        [self, detail] (const online::CommunityInstallResult& result)
        {
            if (self == nullptr)
                return;
            self->runningInstall.reset();
            // Success stores nothing. Erasing the busy entry lets communityActionState reach the
            // installed check, which then offers Load.
            if (result.ok)
                self->communityActionStates.erase (result.packageKey);
            else
                self->storeActionState (actionStateFromResult (result, detail));
            if (self->isShownCommunityKey (result.packageKey))
                self->showCommunityItemState (detail);
            // Makes the next reader of the installed presets collect them again; done after a
            // failure too.
            self->installedCacheValid = false; });
}

void PresetBrowserOverlay::cancelCommunityInstall()
{
    // Only signalled: a download that hangs must not hold the message thread. A cancelled install
    // answers nothing more, so its item is told here, or it would read "Downloading" for good.
    communityInstaller.cancel();
    // With nothing running there is no item to update, so calling this at any time is harmless to
    // the stored states.
    if (! runningInstall.has_value())
        return;
    // Builds the answer the installer will not give and sends it through the same path as a real
    // failure, so the item gets Retry Install if its delivery is available.
    online::CommunityInstallResult cancelled;
    cancelled.state = online::installCancelled;
    cancelled.packageKey = online::communityPackageKey (*runningInstall);
    cancelled.message = "Community install cancelled.";
    storeActionState (actionStateFromResult (cancelled, *runningInstall));
    if (isShownCommunityKey (cancelled.packageKey))
        showCommunityItemState (*runningInstall);
    // Cleared last, because the lines above still read the detail from it.
    runningInstall.reset();
}

// Finds the installed preset for the item and loads it into the current slot. Either failure is
// stored as the item's state and leaves the browser open; only a successful load closes it.
void PresetBrowserOverlay::loadInstalledCommunityItem (const DetailResponse& detail)
{
    const auto key = online::communityPackageKey (detail);
    PresetInfo preset;
    juce::String error;
    if (! online::loadInstalledCommunityPreset (detail, preset, error))
    {
        storeActionState (makeActionState (10, error.isNotEmpty() ? error : juce::String ("Installed Community preset could not be resolved."), key, true));
        showCommunityItemState (detail);
        return;
    }
    if (! presetManager.loadPreset (preset, presetManager.getCurrentSlot(), &error))
    {
        auto state = makeActionState (10, error.isNotEmpty() ? error : juce::String ("Installed Community preset could not be loaded."), key, true);
        // The preset was found but did not load, so Load stays on offer. It has to be set here
        // because the stored state is shown in place of the one the installed check would build.
        state.canLoad = true;
        state.buttonText = "Load";
        storeActionState (state);
        showCommunityItemState (detail);
        return;
    }
    applyNavigationContext();
    close();
}
} // namespace ombrix
