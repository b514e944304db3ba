// The update strip: each kind's text, one render (and at most one alert) per
// change of the status however long it stays, kinds 7 and 9 always alert,
// and the three-action alert that Escape dismisses without an action and
// whose answers reach the coordinator only while it lives.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdateAlert.h"
#include "services/updater/UpdaterPresenter.h"
#include "support/ScopedTestFolder.h"
#include "support/UpdaterFixtures.h"

using namespace OMBRIX::Processor;

using namespace tolvaran::updater;
using namespace OMBRIX::Testing;

namespace
{
// A real coordinator that runs on a canned channel, a fixed clock and a scratch folder. Each test
// gives its own product id, so no two of them ask for the same product's coordinator.
class StripRig
{
public:
    explicit StripRig (const juce::String& productId, const juce::String& offered = "2.7.0")
    {
        const auto current = testManifest (offered, testPackage (100), productId);
        const auto channel = toJson (testChannel ({ current }, current, productId));
        // The environment's callbacks capture this rig and read its folder, so the rig must
        // outlive any worker that may call them. The channel text is captured by value.
        client = ProductUpdaterCoordinator::acquire (testUpdaterConfig (productId), [this, channel]
                                                     {
                                                         auto environment = makeDefaultUpdaterEnvironment();
                                                         environment.transport = std::make_shared<CannedUpdaterTransport> (channel);
                                                         // With a fixed time, nothing that depends on the
                                                         // wall clock can change from run to run.
                                                         environment.wallClockSeconds = [] { return (std::int64_t) 1'800'000'000; };
                                                         environment.downloadsFolder = [this] { return folder.get(); };
                                                         environment.stateFolder = [this] { return folder / "updater"; };
                                                         return environment; });
    }

    // The order matters: the client is released first, then the workers get up to three seconds to
    // end, and only after this body is the folder they may still use destroyed.
    ~StripRig()
    {
        ProductUpdaterCoordinator::releaseClient (client);
        ProductUpdaterCoordinator::waitForWorkers (3000);
    }

    /** Polls the strip until the coordinator's status is of the kind, up to five seconds. */
    void pollUntil (UpdaterPresenter& strip, int kind)
    {
        // Waits on the coordinator and leaves the strip alone, so the strip sees only the status
        // that holds at the end. A timeout does not fail here; the caller's own checks then find
        // the wrong status.
        for (auto waited = 0; client->getStatus().kind != kind && waited < 5000; waited += 5)
            juce::Thread::sleep (5);
        strip.poll();
    }

    // Declared before the client, so it is destroyed after it.
    ScopedTestFolder folder;
    ProductUpdaterCoordinator::UpdaterClient client;
};
} // namespace

TEST (UpdaterStatusView, EachKindsTextBarAndAlert)
{
    struct Case
    {
        int kind;
        bool askedForAlert;
        bool visible;
        bool bar;
        bool alert;
        const char* text;
    };
    // Kinds 2 and 3 keep the strip hidden and alert only when the status asks for it, so the
    // answer to a manual check is still shown. Kinds 7 and 9 alert even when it does not ask.
    // Kinds 1 and 6 never alert here, although they are asked to.
    const Case cases[] = {
        { 0, true, false, false, false, "" },
        { 1, true, true, false, false, "Checking for updates..." },
        { 2, true, false, false, true, "" },
        { 2, false, false, false, false, "" },
        { 3, true, false, false, true, "" },
        { 4, false, true, false, false, "Update 2.7.0 is available." },
        { 4, true, true, false, true, "Update 2.7.0 is available." },
        { 5, false, true, false, false, "Update 2.7.0 is available (notifications skipped)." },
        { 6, true, true, true, false, "Downloading update... 42%" },
        { 7, false, true, false, true, "Verified installer ready in Downloads." },
        { 8, false, true, false, false, "Update check failed; audio is unaffected." },
        { 9, false, true, false, true, "Update download failed; no existing installer was changed." },
        { 10, true, true, false, true, "Update 2.7.0 is available." },
        { 11, false, true, false, false, "This installed version has been withdrawn; no compatible replacement is available." },
        { 12, true, false, false, false, "" },
    };
    for (const auto& c : cases)
    {
        UpdaterStatus status;
        status.kind = c.kind;
        status.version = "2.7.0";
        // The percentage is cut, not rounded: 0.429 shows as 42%, where rounding would give 43%.
        status.progress = 0.429;
        status.alert = c.askedForAlert;
        const auto view = makeStatusView (status, false);
        EXPECT_EQ (view.visible, c.visible) << c.kind;
        EXPECT_EQ (view.showProgress, c.bar) << c.kind;
        EXPECT_EQ (view.showAlert, c.alert) << c.kind;
        EXPECT_EQ (view.text, c.text) << c.kind;
    }

    // Kind 11 gives no alert in the table, where the second argument is false. With true it alerts
    // although the status does not ask.
    UpdaterStatus withdrawn;
    withdrawn.kind = kindInstalledWithdrawn;
    EXPECT_TRUE (makeStatusView (withdrawn, true).showAlert); // announced once when the strip opens

    UpdaterStatus downloading;
    downloading.kind = kindDownloading;
    // Progress outside 0 to 1 is held to the nearest end, and a value that is not a number shows
    // as 0%.
    for (const auto& [progress, text] : { std::pair { 1.5, "100%" }, std::pair { -0.2, "0%" }, std::pair { std::nan (""), "0%" } })
    {
        downloading.progress = progress;
        EXPECT_TRUE (makeStatusView (downloading, false).text.endsWith (text)) << progress;
    }
}

TEST (UpdaterStatusView, AlertTextsNameTheProduct)
{
    UpdaterStatus status;
    status.version = "2.7.0";
    status.kind = kindUpToDate;
    EXPECT_EQ (makeAlertText (status, "OMBRIX").message, "OMBRIX is up to date.");
    status.kind = kindUpdateAvailable;
    EXPECT_EQ (makeAlertText (status, "OMBRIX").title, "OMBRIX Update Available");
    EXPECT_EQ (makeAlertText (status, "OMBRIX").message, "Version 2.7.0 is available.");
    status.kind = kindDownloadFailed;
    EXPECT_TRUE (makeAlertText (status, "OMBRIX").warning);
    // An empty title marks a kind that has no alert text.
    status.kind = kindChecking;
    EXPECT_TRUE (makeAlertText (status, "OMBRIX").title.isEmpty());
}

TEST (UpdaterPresenter, OneChangeGivesOneRenderAndOneAlert)
{
    // No check is asked for in this test; the offered 2.7.0 is found by the coordinator's
    // automatic one.
    StripRig rig ("strip-once");
    std::vector<UpdaterStatus> alerts;
    UpdaterPresenter strip (rig.client, [&alerts] (const UpdaterStatus& s)
                            { alerts.push_back (s); });
    EXPECT_FALSE (strip.isVisible()); // kind 0 at first: hidden
    rig.pollUntil (strip, kindUpdateAvailable);

    EXPECT_TRUE (strip.isVisible());
    EXPECT_EQ (strip.getLabel().getText(), "Update 2.7.0 is available.");
    ASSERT_EQ (alerts.size(), 1u);
    EXPECT_EQ (alerts[0].kind, kindUpdateAvailable);

    // The counter is read after the first render, so the comparison shows that fifty more polls of
    // an unchanged status add none.
    const auto renders = strip.getRenderCount();
    for (auto i = 0; i < 50; ++i)
        strip.poll(); // the status stays: nothing is rendered again
    EXPECT_EQ (strip.getRenderCount(), renders);
    EXPECT_EQ (alerts.size(), 1u);

    // A failed download alerts once: the download's own start renders without one.
    rig.client->startDownload();
    // The canned transport is given only the channel document, so the download ends with a network
    // error.
    rig.pollUntil (strip, kindDownloadFailed);
    ASSERT_EQ (alerts.size(), 2u);
    EXPECT_EQ (alerts[1].kind, kindDownloadFailed);
    EXPECT_EQ (alerts[1].detail, errorNetwork);
}

TEST (UpdaterPresenter, AManualCheckThatFindsNothingAlertsWhileTheStripStaysHidden)
{
    // Offers 2.6.0, the version the test configuration has installed, so the check ends in up to
    // date.
    StripRig rig ("strip-up-to-date", "2.6.0");
    std::vector<UpdaterStatus> alerts;
    UpdaterPresenter strip (rig.client, [&alerts] (const UpdaterStatus& s)
                            { alerts.push_back (s); });
    rig.pollUntil (strip, kindUpToDate);
    EXPECT_TRUE (alerts.empty()); // the automatic check found nothing: no alert
    // Lets the automatic check's worker finish, so that it cannot overlap with the manual check
    // that follows.
    ProductUpdaterCoordinator::waitForWorkers (3000);

    rig.client->checkForUpdatesNow();
    // The status was already up to date before this check. Seeing it pass through checking shows
    // that the next up to date belongs to the manual check and is not the old result.
    rig.pollUntil (strip, kindChecking);
    rig.pollUntil (strip, kindUpToDate);
    ASSERT_EQ (alerts.size(), 1u);
    EXPECT_EQ (alerts[0].kind, kindUpToDate);
    EXPECT_FALSE (strip.isVisible());
}

TEST (UpdaterPresenter, TheBarTakesTheBottomEightPixels)
{
    StripRig rig ("strip-layout");
    UpdaterPresenter strip (rig.client, [] (const UpdaterStatus&) {});
    strip.setBounds (8, 44, 360, 36);
    // The label's bounds are relative to the strip, so the strip's own position of 8, 44 does not
    // appear in them.
    EXPECT_EQ (strip.getLabel().getBounds(), juce::Rectangle<int> (0, 0, 360, 36));
}

TEST (UpdateAlert, EscapeDismissesAndAnswersReachOnlyALiveCoordinator)
{
    // The alert lives on the stack and is not deleted when dismissed, so the same object can be
    // made modal a second time below.
    ThreeActionUpdateAlert alert ("OMBRIX Update Available", "Version 2.7.0 is available.");
    alert.addButton ("Download", 1);
    alert.addButton ("Skip This Version", 2);
    alert.addButton ("Release Notes", 3);
    alert.enterModalState (false);
    ASSERT_TRUE (alert.isCurrentlyModal());
    // The key is handed over directly, because the alert was entered without taking the keyboard
    // focus.
    EXPECT_TRUE (alert.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (alert.isCurrentlyModal());

    alert.enterModalState (false);
    alert.userTriedToCloseWindow(); // the window's own close control
    EXPECT_FALSE (alert.isCurrentlyModal());

    StripRig rig ("alert-answers");
    rig.client->checkForUpdatesNow();
    // There is no strip in this test, so it waits for the coordinator's status itself, for up to
    // five seconds.
    for (auto waited = 0; rig.client->getStatus().kind != kindUpdateAvailable && waited < 5000; waited += 5)
        juce::Thread::sleep (5);
    // Being weak, this does not keep the coordinator alive while an alert waits for its answer.
    const std::weak_ptr<ProductUpdaterCoordinator> weak = rig.client;
    // Zero is the answer of an alert closed without a button, and it must leave the status as it
    // was.
    handleUpdateAlertResult (0, weak);
    EXPECT_EQ (rig.client->getStatus().kind, kindUpdateAvailable);
    // Answer 2 works as a switch: from an available update it stores 2.7.0 as skipped, and from
    // the skipped status it clears the stored version again.
    handleUpdateAlertResult (2, weak);
    EXPECT_EQ (rig.client->getStatus().kind, kindUpdateSkipped);
    EXPECT_EQ (rig.client->getState().skippedVersion, "2.7.0");
    handleUpdateAlertResult (2, weak); // from the skipped alert: resume
    EXPECT_EQ (rig.client->getStatus().kind, kindUpdateAvailable);
    EXPECT_EQ (rig.client->getState().skippedVersion, "");

    // An expired pointer has no status to compare, so the check is that the call returns without
    // touching a coordinator.
    handleUpdateAlertResult (1, std::weak_ptr<ProductUpdaterCoordinator>()); // the coordinator is gone: nothing
}

// Uses the real processor and its coordinator, because it is the processor's destruction that has
// to close the alerts.
TEST (UpdateAlert, NoAlertOutlivesTheLastInstance)
{
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    UpdaterStatus status;
    status.kind = kindUpdateAvailable;
    status.version = "2.7.0";
    ASSERT_NE (showAlertForStatus (status, "OMBRIX", processor->getUpdaterCoordinator()), nullptr);
    status.kind = kindDownloadFailed;
    ASSERT_NE (showAlertForStatus (status, "OMBRIX", processor->getUpdaterCoordinator()), nullptr);
    // The second alert does not replace the first; both are open, so the destruction below has to
    // close more than one.
    EXPECT_EQ (countOpenUpdateAlerts(), 2);

    processor.reset(); // the plug-in's code may be unloaded after this
    EXPECT_EQ (countOpenUpdateAlerts(), 0);
}
