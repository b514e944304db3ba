// The preset browser's Community source, installs and share against a
// real HTTP server on 127.0.0.1, with the real preset manager on a
// temporary library: the online parts hidden without an address, catalog
// paging with Load More, the action state of each kind of item, an
// install from Install to Load, a cancel that offers Retry Install, a
// share whose package lives in a private folder and is always deleted, and
// the shown item's artwork beside its title. Then the two panes on their
// own: the list's de-duplication, status card, rows and layout, and the
// details pane's modes, package rows, texts and bottom strip.
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "services/online/CommunityPackageFixture.h"
#include "services/online/OnlineServiceAccess.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestEnvironment.h"
#include "ui/presetbrowser/DisplayText.h"
#include "ui/presetbrowser/ShareResultText.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace ombrix;
using namespace OMBRIX::Testing;
using Response = LoopbackHttpServer::Response;

namespace
{
// The slug "item-<i>" ties the fixture together: installableDetail uses it as package id as well,
// and an installed package's folder carries it.
juce::String itemJson (int i)
{
    return "{\"id\": " + juce::String (i) + ", \"slug\": \"item-" + juce::String (i) + "\", \"title\": \"Item " + juce::String (i)
           + "\", \"creator\": \"Ana\"}";
}

// The page number comes from the first item: 1 / 12 + 1 = 1 and 13 / 12 + 1 = 2. With the default
// total of 0, only the next link tells the client that more pages follow.
juce::String pageJson (int first, int count, bool next, int total = 0)
{
    juce::StringArray items;
    for (int i = first; i < first + count; ++i)
        items.add (itemJson (i));
    return "{\"data\": [" + items.joinIntoString (",") + "], \"meta\": {\"page\": " + juce::String (first / 12 + 1) + ", \"per_page\": 12, \"total\": "
           + juce::String (total) + "}, \"links\": {\"next\": \"" + (next ? "/presets?page=2" : "") + "\"}}";
}

// Runs the browser overlay with a real preset manager against a local server whose handler is
// serve. Tests steer the server through the delay and failure flags and the details map, drive the
// overlay through its own controls, and then read the panes and the server's list of requests.
class PresetBrowserCommunityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both folders are emptied for every test, since a package left by an earlier one would
        // turn "Install available" into "Installed".
        for (const auto& folder : { getUserPresetsFolder(), getCommunityPresetsFolder() })
        {
            folder.deleteRecursively();
            folder.createDirectory();
        }
        // Waits until the index has caught up with the emptied folders, before an overlay reads
        // it. A fatal failure here makes GoogleTest skip the test's body.
        ASSERT_TRUE (waitForScanToSettle (manager.getIndex()));
        // The address is set before the overlay is built. Its trailing slash is deliberate input:
        // the overlay is expected to report the address without it.
        ombrix::online::setOnlineLibraryApiBase (server.baseUrl() + "/");
        makeOverlay();
    }

    void TearDown() override
    {
        // Alerts go first, then the overlay, and the address is cleared last. All this happens
        // while the manager, the server and the harness still exist.
        GuiHarness::dismissAlerts();
        overlay.reset();
        ombrix::online::setOnlineLibraryApiBase ({});
    }

    void makeOverlay()
    {
        // The new overlay is built before the assignment destroys the old one, so a test may call
        // this again after changing the address.
        overlay = std::make_unique<PresetBrowserOverlay> (manager);
        parent.setSize (1000, 700);
        // addChildComponent leaves the overlay hidden, so a test that needs it open calls show
        // itself.
        parent.addChildComponent (*overlay);
        overlay->setBounds (parent.getLocalBounds());
    }

    /** The one package of a slug (a zip's bytes carry its time, so it is made once) for the server and the catalog. */
    juce::MemoryBlock packageFor (const juce::String& slug)
    {
        // Held over the lookup, the making and the copy. Without it two requests at once could
        // each build a zip, and the hash in the catalog would belong to other bytes than the
        // download.
        const juce::ScopedLock held (packagesLock);
        if (packages.count (slug) == 0)
            packages[slug] = zipBytes (validPackageEntries (slug));
        return packages[slug];
    }

    // Builds a detail that can be installed: the hash is taken from the very bytes that /download
    // will send for this slug, since both come from packageFor.
    juce::String installableDetail (const juce::String& slug)
    {
        return R"({"slug": ")" + slug + R"(", "title": "Drift Pad", "description": "Slow", "delivery": {"available": true, "package_id": ")" + slug
               + R"(", "sha256": ")" + sha256Hex (packageFor (slug)) + R"("}})";
    }

    // Answers the overlay's requests by path, and the order of the tests matters. A download path
    // also starts with "/presets/", so it has to be recognised before the detail branch, which
    // would otherwise take "item-1/download" as a slug.
    Response serve (const LoopbackHttpServer::Request& request)
    {
        const auto path = request.path();
        // Read at each request, so a test can let the first load fail and the retry succeed.
        if (path == "/presets" && listFails)
            return Response::json ("{}", 500);
        if (path == "/presets")
        {
            // Page 2 holds items 13 to 24 and has no next link; any other page value gets items 1
            // to 12 with one. The requested page size is ignored.
            auto r = Response::json (request.parameter ("page") == "2" ? pageJson (13, 12, false) : pageJson (1, 12, true));
            r.delayMs = listDelayMs;
            return r;
        }
        if (path.endsWith ("/download"))
        {
            Response r;
            // Leaves the download without an answer, so a test can cancel it while it is under
            // way.
            r.hang = hangDownloads;
            r.delayMs = downloadDelayMs;
            // "/presets/item-1/download" is cut to "item-1/download" and then to "item-1".
            r.body = packageFor (path.fromFirstOccurrenceOf ("/presets/", false, false).upToFirstOccurrenceOf ("/", false, false));
            return r;
        }
        if (path.startsWith ("/presets/"))
        {
            const auto slug = path.fromFirstOccurrenceOf ("/presets/", false, false);
            // A detail set by the test wins over the installable default. The count call comes
            // first so that a missing slug is not added to the map. The map is read without a
            // lock, so tests fill it before they ask for a detail.
            return Response::json (details.count (slug) ? details[slug] : installableDetail (slug));
        }
        if (path.startsWith ("/art/"))
        {
            Response r;
            r.contentType = "image/png";
            r.body = artworkPng;
            // Artwork with "slow" in its path arrives 400 ms late, time enough to show another
            // item first.
            r.delayMs = path.contains ("slow") ? 400 : 0;
            return r;
        }
        if (path == "/submissions")
        {
            {
                // Looks into the staging folder while the submission is being handled, when the
                // package must still be there. Names are kept once, so two shares that used one
                // file name would leave a single entry. The inner block frees the lock before the
                // reply is made.
                const juce::ScopedLock held (packagesLock);
                for (const auto& f : shareFolder().findChildFiles (juce::File::findFiles, false, "*.obxshare"))
                    stagedAtSubmission.addIfNotAlreadyThere (f.getFileName());
            }
            // This status leads to the "Share Pending Review" box that the share test waits for.
            auto r = Response::json (R"({"ok": true, "status": "pending_review", "preset": {"slug": "drift"}})", 201);
            r.delayMs = submitDelayMs;
            return r;
        }
        return Response::json ("{}", 404);
    }

    void showCommunity()
    {
        // Selecting the source starts the first page's request. A failed ASSERT in a helper leaves
        // only the helper, so the test itself goes on.
        overlay->getSourceRail().selectSource (PresetSourceType::OnlineCatalog, {});
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return overlay->getCommunityList().getStatus() == OnlineCatalogListPane::loaded; }));
    }

    /** Picks the list's row and waits for its detail. */
    void pick (int row)
    {
        overlay->getCommunityList().getListBox().selectRow (row);
        // Waiting for this slug, and not just for some detail, keeps the previous item's detail
        // from ending the wait too early.
        const auto slug = overlay->getCommunityList().getItems()[(size_t) row].slug;
        ASSERT_TRUE (GuiHarness::pumpUntil ([this, slug]
                                            {
                                                const auto& shown = overlay->getCommunityDetails().getShownDetail();
                                                return shown.has_value() && shown->slug == slug; }));
    }

    /** Clicks the details pane's action button and waits until the state reads the label. */
    void clickAction (const juce::String& label)
    {
        // The click is posted and the state changes later, so the label is read anew at each poll.
        overlay->getCommunityDetails().getActionButton().triggerClick();
        ASSERT_TRUE (GuiHarness::pumpUntil ([this, label]
                                            { return shownState().label == label; }));
    }

    const online::CommunityActionState& shownState() { return overlay->getCommunityDetails().getActionState(); }

    GuiHarness harness;
    TarnwickAudioProcessor processor;
    // Refers to a part of the processor, so the processor has to stay declared above it.
    PresetManager& manager = processor.getPresetManager();
    // Atomic, because tests change them while the server may be reading them for a request.
    std::atomic<int> listDelayMs { 0 }, downloadDelayMs { 0 }, submitDelayMs { 0 };
    std::atomic<bool> hangDownloads { false }, listFails { false };
    std::map<juce::String, juce::String> details;
    juce::CriticalSection packagesLock;
    // Guarded by packagesLock, which thus covers more than the packages: serve adds names while
    // the test's thread may read them.
    juce::StringArray stagedAtSubmission;

    static juce::File shareFolder() { return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {})).getChildFile ("OMBRIX/ShareSubmission"); }

    /** Answers the form's MP3 chooser with the file and clicks Choose MP3. */
    static void attachPreview (ObxShareDialogOverlay& form, const juce::File& file)
    {
        // The file is captured by value, because the form keeps this callback after the helper has
        // returned.
        form.chooseFile = [file] (const juce::String&, std::function<void (const juce::File&)> answer)
        { answer (file); };
        form.getChoosePreviewButton().triggerClick();
        // The click is posted, so the helper returns only once the form holds the path; the form
        // can then be completed at once.
        EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return form.getSubmission().previewPath == file.getFullPathName(); }));
    }
    std::map<juce::String, juce::MemoryBlock> packages;
    juce::MemoryBlock artworkPng;
    // Declared after the flags, maps, lock and artwork that its handler uses, so on destruction
    // the server goes before they do.
    LoopbackHttpServer server { [this] (const LoopbackHttpServer::Request& r)
                                { return serve (r); } };
    juce::Component parent;
    // Declared after parent and so destroyed before it; TearDown has normally emptied it already.
    std::unique_ptr<PresetBrowserOverlay> overlay;
};

// Gives false both for a hidden Community button and for a rail without one, since either way the
// user cannot reach the source.
bool railShowsCommunity (PresetBrowserOverlay& overlay)
{
    for (auto* button : overlay.getSourceRail().getButtons())
        if (overlay.getSourceRail().getSourceOf (*button) == PresetSourceType::OnlineCatalog)
            return button->isVisible();
    return false;
}
} // namespace

TEST_F (PresetBrowserCommunityTest, TheOnlinePartsShowOnlyWithAnAcceptableAddress)
{
    EXPECT_TRUE (railShowsCommunity (*overlay));
    EXPECT_EQ (overlay->getOnlineLibraryAddress(), server.baseUrl());

    for (const juce::String address : { "", "http://community.example/v1" })
    {
        online::setOnlineLibraryApiBase (address);
        // Rebuilds the overlay after each change of address, as SetUp does, so that it starts with
        // the new one.
        makeOverlay();
        EXPECT_FALSE (railShowsCommunity (*overlay)) << address;
        // Shows a real preset, so the hidden Share button is due to the address and not to an
        // empty pane.
        auto preset = readPresetMetadata (writeTestPreset (getUserPresetsFolder(), "Solo"));
        overlay->getPresetDetails().setPreset (preset);
        EXPECT_FALSE (overlay->getPresetDetails().getShareButton().isVisible()) << address;
    }
}

TEST_F (PresetBrowserCommunityTest, PagesLoadFirstThenLoadMoreSendsOneRequestAndStaleRepliesChangeNothing)
{
    // Keeps the reply away long enough for the loading texts to be read.
    listDelayMs = 150;
    overlay->getSourceRail().selectSource (PresetSourceType::OnlineCatalog, {});
    // Read without pumping messages, so the selection itself must have set the text.
    EXPECT_EQ (overlay->getCommunityList().getStatusText(), "Loading Community presets...");
    EXPECT_TRUE (overlay->getCommunityList().getItems().empty());
    EXPECT_EQ (overlay->getCommunityDetails().placeholderText, "Select a Community preset to inspect server metadata and access state.");
    EXPECT_TRUE (overlay->getCommunityList().isVisible());
    EXPECT_FALSE (overlay->getPresetList().isVisible());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return overlay->getCommunityList().getItems().size() == 12; }));
    const auto first = server.requests().back();
    // The client asks for 48 items and gets 12. A short page alone must therefore not count as the
    // end; the next link still offers Load More.
    EXPECT_EQ (first.parameter ("per_page"), "48");
    EXPECT_EQ (first.parameter ("source"), "community");
    EXPECT_EQ (first.parameter ("orderby"), "title");

    auto& loadMore = overlay->getCommunityList().getLoadMoreButton();
    ASSERT_TRUE (loadMore.isVisible());
    EXPECT_EQ (loadMore.getButtonText(), "Load More");
    loadMore.triggerClick();
    // Lets the posted click run, while the reply is still 150 ms away.
    GuiHarness::pump (1);
    EXPECT_EQ (loadMore.getButtonText(), "Loading...");
    // Asks for the next page again while the first request is under way; the count below shows
    // that this call sends nothing.
    overlay->fetchCatalogPage (true);
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return overlay->getCommunityList().getItems().size() == 24; }));
    // Taking off the "/presets/" count leaves the list requests: one for the first page and one
    // for Load More.
    EXPECT_EQ (server.countRequests ("/presets") - server.countRequests ("/presets/"), 2) << "two presses, one request";
    EXPECT_FALSE (loadMore.isVisible()) << "no next link and no totals: no more pages";

    // A reply to a source the user has left changes nothing.
    overlay->fetchCatalogPage (false);
    ASSERT_TRUE (overlay->getSourceRail().selectSource (PresetSourceType::User, "User"));
    // Outlasts the 150 ms delay, so the late reply has arrived when the empty list is checked.
    GuiHarness::pump (400);
    EXPECT_TRUE (overlay->getCommunityList().getItems().empty());
    EXPECT_FALSE (overlay->getCommunityList().isVisible());
}

TEST_F (PresetBrowserCommunityTest, AFailedFirstPageShowsWhyAndRetryAsksAgain)
{
    listFails = true;
    overlay->getSourceRail().selectSource (PresetSourceType::OnlineCatalog, {});
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return overlay->getCommunityList().getStatus() == OnlineCatalogListPane::failed; }));
    // The message names the HTTP status, since the server did answer; the state is failed, not
    // unreachable.
    EXPECT_EQ (overlay->getCommunityList().getStatusText(), "Online Library returned HTTP 500.");
    EXPECT_TRUE (overlay->getCommunityList().getItems().empty());
    auto& retry = overlay->getCommunityList().getRetryButton();
    ASSERT_TRUE (retry.isVisible());

    // Cleared before the click, so the retry meets a working server.
    listFails = false;
    retry.triggerClick();
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return overlay->getCommunityList().getItems().size() == 12; }));
    EXPECT_FALSE (retry.isVisible());
}

TEST_F (PresetBrowserCommunityTest, TypedSearchAsksTheCatalogOnceThePausedTypingHasSettled)
{
    showCommunity();
    const auto before = server.countRequests ("/presets") - server.countRequests ("/presets/");
    // Five changes in a row, each with its change message, as quick typing gives.
    for (const auto* text : { "w", "wa", "war", "warm", "warm " })
        overlay->getTopBar().getSearchField().setText (text, true);
    // Still within the typing pause, so no request may have gone out yet.
    GuiHarness::pump (100);
    EXPECT_EQ (server.countRequests ("/presets") - server.countRequests ("/presets/"), before);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return server.countRequests ("/presets") - server.countRequests ("/presets/") == before + 1; }));
    // Waits on after the one request, to catch a second that an earlier keystroke might have left
    // behind.
    GuiHarness::pump (400);
    EXPECT_EQ (server.countRequests ("/presets") - server.countRequests ("/presets/"), before + 1);
    // The field ends as "warm " with a blank, and the request carries "warm".
    EXPECT_EQ (server.requests().back().parameter ("q"), "warm") << "trimmed only when sent";
}

TEST_F (PresetBrowserCommunityTest, EachKindOfItemGetsItsActionState)
{
    // Puts a package with the id "installed-pad" on disk; the cases find it by package id, since
    // their slug is "a".
    writeTestInstallation (getCommunityPresetsFolder(), "installed-pad");
    struct Case
    {
        const char* json;
        int code;
        const char* label;
        bool alert, button;
        const char* messageStart;
    };
    // Without delivery data an item can only be browsed. A package id with delivery off or
    // unstated gives code 2, and the reason picks the message. Without a package id, "moderation"
    // gives 16, while "global switch" still gives 2. The last case is also installed, yet its
    // newer package schema decides and gives 13.
    const Case cases[] = {
        { R"({"slug": "a"})", 0, "Browse only", false, false, "This Community preset can be inspected online." },
        { R"({"slug": "a", "delivery": {"available": false, "reason": "PACKAGE_DELIVERY off", "package_id": "p"}})", 2, "Delivery disabled", false, false, "Community package is registered, but the server delivery flag" },
        { R"({"slug": "a", "delivery": {"available": false, "reason": "moderation", "package_id": "p"}})", 2, "Delivery disabled", false, false, "Community package is registered, but delivery is not active." },
        { R"({"slug": "a", "delivery": {"available": false, "reason": "moderation"}})", 16, "Package unavailable", true, false, "No installable Community package" },
        { R"({"slug": "a", "delivery": {"available": false, "reason": "global switch"}})", 2, "Delivery disabled", false, false, "Community package delivery is disabled by the server." },
        { R"({"slug": "a", "delivery": {"package_id": "p"}})", 2, "Delivery disabled", false, false, "Community package is registered, but the server did not mark" },
        { R"({"slug": "a", "delivery": {"available": true, "package_id": "p"}})", 3, "Install available", false, true, "Community package is available for controlled local install." },
        { R"({"slug": "a", "delivery": {"available": true, "package_id": "installed-pad"}})", 7, "Installed", false, true, "Community preset is installed in the local Community cache." },
        { R"({"slug": "a", "delivery": {"available": true, "package_id": "installed-pad"}, "package": {"package_schema_version": 3}})", 13, "Unsupported client", true, false, "This Community package uses a newer package schema" },
    };
    for (const auto& c : cases)
    {
        juce::var json;
        ASSERT_TRUE (juce::JSON::parse (c.json, json).wasOk()) << c.json;
        // The JSON goes through the real parser, so a missing field and one set to false reach the
        // state as a server would cause them. No item needs to be picked for this.
        const auto state = overlay->communityActionState (online::parseDetailResponse (json));
        EXPECT_EQ (state.code, c.code) << c.json;
        EXPECT_EQ (state.label, c.label) << c.json;
        EXPECT_EQ (state.isAlert, c.alert) << c.json;
        EXPECT_EQ (state.hasButton(), c.button) << c.json;
        EXPECT_TRUE (state.message.startsWith (c.messageStart)) << c.json << ": " << state.message;
    }
}

TEST_F (PresetBrowserCommunityTest, InstallShowsDownloadingAtOnceThenInstalledWithLoadWhichLoadsAndCloses)
{
    harness.show (parent);
    overlay->show();
    // Holds the download back so that the busy state can be seen.
    downloadDelayMs = 200;
    showCommunity();
    pick (0);
    EXPECT_EQ (shownState().label, "Install available");
    auto& action = overlay->getCommunityDetails().getActionButton();
    ASSERT_TRUE (action.isVisible());
    EXPECT_EQ (action.getButtonText(), "Install");

    action.triggerClick();
    // Runs the click only; the state must change before any reply is in.
    GuiHarness::pump (1);
    EXPECT_EQ (shownState().label, "Downloading");
    // A disabled button keeps a second click from starting another install.
    EXPECT_FALSE (action.isEnabled());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return shownState().label == "Installed"; }));
    EXPECT_EQ (shownState().message, "Community preset is installed in the local Community cache.");
    EXPECT_EQ (action.getButtonText(), "Load");
    EXPECT_TRUE (action.isEnabled());
    // The folder is named after the package id, which in this fixture is the item's slug.
    EXPECT_TRUE (getCommunityPresetsFolder().getChildFile ("item-1").getChildFile ("install_state.json").existsAsFile());

    // The same button now loads: its action follows the item's state, not a fixed role.
    action.triggerClick();
    GuiHarness::pump (30);
    EXPECT_FALSE (overlay->isOpen()) << "a loaded Community preset closes the browser";
    // "Drift Pad" is the title given in the item's detail; the catalog list called it "Item 1".
    EXPECT_EQ (manager.getCurrentPresetName(), "Drift Pad");
}

TEST_F (PresetBrowserCommunityTest, ProgressOfOneInstallNeverReplacesAnotherItemTheUserPicked)
{
    // Long enough to pick the second item while the first one is still downloading.
    downloadDelayMs = 300;
    showCommunity();
    pick (0);
    clickAction ("Downloading");
    pick (1);
    // The pane no longer shows the first item, so its folder on disk tells when that install has
    // finished.
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return getCommunityPresetsFolder().getChildFile ("item-1").isDirectory(); }));
    // Gives the finished install's last messages time to arrive; a wrong update of the pane would
    // show now.
    GuiHarness::pump (100);
    EXPECT_EQ (overlay->getCommunityDetails().getShownDetail()->slug, "item-2");
    EXPECT_EQ (shownState().label, "Install available");
    // Picking the first item again shows the result it reached while out of sight.
    pick (0);
    EXPECT_EQ (shownState().label, "Installed") << "the first item's own state is kept";
}

TEST_F (PresetBrowserCommunityTest, ClosingDuringAHangingInstallNeverStallsAndOffersRetryInstall)
{
    harness.show (parent);
    overlay->show();
    // The server holds this reply back, so only the cancel can end the install.
    hangDownloads = true;
    showCommunity();
    pick (0);
    clickAction ("Downloading");
    // Waits until the request has reached the server, so that close meets a running transfer and
    // not one still to start.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return server.countRequests ("/presets/item-1/download") == 1; }));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    // Must return within 20 ms, which rules out waiting for the blocked transfer on the message
    // thread.
    overlay->close();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 20.0);
    // The overlay may go out of sight a little after close has returned.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! overlay->isVisible(); }));
    // The cancel is kept as this item's state, with its own message and a button that can start
    // the install again.
    EXPECT_EQ (shownState().label, "Install failed");
    EXPECT_EQ (shownState().message, "Community install cancelled.");
    EXPECT_EQ (overlay->getCommunityDetails().getActionButton().getButtonText(), "Retry Install");
    EXPECT_TRUE (overlay->getCommunityDetails().getActionButton().isEnabled());
}

TEST_F (PresetBrowserCommunityTest, ShareResultBoxesAreTitledByTheOutcome)
{
    using Result = online::ObxShareSubmissionClient::Result;
    // Makes an accepted result; only status and slug vary, since these choose the title and the
    // extra preset line.
    const auto ok = [] (const char* status, const char* slug)
    {
        Result r;
        r.ok = true;
        r.status = status;
        r.presetSlug = slug;
        r.message = "Sent.";
        return r;
    };
    Result failed;
    // Set before the table is built, because the table copies the result.
    failed.code = "token_expired";
    const std::pair<Result, const char*> cases[] = {
        { ok ("published", ""), "Share Published" },
        { ok ("pending_review", "drift"), "Share Pending Review" },
        { ok ("queued", ""), "Share Submitted" },
        { failed, "Share Not Submitted" },
    };
    for (const auto& [result, title] : cases)
        EXPECT_EQ (shareResultBox (result).title, title);
    // A slug adds the "Preset: drift" line between the message and the closing sentence.
    EXPECT_EQ (shareResultBox (cases[1].first).message,
               "Sent.\n\nPreset: drift\n\nRefresh the Online Library to pull the latest Community catalog state.");
    // The failed result has no message of its own, so the text comes from its code.
    EXPECT_EQ (shareResultBox (failed).message, online::shareSubmissionErrorMessage ("token_expired", {}));
}

TEST_F (PresetBrowserCommunityTest, AShareSendsAPrivatelyStagedUniquelyNamedPackageAndDeletesIt)
{
    harness.show (parent);
    overlay->show();
    // Lies beside the user preset folder, not in it, so the library does not hold it.
    const auto preview = getUserPresetsFolder().getParentDirectory().getChildFile ("preview.mp3");
    preview.replaceWithText ("ID3");
    // The dot in the name is deliberate: ".2" must not be cut off as a file extension when the
    // package is named.
    const auto presetFile = writeTestPreset (getUserPresetsFolder(), "Pad v1.2");
    // The fields set below complete the form except for preview, token and rights, which each
    // share has to supply.
    auto preset = readPresetMetadata (presetFile);
    preset.name = "Pad v1.2";
    preset.descriptors.genre = { "Ambient" };
    preset.descriptors.type = { "Pad" };
    preset.description = "Slow";
    preset.author = "Ana";
    overlay->getPresetDetails().setPreset (preset);
    ASSERT_TRUE (overlay->getPresetDetails().getShareButton().isVisible());

    // Opens the form through the pane's own Share button and returns a null pointer if no form
    // came up; each caller checks for that.
    const auto openForm = [this]
    {
        overlay->getPresetDetails().getShareButton().triggerClick();
        GuiHarness::pump (10);
        return overlay->getShareForm();
    };
    auto* form = openForm();
    ASSERT_NE (form, nullptr);
    EXPECT_EQ (form->getBounds(), overlay->getPanelBounds());
    EXPECT_FALSE (form->getShareButton().isEnabled());
    // The key goes to a text field inside the form, so the field has to let Escape pass up to the
    // form.
    EXPECT_TRUE (harness.keyPress (form->getField (ObxShareDialogOverlay::titleField), juce::KeyPress (juce::KeyPress::escapeKey)));
    GuiHarness::pump (10);
    EXPECT_EQ (overlay->getShareForm(), nullptr) << "Escape closes the form";
    EXPECT_TRUE (overlay->isOpen()) << "and only the form";
    form = openForm();
    ASSERT_NE (form, nullptr);
    form->getCancelButton().triggerClick();
    GuiHarness::pump (10);
    EXPECT_EQ (overlay->getShareForm(), nullptr) << "Cancel closes the form";
    // Opening and leaving the form twice has sent nothing.
    EXPECT_EQ (server.countRequests ("/submissions"), 0);

    // Shares the same preset twice, to compare the ids and the staged file names of the two.
    for (int round = 0; round < 2; ++round)
    {
        form = openForm();
        ASSERT_NE (form, nullptr);
        if (round == 0)
        {
            juce::String asked;
            // The callback writes to a local of this block, so the wait below must see the answer
            // before the block ends.
            form->chooseFile = [&] (const juce::String& patterns, std::function<void (const juce::File&)> answer)
            {
                asked = patterns;
                answer (preview);
            };
            form->getChoosePreviewButton().triggerClick();
            ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                                { return form->getSubmission().previewPath == preview.getFullPathName(); }));
            EXPECT_EQ (asked, "*.mp3");
            EXPECT_EQ (form->getPreviewNameLabel().getText(), "preview.mp3");
        }
        else
        {
            attachPreview (*form, preview);
        }
        form->getField (ObxShareDialogOverlay::tokenField).setText ("tok", true);
        // The synchronous notification makes the form check itself within this call, so the next
        // line can expect Share to be enabled without pumping messages.
        form->getRightsToggle().setToggleState (true, juce::sendNotificationSync);
        ASSERT_TRUE (form->getShareButton().isEnabled()) << form->getStatusText();
        form->getShareButton().triggerClick();
        // Waits for the request, not for its answer, so the second form may open while the first
        // share is still being finished.
        ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return server.countRequests ("/submissions") == round + 1; }));
    }
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return GuiHarness::openAlert() != nullptr; }));
    EXPECT_EQ (GuiHarness::openAlert()->getName(), "Share Pending Review");

    juce::StringArray names, packageIds, presetIds;
    // Cuts a value out of the raw request body. It relies on exactly one blank after the colon;
    // any other spacing gives an empty string, which the checks below would report.
    const auto member = [] (const juce::String& body, const juce::String& key)
    { return body.fromFirstOccurrenceOf ("\"" + key + "\": \"", false, false).upToFirstOccurrenceOf ("\"", false, false); };
    for (const auto& request : server.requests())
        if (request.path() == "/submissions")
        {
            const auto body = request.body.toString();
            names.add (body.fromFirstOccurrenceOf ("filename=\"", false, false).upToFirstOccurrenceOf ("\"", false, false));
            packageIds.add (member (body, "package_id"));
            presetIds.add (member (body, "preset_id"));
        }
    ASSERT_EQ (names.size(), 2);
    // Creator and name are in lower case, and the blank and the dot have become hyphens: "Pad
    // v1.2" gives "pad-v1-2".
    EXPECT_TRUE (packageIds[0].startsWith ("community-ana-pad-v1-2-")) << packageIds[0];
    // Seven characters for "preset-" and sixteen after it make 23.
    EXPECT_TRUE (presetIds[0].startsWith ("preset-") && presetIds[0].length() == 23) << presetIds[0];
    EXPECT_EQ (packageIds[1], packageIds[0]) << "sharing the same preset again names the same package";
    EXPECT_EQ (presetIds[1], presetIds[0]);
    EXPECT_EQ (names[0], "package.obxshare") << "the part's name is fixed; the staged file's own name is not sent";
    EXPECT_EQ (names[1], "package.obxshare");
    {
        // The server's handler fills this list under the same lock.
        const juce::ScopedLock held (packagesLock);
        // The ids are the same in both rounds, but the staged files must differ, or one share
        // could delete the other's package.
        ASSERT_EQ (stagedAtSubmission.size(), 2) << stagedAtSubmission.joinIntoString (", ") << ": two shares never share one file";
        for (const auto& name : stagedAtSubmission)
            EXPECT_TRUE (name.startsWith ("Pad v1.2-") && name.endsWith (".obxshare")) << name;
    }

    // The class name is needed here, because the local variable already hides the function in its
    // own initialiser.
    const auto shareFolder = PresetBrowserCommunityTest::shareFolder();
    // A folder that is gone and one that is empty both count as cleaned up.
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! shareFolder.exists() || shareFolder.getNumberOfChildFiles (juce::File::findFiles) == 0; }))
        << "no package is left once the answers are in";

    // A browser destroyed before the answer takes the package with it.
    submitDelayMs = 2000;
    form = openForm();
    ASSERT_NE (form, nullptr);
    attachPreview (*form, preview);
    form->getField (ObxShareDialogOverlay::tokenField).setText ("tok", true);
    form->getRightsToggle().setToggleState (true, juce::sendNotificationSync);
    form->getShareButton().triggerClick();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return server.countRequests ("/submissions") == 3; }));
    overlay.reset();
    // Checked without pumping messages, so the destruction itself must have deleted the package.
    EXPECT_TRUE (! shareFolder.exists() || shareFolder.getNumberOfChildFiles (juce::File::findFiles) == 0);
}

TEST_F (PresetBrowserCommunityTest, ThePreviewButtonFollowsThePlayerAndStopsWhenAnotherItemIsShown)
{
    const juce::String url ("https://cdn.example.com/item-1.mp3");
    details["item-1"] = R"({"slug": "item-1", "title": "Item 1", "delivery": {"available": true, "package_id": "item-1"}, "preview": {"status": "ready", "url": ")" + url + R"("}})";
    details["item-2"] = R"({"slug": "item-2", "title": "Item 2", "preview": {"status": "pending", "url": "https://cdn.example.com/2.mp3"}})";
    // The overlay's callbacks hold these locals by reference, and destroying the overlay calls
    // onStopPreview. The overlay is therefore reset within the test, while the locals still exist.
    online::PresetPreviewEngine::Snapshot player;
    juce::StringArray played;
    int stops = 0;
    overlay->onTogglePreview = [&] (const juce::String& u)
    { played.add (u); };
    overlay->onStopPreview = [&]
    { ++stops; };
    overlay->getPreviewSnapshot = [&]
    { return player; };
    harness.show (parent);
    overlay->show();
    showCommunity();
    pick (0);

    auto& pane = overlay->getCommunityDetails();
    auto& button = pane.getPreviewButton();
    ASSERT_TRUE (button.isVisible());
    EXPECT_EQ (pane.getPreviewLabel().getText(), "Preview");
    EXPECT_EQ (button.getBounds().getBottom() + 6, pane.getActionButton().getY()) << "the preview row sits above the action button";
    // Showing an item may already have called stop, so later checks compare with this count
    // instead of 0.
    const auto stopsBefore = stops;
    button.triggerClick();
    GuiHarness::pump (10);
    // With no playback reported yet, a click hands the item's preview address to the player.
    ASSERT_EQ (played, juce::StringArray (url));

    using Status = online::PresetPreviewEngine::Status;
    // Pairs a player snapshot with what the button must show. Playback of another address reads as
    // idle, a failure shows the player's message or else "Preview unavailable", and a finished
    // preview looks like an unplayed one.
    const struct
    {
        Status state;
        const char* url;
        double progress;
        const char* message;
        OnlinePreviewButton::State shown;
        const char* label;
    } steps[] = {
        { Status::loading, "https://cdn.example.com/item-1.mp3", 0.0, "", OnlinePreviewButton::State::loading, "Loading preview" },
        { Status::playing, "https://cdn.example.com/item-1.mp3", 0.5, "", OnlinePreviewButton::State::playing, "Playing preview" },
        { Status::playing, "https://cdn.example.com/other.mp3", 0.5, "", OnlinePreviewButton::State::idle, "Preview" },
        { Status::failed, "https://cdn.example.com/item-1.mp3", 0.0, "", OnlinePreviewButton::State::failed, "Preview unavailable" },
        { Status::failed, "https://cdn.example.com/item-1.mp3", 0.0, "Preview URL is not on an approved HTTPS host.",
          OnlinePreviewButton::State::failed, "Preview URL is not on an approved HTTPS host." },
        { Status::finished, "https://cdn.example.com/item-1.mp3", 1.0, "", OnlinePreviewButton::State::idle, "Preview" },
    };
    for (const auto& step : steps)
    {
        player = { (int) step.state, 1, step.progress, step.url, step.message };
        // Nothing tells the pane that the snapshot has changed, so the test waits until it has
        // read the new one.
        EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return pane.getPreviewLabel().getText() == step.label; },
                                            1000))
            << step.label << " for " << step.url;
        EXPECT_EQ (button.getPreviewState(), step.shown) << step.label;
        // Only a playing preview shows progress: the finished step reports 1.0, yet the button
        // holds 0.
        EXPECT_EQ (button.getProgress(), step.shown == OnlinePreviewButton::State::playing ? step.progress : 0.0) << step.label;
    }

    // While it plays, a click stops it; once it has played out, a click plays it again.
    player = { (int) Status::playing, 1, 0.3, url, {} };
    button.triggerClick();
    GuiHarness::pump (10);
    EXPECT_EQ (stops, stopsBefore + 1);
    // The second click was passed on as a stop, so no further play was asked for.
    EXPECT_EQ (played.size(), 1);
    player.state = (int) Status::finished;
    button.triggerClick();
    GuiHarness::pump (10);
    EXPECT_EQ (played.size(), 2);

    pick (1);
    // Only an increase is required, since more than one path may stop the player when the item
    // changes.
    EXPECT_GT (stops, stopsBefore + 1) << "showing another item stops the preview";
    EXPECT_FALSE (button.isVisible()) << "a pending preview offers no button";
    const auto stopsAtClose = stops;
    overlay.reset();
    EXPECT_GT (stops, stopsAtClose) << "the pane going away stops the preview";

    OnlinePreviewButton clamped;
    // 1.5 is cut to 1. Not-a-number compares false with both limits and so can slip through a
    // plain clamp; it has to end as 0.
    clamped.setPreviewState (OnlinePreviewButton::State::playing, 1.5);
    EXPECT_EQ (clamped.getProgress(), 1.0);
    clamped.setPreviewState (OnlinePreviewButton::State::playing, std::nan (""));
    EXPECT_EQ (clamped.getProgress(), 0.0);
}

TEST_F (PresetBrowserCommunityTest, TheShownItemsArtworkAppearsBesideItsTitleAndALateOneForAnotherItemDoesNot)
{
    // One plain colour survives PNG coding and scaling unchanged, so a single pixel can prove that
    // the picture was drawn.
    juce::Image art (juce::Image::RGB, 8, 8, true);
    art.clear (art.getBounds(), juce::Colours::magenta);
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (art, png);
    // Filled before the first artwork request, because the server sends whatever it holds then.
    artworkPng = png.getMemoryBlock();
    // Gives one JSON member without the comma before it or the closing brace; the details below
    // add both.
    const auto artwork = [this] (const juce::String& name)
    { return R"("artwork": {"url": ")" + server.baseUrl() + "/art/" + name + R"(.png"})"; };
    details["item-1"] = R"({"slug": "item-1", "title": "Item 1", )" + artwork ("drift") + "}";
    details["item-2"] = R"({"slug": "item-2", "title": "Item 2", )" + artwork ("slow") + "}";
    details["item-3"] = R"({"slug": "item-3", "title": "Item 3"})";
    harness.show (parent);
    overlay->show();
    showCommunity();

    auto& pane = overlay->getCommunityDetails();
    pick (0);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&pane]
                                        { return pane.getArtwork().isValid(); }));
    const auto tile = pane.getArtworkBounds();
    EXPECT_FALSE (tile.isEmpty());
    EXPECT_EQ (tile.getRight(), pane.getWidth() - 14) << "at the top right, beside the title";
    EXPECT_LE (tile.getWidth(), pane.getWidth() / 3);
    const auto shot = pane.createComponentSnapshot (pane.getLocalBounds());
    // The centre of the tile lies inside the picture, away from edges that drawing may blend.
    EXPECT_EQ (shot.getPixelAt (tile.getCentreX(), tile.getCentreY()), juce::Colours::magenta);

    // Item 2's artwork is on its way while the user moves on to item 3, which has none.
    pick (1);
    // pick returns as soon as item 2's detail is shown, well before its delayed picture can
    // arrive, so the pane must have dropped item 1's.
    EXPECT_FALSE (pane.getArtwork().isValid()) << "another item's artwork is not kept";
    pick (2);
    // Makes sure that the slow picture was really asked for; otherwise the check below would pass
    // without testing a late reply.
    ASSERT_TRUE (server.waitForRequests ("/art/slow", 1));
    // Longer than the 400 ms delay, so the late picture has had time to come.
    GuiHarness::pump (700);
    EXPECT_FALSE (pane.getArtwork().isValid());
    EXPECT_TRUE (pane.getArtworkBounds().isEmpty());
}

TEST_F (PresetBrowserCommunityTest, APresetThatPlaysTheUsersOwnAudioIsNeverSent)
{
    harness.show (parent);
    overlay->show();
    const auto preview = getUserPresetsFolder().getParentDirectory().getChildFile ("preview.mp3");
    preview.replaceWithText ("ID3");
    auto state = makePresetState();
    juce::ValueTree assets ("SampleAssets"), sample ("Sample");
    // The path of a file in the user's own folders is what marks this preset as playing the user's
    // audio.
    sample.setProperty ("originalPath", "/home/me/kick.wav", nullptr);
    sample.setProperty ("displayName", "Kick", nullptr);
    assets.appendChild (sample, nullptr);
    state.appendChild (assets, nullptr);
    auto preset = readPresetMetadata (writeTestPreset (getUserPresetsFolder(), "Sampled", state));
    preset.author = "Ana";
    preset.descriptors.genre = { "Ambient" };
    preset.description = "Kick loop";
    overlay->getPresetDetails().setPreset (preset);

    overlay->getPresetDetails().getShareButton().triggerClick();
    GuiHarness::pump (10);
    auto* form = overlay->getShareForm();
    ASSERT_NE (form, nullptr);
    attachPreview (*form, preview);
    form->getField (ObxShareDialogOverlay::tokenField).setText ("tok", true);
    form->getRightsToggle().setToggleState (true, juce::sendNotificationSync);
    // The form itself raises no objection; the refusal comes only when the package is built after
    // the click.
    ASSERT_TRUE (form->getShareButton().isEnabled()) << form->getStatusText();
    form->getShareButton().triggerClick();
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return GuiHarness::openAlert() != nullptr; }));
    EXPECT_EQ (GuiHarness::openAlert()->getName(), "Share Package Failed");
    // Gives a wrongly started submission time to reach the server before the count is checked.
    GuiHarness::pump (100);
    EXPECT_EQ (server.countRequests ("/submissions"), 0);
    // A refused share leaves nothing behind, neither files nor folders. A folder that was never
    // created also counts 0.
    const auto cache = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {})).getChildFile ("OMBRIX");
    for (const auto* folder : { "ShareSubmission", "ShareExport" })
        EXPECT_EQ (cache.getChildFile (folder).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << folder;
}

namespace
{
// An id of 0 and a blank slug or title stand for missing values in the cases below.
online::PresetItem listItem (int id, const juce::String& slug, const juce::String& title)
{
    online::PresetItem item;
    item.id = id;
    item.slug = slug;
    item.title = title;
    return item;
}

// Lists slug, id and title of each item, so a failed count shows which ones were kept.
juce::StringArray keysOf (const OnlineCatalogListPane& pane)
{
    juce::StringArray keys;
    for (const auto& item : pane.getItems())
        keys.add (item.slug + "|" + juce::String (item.id) + "|" + item.title);
    return keys;
}

// Looks at every second pixel in both directions, so a one-pixel line on an odd row or column can
// be missed. The limits take (255, 140, 0) as orange, while white and grey fail because their blue
// is as high as their red.
bool hasOrangePixels (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); y += 2)
        for (int x = 0; x < image.getWidth(); x += 2)
            if (const auto c = image.getPixelAt (x, y); c.getRed() > 180 && c.getGreen() > 90 && c.getGreen() < 180 && c.getBlue() < 70)
                return true;
    return false;
}

TEST (OnlineCatalogListPane, AnAppendedPageSkipsWhatIsListedByTrimmedSlugThenIdThenTitle)
{
    struct Case
    {
        const char* what;
        std::vector<online::PresetItem> listed, appended;
        int expected;
    };
    // An item is known by its first usable value: the slug, trimmed and in any letter case, else
    // the id, else the title. In the second case id 7 is a repeat despite its new title, and id 8
    // stays despite its old one, which gives 2.
    const Case cases[] = {
        { "the same slug in another case with blanks", { listItem (1, "drift-pad", "Drift") }, { listItem (2, "  Drift-PAD ", "Other") }, 1 },
        { "without a slug the id decides, before the title", { listItem (7, "", "Drift") }, { listItem (7, "", "Another"), listItem (8, "", "Drift") }, 2 },
        { "without slug and id the title decides, trimmed, any case", { listItem (0, "", "Drift Pad") }, { listItem (0, "", " drift pad ") }, 1 },
        { "items with no slug, id or title share one key", {}, { listItem (0, "", ""), listItem (0, " ", "  ") }, 1 },
        { "a page repeating itself keeps its first", {}, { listItem (3, "a", "A"), listItem (4, "a", "B") }, 1 },
        { "different slugs all stay", { listItem (1, "a", "Same") }, { listItem (1, "b", "Same") }, 2 },
    };
    for (const auto& c : cases)
    {
        OnlineCatalogListPane pane;
        // setItems takes the list as it is; only appendPage compares, both with the listed items
        // and within the new page.
        pane.setItems (c.listed);
        pane.appendPage (c.appended);
        EXPECT_EQ ((int) pane.getItems().size(), c.expected) << c.what << ": " << keysOf (pane).joinIntoString (", ");
    }

    OnlineCatalogListPane first;
    first.setItems ({ listItem (1, "a", "A"), listItem (1, "a", "A") });
    EXPECT_EQ (first.getItems().size(), 2u) << "a first page is shown as it came";
    OnlineCatalogListPane empty;
    // An empty page added to an empty list must end the loading state, or the pane would go on
    // saying that it loads.
    empty.setStatus (OnlineCatalogListPane::loading, {});
    empty.appendPage ({});
    EXPECT_EQ (empty.getStatus(), OnlineCatalogListPane::noMatch);
    EXPECT_EQ (empty.getStatusText(), "No Community presets matched the current search or filters.");
}

TEST (OnlineCatalogListPane, TheStatusCardCoversThePaneUnlessAListIsShown)
{
    OnlineCatalogListPane pane;
    pane.setSize (360, 240);
    struct Case
    {
        int state;
        juce::String message, text;
        bool orange;
    };
    // A given message replaces the state's own sentence. Orange is expected only for the two error
    // states, and a loaded list has no status text.
    const Case cases[] = {
        { OnlineCatalogListPane::idle, {}, "Select Community to browse online presets.", false },
        { OnlineCatalogListPane::loading, {}, "Loading Community presets...", false },
        { OnlineCatalogListPane::noMatch, {}, "No Community presets matched the current search or filters.", false },
        { OnlineCatalogListPane::unreachable, {}, "Community presets are unavailable. Check your connection and retry.", true },
        { OnlineCatalogListPane::unreachable, "No route.", "No route.", true },
        { OnlineCatalogListPane::failed, {}, "Could not load Community presets.", true },
        { OnlineCatalogListPane::loaded, {}, {}, false },
    };
    for (const auto& c : cases)
    {
        pane.setStatus (c.state, c.message);
        EXPECT_EQ (pane.getStatusText(), c.text) << c.state;
        const auto shot = pane.createComponentSnapshot (pane.getLocalBounds());
        EXPECT_EQ (hasOrangePixels (shot), c.orange) << c.text;
    }

    // A failed load fills in its sentence first, so even the offline card reads it.
    for (const auto unreachable : { true, false })
    {
        online::CatalogService::ListResult result;
        result.unreachable = unreachable;
        pane.setLoadFailed (result);
        // Both kinds of failure read the same here, although the unreachable state alone would
        // mention the connection; only the status tells them apart.
        EXPECT_EQ (pane.getStatusText(), "Could not load Community presets.");
        EXPECT_EQ (pane.getStatus(), unreachable ? OnlineCatalogListPane::unreachable : OnlineCatalogListPane::failed);
    }
}

TEST (OnlineCatalogListPane, RowsAre46PixelsAndLoadMoreFollowsThePaging)
{
    OnlineCatalogListPane pane;
    pane.setSize (420, 300);
    EXPECT_EQ (pane.getListBox().getRowHeight(), 46);
    std::vector<online::PresetItem> items;
    for (int i = 1; i <= 5; ++i)
    {
        auto item = listItem (i, "item-" + juce::String (i), "Glass Choir " + juce::String (i));
        item.creator = "Ana Varga";
        item.source = "Community";
        item.assetClass = "pad_layer";
        // Includes blank entries, so the row has to cope with them when it joins the genres.
        item.genres = { " Ambient ", "", "  ", "Cinematic" };
        items.push_back (item);
    }
    pane.setItems (items);
    pane.setStatus (OnlineCatalogListPane::loaded, {});

    auto& button = pane.getLoadMoreButton();
    pane.setPaging (false, false);
    EXPECT_FALSE (button.isVisible());
    // Insets of 6 on each side leave 420 - 12 = 408 by 300 - 12 = 288.
    EXPECT_EQ (pane.getListBox().getBounds(), juce::Rectangle<int> (6, 6, 408, 288)) << "the full inner height";

    pane.setPaging (true, false);
    EXPECT_TRUE (button.isVisible() && button.isEnabled());
    EXPECT_EQ (button.getButtonText(), "Load More");
    // The button takes 40 pixels from the list: 288 - 40 = 248. The list ends at 254 and the
    // button at 292, with 8 pixels between the two.
    EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (14, 262, 392, 30));
    EXPECT_EQ (pane.getListBox().getBounds(), juce::Rectangle<int> (6, 6, 408, 248));

    // While a page is loading the button stays visible but disabled, so the list keeps its height.
    pane.setPaging (true, true);
    EXPECT_EQ (button.getButtonText(), "Loading...");
    EXPECT_FALSE (button.isEnabled());

    // Rows count from 0, so this is the second item; its outline is the orange looked for below.
    pane.getListBox().selectRow (1);
    const auto shot = pane.createComponentSnapshot (pane.getLocalBounds());
    EXPECT_TRUE (hasOrangePixels (shot)) << "the selected row's outline";
    const auto file = testArtifactFolder().getChildFile ("community-list.png");
    // juce::FileOutputStream writes on at the end of an existing file, so an old picture has to go
    // first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    EXPECT_TRUE (out.openedOk() && juce::PNGImageFormat().writeImageToStream (shot, out));

    // Only 20 - 12 = 8 pixels remain inside the insets: the list shrinks to 0 and the button to 4,
    // and neither height may go negative.
    pane.setSize (200, 20);
    EXPECT_EQ (pane.getListBox().getHeight(), 0);
    EXPECT_EQ (button.getHeight(), 4);
}

TEST (OnlineCatalogListPane, JoinNonEmptyTrimmedDropsBlankEntries)
{
    // Blank entries go before joining, so they leave no double separator, and a list of blanks
    // gives an empty string.
    EXPECT_EQ (joinNonEmptyTrimmed ({ " a ", "", "  ", "b" }, ", "), "a, b");
    EXPECT_EQ (joinNonEmptyTrimmed ({ "", "  " }, ", "), "");
    EXPECT_EQ (joinNonEmptyTrimmed ({}, ", "), "");
}

//==============================================================================
online::DetailResponse paneDetail()
{
    online::DetailResponse d;
    d.slug = "glass-choir";
    d.title = "Glass Choir";
    d.creator = "Ana";
    d.previewStatus = online::PresetItem::PreviewStatus::ready;
    d.previewUrl = "https://shop.ombrix.test/p/glass.mp3";
    d.delivery.packageId = "pkg-delivery";
    d.delivery.presetId = "preset-9";
    d.delivery.version = "1.2";
    d.package.validationStatus = "passed";
    return d;
}

// Sets the button by hand on a plain state, so the pane tests need neither an overlay nor a local
// library.
online::CommunityActionState installable()
{
    auto state = online::makeActionState (2, "Ready to install.", "glass-choir", false);
    state.canInstall = true;
    state.buttonText = "Install";
    return state;
}

TEST (OnlineCatalogDetailsPane, EachModeShowsItsChildrenAndTexts)
{
    OnlineCatalogDetailsPane pane;
    pane.setSize (420, 300);
    EXPECT_EQ (pane.getMode(), OnlineCatalogDetailsPane::Mode::empty);
    EXPECT_TRUE (pane.getDescriptionView().getBounds().isEmpty());

    auto item = listItem (5, "glass-choir", "Glass Choir");
    item.excerpt = "Airy voices.";
    // The loading text needs only the title from the list item, as the detail has not arrived yet.
    pane.showLoading (item);
    EXPECT_EQ (pane.getMode(), OnlineCatalogDetailsPane::Mode::loading);
    EXPECT_EQ (pane.getBodyText(), "Loading details for Glass Choir...");
    EXPECT_TRUE (pane.getActionButton().getBounds().isEmpty());

    pane.setDetail (paneDetail(), installable());
    EXPECT_EQ (pane.getMode(), OnlineCatalogDetailsPane::Mode::detail);
    EXPECT_EQ (pane.getBodyText(), "No description supplied.");
    EXPECT_TRUE (pane.getDescriptionView().isReadOnly());
    EXPECT_TRUE (pane.getActionButton().isVisible() && pane.getActionButton().isEnabled());
    // 58 for the action button and 40 for the preview row: the strip starts 98 above the content's foot.
    EXPECT_EQ (pane.getPreviewButton().getY(), 12 + (300 - 24) - 98);
    // The button follows 40 below that, at 230, and spans 420 - 24 = 396.
    EXPECT_EQ (pane.getActionButton().getBounds(), juce::Rectangle<int> (12, 12 + 276 - 98 + 40, 396, 32));

    for (const auto unreachable : { true, false })
    {
        // The empty message falls back to the pane's own sentence; unreachable chooses between
        // code 14 and code 15.
        pane.setDetailError (item, {}, unreachable);
        EXPECT_EQ (pane.getMode(), OnlineCatalogDetailsPane::Mode::error);
        EXPECT_EQ (pane.getActionState().label, unreachable ? "Offline" : "API error");
        EXPECT_EQ (pane.getActionState().code, unreachable ? 14 : 15);
        EXPECT_TRUE (pane.getActionState().isAlert);
        EXPECT_EQ (pane.getBodyText(), "Could not load Community preset details.");
        EXPECT_FALSE (pane.getActionButton().isVisible());
        EXPECT_FALSE (pane.getPreviewButton().isVisible());
        EXPECT_TRUE (pane.getDescriptionView().isVisible()) << "the item's excerpt";
    }
    // Taken after the loop, so it shows the second pass, where the server could be reached.
    const auto shot = pane.createComponentSnapshot (pane.getLocalBounds());
    EXPECT_TRUE (hasOrangePixels (shot)) << "the error line";

    pane.clear();
    EXPECT_EQ (pane.getMode(), OnlineCatalogDetailsPane::Mode::empty);
    EXPECT_FALSE (pane.getDescriptionView().isVisible());
}

TEST (OnlineCatalogDetailsPane, PackageRowsLeaveOutEmptyValuesAndAPendingPreviewIsProcessing)
{
    OnlineCatalogDetailsPane pane;
    pane.setSize (420, 600);
    auto detail = paneDetail();
    // Blanks only, which must give no Reason row.
    detail.delivery.reason = "   ";
    pane.setDetail (detail, installable());
    EXPECT_EQ (pane.getPackageRows(), juce::StringArray ({ "Package: pkg-delivery", "Preset ID: preset-9", "Validation: passed", "Version: 1.2" }))
        << "Schema 0, a blank Reason, a size of 0 and no delivery flag give no rows";

    // The package's own id now wins over the one in the delivery part, which served as fallback
    // above.
    detail.package.packageId = "pkg-own";
    detail.package.packageSchemaVersion = 2;
    // Says only that the server stated the flag; the flag itself is still false, hence the row
    // "Delivery: disabled".
    detail.delivery.availableKnown = true;
    detail.delivery.reason = "Approved";
    // 1536 / 1024 gives the "1.5 KB" of the Size row.
    detail.delivery.sizeBytes = 1536;
    detail.delivery.sha256 = "ab12";
    detail.description = "Voices in glass.";
    detail.previewStatus = online::PresetItem::PreviewStatus::pending;
    pane.setDetail (detail, installable());
    EXPECT_EQ (pane.getPackageRows(), juce::StringArray ({ "Package: pkg-own", "Preset ID: preset-9", "Schema: 2", "Validation: passed",
                                                           "Delivery: disabled", "Reason: Approved", "Version: 1.2", "Size: 1.5 KB",
                                                           "SHA256: ab12" }));
    EXPECT_EQ (pane.getBodyText(), "Voices in glass.");
    EXPECT_EQ (pane.getPreviewAvailability(), "processing");
    EXPECT_FALSE (pane.getPreviewButton().isVisible()) << "a pending preview offers no button";

    // A busy state keeps the button in its place but disabled, so the strip does not jump during
    // an install.
    auto busy = installable();
    busy.isBusy = true;
    pane.setDetail (detail, busy);
    EXPECT_TRUE (pane.getActionButton().isVisible());
    EXPECT_FALSE (pane.getActionButton().isEnabled());
    // This state offers no install and is not busy, so the button is hidden rather than disabled.
    auto blocked = online::makeActionState (16, "Gone.", "glass-choir", true);
    pane.setDetail (detail, blocked);
    EXPECT_FALSE (pane.getActionButton().isVisible()) << "blocked with nothing to do";
}
} // namespace
