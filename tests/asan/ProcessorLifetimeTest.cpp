// Processor lifetime under AddressSanitizer: repeated construction and
// destruction, and two instances side by side, leave no leak, no freed
// memory in use and no thread running, and each cycle is quick. The
// updater's download worker and its alert windows meet the last instance
// going: the worker stops without touching freed memory, an alert answered
// after its editor closed still reaches the coordinator, and no alert stays
// open once the last instance is gone.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdateAlert.h"
#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "support/ThreadCensus.h"
#include "support/UpdaterFixtures.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/editor/header/HeaderPanel.h"

#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::runningThreadNames;
using OMBRIX::Testing::waitForThreadCountAtMost;
using tolvaran::updater::ProductUpdaterCoordinator;

void letTimersRun (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The threads running once JUCE's shared ones (the timer thread and the
// like, started by the first processor and kept for the process) are up.
int baselineThreadCount()
{
    {
        TarnwickAudioProcessor warmUp;
        letTimersRun (20);
    }
    letTimersRun (20);
    return runningThreadNames().size();
}

TEST (ProcessorLifetime, FiftyConstructionsInARowLeaveNothingRunning)
{
    const auto baseline = baselineThreadCount();

    double slowestStopSeconds = 0.0;
    for (int i = 0; i < 50; ++i)
    {
        auto processor = std::make_unique<TarnwickAudioProcessor>();
        processor->prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        processor->processBlock (buffer, midi);
        processor->releaseResources();

        const auto start = juce::Time::getMillisecondCounterHiRes();
        processor.reset();
        slowestStopSeconds = juce::jmax (slowestStopSeconds, (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0);
        ASSERT_TRUE (waitForThreadCountAtMost (baseline, 2000))
            << "threads still running after destruction " << i << ": " << runningThreadNames().joinIntoString (", ");
    }
    // Only the destruction is timed: construction builds tables and, under the
    // sanitizer on a loaded machine, its time says nothing about the workers.
    // A worker that waits out its stop time-out (the shortest is 1.5 s) shows
    // here; a cooperative stop takes milliseconds.
    EXPECT_LT (slowestStopSeconds, 1.4) << "a worker did not stop cooperatively";
}

TEST (ProcessorLifetime, TwoInstancesLiveSideBySide)
{
    const auto baseline = baselineThreadCount();
    {
        auto first = std::make_unique<TarnwickAudioProcessor>();
        auto second = std::make_unique<TarnwickAudioProcessor>();
        ASSERT_NE (first->getUpdaterCoordinator(), nullptr);
        EXPECT_EQ (first->getUpdaterCoordinator(), second->getUpdaterCoordinator());
        first->prepareToPlay (44100.0, 256);
        second->prepareToPlay (96000.0, 64);
        letTimersRun (100);

        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        first->processBlock (buffer, midi);
        buffer.setSize (2, 64);
        second->processBlock (buffer, midi);

        first.reset();
        letTimersRun (50);
        buffer.setSize (2, 64);
        second->processBlock (buffer, midi);
    }
    EXPECT_TRUE (waitForThreadCountAtMost (baseline, 2000)) << runningThreadNames().joinIntoString (", ");
}
} // namespace

namespace
{
using namespace OMBRIX::Testing;
using Response = LoopbackHttpServer::Response;

// A release feed on 127.0.0.1 that offers 2.7.0 and drips its package at 2 kB/s, so a download is still running
// when the test ends the last instance.
class DrippingReleaseFeed
{
public:
    DrippingReleaseFeed()
        : server ([this] (const LoopbackHttpServer::Request& request)
                  {
                      if (request.path().endsWith (".json"))
                      {
                          const auto current = testManifest ("2.7.0", package);
                          return Response::json (toJson (testChannel ({ current }, current)));
                      }
                      Response r;
                      r.body = package;
                      r.headAtOnce = true;
                      r.dripBytesPerSecond = 2000;
                      return r; })
    {
        downloads.createDirectory();
    }

    /** A client on the product's own coordinator, made on this feed: every processor made while it lives
        joins that coordinator. */
    ProductUpdaterCoordinator::UpdaterClient acquire()
    {
        auto config = testUpdaterConfig();
        config.automaticChecksEnabled = false;
        return ProductUpdaterCoordinator::acquire (config, [this]
                                                   { return testUpdaterEnvironment (server, downloads, stateFolder, clock); });
    }

    juce::StringArray downloadedFiles() const
    {
        juce::StringArray names;
        for (const auto& f : downloads.findChildFiles (juce::File::findFiles, false, "*"))
            names.add (f.getFileName());
        return names;
    }

private:
    const juce::MemoryBlock package = testPackage (64 * 1024);
    ScopedTestFolder folder;
    const juce::File downloads = folder / "Downloads";
    const juce::File stateFolder = folder / "updater";
    std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>> (1'800'000'000);
    LoopbackHttpServer server;
};

bool waitForStatus (const ProductUpdaterCoordinator& coordinator, const std::function<bool (const tolvaran::updater::UpdaterStatus&)>& done)
{
    return GuiHarness::pumpUntil ([&]
                                  { return done (coordinator.getStatus()); },
                                  10000);
}

/** The update alert that is open (the modal component on top), or nullptr. */
juce::AlertWindow* openUpdateAlert()
{
    auto* manager = juce::ModalComponentManager::getInstance();
    return manager->getNumModalComponents() > 0 ? dynamic_cast<juce::AlertWindow*> (manager->getModalComponent (0)) : nullptr;
}

/** The editor's settings for these tests: the feed's base set, no first-run card. Restores the old file's values. */
struct UpdaterEditorSettings
{
    UpdaterEditorSettings()
    {
        auto& settings = getUiSettingsFile();
        previousBase = settings.getValue (tolvaran::updater::kReleasesBaseUrlSetting);
        previousAutomatic = settings.getValue (tolvaran::updater::kAutomaticChecksSetting);
        previousOnboarding = settings.getValue ("onboarding.enabled.v1");
        settings.setValue (tolvaran::updater::kReleasesBaseUrlSetting, kTestReleasesBase);
        settings.setValue (tolvaran::updater::kAutomaticChecksSetting, false);
        settings.setValue ("onboarding.enabled.v1", false);
    }

    ~UpdaterEditorSettings()
    {
        getUiSettingsFile().setValue (tolvaran::updater::kReleasesBaseUrlSetting, previousBase);
        getUiSettingsFile().setValue (tolvaran::updater::kAutomaticChecksSetting, previousAutomatic);
        getUiSettingsFile().setValue ("onboarding.enabled.v1", previousOnboarding);
    }

    juce::String previousBase, previousAutomatic, previousOnboarding;
};
} // namespace

TEST (ProcessorLifetimeUpdater, TheLastInstanceGoingMidDownloadStopsTheWorkerAndLeavesNoFile)
{
    const auto baseline = baselineThreadCount();
    {
        DrippingReleaseFeed feed;
        auto client = feed.acquire();
        auto processor = std::make_unique<TarnwickAudioProcessor>();
        ASSERT_EQ (processor->getUpdaterCoordinator(), client) << "the processor joins the product's coordinator";

        client->checkForUpdatesNow();
        ASSERT_TRUE (waitForStatus (*client, [] (const auto& s)
                                    { return s.kind == tolvaran::updater::kindUpdateAvailable; }));
        client->startDownload();
        ASSERT_TRUE (waitForStatus (*client, [] (const auto& s)
                                    { return s.kind == tolvaran::updater::kindDownloading && s.progress > 0.0; }));

        auto coordinator = client; // a plain reference, not a client
        ProductUpdaterCoordinator::releaseClient (client);
        const auto start = juce::Time::getMillisecondCounterHiRes();
        processor.reset(); // the last client: the worker still holds the coordinator and reads the body
        EXPECT_TRUE (coordinator->isStopped());
        EXPECT_TRUE (ProductUpdaterCoordinator::waitForWorkers (3000));
        EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 3000.0);
        EXPECT_EQ (coordinator->getStatus().kind, tolvaran::updater::kindDownloading) << "nothing published after the stop";
        EXPECT_EQ (feed.downloadedFiles(), juce::StringArray()) << "no partial file stays";
    }
    EXPECT_TRUE (waitForThreadCountAtMost (baseline, 2000)) << runningThreadNames().joinIntoString (", ");
}

TEST (ProcessorLifetimeUpdater, AnAlertOutlivesItsEditorButNotTheLastInstance)
{
    // answer: whether the alert is answered (Download) after its editor closed and before the last instance goes.
    for (const auto answer : { true, false })
    {
        SCOPED_TRACE (answer ? "answered after the editor closed" : "still open when the last instance goes");
        const UpdaterEditorSettings settings;
        DrippingReleaseFeed feed;
        auto client = feed.acquire();
        auto processor = std::make_unique<TarnwickAudioProcessor>();
        GuiHarness gui;
        const auto windowsBefore = GuiHarness::desktopWindows().size();
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            gui.show (*editor, { 20, 20 });
            auto* header = dynamic_cast<TarnwickAudioProcessorEditor&> (*editor).getHeader();
            ASSERT_TRUE (header != nullptr && header->onCheckForUpdates != nullptr) << "a feed is set";
            header->onCheckForUpdates();
            ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                                { return tolvaran::updater::countOpenUpdateAlerts() == 1; },
                                                10000));
        }
        GuiHarness::pump (50);
        ASSERT_EQ (tolvaran::updater::countOpenUpdateAlerts(), 1) << "the alert is not the editor's to close";

        if (answer)
        {
            auto* alert = openUpdateAlert();
            ASSERT_NE (alert, nullptr);
            alert->exitModalState (1); // Download
            EXPECT_TRUE (waitForStatus (*client, [] (const auto& s)
                                        { return s.kind == tolvaran::updater::kindDownloading; }))
                << "the answer reaches the live coordinator";
            EXPECT_EQ (tolvaran::updater::countOpenUpdateAlerts(), 0);
        }

        auto coordinator = client;
        ProductUpdaterCoordinator::releaseClient (client);
        processor.reset();
        EXPECT_EQ (tolvaran::updater::countOpenUpdateAlerts(), 0) << "no window of the plug-in outlives it";
        GuiHarness::pump (100); // a callback of a closed alert would run here
        EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
        EXPECT_TRUE (ProductUpdaterCoordinator::waitForWorkers (3000));
        EXPECT_EQ (feed.downloadedFiles(), juce::StringArray());
    }
}
