// Editor lifetime under AddressSanitizer: two processors, each opening and
// closing its editor a hundred times on the desktop, now and then with a
// floating Zovodev window or an open popup menu at the moment it closes.
// Nothing may leak, be used after it is freed, or stay on the screen.
// The preset browser goes through the same: a hundred cycles, each torn
// down mid-fade with the Share form open, an install waiting on a server
// that never answers, a catalog request and the export chooser in flight.
// The hundred editor cycles and the hundred browsers each run as four cases
// of twenty-five, side by side.
// The KORRIN overlay and dock go through it too: a hundred of each on one
// session while a generation runs, some with a menu still open or a tempo
// edit under way when they go.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "services/online/OnlineServiceAccess.h"
#include "support/CycleShares.h"
#include "support/FakeKorrinEngine.h"
#include "support/FakeKorrinOscillators.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTestFolder.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/korrin/KorrinDockView.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::CycleShare;
using OMBRIX::Testing::cycleShareName;
using OMBRIX::Testing::cycleShares;
using OMBRIX::Testing::GuiHarness;

class EditorLifetimeOnTwoProcessors : public ::testing::TestWithParam<CycleShare>
{
};

TEST_P (EditorLifetimeOnTwoProcessors, OpenCloseCycles)
{
    getUiSettingsFile().clear();
    // The first-run card's lifetime has a test of its own; here its veil would only make every
    // frame of every cycle a full repaint.
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    auto first = std::make_unique<TarnwickAudioProcessor>();
    auto second = std::make_unique<TarnwickAudioProcessor>();
    GuiHarness gui;
    const auto windowsBefore = GuiHarness::desktopWindows().size();
    const auto holdersBefore = OMBRIX::UI::ScopedCanonicalMenuLook::getNumHolders();

    for (const int cycle : GetParam())
    {
        std::unique_ptr<juce::AudioProcessorEditor> a (first->createEditorIfNeeded());
        std::unique_ptr<juce::AudioProcessorEditor> b (second->createEditorIfNeeded());
        ASSERT_NE (a, nullptr);
        ASSERT_NE (b, nullptr);
        gui.show (*a, { 20, 20 });
        gui.show (*b, { 80, 80 });

        auto& editorA = dynamic_cast<TarnwickAudioProcessorEditor&> (*a);
        auto& editorB = dynamic_cast<TarnwickAudioProcessorEditor&> (*b);
        editorA.showPage (cycle % 9);
        editorB.applyTheme (cycle % 2 == 0 ? "ombrix.albino" : "ombrix.cobalt", false);
        if (cycle % 3 == 0)
        {
            editorA.showPerformancePage();
            editorA.openGenesisPanel(); // floats as a window of its own over the performance page
        }
        else if (cycle % 3 == 1)
        {
            juce::PopupMenu menu;
            menu.addItem (1, "One");
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (b.get()),
                                [safe = juce::Component::SafePointer<juce::Component> (b.get())] (int)
                                {
                                    if (safe != nullptr)
                                        safe->repaint();
                                });
        }
        editorB.toggleMacroPanel();
        GuiHarness::pump (10);

        if (cycle % 2 == 0)
        {
            a.reset();
            b.reset();
        }
        else
        {
            b.reset();
            a.reset();
        }
        GuiHarness::pump (5);
    }
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    EXPECT_EQ (OMBRIX::UI::ScopedCanonicalMenuLook::getNumHolders(), holdersBefore);
    second.reset();
    first.reset();
    getUiSettingsFile().clear();
}

INSTANTIATE_TEST_SUITE_P (AHundred, EditorLifetimeOnTwoProcessors, ::testing::ValuesIn (cycleShares (100, 4)), cycleShareName);

class PresetBrowserLifetime : public ::testing::TestWithParam<CycleShare>
{
};

TEST_P (PresetBrowserLifetime, TornDownWithTheirOnlineWorkInFlight)
{
    getUiSettingsFile().clear();
    juce::String artworkUrl; // set once the server listens, before anything asks it
    OMBRIX::Testing::LoopbackHttpServer server ([&artworkUrl] (const OMBRIX::Testing::LoopbackHttpServer::Request& request)
                                                {
                                                    using Response = OMBRIX::Testing::LoopbackHttpServer::Response;
                                                    if (request.path().endsWith ("/download") || request.path().startsWith ("/art/"))
                                                    {
                                                        Response hang;
                                                        hang.hang = true;
                                                        return hang;
                                                    }
                                                    if (request.path() == "/presets")
                                                        return Response::json (R"({"data": [{"id": 1, "slug": "drift", "title": "Drift"}], "links": {"next": "x"}})");
                                                    return Response::json (R"({"slug": "drift", "title": "Drift", "delivery": {"available": true, "package_id": "drift",
                                                                               "sha256": "abababababababababababababababababababababababababababababababab"}, "artwork": {"url": ")"
                                                                           + artworkUrl + R"("}})"); });
    artworkUrl = server.baseUrl() + "/art/drift.png"; // its fetch hangs, so every browser goes with one in flight
    ombrix::online::setOnlineLibraryApiBase (server.baseUrl());
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    auto& manager = processor->getPresetManager();
    const auto presetFile = OMBRIX::Testing::writeTestPreset (ombrix::getUserPresetsFolder(), "Lifetime");
    auto preset = ombrix::readPresetMetadata (presetFile);
    preset.name = "Lifetime";
    GuiHarness gui;
    juce::Component parent;
    parent.setSize (1000, 700);
    gui.show (parent, { 40, 40 });
    const auto windowsBefore = GuiHarness::desktopWindows().size();

    for (const int cycle : GetParam())
    {
        auto overlay = std::make_unique<ombrix::PresetBrowserOverlay> (manager);
        parent.addChildComponent (*overlay);
        overlay->setBounds (parent.getLocalBounds());
        overlay->show();
        GuiHarness::pump (20);

        overlay->getSourceRail().selectSource (ombrix::PresetSourceType::OnlineCatalog, {});
        GuiHarness::pumpUntil ([&]
                               { return ! overlay->getCommunityList().getItems().empty(); },
                               3000);
        overlay->getCommunityList().getListBox().selectRow (0);
        GuiHarness::pumpUntil ([&]
                               { return overlay->getCommunityDetails().getActionState().canInstall; },
                               3000);
        overlay->getCommunityDetails().getActionButton().triggerClick();
        GuiHarness::pump (5);
        overlay->fetchCatalogPage (false); // a list request in flight as well

        overlay->getPresetDetails().setPreset (preset);
        if (cycle % 2 == 0)
            overlay->getPresetDetails().getExportButton().triggerClick(); // the real chooser, left open
        else
            overlay->getPresetDetails().getShareButton().triggerClick();
        GuiHarness::pump (10);

        if (cycle % 3 == 0)
            overlay->close(); // torn down mid-fade
        GuiHarness::pump (cycle % 3 == 0 ? 30 : 1);
        overlay.reset();
        GuiHarness::pump (5);
    }
    GuiHarness::pump (100);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    gui.hide (parent);
    processor.reset();
    ombrix::online::setOnlineLibraryApiBase ({});
    getUiSettingsFile().clear();
}

INSTANTIATE_TEST_SUITE_P (AHundred, PresetBrowserLifetime, ::testing::ValuesIn (cycleShares (100, 4)), cycleShareName);

TEST (EditorLifetime, AHundredKorrinOverlaysAndDocksOpenAndCloseDuringAJob)
{
    GuiHarness gui;
    OMBRIX::Testing::ScopedTestFolder folder;
    OMBRIX::Testing::FakeKorrinEngine engine;
    OMBRIX::Testing::FakeOscillators oscillators;
    ombrix::korrin::KorrinSession session { oscillators.hooks(), folder / "KORRIN", folder / "ledger.json", engine.baseUrl() };
    juce::Component window;
    window.setSize (900, 640);
    gui.show (window, { 40, 40 });
    const auto windowsBefore = GuiHarness::desktopWindows().size();

    session.setPrompt ("dusty vinyl kick");
    session.generate (2);
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto overlay = std::make_unique<ombrix::korrin::KorrinOverlayPanel> (session);
        auto dock = std::make_unique<ombrix::korrin::KorrinDockView> (session);
        overlay->setBounds (300, 100, 560, 372);
        dock->setBounds (20, 20, 252, 600);
        window.addAndMakeVisible (*overlay);
        window.addAndMakeVisible (*dock);
        if (cycle % 4 == 0)
            dock->getVariantsCell().onClick(); // a menu open when its view goes
        else if (cycle % 4 == 1)
            overlay->getLengthCell().onSuffixClick(); // a tempo edit under way
        GuiHarness::pump (cycle % 10 == 0 ? 20 : 2);
        if (cycle % 2 == 0)
            dock.reset();
        overlay.reset();
        dock.reset();
    }
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return session.getViewState().jobPhase == ombrix::korrin::KorrinJobPhase::done; },
                                        30000));
    EXPECT_EQ (oscillators.loadedInto, (std::vector<int> { 1, 2 }));
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    gui.hide (window);
}
} // namespace
