// The editor window's construction and teardown: what an empty state opens
// with, the children it makes and the order they lie in, help mode, the
// processor's change messages, editors without any children, two editors at
// once, and menus and floating windows that must not outlive the editor.
#include "ui/editor/EditorTestFixture.h"

#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/arp/ArpPanel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/pages/GlobalPanel.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using OMBRIX::UI::ScopedCanonicalMenuLook;

// Opens real editors and checks what they and their children report, from construction to
// teardown. The fixture tests get their editor from openEditor(), so anything that shapes
// construction, such as spies.emptySlots, has to be set before that call. Handlers are fired
// through the header's callbacks or the editor's own methods, and whatever arrives through the
// message loop is waited for by pumping it. The two lifetime tests at the end build their own
// processors and editors, and clear the shared settings file before and after so that no stored
// choice leaks in or out.
class EditorWindow : public EditorTest
{
};

TEST_F (EditorWindow, AnEmptyStateOpensOnTheSynthPageInProWithTheColumnOpen)
{
    auto& e = openEditor();
    EXPECT_EQ (e.getWidth(), 1340);
    EXPECT_EQ (e.getHeight(), 832);
    EXPECT_EQ (e.getActiveThemeKey(), "ombrix.pro");
    EXPECT_EQ (e.getCurrentPage(), 0);
    EXPECT_TRUE (e.isMacroPanelOpen());
    EXPECT_EQ (e.getMacroAnimState(), 2);
    EXPECT_FLOAT_EQ (e.getUiScale(), 1.0f);
    EXPECT_FALSE (e.isTimerRunning()); // no timer of its own at rest
    EXPECT_EQ (&e.getLookAndFeel(), e.getCustomLookAndFeel());
    EXPECT_TRUE (e.getWantsKeyboardFocus());
    // Compared with the registered theme and not with a colour literal, so a change to the theme's
    // palette leaves this check valid.
    EXPECT_EQ (e.getCustomLookAndFeel()->getBasePalette().background,
               OMBRIX::UI::findThemeByKey ("ombrix.pro")->basePalette.background);
    // What opening writes: the scale, and the page it shows.
    EXPECT_DOUBLE_EQ ((double) state().getProperty ("uiScale"), 1.0);
    EXPECT_EQ ((int) state().getProperty ("uiHeaderPage"), 0);
    // The open column and the theme seen above come from defaults. Opening must leave both keys
    // absent, or a default could no longer be told from a choice.
    EXPECT_FALSE (state().hasProperty ("uiMacroOpen"));
    EXPECT_FALSE (state().hasProperty ("uiThemeKey"));
}

TEST_F (EditorWindow, ChildrenLieInConstructionOrderWithTheOverlayLayerOnTop)
{
    auto& e = openEditor();
    auto& content = e.getContentComponent();
    // Above the content lies only the tooltip window, which lives while the editor is awake.
    ASSERT_NE (e.getTooltips().getWindow(), nullptr) << "an editor opens awake";
    // JUCE paints children from index 0 upwards, so index 1 lies in front of the content. The size
    // is asserted first because both lookups below rely on it.
    ASSERT_EQ (e.getChildren().size(), 2);
    EXPECT_EQ (e.getChildComponent (0), &content);
    EXPECT_EQ (e.getChildComponent (1), e.getTooltips().getWindow());

    // Just the relative order is pinned here; other children may lie between these three.
    const juce::Component* expectedOrder[] = { e.getHeader(), e.getMasterReactor(), e.getSynthPanel() };
    int last = -1;
    for (auto* child : expectedOrder)
    {
        // A component that is not a child of the content gives index -1, which is not greater than
        // the starting value of last, so a child with the wrong parent fails here too.
        const auto index = content.getIndexOfChildComponent (child);
        EXPECT_GT (index, last);
        last = index;
    }
    // The overlay layer lies above everything and lets clicks through to its own children only.
    auto* top = content.getChildComponent (content.getNumChildComponents() - 1);
    // Both flags start as the opposite of what is expected, so a call that left them untouched
    // would fail.
    bool self = true, children = false;
    top->getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_TRUE (children);
    EXPECT_EQ (top->getBounds(), juce::Rectangle<int> (0, 0, 1340, 832));

    // Hidden until asked for: the filter page with its graph off, the sample editor and the overlays.
    EXPECT_FALSE (e.getFilterPanel()->isVisible());
    EXPECT_FALSE (e.getFilterPanel()->getGraph().isActive());
    for (auto* hidden : std::initializer_list<juce::Component*> { e.getSampleEditor(), (juce::Component*) e.getPresetBrowser(),
                                                                  (juce::Component*) e.getPerformancePage(), (juce::Component*) e.getGenesisPanel(),
                                                                  (juce::Component*) e.getCompactGenesisPanel(), (juce::Component*) e.getKorrinOverlay() })
    {
        // The hidden children exist as soon as the editor opens and already belong to the content.
        // The null check is an assertion because the next two lines dereference the pointer.
        ASSERT_NE (hidden, nullptr);
        EXPECT_FALSE (hidden->isVisible());
        EXPECT_EQ (hidden->getParentComponent(), &content);
    }
    // What the editor hands its children.
    EXPECT_EQ (e.getKeyboard()->getNoteDnaService(), e.getNoteDnaService());
    // getLookAndFeel() climbs to the nearest parent that has a look set, so this also fails if
    // some component in between brings a different look.
    EXPECT_EQ (&e.getForgePanel()->getForgeLivePanel()->getLookAndFeel(), e.getCustomLookAndFeel());
    EXPECT_EQ (&e.getCompactGenesisPanel()->getLookAndFeel(), e.getCustomLookAndFeel());
    EXPECT_EQ (e.getMasterReactor()->getThemeKey(), "ombrix.pro");
}

TEST_F (EditorWindow, HelpModeReachesThePagesAndTheColumnButNotTheHeader)
{
    auto& e = openEditor();
    const auto flags = [&e]
    {
        // Read afresh on each call, so one lambda serves before, during and after help mode. It
        // holds nine flags; a panel added here needs the 9 in the three comparisons raised as
        // well.
        return std::vector<bool> { e.getSynthPanel()->areHelpHotspotsShown(), e.getForgePanel()->isHelpHotspotShown(),
                                   e.getSampleEditor()->isHelpHotspotShown(), e.getFilterPanel()->isHelpHotspotShown(),
                                   dynamic_cast<OMBRIX::UI::LivingMatrixPanel*> (e.getPages()[1])->isHelpHotspotShown(),
                                   dynamic_cast<OMBRIX::UI::ArpPanel*> (e.getPages()[2])->isHelpHotspotShown(),
                                   dynamic_cast<OMBRIX::UI::RD_Panel2*> (e.getPages()[3])->isHelpHotspotShown(),
                                   e.getGlobalPanel()->isHelpHotspotShown(), e.getMacroOverlay()->isHelpHotspotShown() };
    };
    EXPECT_EQ (flags(), std::vector<bool> (9, false));
    // Fired the way the header fires it, which tests the wiring. The setHelpMode() call further
    // down is the direct way in.
    e.getHeader()->onHelpModeChanged (true);
    EXPECT_TRUE (e.isHelpModeActive());
    EXPECT_EQ (flags(), std::vector<bool> (9, true));
    EXPECT_FALSE (e.getHeader()->isHelpModeActive()); // the header keeps its own help state
    e.setHelpMode (false);
    EXPECT_EQ (flags(), std::vector<bool> (9, false));

    // The editor is the help host its pages' hotspots look for; a key without a record is logged.
    CapturingLogger log;
    auto* host = dynamic_cast<ombrix::help::FeatureHelpHost*> (&e);
    ASSERT_NE (host, nullptr);
    host->showHelp ("help.nowhere", *e.getSynthPanel(), {});
    EXPECT_EQ (log.lines, juce::StringArray ("OMBRIX Help: missing record help.nowhere"));
}

TEST_F (EditorWindow, NoteDnaStateAndProcessorChangesReachTheChildren)
{
    auto& e = openEditor();
    // The same callback arms and disarms, so the second call has to undo the first.
    e.getHeader()->onToggleNoteDnaWrite();
    EXPECT_TRUE (e.getHeader()->isNoteDnaWriteArmed());
    e.getHeader()->onToggleNoteDnaWrite();
    EXPECT_FALSE (e.getHeader()->isNoteDnaWriteArmed());

    // Participation is off until the user opts in.
    auto& full = *e.getGenesisPanel();
    // Asserted first: if participation were already on, the wait below would succeed without the
    // change message doing anything.
    ASSERT_FALSE (full.participationEnabled);
    getUiSettingsFile().setValue ("genesisParticipationEnabled", true);
    // A change message is delivered later by the message loop, so the new setting reaches the
    // panel while pumping, for which 2000 ms are allowed.
    processor->sendChangeMessage();
    EXPECT_TRUE (GuiHarness::pumpUntil ([&full]
                                        { return full.participationEnabled; },
                                        2000));
    // The settings file outlives this editor, so the opt-in is taken back here.
    getUiSettingsFile().removeValue ("genesisParticipationEnabled");
}

TEST_F (EditorWindow, EveryOperationWorksWithEverySlotEmpty)
{
    // Has to be filled before openEditor(), because the children are made while the editor is
    // constructed. From here on each operation meets null where it would otherwise find a child.
    spies.emptySlots = { "header", "updater", "master", "macro", "arpStrip", "synth", "filter", "arp", "matrix", "global", "forge",
                         "testPage", "rd", "fx", "noteDna", "keyboard", "sampleEditor", "browser", "performance", "genesis",
                         "compactGenesis", "korrin" };
    auto& e = openEditor();
    gui.show (e);
    EXPECT_EQ (e.getWidth(), 1340);
    EXPECT_TRUE (e.getPages().empty());
    EXPECT_EQ (e.getContentComponent().getNumChildComponents(), 1); // the overlay layer alone

    // With no pages at all, none of these numbers is a valid index. The list mixes plain page
    // numbers with values such as 42 and -1, and each call has to return without touching a page.
    for (const int page : { 0, 3, 6, 1000, 1001, 42, -1 })
        e.showPage (page);
    for (int target = -1; target <= 8; ++target)
        e.navigateTo (target);
    e.showPageByName ("R&D");
    e.showPageByName ("WavetableTestPanel");
    e.showFilterPage();
    e.closeFilterPage();
    e.showSampleEditor (2);
    e.showForgeLiveOscillator (1);
    e.showPerformancePage();
    e.openGenesisPanel();
    e.showPerformancePage();
    e.exitPerformanceMode();
    e.toggleGenesisPanel();
    e.openKorrinOverlay();
    e.closeKorrinOverlay();
    e.setCompactGenesisEnabled (false);
    e.setHelpMode (true);
    e.applyTheme ("ombrix.cobalt", false);
    e.applyUiScale (1.5f);
    e.toggleMacroPanel();
    // Runs the column's animation by hand instead of waiting for real timer ticks. The loop ends
    // because the callback stops the timer once the animation is done.
    while (e.isTimerRunning())
        e.timerCallback();
    // 1755 / 1.5 = 1170, which is 170 less than the 1340 of the open window. Closing the macro
    // column therefore narrows the window even when the column's own slot is empty.
    EXPECT_EQ (e.getWidth(), 1755);
    EXPECT_TRUE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey))) << "the first Escape leaves help mode";
    EXPECT_FALSE (e.isHelpModeActive());
    EXPECT_FALSE (gui.keyPress (e, juce::KeyPress (juce::KeyPress::escapeKey))) << "nothing else is open";
    EXPECT_TRUE (gui.keyPress (e, juce::KeyPress ('i', juce::ModifierKeys::ctrlModifier, 0)));
    // No result is checked: the right click just has to survive without a header or a page under
    // it.
    gui.click (e, { 100.0f, 20.0f }, juce::ModifierKeys::rightButtonModifier);
    // Without children, the editor's own background is what shows at this point, and it has to be
    // in the theme applied above.
    EXPECT_TRUE (pixelIs (GuiHarness::snapshot (e), 10, 10, OMBRIX::UI::findThemeByKey ("ombrix.cobalt")->basePalette.background));
}

TEST_F (EditorWindow, ClosingTheEditorDismissesItsMenusFirst)
{
    auto& e = openEditor();
    gui.show (e);
    // Taken after the editor is shown, so the count includes the editor's own window. That is why
    // the last line expects one less than this.
    const auto before = GuiHarness::desktopWindows().size();

    // Starts at a value the menu cannot report: JUCE passes 0 for a dismissed menu, and the items
    // are 1 and 2. A final 0 thus proves that the callback ran.
    int result = -1;
    // The callback may run after the editor is deleted. A SafePointer turns null at that moment,
    // where a plain reference would dangle.
    juce::Component::SafePointer<TarnwickAudioProcessorEditor> safe (&e);
    juce::PopupMenu menu;
    menu.addItem (1, "One");
    menu.addItem (2, "Two");
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (e.getSynthPanel()),
                        [&result, safe] (int chosen)
                        {
                            result = chosen;
                            if (safe != nullptr) // a result after the editor is gone does nothing
                                safe->showPage (2);
                        });
    // The menu has to be on screen before the editor goes; otherwise nothing would be left to
    // dismiss and the rest would prove nothing.
    ASSERT_TRUE (GuiHarness::pumpUntil ([before]
                                        { return GuiHarness::desktopWindows().size() > before; }));

    editor.reset();
    // The menu's result is delivered through the message loop, so it needs a moment of pumping
    // after the editor is gone.
    GuiHarness::pump (50);
    EXPECT_EQ (result, 0); // dismissed, nothing chosen
    EXPECT_EQ (GuiHarness::desktopWindows().size(), before - 1);
}

TEST (EditorWindowLifetime, TwoEditorsShareTheMenuLookAndTheLastToCloseRemovesIt)
{
    getUiSettingsFile().clear();
    // Holders are counted against this start value, since other code in the same process may
    // already hold the look.
    const auto holdersBefore = ScopedCanonicalMenuLook::getNumHolders();
    auto& canonical = OMBRIX::UI::CanonicalMenuLookAndFeel::instance();
    // Both closing orders are run, because the look must stay for whichever editor is left and not
    // depend on the one that installed it.
    for (const bool firstClosesFirst : { true, false })
    {
        auto first = std::make_unique<TarnwickAudioProcessor>();
        auto second = std::make_unique<TarnwickAudioProcessor>();
        // createEditorIfNeeded() hands ownership to the caller. The editors are declared after the
        // processors, so they are destroyed first even if an assertion leaves the test early.
        std::unique_ptr<juce::AudioProcessorEditor> a (first->createEditorIfNeeded());
        std::unique_ptr<juce::AudioProcessorEditor> b (second->createEditorIfNeeded());
        ASSERT_NE (dynamic_cast<TarnwickAudioProcessorEditor*> (a.get()), nullptr);
        EXPECT_EQ (ScopedCanonicalMenuLook::getNumHolders(), holdersBefore + 2);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical);

        (firstClosesFirst ? a : b).reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical); // one still open
        // One of the two is already empty by now, and resetting an empty unique_ptr does nothing.
        a.reset();
        b.reset();
        EXPECT_EQ (ScopedCanonicalMenuLook::getNumHolders(), holdersBefore);
        // With an outside holder the look rightly stays the default, so its removal can be checked
        // just when there was none.
        if (holdersBefore == 0)
        {
            EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &canonical);
        }
    }
    getUiSettingsFile().clear();
}

TEST (EditorWindowLifetime, TheProductsEditorBuildsEveryChild)
{
    getUiSettingsFile().clear();
    // Lives outside the inner block, so the editor is gone before the processor and before the
    // settings are cleared again.
    TarnwickAudioProcessor processor;
    {
        // Built without spies, so each slot is filled with the real child.
        TarnwickAudioProcessorEditor e (processor);
        EXPECT_EQ (e.getPages().size(), 9u);
        for (auto* child : std::initializer_list<juce::Component*> {
                 e.getHeader(), e.getMasterReactor(), e.getMacroOverlay(), e.getRiredaMiniPanel(), e.getSynthPanel(),
                 e.getFilterPanel(), e.getGlobalPanel(), e.getForgePanel(), e.getNoteDnaPanel(), e.getKeyboard(),
                 e.getSampleEditor(), (juce::Component*) e.getPresetBrowser(), e.getPerformancePage(),
                 (juce::Component*) e.getGenesisPanel(), (juce::Component*) e.getCompactGenesisPanel(),
                 (juce::Component*) e.getKorrinOverlay() })
            EXPECT_NE (child, nullptr);

        // The Global page's quality box is bound to "OVERSAMPLING" and drawn in the editor's theme.
        auto& box = e.getGlobalPanel()->getOversamplingBox();
        EXPECT_EQ (box.getNumItems(), 3);
        // 1.0 is the top of the normalised range, so with three choices it selects the last one,
        // index 2.
        processor.parameters.getParameter ("OVERSAMPLING")->setValueNotifyingHost (1.0f);
        GuiHarness::pump (20);
        EXPECT_EQ (box.getText(), "4x (Ultra)");
        // The box uses the page's own look and not the editor's, so a theme change has to reach
        // that look separately.
        EXPECT_EQ (&box.getLookAndFeel(), &e.getGlobalPanel()->getOversamplingLookAndFeel());
    }
    getUiSettingsFile().clear();
}
} // namespace
