// Page switching and navigation: the page table with its header highlight
// and stored page, the views over the Synth page, performance mode, the
// Zovodev panel docked and floating, the Korrin overlay, and the keys.
#include "ui/editor/EditorTestFixture.h"
#include "support/RepaintRecorder.h"

#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "services/korrin/KorrinSession.h"
#include "ui/korrin/KorrinDockView.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/sampleeditor/SampleAdvancedDock.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/modulation/CableUnderlay.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/modulation/ModulationRoute.h"
#include "ui/modulation/SourceBar.h"
#include "ui/modulation/SourceOrb.h"
#include "ui/modulation/SynapseComponent.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "processor/UiSettings.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

using namespace OMBRIX::UI;

using namespace OMBRIX::Voice;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using OMBRIX::UI::HeaderPanel;
using Rect = juce::Rectangle<int>;
using Service = OMBRIX::UI::NoteDnaInteractionService;

class EditorPages : public EditorTest
{
protected:
    int storedPage() { return state().hasProperty ("uiHeaderPage") ? (int) state().getProperty ("uiHeaderPage") : -99; }
    int lit() { return editor->getHeader()->getSelectedNav(); }
    int visiblePage()
    {
        int shown = -1;
        const auto& pages = editor->getPages();
        for (int i = 0; i < (int) pages.size(); ++i)
            if (pages[(size_t) i]->isVisible())
            {
                EXPECT_EQ (shown, -1) << "two pages visible";
                shown = i;
            }
        return shown;
    }
};

TEST_F (EditorPages, PageRequestsFollowThePageTable)
{
    auto& e = openEditor();
    ASSERT_EQ (e.getPages().size(), 9u);
    EXPECT_EQ (visiblePage(), 0);
    EXPECT_EQ (lit(), 0);

    // In order, each starting where the last one left off: the request, the page shown, the
    // header entry lit (-1 none) and "uiHeaderPage" afterwards.
    const struct
    {
        int request, page, lit, stored;
    } steps[] = {
        { 3, 3, 3, 3 },
        { 6, 6, -1, 3 },    // Note DNA: no entry, not stored
        { 1000, 7, -1, 3 }, // R&D: the header is left as it was
        { 5, 5, 5, 5 },
        { 1001, 8, 5, 5 }, // the test page: header unchanged, nothing stored
        { 42, 8, 5, 5 },   // out of range: nothing changes
        { -1, 8, 5, 5 },
        { 2, 2, 2, 2 },
        { 4, 4, 4, 4 },
        { 1, 1, 1, 1 },
        { 0, 0, 0, 0 },
    };
    for (const auto& s : steps)
    {
        e.showPage (s.request);
        EXPECT_EQ (e.getCurrentPage(), s.page) << s.request;
        EXPECT_EQ (visiblePage(), s.page) << s.request;
        EXPECT_EQ (lit(), s.lit) << s.request;
        EXPECT_EQ (storedPage(), s.stored) << s.request;
        EXPECT_EQ (e.getNoteDnaPanel()->isPageActive(), s.page == 6) << s.request;
    }

    e.showRdPanel();
    EXPECT_EQ (visiblePage(), 7);
    EXPECT_EQ (lit(), -1);
    e.showPageByName ("Forge");
    EXPECT_EQ (visiblePage(), 5);
    e.showPageByName ("WavetableTestPanel");
    EXPECT_EQ (visiblePage(), 8);
    EXPECT_EQ (lit(), -1);
    e.showPageByName ("forge"); // names are exact
    EXPECT_EQ (visiblePage(), 8);
    e.showPageByName ("R&D Panel");
    EXPECT_EQ (visiblePage(), 7);
    e.showPageByName ("Reredo Rivoze");
    EXPECT_EQ (visiblePage(), 1);
    EXPECT_EQ (storedPage(), 1);
}

TEST_F (EditorPages, HeaderNavigationTargetsMapToPagesAndViews)
{
    auto& e = openEditor();
    const struct
    {
        int target, page, litTarget;
        bool filter, sample;
    } cases[] = {
        { HeaderPanel::Matrix, 1, HeaderPanel::Matrix, false, false },
        { HeaderPanel::Arpeggiator, 2, HeaderPanel::Arpeggiator, false, false },
        { HeaderPanel::FX, 3, HeaderPanel::FX, false, false },
        { HeaderPanel::Forge, 5, HeaderPanel::Forge, false, false },
        { HeaderPanel::Global, 4, HeaderPanel::Global, false, false },
        { HeaderPanel::Filter, 0, HeaderPanel::Filter, true, false },
        { HeaderPanel::Sample, 0, HeaderPanel::Sample, false, true },
        { HeaderPanel::Synth, 0, HeaderPanel::Synth, false, false },
        { 9, 0, HeaderPanel::Synth, false, false }, // not a target: nothing
    };
    for (const auto& c : cases)
    {
        e.getHeader()->onNavigate ((HeaderPanel::NavigationTarget) c.target);
        EXPECT_EQ (e.getCurrentPage(), c.page) << c.target;
        EXPECT_EQ (e.getHeader()->getSelectedNavTarget(), c.litTarget) << c.target;
        EXPECT_EQ (e.isFilterPageShown(), c.filter) << c.target;
        EXPECT_EQ (e.getSampleEditor()->isVisible(), c.sample) << c.target;
    }
}

TEST_F (EditorPages, StoredPageIsClampedToTheHeadersPages)
{
    const struct
    {
        juce::var stored;
        int page;
    } cases[] = { { 9, 5 }, { -3, 0 }, { 2, 2 }, { juce::var(), 0 } };
    for (const auto& c : cases)
    {
        state().removeProperty ("uiHeaderPage", nullptr);
        if (! c.stored.isVoid())
            state().setProperty ("uiHeaderPage", c.stored, nullptr);
        auto& e = openEditor();
        EXPECT_EQ (e.getCurrentPage(), c.page) << c.stored.toString();
        EXPECT_EQ (lit(), c.page) << c.stored.toString();
        editor.reset();
    }
    // A page shown in one editor is where the next one opens.
    openEditor().showPage (4);
    editor.reset();
    EXPECT_EQ (openEditor().getCurrentPage(), 4);
}

TEST_F (EditorPages, OutOfRangeRequestsOnlyCloseTheViewsAndOverlays)
{
    auto& e = openEditor();
    gui.show (e);
    e.showPage (2);
    const auto check = [&] (const char* what)
    {
        EXPECT_EQ (e.getCurrentPage(), 0) << what;
        EXPECT_FALSE (e.isFilterPageShown()) << what;
        EXPECT_FALSE (e.getFilterPanel()->isVisible()) << what;
        EXPECT_FALSE (e.getFilterPanel()->getGraph().isActive()) << what;
        EXPECT_FALSE (e.getSampleEditor()->isVisible()) << what;
        EXPECT_FALSE (e.isPerformanceMode()) << what;
        EXPECT_TRUE (e.getSynthPanel()->isVisible()) << what;
        EXPECT_EQ (storedPage(), 0) << what;
    };

    e.showFilterPage(); // from page 2: page 0 first, then the filter page over it
    EXPECT_EQ (e.getCurrentPage(), 0);
    EXPECT_FALSE (e.getSynthPanel()->isVisible());
    EXPECT_TRUE (e.getFilterPanel()->isVisible());
    EXPECT_TRUE (e.getFilterPanel()->getGraph().isActive());
    EXPECT_EQ (e.getFilterPanel()->getBounds(), Rect (5, 45, 1060, 670));
    e.showPage (42);
    check ("filter page, then 42");

    e.showSampleEditor (2);
    ASSERT_TRUE (e.getSampleEditor()->isVisible());
    e.showPage (-1);
    check ("sample editor, then -1");

    e.showPerformancePage();
    ASSERT_TRUE (e.isPerformanceMode());
    e.showPage (1001 + 5);
    check ("performance page, then 1006");
    EXPECT_FALSE (e.getPerformancePage()->isVisible());
    EXPECT_TRUE (e.getHeader()->isVisible());
}

TEST_F (EditorPages, PerformanceModeStopsTheOrreriesAndLeavingItFreesThemWhateverPageShows)
{
    auto& e = openEditor();
    gui.show (e);
    const auto hybrid = [&e] (int oscillator) -> OMBRIX::UI::PrismOrreryHybrid::Impl&
    { return e.getSynthPanel()->getOscillatorPanel (oscillator).getHybrid().getImpl(); };
    for (const int pageWhenLeaving : { 0, 2 })
    {
        e.showPage (0);
        e.showPerformancePage();
        for (const int oscillator : { 1, 2 })
        {
            EXPECT_FALSE (hybrid (oscillator).isAnimationAllowed()) << oscillator;
            EXPECT_FALSE (hybrid (oscillator).isAnimating()) << oscillator;
        }
        e.exitPerformanceMode();
        e.showPage (pageWhenLeaving);
        e.showPage (0);
        for (const int oscillator : { 1, 2 })
        {
            EXPECT_TRUE (hybrid (oscillator).isAnimationAllowed()) << oscillator << " after page " << pageWhenLeaving;
            EXPECT_TRUE (hybrid (oscillator).isAnimating()) << oscillator << " after page " << pageWhenLeaving;
        }
    }
}

TEST_F (EditorPages, TheHeadersStartupCameraReadsAndWritesThePerformancePagesSetting)
{
    auto& e = openEditor();
    auto& header = *e.getHeader();
    ASSERT_TRUE (header.onGenomeCameraChanged != nullptr) << "the menu exists with the page";
    ASSERT_TRUE (header.getGenomeCameraFree != nullptr);
    getUiSettingsFile().removeValue ("genomeStartupCamera");
    header.onGenomeCameraChanged (false);
    EXPECT_EQ (getUiSettingsFile().getValue ("genomeStartupCamera"), "overview");
    EXPECT_FALSE (header.getGenomeCameraFree());
    header.onGenomeCameraChanged (true);
    EXPECT_EQ (getUiSettingsFile().getValue ("genomeStartupCamera"), "free");
    EXPECT_TRUE (header.getGenomeCameraFree());
    EXPECT_EQ (e.getPerformancePage()->getCameraMode(), 1);
    getUiSettingsFile().removeValue ("genomeStartupCamera");
}

TEST_F (EditorPages, FilterPageLiesOverTheSynthPageOnly)
{
    auto& e = openEditor();
    gui.show (e);
    e.getSynthPanel()->onOpenFilterPage();
    EXPECT_TRUE (e.isFilterPageShown());
    EXPECT_EQ (e.getHeader()->getSelectedNavTarget(), HeaderPanel::Filter);

    e.showPage (1); // another page hides the filter page and stops its graph
    EXPECT_FALSE (e.getFilterPanel()->isVisible());
    EXPECT_FALSE (e.getFilterPanel()->getGraph().isActive());
    EXPECT_EQ (visiblePage(), 1);

    e.showFilterPage();
    e.getFilterPanel()->onClose();
    EXPECT_FALSE (e.isFilterPageShown());
    EXPECT_TRUE (e.getSynthPanel()->isVisible());
    EXPECT_EQ (e.getHeader()->getSelectedNavTarget(), HeaderPanel::Synth);

    // Off the screen the graph stays off even while the page is shown.
    gui.hide (e);
    e.showFilterPage();
    EXPECT_TRUE (e.getFilterPanel()->isVisible());
    EXPECT_FALSE (e.getFilterPanel()->getGraph().isActive());
}

TEST_F (EditorPages, SampleEditorOpensOverTheSynthPageForAClampedOscillator)
{
    auto& e = openEditor();
    const struct
    {
        int requested, shown;
    } cases[] = { { 0, 1 }, { -5, 1 }, { 1, 1 }, { 2, 2 }, { 7, 2 } };
    for (const auto& c : cases)
    {
        e.showPage (3);
        e.showSampleEditor (c.requested);
        EXPECT_EQ (e.getCurrentPage(), 0) << c.requested;
        EXPECT_TRUE (e.getSampleEditor()->isVisible()) << c.requested;
        EXPECT_EQ (e.getSampleEditor()->getShownOscillator(), c.shown) << c.requested;
        EXPECT_EQ (e.getSampleEditor()->getRefreshInterval(), 55);
        EXPECT_EQ (e.getHeader()->getSelectedNavTarget(), HeaderPanel::Sample);
    }

    // The panel paints nothing of its own yet: a tick that repainted it would repaint the whole
    // Synth page beneath, 18 times a second.
    auto& repaints = OMBRIX::Testing::RepaintRecorder::install (*e.getSampleEditor());
    for (int tick = 0; tick < 3; ++tick)
        e.getSampleEditor()->timerCallback();
    EXPECT_TRUE (repaints.getAreas().empty());

    e.getSampleEditor()->onClose();
    EXPECT_FALSE (e.getSampleEditor()->isVisible());
    EXPECT_FALSE (e.getSampleEditor()->isRefreshing());
    EXPECT_EQ (e.getCurrentPage(), 0);
    EXPECT_EQ (e.getHeader()->getSelectedNavTarget(), HeaderPanel::Synth);

    // The compact arp strip's OPEN lights the Arpeggiator entry and shows page 2.
    e.getRiredaMiniPanel()->onOpenArpPage();
    EXPECT_EQ (e.getCurrentPage(), 2);
    EXPECT_EQ (lit(), 2);
}

TEST_F (EditorPages, NoteDnaWriteIsDisarmedByTheRdPageAndEscapeButNotShiftEscape)
{
    auto& e = openEditor();
    gui.show (e);
    auto& service = *e.getNoteDnaService();

    e.getHeader()->onToggleNoteDnaWrite();
    ASSERT_EQ (service.getState(), Service::State::Armed);
    EXPECT_TRUE (e.getHeader()->isNoteDnaWriteArmed());
    e.showPage (1000);
    EXPECT_TRUE (service.isIdle());
    EXPECT_FALSE (e.getHeader()->isNoteDnaWriteArmed());

    e.getHeader()->onToggleNoteDnaWrite();
    e.openGenesisPanel();
    ASSERT_TRUE (e.getCompactGenesisPanel()->isVisible());
    // Shift+Escape leaves WRITE armed; it closes the Zovodev panel instead.
    EXPECT_TRUE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_EQ (service.getState(), Service::State::Armed);
    EXPECT_FALSE (e.getCompactGenesisPanel()->isVisible());
    // Escape disarms, also from a focused child that does not use it.
    EXPECT_TRUE (gui.keyPress (*e.getSynthPanel(), juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (service.isIdle());
    // Then it leaves the R&D page for the Synth page; after that there is nothing to do: not consumed.
    EXPECT_TRUE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (e.getCurrentPage(), 0);
    EXPECT_FALSE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey)));
}

TEST_F (EditorPages, CtrlIToggleTheZovodevPanelFromTheEditorAChildOrItsOwnWindow)
{
    getUiSettingsFile().setValue ("genesisMediumPanelEnabled", false);
    auto& e = openEditor();
    gui.show (e);
    ASSERT_FALSE (e.isCompactGenesisEnabled());
    auto& full = *e.getGenesisPanel();
    // As X11 delivers it: key code 'i', the control character as text.
    const juce::KeyPress ctrlI ('i', juce::ModifierKeys::ctrlModifier, (juce::juce_wchar) 9);

    EXPECT_TRUE (gui.keyPress (e, ctrlI));
    EXPECT_TRUE (full.isVisible());
    EXPECT_TRUE (full.isPanelActive());
    EXPECT_FALSE (full.isOnDesktop());
    EXPECT_TRUE (e.getHeader()->isGenesisOpen());
    EXPECT_EQ (full.getBounds(), Rect (775, 214, 480, 266));
    EXPECT_TRUE (gui.keyPress (full, juce::KeyPress ('I', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (full.isVisible());

    // From the Korrin overlay's prompt field, which keeps Escape for itself but passes Ctrl+I on.
    e.openKorrinOverlay();
    auto& prompt = e.getKorrinOverlay()->getPromptField();
    ASSERT_TRUE (prompt.hasKeyboardFocus (false));
    EXPECT_TRUE (gui.keyPress (prompt, ctrlI));
    EXPECT_TRUE (full.isVisible());
    EXPECT_FALSE (e.getKorrinOverlay()->isVisible()); // opening the panel closes the overlay
    EXPECT_TRUE (prompt.getText().isEmpty());

    // Floating over the performance page, in a window of its own: its keys still reach the editor.
    e.closeGenesisPanel();
    e.showPerformancePage();
    e.getPerformancePage()->onOpenGenesis();
    ASSERT_TRUE (full.isOnDesktop());
    EXPECT_TRUE (full.isAlwaysOnTop());
    EXPECT_NE (full.getPeer(), e.getPeer());
    GuiHarness::pump (30);
    EXPECT_TRUE (gui.keyPress (full, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (full.isVisible());
    EXPECT_FALSE (full.isOnDesktop());
    EXPECT_EQ (full.getParentComponent(), &e.getContentComponent());
    EXPECT_TRUE (e.isPerformanceMode());
}

TEST_F (EditorPages, FloatingZovodevPanelSwitchesPaneInPlaceAndLeavesWithTheEditor)
{
    getUiSettingsFile().setValue ("genesisMediumPanelEnabled", false);
    auto& e = openEditor();
    gui.show (e);
    e.showPerformancePage();
    e.openGenesisPanel(); // in performance mode: over the performance page, floating
    auto* full = e.getGenesisPanel();
    ASSERT_TRUE (full->isOnDesktop());
    const auto place = full->getBounds();

    e.getGenesisPanel()->onUseCompact();
    EXPECT_TRUE (e.isCompactGenesisEnabled());
    EXPECT_TRUE (getUiSettingsFile().getBoolValue ("genesisMediumPanelEnabled", false));
    auto* compact = e.getCompactGenesisPanel();
    EXPECT_FALSE (full->isVisible());
    EXPECT_FALSE (full->isOnDesktop());
    EXPECT_TRUE (compact->isVisible());
    EXPECT_TRUE (compact->isOnDesktop());
    // The welcome is not yet acknowledged here: the pane shows its welcome card.
    EXPECT_EQ (compact->getBounds(), OMBRIX::UI::EditorLayout::constrainFloatingBounds (place.withSize (600, 520), e.getScreenBounds()));
    EXPECT_EQ (full->getFeedbackHost(), compact);

    const juce::Component::SafePointer<juce::Component> window (compact);
    const auto before = GuiHarness::desktopWindows().size();
    editor.reset();
    GuiHarness::pump (20);
    EXPECT_EQ (window, nullptr);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), before - 2); // the editor and the floating pane
}

TEST_F (EditorPages, TheSamplerPagesDockShowsTheKorrinViewInItsFirstTab)
{
    // The real children, not the spies: the dock and its view are the factory's.
    editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
    auto& e = *editor;
    gui.show (e);
    e.showSampleEditor (1);
    GuiHarness::pump (50);
    auto* dock = dynamic_cast<OMBRIX::UI::SampleAdvancedDock*> (e.getSampleEditor()->getDock());
    ASSERT_NE (dock, nullptr);
    if (dock->isCollapsed())
        gui.click (*dock, dock->getLocalBounds().getCentre().toFloat());
    ASSERT_FALSE (dock->isCollapsed());
    EXPECT_NE (dynamic_cast<ombrix::korrin::KorrinDockView*> (&dock->getKorrinView()), nullptr) << "the session's own view, not a stand-in";
    EXPECT_TRUE (dock->getKorrinView().isShowing());
    EXPECT_GT (dock->getKorrinView().getHeight(), 100);

    // The view was made with the page hidden: opening the page is what tells the session it is watched,
    // and the session then finds out about its engine (here none) instead of reading "CONNECTING" for ever.
    auto* session = processor->getKorrinSession();
    ASSERT_NE (session, nullptr);
    EXPECT_TRUE (GuiHarness::pumpUntil ([session]
                                        { return session->getViewState().engineStatusKnown; },
                                        8000))
        << "the session never heard that the dock shows";
}

TEST_F (EditorPages, KorrinOverlayOpensAtTheSameLogicalPlaceAtEveryScale)
{
    auto& e = openEditor();
    gui.show (e);
    for (const float scale : { 1.0f, 2.0f })
    {
        e.applyUiScale (scale);
        e.getHeader()->onOpenKorrin();
        auto& overlay = *e.getKorrinOverlay();
        EXPECT_TRUE (overlay.isVisible());
        EXPECT_EQ (overlay.getBounds(), Rect (430, 120, 560, 372)) << scale;
        EXPECT_EQ (overlay.getScreenBounds().getPosition() - e.getScreenPosition(), (juce::Point<int> (430, 120).toFloat() * scale).roundToInt());
        EXPECT_TRUE (e.getHeader()->isKorrinActive());
        e.getHeader()->onOpenKorrin(); // the button again hides it
        EXPECT_FALSE (overlay.isVisible());
        EXPECT_FALSE (e.getHeader()->isKorrinActive());
    }

    // Dragged by its header, it keeps its place on the next opening. (The drag is given in the
    // editor's coordinates, which do not move with the overlay.) A press below the header moves nothing.
    e.applyUiScale (1.0f);
    e.openKorrinOverlay();
    auto& overlay = *e.getKorrinOverlay();
    gui.drag (e, { 730.0f, 320.0f }, { 830.0f, 370.0f });
    EXPECT_EQ (overlay.getPosition(), juce::Point<int> (430, 120));
    gui.drag (e, { 730.0f, 140.0f }, { 830.0f, 190.0f });
    EXPECT_EQ (overlay.getPosition(), juce::Point<int> (530, 170));
    overlay.onClose();
    EXPECT_FALSE (overlay.isVisible());
    e.openKorrinOverlay();
    EXPECT_EQ (overlay.getBounds(), Rect (530, 170, 560, 372));
    // Dragged far off: pulled back so that 8 px stay free.
    gui.drag (e, { 830.0f, 190.0f }, { 1830.0f, 890.0f });
    EXPECT_EQ (overlay.getPosition(), juce::Point<int> (1340 - 560 - 8, 832 - 372 - 8));
}

TEST_F (EditorPages, TheKorrinToggleFollowsTheSessionsChanges)
{
    auto& e = openEditor();
    gui.show (e);
    auto* session = processor->getKorrinSession();
    ASSERT_NE (session, nullptr);
    auto& overlay = *e.getKorrinOverlay();
    e.openKorrinOverlay();
    ASSERT_TRUE (e.getHeader()->isKorrinActive());
    // The overlay goes by a way the header does not see; the session's next change puts the toggle right.
    overlay.setVisible (false);
    EXPECT_TRUE (e.getHeader()->isKorrinActive());
    session->setPrompt ("dusty vinyl kick");
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return ! e.getHeader()->isKorrinActive(); },
                                2000));
    overlay.setVisible (true);
    session->refreshViewState();
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return e.getHeader()->isKorrinActive(); },
                                2000));
    e.closeKorrinOverlay();
    EXPECT_FALSE (e.getHeader()->isKorrinActive());
}
} // namespace

TEST_F (EditorPages, TheMatrixPageShowsRoutesAsCardsAndADraggedSourceOrbMakesARoute)
{
    for (int i = 0; i < 32; ++i)
        processor->getModulationRoutes().clearModulationRoute (i);
    ASSERT_EQ (processor->getModulationRoutes().setModulationRoute (1, 8, -1, {}, {}), 0);
    auto& e = openEditor();
    gui.show (e);
    e.showPage (1);
    auto& page = *dynamic_cast<OMBRIX::UI::LivingMatrixPanel*> (e.getPages()[1]);
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return page.isShowing() && page.getSynapses().size() == 1; }));

    // The card is what a click on it reaches: nothing invisible lies over it.
    auto& card = *page.getSynapses()[0];
    const auto cardCentre = e.getLocalPoint (&card, card.getLocalBounds().getCentre());
    auto* hit = e.getComponentAt (cardCentre);
    EXPECT_TRUE (hit == &card || card.isParentOf (hit)) << (hit != nullptr ? hit->getName() : "nothing");

    // Drag orb "3" from the source bar onto the grid, as a player would.
    auto* orb = page.getSourceBar().findOrb (3);
    ASSERT_NE (orb, nullptr);
    const auto grid = page.getViewport().getBounds();
    const auto target = orb->getLocalPoint (&page, juce::Point<int> (grid.getRight() - 40, grid.getBottom() - 30));
    gui.drag (*orb, orb->getLocalBounds().getCentre().toFloat(), target.toFloat(), 12);
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return page.getSynapses().size() == 2; }));
    EXPECT_EQ (OMBRIX::UI::readModulationSlot (processor->parameters, 1).source, 3);
    EXPECT_EQ (page.getSynapses()[1]->getSlotIndex(), 1);

    // With the cables on, a macro route's cable starts at the editor's macro column.
    ASSERT_GE (processor->getModulationRoutes().setModulationRoute (18, 11, -1, {}, {}), 0);
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return page.getSynapses().size() == 3; }));
    page.setShowingLivingCables (true);
    GuiHarness::pump (60);
    GuiHarness::save (GuiHarness::snapshot (e), "matrix-cables-editor.png");

    // Escape leaves the page for the Synth page, as the header's Synth button does; with nothing left to
    // close it is not used.
    EXPECT_TRUE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (page.isVisible());
    EXPECT_EQ (e.getCurrentPage(), 0);
    EXPECT_FALSE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey)));
    e.showPage (1);
    e.showPage (0);
    EXPECT_FALSE (page.isVisible());
}

TEST_F (EditorPages, TheLivingCablesPulseOverWhatTheEditorKeepsBeneathThem)
{
    for (int i = 0; i < 32; ++i)
        processor->getModulationRoutes().clearModulationRoute (i);
    ASSERT_GE (processor->getModulationRoutes().setModulationRoute (1, 8, -1, {}, {}), 0);
    auto& e = openEditor();
    gui.show (e);
    e.showPage (1);
    auto& page = *dynamic_cast<OMBRIX::UI::LivingMatrixPanel*> (e.getPages()[1]);
    ASSERT_NE (page.cableUnderlay, nullptr);
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return page.isShowing() && page.getSynapses().size() == 1; }));

    // Painted by the window once the cables show: what lies beneath them is kept from then on.
    page.setShowingLivingCables (true);
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return ! page.cableUnderlay->getKeptArea().isEmpty(); }));
    auto& card = *page.getSynapses()[0];
    const auto cardArea = e.getContentComponent().getLocalArea (&card, card.getLocalBounds());
    // The card's tracer may still move (and repaint) until the page settles: the keeping catches up.
    ASSERT_TRUE (gui.pumpUntil ([&]
                                { return page.cableUnderlay->getKeptArea().intersects (cardArea); }))
        << "the cable reaches its card";

    // A card that repaints is painted again beneath the cable, not laid back as it was.
    card.repaint();
    EXPECT_FALSE (page.cableUnderlay->getKeptArea().intersects (cardArea));

    page.setShowingLivingCables (false);
    EXPECT_TRUE (page.cableUnderlay->getKeptArea().isEmpty()) << "nothing is kept beneath hidden cables";
}

TEST_F (EditorPages, AFirstTimeUserStartsZovodevWithoutSharingAndSwitchesBetweenItsPanes)
{
    getUiSettingsFile().removeValue ("genesisMediumPanelEnabled");
    getUiSettingsFile().removeValue ("genesisWelcomeSeen");
    getUiSettingsFile().removeValue ("genesisParticipationEnabled");
    auto& e = openEditor();
    gui.show (e);
    const juce::KeyPress ctrlI ('i', juce::ModifierKeys::ctrlModifier, (juce::juce_wchar) 9);

    EXPECT_TRUE (gui.keyPress (e, ctrlI));
    ASSERT_TRUE (e.isCompactGenesisEnabled()) << "the medium pane is the default";
    auto& medium = *e.getCompactGenesisPanel();
    auto& mini = *e.getGenesisPanel();
    ASSERT_TRUE (medium.isVisible());
    EXPECT_EQ (medium.getHeight(), 520) << "the welcome's size";
    EXPECT_FALSE (medium.getViewModel().state.interactive);
    EXPECT_TRUE (medium.getCloseButton().isVisible());

    gui.click (medium.getStartCreatingButton(), medium.getStartCreatingButton().getLocalBounds().getCentre().toFloat());
    GuiHarness::pump (50);
    EXPECT_TRUE (medium.getViewModel().state.interactive);
    EXPECT_FALSE (getUiSettingsFile().getBoolValue ("genesisParticipationEnabled", false)) << "starting does not share";
    EXPECT_EQ (medium.getHeight(), 522);
    EXPECT_TRUE (medium.getOptInButton().isVisible()) << "sharing stays one click away";

    gui.click (medium.getMiniButton(), medium.getMiniButton().getLocalBounds().getCentre().toFloat());
    GuiHarness::pump (50);
    EXPECT_FALSE (medium.isVisible());
    ASSERT_TRUE (mini.isVisible());
    EXPECT_EQ (mini.getBounds().getWidth(), 480);
    EXPECT_EQ (mini.getBounds().getHeight(), 270);
    EXPECT_EQ (mini.getFeedbackHost(), &mini);

    gui.click (mini.getMediumButton(), mini.getMediumButton().getLocalBounds().getCentre().toFloat());
    GuiHarness::pump (50);
    EXPECT_TRUE (medium.isVisible());
    EXPECT_FALSE (mini.isVisible());
    EXPECT_EQ (mini.getFeedbackHost(), &medium);

    EXPECT_TRUE (gui.keyPress (medium, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (medium.isVisible() || mini.isVisible());
}
