// The update strip in the real editor at rest: with "Update 2.7.0 is
// available." shown, nothing sounding and no pointer or edit, the strip's
// poll keeps running on the editor's clock at its rest rate but renders and
// repaints nothing until the status changes, then renders that change once.
#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdaterPresenter.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedTestFolder.h"
#include "support/UpdaterFixtures.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using OMBRIX::UI::ActivityClock;
using tolvaran::updater::ProductUpdaterCoordinator;
using tolvaran::updater::UpdaterPresenter;

tolvaran::updater::UpdaterPresenter* findStrip (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (auto* strip = dynamic_cast<UpdaterPresenter*> (child))
            return strip;
        if (auto* inside = findStrip (*child))
            return inside;
    }
    return nullptr;
}
} // namespace

TEST (EditorUpdateStripAtRest, TheStripDrawsOnlyANewStatus)
{
    GuiHarness gui;
    ScopedTestFolder folder;
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    getUiSettingsFile().setValue (tolvaran::updater::kReleasesBaseUrlSetting, kTestReleasesBase);

    // The processor's client lands on this coordinator, whose feed offers 2.7.0 without a network.
    const auto current = testManifest ("2.7.0", testPackage (100));
    const auto channel = toJson (testChannel ({ current }, current));
    auto config = ProductUpdaterCoordinator::makeUpdaterConfig();
    auto feed = ProductUpdaterCoordinator::acquire (config, [&folder, channel]
                                                    {
                                                        auto environment = tolvaran::updater::makeDefaultUpdaterEnvironment();
                                                        environment.transport = std::make_shared<CannedUpdaterTransport> (channel);
                                                        environment.stateFolder = [&folder] { return folder / "updater"; };
                                                        environment.downloadsFolder = [&folder] { return folder.get(); };
                                                        return environment; });
    {
        TarnwickAudioProcessor processor;
        ASSERT_EQ (processor.getUpdaterCoordinator(), feed);
        TarnwickAudioProcessorEditor editor (processor);
        gui.show (editor);
        processor.getProcessorTimer().onTick = nullptr;
        auto nowMs = juce::Time::getMillisecondCounterHiRes() + 1000.0;
        auto& clock = editor.getActivityClock();
        clock.setTimeSource ([&nowMs]
                             { return nowMs; });
        const auto tick = [&] (int ticks)
        {
            for (auto i = 0; i < ticks; ++i)
            {
                nowMs += ActivityClock::kTickMs;
                clock.tick();
            }
        };

        auto* strip = findStrip (editor);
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
        tick (3000 / ActivityClock::kTickMs); // three seconds at rest
        EXPECT_EQ (strip->getRenderCount(), renders);
        EXPECT_TRUE (recorder.getAreas().empty());
        EXPECT_TRUE (labelRecorder.getAreas().empty());

        // A change while at rest is still seen within a poll, once.
        feed->updateState (std::nullopt, juce::String ("2.7.0"), std::nullopt);
        tick (200 / ActivityClock::kTickMs);
        EXPECT_EQ (strip->getRenderCount(), renders + 1);
        EXPECT_EQ (strip->getLabel().getText(), "Update 2.7.0 is available (notifications skipped).");
        GuiHarness::dismissAlerts();
    }
    ProductUpdaterCoordinator::releaseClient (feed);
    ProductUpdaterCoordinator::waitForWorkers (3000);
    getUiSettingsFile().clear();
}
