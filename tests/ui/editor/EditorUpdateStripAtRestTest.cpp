// The update strip in the real editor at rest: with "Update 2.7.0 is
// available." shown, nothing sounding and no pointer or edit, the strip asks
// for no frame and draws nothing; the user's skip wakes it and shows once;
// and while a check runs its poll keeps the clock's rest rate, so a result
// that arrives at rest still shows; the result wakes the editor, which then
// settles and polls no more. Awake, it polls every 100 ms of the editor's
// clock.
#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdaterPresenter.h"
#include "support/FindDescendant.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedTestFolder.h"
#include "support/UpdaterFixtures.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <gtest/gtest.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

/** The canned feed, held back until the test opens the gate. */
class GatedTransport final : public tolvaran::updater::IUpdaterTransport
{
public:
    explicit GatedTransport (const juce::String& channel) : canned (channel) {}

    OMBRIX::Platform::HttpReply request (const OMBRIX::Platform::HttpRequest& request, const std::atomic<bool>& cancel) override
    {
        for (auto waited = 0; ! open.load() && waited < 10000; waited += 5)
            juce::Thread::sleep (5);
        return canned.request (request, cancel);
    }

    void cancelAll() override {}

    std::atomic<bool> open { true };

private:
    CannedUpdaterTransport canned;
};
using OMBRIX::UI::ActivityClock;
using tolvaran::updater::ProductUpdaterCoordinator;
using tolvaran::updater::UpdaterPresenter;

/** A channel that offers 2.7.0. */
juce::String offering270()
{
    const auto current = testManifest ("2.7.0", testPackage (100));
    return toJson (testChannel ({ current }, current));
}

/** The coordinator the processor's client lands on, whose feed comes from transport without a network. */
ProductUpdaterCoordinator::UpdaterClient acquireFeed (ScopedTestFolder& folder, std::shared_ptr<GatedTransport> transport)
{
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    getUiSettingsFile().setValue (tolvaran::updater::kReleasesBaseUrlSetting, kTestReleasesBase);
    return ProductUpdaterCoordinator::acquire (ProductUpdaterCoordinator::makeUpdaterConfig(), [&folder, transport]
                                               {
                                                   auto environment = tolvaran::updater::makeDefaultUpdaterEnvironment();
                                                   environment.transport = transport;
                                                   environment.stateFolder = [&folder] { return folder / "updater"; };
                                                   environment.downloadsFolder = [&folder] { return folder.get(); };
                                                   return environment; });
}

/** A processor and its editor on the screen, the editor's clock on a time the test steps instead of the heartbeat;
    the time goes on from the wall clock's, at which the views' last frames ran. */
struct SteppedEditor
{
    explicit SteppedEditor (GuiHarness& gui)
    {
        gui.show (editor);
        processor.getProcessorTimer().onTick = nullptr;
        clock.setTimeSource ([this]
                             { return nowMs; });
    }

    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor { processor };
    ActivityClock& clock { editor.getActivityClock() };
    double nowMs = juce::Time::getMillisecondCounterHiRes() + 1000.0;
};
} // namespace

TEST (EditorUpdateStripAtRest, TheStripDrawsOnlyANewStatus)
{
    GuiHarness gui;
    ScopedTestFolder folder;
    const auto gate = std::make_shared<GatedTransport> (offering270());
    auto feed = acquireFeed (folder, gate);
    {
        SteppedEditor shown (gui);
        auto& editor = shown.editor;
        auto& clock = shown.clock;
        auto& nowMs = shown.nowMs;
        ASSERT_EQ (shown.processor.getUpdaterCoordinator(), feed);
        const auto tick = [&] (int ticks)
        {
            for (auto i = 0; i < ticks; ++i)
            {
                nowMs += ActivityClock::kTickMs;
                clock.tick();
            }
        };

        auto* strip = findDescendant<UpdaterPresenter> (editor);
        ASSERT_NE (strip, nullptr);
        feed->checkForUpdatesNow();
        for (auto waited = 0; feed->getStatus().kind != tolvaran::updater::kindUpdateAvailable && waited < 5000; waited += 5)
            juce::Thread::sleep (5);
        ProductUpdaterCoordinator::waitForWorkers (3000);
        GuiHarness::dismissAlerts();
        tick (10);
        ASSERT_TRUE (strip->isVisible());
        EXPECT_EQ (strip->getLabel().getText(), "Update 2.7.0 is available.");
        GuiHarness::dismissAlerts();

        tick ((int) ((ActivityClock::kSettleDelayMs + ActivityClock::kSettleEaseMs) / ActivityClock::kTickMs) + 4);
        ASSERT_TRUE (clock.isAtRest());
        auto& recorder = RepaintRecorder::install (*strip);
        auto& labelRecorder = RepaintRecorder::install (const_cast<juce::Label&> (strip->getLabel()));
        recorder.clear(); // installing a recorder repaints once
        labelRecorder.clear();
        const auto renders = strip->getRenderCount();
        const auto polls = strip->getPollCount();
        tick (3000 / ActivityClock::kTickMs); // three seconds at rest
        EXPECT_EQ (strip->getPollCount(), polls) << "at rest the strip asks for no frame";
        EXPECT_EQ (strip->getRenderCount(), renders);
        EXPECT_TRUE (recorder.getAreas().empty());
        EXPECT_TRUE (labelRecorder.getAreas().empty());

        // The user's skip (a click, so the clock wakes) shows within a poll, once.
        clock.noteActivity();
        feed->updateState (std::nullopt, juce::String ("2.7.0"), std::nullopt);
        tick (200 / ActivityClock::kTickMs);
        EXPECT_EQ (strip->getRenderCount(), renders + 1);
        EXPECT_EQ (strip->getLabel().getText(), "Update 2.7.0 is available (notifications skipped).");
        tick (3000 / ActivityClock::kTickMs);
        EXPECT_EQ (strip->getRenderCount(), renders + 1);

        // A check that runs while the editor settles: its result still shows at rest.
        gate->open = false;
        clock.noteActivity();
        feed->checkForUpdatesNow();
        tick (200 / ActivityClock::kTickMs);
        EXPECT_EQ (strip->getLabel().getText(), "Checking for updates...");
        tick ((int) ((ActivityClock::kSettleDelayMs + ActivityClock::kSettleEaseMs) / ActivityClock::kTickMs) + 4);
        ASSERT_TRUE (clock.isAtRest());
        gate->open = true;
        for (auto waited = 0; feed->getStatus().kind == tolvaran::updater::kindChecking && waited < 5000; waited += 5)
            juce::Thread::sleep (5);
        tick (200 / ActivityClock::kTickMs);
        EXPECT_FALSE (clock.isAtRest()) << "the check's result wakes the editor";
        EXPECT_EQ (strip->getLabel().getText(), "Update 2.7.0 is available (notifications skipped).");
        tick ((int) ((ActivityClock::kSettleDelayMs + ActivityClock::kSettleEaseMs) / ActivityClock::kTickMs) + 4);
        ASSERT_TRUE (clock.isAtRest());
        const auto settled = strip->getPollCount();
        tick (1000 / ActivityClock::kTickMs);
        EXPECT_EQ (strip->getPollCount(), settled) << "with the check over, the strip leaves the rest rate";
        GuiHarness::dismissAlerts();
    }
    ProductUpdaterCoordinator::releaseClient (feed);
    ProductUpdaterCoordinator::waitForWorkers (3000);
    getUiSettingsFile().clear();
}

TEST (EditorUpdateStripAtRest, AwakeTheStripPollsEvery100MillisecondsOfTheEditorsClock)
{
    GuiHarness gui;
    ScopedTestFolder folder;
    auto feed = acquireFeed (folder, std::make_shared<GatedTransport> (offering270()));
    {
        SteppedEditor shown (gui);
        auto& clock = shown.clock;
        auto& nowMs = shown.nowMs;
        auto* strip = findDescendant<UpdaterPresenter> (shown.editor);
        ASSERT_NE (strip, nullptr);

        // The clock stepped a millisecond at a time: from one poll to the next is 100 ms, less the clock's
        // slack of 4 ms that lets a frame due just after a tick run on it. A poll counted in seconds never
        // comes, one a step short comes at 95 ms.
        const auto stepUntilPolled = [&]
        {
            const auto polls = strip->getPollCount();
            for (auto ms = 1; ms <= 1000; ++ms)
            {
                nowMs += 1.0;
                clock.tick();
                if (strip->getPollCount() != polls)
                    return ms;
            }
            return -1;
        };

        clock.noteActivity();
        ASSERT_GT (stepUntilPolled(), 0) << "awake, the strip polls";
        for (auto round = 0; round < 5; ++round)
        {
            const auto gap = stepUntilPolled();
            EXPECT_GE (gap, 96) << "round " << round;
            EXPECT_LE (gap, 100) << "round " << round;
        }
        EXPECT_FALSE (clock.isAtRest());
        GuiHarness::dismissAlerts();
    }
    ProductUpdaterCoordinator::releaseClient (feed);
    ProductUpdaterCoordinator::waitForWorkers (3000);
    getUiSettingsFile().clear();
}
