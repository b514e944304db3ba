// One coordinator per product and process: clients of the same product share
// it, the last release stops it, and a later client gets a fresh one.
#include <gtest/gtest.h>

#include "services/updater/ProductUpdaterCoordinator.h"
#include "platform/ProductVersion.h"

using tolvaran::updater::ProductUpdaterCoordinator;

namespace
{
// Only productId differs between two configurations made here, so it alone decides whether the
// clients below end up on the same coordinator.
tolvaran::updater::UpdaterConfig configFor (const juce::String& productId)
{
    auto config = ProductUpdaterCoordinator::makeUpdaterConfig();
    config.productId = productId;
    return config;
}
} // namespace

TEST (ProductUpdaterCoordinator, ClientsOfOneProductShareItUntilTheLastRelease)
{
    auto first = ProductUpdaterCoordinator::acquire (configFor ("coordinator-test"));
    auto second = ProductUpdaterCoordinator::acquire (configFor ("coordinator-test"));
    auto other = ProductUpdaterCoordinator::acquire (configFor ("another-product"));

    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first, second);
    EXPECT_NE (first, other);
    // The count covers one product: the client acquired for "another-product" is not in it, so
    // three acquires still give 2 here.
    EXPECT_EQ (first->getActiveClientCount(), 2);

    // A weak pointer watches the coordinator without keeping it alive. That lets the check after
    // the last release show that no strong reference is left anywhere, not merely that the two
    // local clients are empty.
    const std::weak_ptr<ProductUpdaterCoordinator> shared = first;
    // releaseClient takes the client by reference and empties it, so the caller cannot go on using
    // a coordinator it has given up. The other client still holds it, so it keeps running.
    ProductUpdaterCoordinator::releaseClient (first);
    EXPECT_EQ (first, nullptr);
    EXPECT_FALSE (second->isStopped());

    ProductUpdaterCoordinator::releaseClient (second);
    EXPECT_TRUE (shared.expired());

    ProductUpdaterCoordinator::releaseClient (second); // an empty client does nothing
    ProductUpdaterCoordinator::releaseClient (other);
}

TEST (ProductUpdaterCoordinator, AStoppedCoordinatorIsReplacedForTheNextClient)
{
    auto first = ProductUpdaterCoordinator::acquire (configFor ("restart-test"));
    // A plain copy of the pointer is not an acquire and is not counted as a client. Releasing
    // first is therefore the last release and stops the coordinator, although the object stays
    // alive for inspection.
    auto keepAlive = first;
    ProductUpdaterCoordinator::releaseClient (first);
    EXPECT_TRUE (keepAlive->isStopped());

    auto next = ProductUpdaterCoordinator::acquire (configFor ("restart-test"));
    // Because keepAlive still owns the stopped object, a new one cannot sit at the same address,
    // so unequal pointers really mean a fresh coordinator.
    EXPECT_NE (next, keepAlive);
    EXPECT_FALSE (next->isStopped());
    ProductUpdaterCoordinator::releaseClient (next);
}

TEST (ProductUpdaterCoordinator, ProductConfigurationIsTheLinuxChannelWithoutAHost)
{
    const auto config = ProductUpdaterCoordinator::makeUpdaterConfig();
    EXPECT_EQ (config.productId, "ombrix");
    EXPECT_EQ (config.channel, "ombrix_stable_linux");
    EXPECT_EQ (config.platformKind, tolvaran::updater::platformLinux);
    EXPECT_EQ (config.arch, "x86_64");
    EXPECT_EQ (config.installedVersion, OMBRIX::Platform::getProductVersionString());
    EXPECT_TRUE (config.releasesBaseUrl.isEmpty()); // no built-in release host
    EXPECT_TRUE (config.channelDocumentUrl.isEmpty());
    // Automatic checks are off in the product's own configuration. FeedRig::acquire therefore sets
    // the flag itself for the tests that need them.
    EXPECT_FALSE (config.automaticChecksEnabled);
    EXPECT_FALSE (config.allowUnsignedWindowsInstaller);
    // The channel URL is the base, then products/, the product id, channels/ and the channel name
    // with .json. The base is given here without a final slash.
    EXPECT_EQ (tolvaran::updater::channelDocumentUrlFor ("https://r.example/releases/v1", config),
               "https://r.example/releases/v1/products/ombrix/channels/ombrix_stable_linux.json");
}

//==============================================================================
// The coordinator against a release feed on 127.0.0.1: the daily rule, manual
// checks, the remembered versions, the whole road from "available" to a
// checked package shown in its folder, and a release of the last client in
// the middle of a download.
#include "platform/ExternalLinks.h"
#include "services/updater/UpdaterStateFile.h"
#include "support/ScopedTestFolder.h"
#include "support/UpdaterFixtures.h"

namespace
{
using namespace OMBRIX::Testing;
using tolvaran::updater::UpdaterStatus;
using Response = LoopbackHttpServer::Response;

// The fixed present for the rigs, in seconds: the daily rule below is tested at 86400 from it, so
// no result depends on the real time of day.
constexpr std::int64_t kNow = 1'800'000'000;

// One product's release feed with everything a coordinator touches: a loopback server, temporary
// folders, a fixed clock, a spy for folder reveals and a single client. Tests adjust the public
// fields first, then call acquire() and drive the coordinator. The server's handler captures this,
// so a rig must stay where it was built.
class FeedRig
{
public:
    explicit FeedRig (const juce::String& productIdToUse, std::function<Response (const LoopbackHttpServer::Request&)> packageReply = {})
        : productId (productIdToUse),
          package (testPackage (64 * 1024)),
          server ([this, packageReply] (const LoopbackHttpServer::Request& request)
                  {
                      // A path ending in .json is taken as the channel document. Every other path
                      // gets the package, or whatever packageReply returns when the test supplied
                      // one.
                      if (request.path().endsWith (".json"))
                      {
                          // Holds back the channel reply so that a test can act while a check is
                          // still in flight.
                          juce::Thread::sleep (channelDelayMs.load());
                          auto current = testManifest (offeredVersion, package, productId);
                          if (notesUrl.isNotEmpty())
                              current.getDynamicObject()->setProperty ("notesUrl", notesUrl);
                          // The same manifest goes in twice, once in the artifact list and once as
                          // the selection's current release. With a status other than 200 the body
                          // is just an empty object.
                          return Response::json (channelStatus == 200 ? toJson (testChannel ({ current }, current, productId)) : "{}",
                                                 channelStatus);
                      }
                      if (packageReply)
                          return packageReply (request);
                      Response r;
                      r.body = package;
                      return r; })
    {
        // A juce::File only names a path, so the download folder has to be made here. stateFolder
        // is not created at this point.
        downloads.createDirectory();
    }

    ~FeedRig()
    {
        // The order matters: the release stops the coordinator if this was its last client, and
        // the wait then lets workers finish while the server and folders still exist, since
        // members are destroyed only after this body. A client that is already empty, or was never
        // acquired, is fine here.
        ProductUpdaterCoordinator::releaseClient (client);
        ProductUpdaterCoordinator::waitForWorkers (5000);
    }

    // Call this once per rig. A second call would overwrite the client without releaseClient, and
    // the coordinator would go on counting it.
    ProductUpdaterCoordinator& acquire (bool automaticChecks = true)
    {
        auto config = testUpdaterConfig (productId);
        config.automaticChecksEnabled = automaticChecks;
        // The second argument is a function that builds the environment, which points the
        // coordinator at this rig's server, folders, clock and spy instead of the real ones.
        client = ProductUpdaterCoordinator::acquire (config, [this]
                                                     { return testUpdaterEnvironment (server, downloads, stateFolder, clock, reveals); });
        return *client;
    }

    /** Waits until the status passes the test, up to five seconds. */
    UpdaterStatus waitFor (const std::function<bool (const UpdaterStatus&)>& done) const
    {
        // The status is tested before the first sleep, so a condition that already holds returns
        // at once. On a timeout the last status comes back without a failure, so the caller has to
        // check what it got.
        auto status = client->getStatus();
        for (auto waited = 0; ! done (status) && waited < 5000; waited += 5)
        {
            juce::Thread::sleep (5);
            status = client->getStatus();
        }
        return status;
    }

    // Kinds as the tests meet them: 0 at rest, 1 checking, 2 no feed set, 4 release available, 5
    // release skipped, 6 downloading, 7 package ready, 8 failed.
    UpdaterStatus waitForKind (int kind) const
    {
        return waitFor ([kind] (const UpdaterStatus& s)
                        { return s.kind == kind; });
    }

    // Shows whether a check really went to the network, which the status alone cannot tell.
    int channelRequests() const { return server.countRequests ("/releases/v1/products/"); }

    const juce::String productId;
    const juce::MemoryBlock package;
    // This string and notesUrl are read by the server's handler without a lock, so set them before
    // the first check starts. The status and delay below are atomic and may change later.
    juce::String offeredVersion { "2.7.0" };
    juce::String notesUrl; ///< replaces the manifest's notes URL when set
    std::atomic<int> channelStatus { 200 };
    std::atomic<int> channelDelayMs { 0 };
    ScopedTestFolder folder;
    const juce::File downloads = folder / "Downloads";
    const juce::File stateFolder = folder / "updater";
    std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>> (kNow);
    std::shared_ptr<RevealSpy> reveals = std::make_shared<RevealSpy>();
    // Declared after the fields its handler reads: members are built in this order and destroyed
    // in reverse, so the handler never sees a field that is not yet built or already gone.
    LoopbackHttpServer server;
    ProductUpdaterCoordinator::UpdaterClient client;
};
} // namespace

TEST (ProductUpdaterCoordinatorChecks, TheDailyRuleCountsWholeDays)
{
    struct Case
    {
        std::int64_t lastCheck;
        bool goesToTheNetwork;
    };
    // One second short of a day is not due, while exactly 86400 seconds is. A last check an hour
    // in the future gives a negative age and is not due either. Zero stands for no earlier check.
    for (const auto& c : { Case { kNow - 86399, false }, Case { kNow - 86400, true }, Case { kNow + 3600, false }, Case { 0, true } })
    {
        // Every pass uses the same product id. The previous rig's destructor released its client,
        // so each case starts with a fresh coordinator and its own state folder.
        FeedRig rig ("daily-rule");
        // For 0 no state file is written, so that case covers the very first start.
        if (c.lastCheck > 0)
        {
            ASSERT_TRUE (tolvaran::updater::writeUpdaterState (rig.stateFolder, c.lastCheck, std::nullopt, std::nullopt).has_value());
        }
        auto& coordinator = rig.acquire();
        coordinator.startAutomaticCheck();
        // This wait ends on any kind but 1, including the initial 0. It relies on
        // startAutomaticCheck having set kind 1 before it returns; otherwise the status would be
        // read before the check had begun.
        const auto status = rig.waitFor ([] (const UpdaterStatus& s)
                                         { return s.kind != 1; });
        EXPECT_EQ (status.kind, c.goesToTheNetwork ? 4 : 0) << c.lastCheck;
        EXPECT_EQ (rig.channelRequests(), c.goesToTheNetwork ? 1 : 0) << c.lastCheck;
        if (c.goesToTheNetwork)
        {
            EXPECT_TRUE (status.alert); // a newly announced version
            // The new status can be visible before the worker has stored its results, so the state
            // file is read only after the workers are done.
            ProductUpdaterCoordinator::waitForWorkers (3000);
            const auto stored = tolvaran::updater::readUpdaterState (rig.stateFolder);
            // The stored time comes from the rig's clock, which is why it can be compared exactly.
            EXPECT_EQ (stored.lastSuccessfulAutomaticCheck, kNow);
            EXPECT_EQ (stored.notifiedVersion, "2.7.0");
        }
        coordinator.startAutomaticCheck(); // once in a coordinator's life
        EXPECT_EQ (rig.channelRequests(), c.goesToTheNetwork ? 1 : 0);
    }
}

TEST (ProductUpdaterCoordinatorChecks, AutomaticChecksWaitForTheUserAndAnUnsetFeedIsSilent)
{
    FeedRig off ("checks-off");
    off.acquire (false).startAutomaticCheck();
    // Nothing happening cannot be waited for, so a fixed pause gives an unwanted check time to
    // show itself.
    juce::Thread::sleep (100);
    EXPECT_EQ (off.client->getStatus().kind, 0);
    EXPECT_EQ (off.channelRequests(), 0);

    FeedRig unset ("feed-unset");
    auto& coordinator = unset.acquire();
    // The empty first argument takes the release address away. The check then has nowhere to go
    // and ends in kind 2 without a request or an alert, even though it was asked for by hand.
    coordinator.useReleaseSettings ({}, true);
    coordinator.checkForUpdatesNow();
    const auto status = unset.waitFor ([] (const UpdaterStatus& s)
                                       { return s.kind != 1; });
    EXPECT_EQ (status.kind, 2);
    EXPECT_FALSE (status.alert);
    EXPECT_EQ (unset.channelRequests(), 0);
}

TEST (ProductUpdaterCoordinatorChecks, AManualCheckDuringTheAutomaticOneMakesItManual)
{
    FeedRig rig ("manual-during-auto");
    // Left to itself the automatic check would find nothing due, as the last one was 100 seconds
    // ago, and 2.7.0 has already been announced. Kind 4 with an alert can therefore only come from
    // the manual request.
    ASSERT_TRUE (tolvaran::updater::writeUpdaterState (rig.stateFolder, kNow - 100, std::nullopt, juce::String ("2.7.0")).has_value());
    rig.channelDelayMs = 300;
    auto& coordinator = rig.acquire();
    coordinator.startAutomaticCheck();
    coordinator.checkForUpdatesNow(); // while the automatic check reads the state file or fetches
    const auto status = rig.waitFor ([] (const UpdaterStatus& s)
                                     { return s.kind != 1; });
    EXPECT_EQ (status.kind, 4);
    EXPECT_TRUE (status.alert);
    EXPECT_EQ (rig.channelRequests(), 1); // no second check, and the daily rule was ignored
}

TEST (ProductUpdaterCoordinatorChecks, RememberedVersionsDecideTheAlert)
{
    // The feed offers 2.7.0. If that is the remembered version the release is still shown as kind
    // 4 but without an alert; with 2.6.1 remembered it is news and alerts.
    for (const auto* notified : { "2.7.0", "2.6.1" })
    {
        FeedRig rig ("notified-version");
        // The last check time is left unset, so the daily rule lets the check through and only the
        // remembered version varies.
        ASSERT_TRUE (tolvaran::updater::writeUpdaterState (rig.stateFolder, std::nullopt, std::nullopt, juce::String (notified)).has_value());
        auto& coordinator = rig.acquire();
        coordinator.startAutomaticCheck();
        const auto status = rig.waitForKind (4);
        EXPECT_EQ (status.version, "2.7.0");
        EXPECT_EQ (status.alert, juce::String (notified) != "2.7.0") << notified;
        ProductUpdaterCoordinator::waitForWorkers (3000);
        EXPECT_EQ (tolvaran::updater::readUpdaterState (rig.stateFolder).notifiedVersion, "2.7.0");
    }
}

TEST (ProductUpdaterCoordinatorChecks, AFailedCheckStoresNoTime)
{
    FeedRig rig ("failed-check");
    rig.channelStatus = 500;
    auto& coordinator = rig.acquire();
    coordinator.startAutomaticCheck();
    const auto status = rig.waitForKind (8);
    // Detail 1 goes with the server's error status here; a document that arrives but cannot be
    // used has detail 3 in the channel document tests.
    EXPECT_EQ (status.detail, 1);
    EXPECT_FALSE (status.alert);
    ProductUpdaterCoordinator::waitForWorkers (3000);
    EXPECT_EQ (tolvaran::updater::readUpdaterState (rig.stateFolder).lastSuccessfulAutomaticCheck, 0);
    // Reading a missing file also gives 0, so this adds that nothing was written at all. The
    // failed attempt does not use up the day's check.
    EXPECT_FALSE (tolvaran::updater::updaterStateFile (rig.stateFolder).exists());
}

TEST (ProductUpdaterCoordinatorChecks, SkippingAndResumingRepublishTheRelease)
{
    FeedRig rig ("skip-resume");
    auto& coordinator = rig.acquire();
    coordinator.updateState (std::nullopt, juce::String ("2.9.0"), std::nullopt); // no current release: the kind stays
    EXPECT_EQ (coordinator.getStatus().kind, 0);
    EXPECT_EQ (coordinator.getState().skippedVersion, "2.9.0");

    coordinator.checkForUpdatesNow();
    rig.waitForKind (4);
    // The skipped version, 2.9.0 until now, did not hide 2.7.0. Skipping the release on offer
    // turns kind 4 into 5 at once, without another check.
    coordinator.updateState (std::nullopt, coordinator.getCurrentReleaseVersion(), std::nullopt);
    EXPECT_EQ (coordinator.getStatus().kind, 5);
    // An empty string clears the skipped version, whereas nullopt leaves a value as it was. The
    // release returns as kind 4 but does not alert a second time.
    coordinator.updateState (std::nullopt, juce::String(), std::nullopt);
    EXPECT_EQ (coordinator.getStatus().kind, 4);
    EXPECT_FALSE (coordinator.getStatus().alert);
}

TEST (ProductUpdaterCoordinatorDownload, FromAvailableToACheckedPackageShownInItsFolder)
{
    FeedRig rig ("download-road");
    std::vector<juce::String> opened;
    // Takes the place of the system's link opener and records each URL; returning true reports
    // that the link was opened.
    OMBRIX::Platform::setLinkOpener ([&opened] (const juce::URL& url)
                                     { opened.push_back (url.toString (false)); return true; });
    auto& coordinator = rig.acquire();
    coordinator.startDownload(); // nothing to download yet
    EXPECT_EQ (coordinator.getStatus().kind, 0);

    coordinator.checkForUpdatesNow();
    const auto available = rig.waitForKind (4);
    EXPECT_TRUE (available.alert);
    EXPECT_FALSE (coordinator.revealInstaller()); // nothing downloaded yet

    coordinator.startDownload();
    const auto ready = rig.waitForKind (7);
    ASSERT_EQ (ready.kind, 7);
    EXPECT_EQ (ready.progress, 1.0);
    const juce::File placed (ready.installerPath);
    // The package lies directly in the download folder, not in a subfolder, and has the full 65536
    // bytes.
    EXPECT_EQ (placed.getParentDirectory(), rig.downloads);
    EXPECT_EQ (placed.getSize(), (juce::int64) rig.package.getSize());

    EXPECT_TRUE (coordinator.revealInstaller());
    EXPECT_TRUE (coordinator.openReleaseNotes());
    OMBRIX::Platform::setLinkOpener ({});
    // The only things ever handed outside: the package's folder reveal and the notes page. Nothing opens the file.
    EXPECT_EQ (rig.reveals->revealed, juce::StringArray { placed.getFullPathName() });
    EXPECT_EQ (opened, (std::vector<juce::String> { releaseUrl ("notes/2.7.0") }));
}

TEST (ProductUpdaterCoordinatorDownload, ReleaseNotesOpenOnlyOnTheReleasesSite)
{
    // Each passes the manifest reader; none may reach the opener (JUCE's own opener hands it to /bin/sh).
    for (const auto* notes : { "HTTPS://releases.test/releases/v1/notes/2.7.0", "https://elsewhere.test/releases/v1/notes",
                               "https://releases.test/releases/v1/notes/$(touch${IFS}x)", "https://releases.test:8443/releases/v1/notes" })
    {
        FeedRig rig ("notes-refused");
        rig.notesUrl = notes;
        auto& coordinator = rig.acquire();
        coordinator.checkForUpdatesNow();
        // Kind 4 proves that the document with this notes URL was accepted, so the refusal below
        // comes from openReleaseNotes and not from an unreadable manifest.
        ASSERT_EQ (rig.waitForKind (4).kind, 4) << notes;
        auto opened = 0;
        OMBRIX::Platform::setLinkOpener ([&opened] (const juce::URL&)
                                         { ++opened; return true; });
        EXPECT_FALSE (coordinator.openReleaseNotes()) << notes;
        // The lambda refers to this pass's counter, so it is removed before the counter goes out
        // of scope.
        OMBRIX::Platform::setLinkOpener ({});
        EXPECT_EQ (opened, 0) << notes;
    }
}

TEST (ProductUpdaterCoordinatorDownload, ReleasingTheLastClientMidDownloadCancelsItAndPublishesNothing)
{
    FeedRig rig ("release-mid-download", [] (const LoopbackHttpServer::Request&)
                 {
                     Response r;
                     r.body = testPackage (64 * 1024);
                     r.headAtOnce = true;
                     // 65536 bytes at 2000 a second take about 33 seconds. Workers that end within
                     // the 3 seconds allowed below must have been cancelled, not finished.
                     r.dripBytesPerSecond = 2000; // half a minute for the whole package
                     return r; });
    auto& coordinator = rig.acquire();
    coordinator.checkForUpdatesNow();
    rig.waitForKind (4);
    coordinator.startDownload();
    // Progress above zero means that part of the body has arrived, so the release falls in the
    // middle of the transfer and not before it.
    rig.waitFor ([] (const UpdaterStatus& s)
                 { return s.progress > 0.0; });
    // An uncounted copy, as in the restart test: rig.client is still the last client, yet the
    // stopped coordinator can be questioned afterwards.
    auto keep = rig.client;

    // Taken before the release, so time spent blocking inside releaseClient counts towards the
    // limit too.
    const auto released = juce::Time::getMillisecondCounterHiRes();
    ProductUpdaterCoordinator::releaseClient (rig.client);
    EXPECT_TRUE (ProductUpdaterCoordinator::waitForWorkers (3000));
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - released, 3000.0);

    const auto after = keep->getStatus();
    EXPECT_EQ (after.kind, 6); // nothing published after the stop
    EXPECT_TRUE (keep->isStopped());
    // A cancelled download must leave no partial file; each one found is reported by name.
    for (const auto& f : rig.downloads.findChildFiles (juce::File::findFiles, false, "*"))
        ADD_FAILURE() << "left behind: " << f.getFileName();

    // A new client gets a fresh coordinator in kind 0.
    auto fresh = ProductUpdaterCoordinator::acquire (testUpdaterConfig ("release-mid-download"));
    EXPECT_NE (fresh, keep);
    EXPECT_EQ (fresh->getStatus().kind, 0);
    ProductUpdaterCoordinator::releaseClient (fresh);
}
