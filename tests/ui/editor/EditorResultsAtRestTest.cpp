// A result that work on another thread hands to the message thread while the
// editor rests wakes the editor's clock, so that what it changes is on screen
// within 100 ms of clock time with nobody touching the editor: a finished
// update download, a Korrin job, an online list, a Community install, a
// Mutate, a sample decode and a Forge render. Each case sets its view up,
// lets the clock come to rest, starts the work the way its button does (but
// with no pointer over the editor), waits in real time until the result has
// been delivered without stepping the clock, and then steps the clock.
#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/samples/OscillatorSamples.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/wavetables/TableMutation.h"
#include "services/korrin/KorrinSession.h"
#include "services/online/CommunityPackageFixture.h"
#include "services/online/OnlineServiceAccess.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdaterPresenter.h"
#include "support/FakeKorrinEngine.h"
#include "support/FakeKorrinOscillators.h"
#include "support/FindDescendant.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"
#include "support/UpdaterFixtures.h"
#include "support/WavetableFiles.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/korrin/KorrinDockView.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/oscillators/VederIzurComponent.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using OMBRIX::UI::ActivityClock;
using tolvaran::updater::ProductUpdaterCoordinator;
using tolvaran::updater::UpdaterPresenter;
using Response = LoopbackHttpServer::Response;

class ResultsWakeTheEditor;

/** One kind of result and the view that shows it. */
struct ResultCase
{
    const char* name;
    /** Builds what shows the result; may wait for results of its own. */
    std::function<void (ResultsWakeTheEditor&)> prepare;
    /** Starts the work, as its button does, with no pointer over the editor. */
    std::function<void (ResultsWakeTheEditor&)> start;
    /** The result has reached the message thread. */
    std::function<bool (ResultsWakeTheEditor&)> arrived;
    /** The view shows it. */
    std::function<bool (ResultsWakeTheEditor&)> shown;
};

/** The online library's address while it lives. */
struct OnlineAddress
{
    explicit OnlineAddress (const juce::String& address) { ombrix::online::setOnlineLibraryApiBase (address); }
    ~OnlineAddress() { ombrix::online::setOnlineLibraryApiBase ({}); }
};

/** The Community catalogue: one page of one installable preset, its detail and its package. */
struct CommunityRig
{
    explicit CommunityRig (PresetManager& manager) : overlay (manager)
    {
        parent.setSize (1000, 700);
        parent.addChildComponent (overlay);
        overlay.setBounds (parent.getLocalBounds());
    }

    Response serve (const LoopbackHttpServer::Request& request)
    {
        const auto path = request.path();
        if (path == "/presets")
            return Response::json (R"({"data": [{"id": 1, "slug": "drift", "title": "Drift Pad", "creator": "Ana"}],)"
                                   R"( "meta": {"page": 1, "per_page": 12, "total": 1}, "links": {"next": ""}})");
        if (path.endsWith ("/download"))
        {
            Response r;
            r.body = package;
            return r;
        }
        if (path.startsWith ("/presets/"))
            return Response::json (R"({"slug": "drift", "title": "Drift Pad", "description": "Slow", "delivery": {"available": true,)"
                                   R"( "package_id": "drift", "sha256": ")"
                                   + sha256Hex (package) + R"("}})");
        return Response::json ("{}", 404);
    }

    const juce::MemoryBlock package = zipBytes (validPackageEntries ("drift"));
    LoopbackHttpServer server { [this] (const LoopbackHttpServer::Request& r)
                                { return serve (r); } };
    OnlineAddress address { server.baseUrl() + "/" }; // before the browser, which takes it when it is made
    juce::Component parent;
    ombrix::PresetBrowserOverlay overlay;
};

/** A Korrin session on a stand-in engine, with its dock on the screen. */
struct KorrinRig
{
    KorrinRig() { dock->setSize (252, 600); }

    ScopedTestFolder folder;
    FakeKorrinEngine engine;
    FakeOscillators oscillators;
    ombrix::korrin::KorrinSession session { oscillators.hooks(), folder / "KORRIN", folder / "ledger.json", engine.baseUrl() };
    std::unique_ptr<ombrix::korrin::KorrinDockView> dock = std::make_unique<ombrix::korrin::KorrinDockView> (session);
};

class ResultsWakeTheEditor : public ::testing::TestWithParam<ResultCase>
{
public:
    void SetUp() override
    {
        getUiSettingsFile().clear();
        getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
        getUiSettingsFile().setValue (tolvaran::updater::kReleasesBaseUrlSetting, kTestReleasesBase);
        // The processor's updater client lands on this coordinator, whose feed offers 2.7.0 on 127.0.0.1.
        feed = ProductUpdaterCoordinator::acquire (ProductUpdaterCoordinator::makeUpdaterConfig(), [this]
                                                   { return testUpdaterEnvironment (releases, downloads, folder / "updater", wallClock); });
        downloads.createDirectory();
        processor = std::make_unique<TarnwickAudioProcessor>();
        editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
        gui.show (*editor);
        // The test steps the editor's clock by hand; the heartbeat still brings the workers' results in.
        processor->getProcessorTimer().onTick = nullptr;
        time = std::make_unique<HandSteppedTime> (editor->getActivityClock());
    }

    void TearDown() override
    {
        GuiHarness::dismissAlerts();
        community.reset();
        korrin.reset();
        time.reset();
        editor.reset();
        processor.reset();
        ProductUpdaterCoordinator::releaseClient (feed);
        ProductUpdaterCoordinator::waitForWorkers (5000);
        getUiSettingsFile().clear();
    }

    ActivityClock& clock() { return editor->getActivityClock(); }
    OMBRIX::UI::OscillatorPanel& oscillatorA() { return editor->getSynthPanel()->getOscillatorPanel (1); }
    juce::Button& reforgeButton()
    {
        auto* button = dynamic_cast<juce::Button*> (editor->getSynthPanel()->getPrism (1).findChildWithID ("VederIzur.Reforge"));
        EXPECT_NE (button, nullptr);
        return *button;
    }

    GuiHarness gui;
    ScopedTestFolder folder;
    const juce::File downloads = folder / "Downloads";
    const juce::MemoryBlock package = testPackage (64 * 1024);
    std::shared_ptr<std::atomic<std::int64_t>> wallClock = std::make_shared<std::atomic<std::int64_t>> (1'800'000'000);
    LoopbackHttpServer releases { [this] (const LoopbackHttpServer::Request& request)
                                  {
                                      if (request.path().endsWith (".json"))
                                      {
                                          const auto current = testManifest ("2.7.0", package);
                                          return Response::json (toJson (testChannel ({ current }, current)));
                                      }
                                      Response r;
                                      r.body = package;
                                      return r; } };
    ProductUpdaterCoordinator::UpdaterClient feed;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
    std::unique_ptr<HandSteppedTime> time;
    std::unique_ptr<CommunityRig> community;
    std::unique_ptr<KorrinRig> korrin;
    juce::File sampleFile;
};

TEST_P (ResultsWakeTheEditor, AndTheViewShowsItWithinOneFrame)
{
    const auto& c = GetParam();
    c.prepare (*this);
    ASSERT_FALSE (HasFatalFailure());
    GuiHarness::pump (200);
    time->settle();
    ASSERT_TRUE (clock().isAtRest());

    c.start (*this);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return c.arrived (*this); },
                                        15000));
    ASSERT_TRUE (clock().isAtRest()) << "nothing stepped the clock meanwhile";

    double waitedMs = 0.0;
    while (waitedMs < 100.0 && ! (c.shown (*this) && ! clock().isAtRest()))
    {
        GuiHarness::pump (1);
        time->step();
        waitedMs += ActivityClock::kTickMs;
    }
    EXPECT_FALSE (clock().isAtRest()) << "the result wakes the clock";
    EXPECT_TRUE (c.shown (*this)) << "and shows within 100 ms of clock time";
}

/** Names the case in gtest's messages. */
void PrintTo (const ResultCase& c, std::ostream* os)
{
    *os << c.name;
}

const ResultCase resultCases[] = {
    { "UpdateDownload",
      [] (ResultsWakeTheEditor& t)
      {
          ASSERT_NE (findDescendant<UpdaterPresenter> (*t.editor), nullptr);
          t.feed->checkForUpdatesNow();
          ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                              { return t.feed->getStatus().kind == tolvaran::updater::kindUpdateAvailable; }));
          ProductUpdaterCoordinator::waitForWorkers (3000);
          GuiHarness::pump (300);
          GuiHarness::dismissAlerts();
      },
      // The update window's Download: a window of its own, so the press is no activity of the editor.
      [] (ResultsWakeTheEditor& t)
      { t.feed->startDownload(); },
      [] (ResultsWakeTheEditor& t)
      { return t.feed->getStatus().kind == tolvaran::updater::kindInstallerReady; },
      [] (ResultsWakeTheEditor& t)
      { return findDescendant<UpdaterPresenter> (*t.editor)->getLabel().getText() == "Verified installer ready in Downloads."; } },

    { "KorrinJob",
      [] (ResultsWakeTheEditor& t)
      {
          t.korrin = std::make_unique<KorrinRig>();
          t.gui.show (*t.korrin->dock, { 1200, 60 });
          ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                              { return t.korrin->session.getViewState().engineStatusKnown; }));
          t.korrin->session.setPrompt ("tape loop");
      },
      [] (ResultsWakeTheEditor& t)
      { t.korrin->dock->getGenerateButton().triggerClick(); },
      [] (ResultsWakeTheEditor& t)
      { return t.korrin->session.getViewState().jobPhase == ombrix::korrin::KorrinJobPhase::done; },
      [] (ResultsWakeTheEditor& t)
      {
          // The candidate list draws a row for each variant that came back.
          for (const auto& zone : t.korrin->dock->getCandidateList().getZones())
              if (zone.kind == ombrix::korrin::CandidateZoneKind::row && zone.index == 1)
                  return true;
          return false;
      } },

    { "OnlineList",
      [] (ResultsWakeTheEditor& t)
      { t.community = std::make_unique<CommunityRig> (t.processor->getPresetManager()); },
      [] (ResultsWakeTheEditor& t)
      { t.community->overlay.getSourceRail().selectSource (ombrix::PresetSourceType::OnlineCatalog, {}); },
      [] (ResultsWakeTheEditor& t)
      { return t.community->overlay.getCommunityList().getStatus() == ombrix::OnlineCatalogListPane::loaded; },
      [] (ResultsWakeTheEditor& t)
      { return t.community->overlay.getCommunityList().getItems().size() == 1; } },

    { "CommunityInstall",
      [] (ResultsWakeTheEditor& t)
      {
          ombrix::getCommunityPresetsFolder().deleteRecursively();
          ombrix::getCommunityPresetsFolder().createDirectory();
          t.community = std::make_unique<CommunityRig> (t.processor->getPresetManager());
          auto& overlay = t.community->overlay;
          overlay.getSourceRail().selectSource (ombrix::PresetSourceType::OnlineCatalog, {});
          ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                              { return overlay.getCommunityList().getItems().size() == 1; }));
          overlay.getCommunityList().getListBox().selectRow (0);
          ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                              { return overlay.getCommunityDetails().getActionState().label == "Install available"; }));
      },
      [] (ResultsWakeTheEditor& t)
      { t.community->overlay.getCommunityDetails().getActionButton().triggerClick(); },
      [] (ResultsWakeTheEditor& t)
      { return t.community->overlay.getCommunityDetails().getActionState().label == "Installed"; },
      [] (ResultsWakeTheEditor& t)
      { return t.community->overlay.getCommunityDetails().getActionButton().getButtonText() == "Load"; } },

    { "Mutate",
      [] (ResultsWakeTheEditor& t)
      {
          t.editor->getSynthPanel()->getPrism (1).setAspect (1); // the MUTATE side, where Reforge is
          GuiHarness::pump (600);
          ASSERT_TRUE (t.reforgeButton().isShowing());
      },
      // VEDER IZUR's Reforge: a Mutate built on the Forge generator thread, which the heartbeat installs.
      [] (ResultsWakeTheEditor& t)
      { t.reforgeButton().triggerClick(); },
      [] (ResultsWakeTheEditor& t)
      { return ! t.processor->getTableMutation().isMutatePending (1) && t.processor->getTableMutation().isMutatedTableActive (0); },
      [] (ResultsWakeTheEditor& t)
      { return t.editor->getSynthPanel()->getPrism (1).isReforgePulseActive(); } },

    { "SampleDecode",
      [] (ResultsWakeTheEditor& t)
      {
          auto& a = t.oscillatorA();
          t.processor->parameters.getParameter ("OSC1_ENGINE_TYPE")->setValueNotifyingHost (1.0f);
          ASSERT_TRUE (a.ensureSampleEngine());
          t.sampleFile = t.folder / "Break.wav";
          ASSERT_TRUE (writeWavetableFile (t.sampleFile, 2, 3));
      },
      // A file chosen in the sample menu: decoded on a worker.
      [] (ResultsWakeTheEditor& t)
      { t.processor->getOscillatorSamples().loadOscillatorSample (1, t.sampleFile.getFullPathName()); },
      [] (ResultsWakeTheEditor& t)
      { return t.processor->getOscillatorSamples().getOscillatorSampleInfo (1).status == OscSampleStatus::Loaded; },
      [] (ResultsWakeTheEditor& t)
      {
          const auto& view = t.oscillatorA().getSampleView().getViewState();
          return view.status == 2 && view.displayName == "Break.wav";
      } },

    { "ForgeRender",
      [] (ResultsWakeTheEditor& t)
      {
          t.editor->showPageByName ("Forge");
          ASSERT_NE (t.editor->getForgePanel(), nullptr);
          ASSERT_TRUE (t.editor->getForgePanel()->isShowing());
      },
      // SEND TO LIVE OSCILLATOR.
      [] (ResultsWakeTheEditor& t)
      { t.editor->getForgePanel()->getSendButton().triggerClick(); },
      [] (ResultsWakeTheEditor& t)
      { return t.editor->getForgePanel()->getStatusLabel().getText() == "Applied"; },
      [] (ResultsWakeTheEditor& t)
      { return t.editor->getForgePanel()->getStatusLabel().getText() == "Applied"; } },
};

INSTANTIATE_TEST_SUITE_P (EditorAtRest, ResultsWakeTheEditor, ::testing::ValuesIn (resultCases),
                          [] (const ::testing::TestParamInfo<ResultCase>& info)
                          { return std::string (info.param.name); });
} // namespace
