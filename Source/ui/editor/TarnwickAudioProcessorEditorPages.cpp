// Page switching, the views over the Synth page, the overlays (performance
// mode, the Zovodev panel, the Korrin overlay), the editor's keys and hidden
// mouse shortcuts, and its reaction to the processor's change messages.
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "processor/StartupConstants.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "services/korrin/KorrinSession.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/developer/RD_Panel.h"
#include "ui/editor/PageRequests.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/pages/WavetableTestPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

using namespace OMBRIX::Voice;

using namespace OMBRIX::UI;

namespace
{
// Names the slot of the Note DNA page, which lies just past the header pages 0 to 5.
constexpr int kNoteDnaPage = 6;
constexpr int kSampleEditorIntervalMs = 55;

// Tells whether a page number has its own header entry: 0 to 5 pass, while -1 (used for the
// developer pages) and 6 fail. showPage relies on this to decide what may be highlighted and
// stored.
bool isHeaderPage (int value)
{
    return value >= 0 && value <= 5;
}

// Shared teardown for the preset browser. The performance backdrop is switched off before the
// close, so the browser does not keep that look the next time it opens over an ordinary page. The
// callers here test that the browser is visible first.
void closeBrowser (ombrix::PresetBrowserOverlay& browser)
{
    browser.setPerformanceBackdrop (false);
    browser.repaint();
    browser.close();
}
} // namespace

//==============================================================================
void TarnwickAudioProcessorEditor::closeSampleEditorIfVisible()
{
    if (sampleEditor != nullptr && sampleEditor->isVisible())
    {
        sampleEditor->closePanel();
        // showSampleEditor hid the Synth panel, so it has to come back here. It stays hidden if
        // another page is current or the filter view still covers page 0.
        if (currentPage == 0 && ! filterPageShown && synthPanel != nullptr)
            synthPanel->setVisible (true);
    }
}

// Switches the page area to one entry of pages. Performance mode, the sample editor and the filter
// view are closed first, so their own clean-up still sees the old currentPage; whatever they make
// visible again is corrected by the visibility loop below. A request outside the range changes no
// page, but those views are closed by then.
void TarnwickAudioProcessorEditor::showPage (int request)
{
    hideHelp();
    if (performanceMode)
        exitPerformanceMode();
    closeSampleEditorIfVisible();
    if (filterPageShown)
        closeFilterPage();

    // The last two pages are asked for by number only; they have no header entry.
    int index = request;
    int headerPage = request;
    if (request == kRdPageRequest || request == kTestPageRequest)
    {
        // The R&D and test pages are counted from the end of the list. With nine pages, R&D is 9 -
        // 2 = 7 and the test page is 9 - 1 = 8, so they must remain the last two entries, in that
        // order.
        index = (int) pages.size() - (request == kRdPageRequest ? 2 : 1);
        headerPage = -1;
    }
    if (index < 0)
        return;

    // Going to the R&D page ends a running Note DNA write before the switch, with the same disarm
    // call that Escape uses. The index is tested against the size here because the general range
    // check comes after this block.
    if (index < (int) pages.size() && pages[(size_t) index] == rdPanel.get() && noteDnaService != nullptr
        && ! noteDnaService->isIdle())
        noteDnaService->disarm (true);
    if (index >= (int) pages.size())
        return;

    // Exactly one page is left visible. This also hides a Synth panel that closeFilterPage or
    // closeSampleEditorIfVisible has just shown again. Entries are used without a null test, so
    // pages must not hold null pointers.
    for (int i = 0; i < (int) pages.size(); ++i)
        pages[(size_t) i]->setVisible (i == index);
    const auto previousPage = currentPage;
    currentPage = index;

    // Note DNA is told on each switch, so it becomes inactive when another page is shown. It also
    // stays inactive while animations are suspended for performance mode.
    if (noteDnaPanel != nullptr)
        noteDnaPanel->setPageActive (pages[(size_t) index] == noteDnaPanel.get() && ! animationsSuspended);

    // A tour belongs to the page it explains: leaving the page cancels it, unseen.
    if (index != previousPage && getOnboardingCard() != nullptr)
        cancelOnboarding();

    // Note DNA clears the highlight and pages 0 to 5 select themselves. A developer page asked for
    // by its request number matches neither branch, so the old highlight stays unless the caller
    // clears it, as showRdPanel does.
    if (header != nullptr)
    {
        if (pages[(size_t) index] == noteDnaPanel.get())
            header->setSelectedNav (-1);
        else if (isHeaderPage (headerPage))
            header->setSelectedNav (headerPage);
    }
    // The last header page is kept in the parameter state. The null undo manager keeps page
    // switches out of the undo history, and developer pages and Note DNA leave the stored value
    // alone.
    if (isHeaderPage (headerPage))
        audioProcessor.parameters.state.setProperty ("uiHeaderPage", headerPage, nullptr);

    resized();
    onboardingPageShown (index);
}

// Opens a page by its exact, case-sensitive name. An unknown name does nothing.
void TarnwickAudioProcessorEditor::showPageByName (const juce::String& name)
{
    if (name == "RD" || name == "R&D" || name == "RD_Panel" || name == "R&D Panel")
    {
        showRdPanel();
        return;
    }
    if (name == "WavetableTestPanel")
    {
        const auto found = std::find (pages.begin(), pages.end(), (juce::Component*) wavetableTestPanel.get());
        // With no panel, the search above looks for a null pointer, so the panel is tested here as
        // well before the position is used.
        if (wavetableTestPanel != nullptr && found != pages.end())
        {
            showPage ((int) std::distance (pages.begin(), found));
            if (header != nullptr)
                header->setSelectedNav (-1);
        }
        return;
    }
    // These numbers are positions in pages and must follow its order. The header enum used by
    // navigateTo is a separate numbering.
    static const std::pair<const char*, int> namedPages[] = {
        { "Synth", 0 }, { "Reredo Rivoze", 1 }, { "Arpeggiator", 2 }, { "Vavavovuz FX", 3 }, { "Global", 4 }, { "Forge", 5 }
    };
    for (const auto& [pageName, page] : namedPages)
        if (name == pageName)
            showPage (page);
}

void TarnwickAudioProcessorEditor::showRdPanel()
{
    const auto found = std::find (pages.begin(), pages.end(), (juce::Component*) rdPanel.get());
    if (rdPanel == nullptr || found == pages.end())
        return;
    // showPage gets the real position instead of kRdPageRequest. It leaves the header highlight as
    // it was for this page, so the highlight is cleared afterwards.
    showPage ((int) std::distance (pages.begin(), found));
    if (header != nullptr)
        header->setSelectedNav (-1);
}

void TarnwickAudioProcessorEditor::navigateTo (int target)
{
    // A page button always leads somewhere visible: the overlays over the pages close first.
    closeOverlaysForNavigation();
    // Header targets are not page numbers: Global leads to page 4 and Forge to page 5, while
    // Sample and Filter are views over page 0 and have no page of their own.
    switch (target)
    {
        case HeaderPanel::Synth: showPage (0); break;
        // Reopening keeps the oscillator the editor last showed. The fallback of 1 merely avoids a
        // null pointer, since showSampleEditor returns early without an editor.
        case HeaderPanel::Sample: showSampleEditor (sampleEditor != nullptr ? sampleEditor->getShownOscillator() : 1); break;
        case HeaderPanel::Filter: showFilterPage(); break;
        case HeaderPanel::Matrix: showPage (1); break;
        case HeaderPanel::Arpeggiator: showPage (2); break;
        case HeaderPanel::FX: showPage (3); break;
        case HeaderPanel::Forge: showPage (5); break;
        case HeaderPanel::Global: showPage (4); break;
        default: break;
    }
}

void TarnwickAudioProcessorEditor::showFilterPage()
{
    hideHelp();
    if (performanceMode)
        exitPerformanceMode();
    closeSampleEditorIfVisible();
    // This must run before filterPageShown is set, because showPage closes the filter view
    // whenever that flag is true.
    if (currentPage != 0)
        showPage (0);

    filterPageShown = true;
    if (synthPanel != nullptr)
        synthPanel->setVisible (false);
    if (filterPanel != nullptr)
    {
        filterPanel->setVisible (true);
        // The graph runs only if the editor is really on screen. If it is not,
        // updateFilterGraphActivity starts it once the editor appears.
        filterPanel->getGraph().setActive (isShowing());
        filterPanel->toFront (false);
        // JUCE expects a component to be showing before it takes the keyboard focus, hence the
        // test here and at the other focus grabs.
        if (filterPanel->isShowing())
            filterPanel->grabKeyboardFocus();
    }
    // Done after showPage (0), which would otherwise leave Synth highlighted. setSelectedNavTarget
    // takes a header target, whereas setSelectedNav takes a page number.
    if (header != nullptr)
        header->setSelectedNavTarget (HeaderPanel::Filter);
    resized();
}

void TarnwickAudioProcessorEditor::closeFilterPage()
{
    // The flag is cleared first, so the resized call at the end lays out the editor without the
    // filter view.
    filterPageShown = false;
    if (filterPanel != nullptr)
    {
        filterPanel->getGraph().setActive (false);
        filterPanel->setVisible (false);
    }
    // Synth returns only if page 0 is still current; on another page neither its panel nor its
    // highlight may reappear.
    if (currentPage == 0)
    {
        if (synthPanel != nullptr)
            synthPanel->setVisible (true);
        if (header != nullptr)
            header->setSelectedNavTarget (HeaderPanel::Synth);
    }
    resized();
}

void TarnwickAudioProcessorEditor::showSampleEditor (int oscillator)
{
    hideHelp();
    if (sampleEditor == nullptr)
        return;
    if (filterPageShown)
        closeFilterPage();
    // The switch comes before the panels change, since showPage would close a visible sample
    // editor and show the Synth panel again.
    if (currentPage != 0)
        showPage (0);

    // The sampler page covers the whole page area, so the Synth page beneath it is hidden rather
    // than painted under it.
    if (synthPanel != nullptr)
        synthPanel->setVisible (false);
    sampleEditor->setVisible (true);
    sampleEditor->toFront (true);
    // Oscillators count from 1 here, and anything else is clamped: 0 becomes 1 and 5 becomes 2.
    sampleEditor->showOscillator (juce::jlimit (1, 2, oscillator));
    sampleEditor->startRefresh (kSampleEditorIntervalMs);
    if (sampleEditor->isShowing())
        sampleEditor->grabKeyboardFocus();
    if (header != nullptr)
        header->setSelectedNavTarget (HeaderPanel::Sample);
}

// Selects an oscillator in the Forge live view without switching to the Forge page, which is left
// to the caller.
void TarnwickAudioProcessorEditor::showForgeLiveOscillator (int oscillator)
{
    if (forgePanel == nullptr)
        return;
    forgePanel->setForgeLiveView (true);
    if (auto* live = forgePanel->getForgeLivePanel())
    {
        // Counts from 0 here, unlike the sample editor: 0 and 1 are kept, and 2 is clamped to 1.
        live->selectedOscillator = juce::jlimit (0, 1, oscillator);
        live->repaint();
    }
}

//==============================================================================
bool TarnwickAudioProcessorEditor::keyPressed (const juce::KeyPress& key)
{
    return handleEditorKey (key);
}

// Tries the shortcuts in order of urgency and stops at the first that applies. With a write
// running and a Genesis panel open, the first Escape disarms the write and the second closes the
// panel. Returning false lets the key travel on.
bool TarnwickAudioProcessorEditor::handleEditorKey (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const bool escape = key.isKeyCode (juce::KeyPress::escapeKey);

    // A running write goes back to the locks it started from when WRITE is disarmed.
    if (escape && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown() && noteDnaService != nullptr
        && ! noteDnaService->isIdle())
    {
        noteDnaService->disarm (true);
        return true;
    }
    if (mods.isCtrlDown() && (key.getKeyCode() == 'I' || key.getKeyCode() == 'i'))
    {
        toggleGenesisPanel();
        return true;
    }
    // Modifiers are not checked here, so Shift+Escape also closes a Genesis panel, though it
    // neither disarms a write nor closes other overlays.
    if (escape && eitherGenesisPanelVisible())
    {
        closeGenesisPanel();
        return true;
    }
    return escape && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown() && closeTopmostOnEscape();
}

void TarnwickAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    // The developer pages leave Note DNA disarmed, so only developer builds offer them here.
    if (! OMBRIX::Build::developerShortcuts || header == nullptr || ! event.mods.isRightButtonDown())
        return;
    // The header's bounds are in the coordinates of contentComponent, so the click is converted
    // from the editor's before the two are compared.
    const auto position = contentComponent.getLocalPoint (this, event.getPosition());
    if (! header->getBounds().contains (position))
        return;

    if (! event.mods.isCtrlDown() && ! event.mods.isShiftDown())
        showPage (kRdPageRequest);
    // The tests are independent of each other. With both Ctrl and Shift held, the test page is
    // shown first and page 3 then replaces it.
    if (event.mods.isCtrlDown())
        showPage (kTestPageRequest);
    if (event.mods.isShiftDown())
        showPage (3);
}

// Recomputes from scratch whether the filter graph should run, so it can be called at any time.
// The graph stops when the editor is off screen, even if the filter view is still selected.
void TarnwickAudioProcessorEditor::updateFilterGraphActivity()
{
    if (filterPanel != nullptr)
        filterPanel->getGraph().setActive (isShowing() && filterPageShown && currentPage == 0 && filterPanel->isVisible());
}

void TarnwickAudioProcessorEditor::visibilityChanged()
{
    updateFilterGraphActivity();
    if (isShowing())
        scheduleOnboardingCheck ("visibility_changed", 0);
}

void TarnwickAudioProcessorEditor::parentHierarchyChanged()
{
    // isShowing depends on the parents too, and they can change without visibilityChanged being
    // called on the editor.
    updateFilterGraphActivity();
    scheduleOnboardingCheck ("parent_hierarchy_changed", 0);
}

void TarnwickAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The KORRIN toggle follows the session's changes: it is on exactly while the overlay shows.
    if (auto* korrin = audioProcessor.getKorrinSession(); korrin != nullptr && source == korrin)
    {
        if (header != nullptr)
            header->setKorrinActive (korrinOverlay != nullptr && korrinOverlay->isVisible());
        return;
    }
    if (source != &audioProcessor)
        return;
    if (genesisPanel != nullptr)
        genesisPanel->refreshParticipationSetting();
    refreshHeaderFromProcessor();
}

void TarnwickAudioProcessorEditor::refreshHeaderFromProcessor()
{
    if (header == nullptr)
        return;
    const auto& history = audioProcessor.getSoundState().getUndoHistory();
    header->getUndoButton().setEnabled (! history.getUndoStack().empty());
    header->getRedoButton().setEnabled (! history.getRedoStack().empty());
    header->refreshPresetName();
}

//==============================================================================
void TarnwickAudioProcessorEditor::showPerformancePage()
{
    // When the mode is already on, the page is just refreshed and raised. Remembering the focus
    // again here would replace the component noted on entry.
    if (performanceMode)
    {
        if (header != nullptr)
            header->setGenomeGenesisOpen (true, eitherGenesisPanelVisible());
        if (performancePage != nullptr)
        {
            performancePage->refreshNow();
            performancePage->toFront (true);
        }
        return;
    }

    rememberFocus();
    dismissOnboardingCard();
    if (filterPageShown)
        closeFilterPage();
    closeSampleEditorIfVisible();
    // The flag has to be set before suspendAnimations, which returns at once without it. The
    // filter view and sample editor are closed before this, as resumeAnimations does not bring
    // them back.
    performanceMode = true;
    if (header != nullptr)
        header->setGenomeGenesisOpen (true, eitherGenesisPanelVisible());
    suspendAnimations();
    if (performancePage != nullptr)
    {
        performancePage->setVisible (true);
        performancePage->activate();
        performancePage->toFront (true);
    }
    resized();
    if (presetBrowser != nullptr && presetBrowser->isVisible())
        presetBrowser->toFront (true);
}

void TarnwickAudioProcessorEditor::suspendAnimations()
{
    if (! performanceMode)
        return;

    // The macro column's animation jumps to its end.
    if (macroAnimState == 1)
    {
        macroAnimState = 2;
        macroAnimProgress = 1.0f;
    }
    else if (macroAnimState == 3)
    {
        // The timer stops below, so a half-closed column must be settled now. Left at a progress
        // of 0.4, it would be shown again by resumeAnimations, which tests for a value above 0.
        macroAnimState = 0;
        macroAnimProgress = 0.0f;
    }
    stopTimer();

    if (macroOverlay != nullptr)
        macroOverlay->repaint();
    setOrreryAnimationAllowed (false);
    if (noteDnaPanel != nullptr)
        noteDnaPanel->setPageActive (false);
    // Must be set before the layout call, since applyPerformanceLayout does nothing until both
    // this flag and performanceMode are true.
    animationsSuspended = true;
    applyPerformanceLayout();
}

void TarnwickAudioProcessorEditor::setOrreryAnimationAllowed (bool allowed)
{
    if (synthPanel == nullptr)
        return;
    for (const int oscillator : { 1, 2 })
        synthPanel->getOscillatorPanel (oscillator).getHybrid().setAnimationAllowed (allowed);
}

// Hides everything under the performance page. It can be repeated, and closeGenesisPanel does so
// in case something has become visible meanwhile. currentPage is left untouched, so the way back
// is known.
void TarnwickAudioProcessorEditor::applyPerformanceLayout()
{
    if (! performanceMode || ! animationsSuspended)
        return;

    if (filterPanel != nullptr)
        filterPanel->getGraph().setActive (false);
    for (juce::Component* child : { (juce::Component*) header.get(), (juce::Component*) masterReactor.get(),
                                    (juce::Component*) macroOverlay.get(), (juce::Component*) riredaMiniPanel.get(),
                                    (juce::Component*) keyboard.get(), (juce::Component*) sampleEditor.get(),
                                    (juce::Component*) filterPanel.get() })
        if (child != nullptr)
            child->setVisible (false);
    for (auto* page : pages)
        page->setVisible (false);

    if (performancePage != nullptr)
    {
        performancePage->setVisible (true);
        // Raising the page while the browser or a Genesis panel is open over it would cover them.
        if (! browserOverPerformance && ! genesisOverPerformance)
            performancePage->toFront (false);
    }
}

void TarnwickAudioProcessorEditor::exitPerformanceMode()
{
    if (! performanceMode)
        return;

    // Both flags are cleared before the panels close. Otherwise closeGenesisPanel would take its
    // performance branch and show the page that is about to be hidden.
    browserOverPerformance = false;
    genesisOverPerformance = false;
    if (eitherGenesisPanelVisible())
        closeGenesisPanel();
    if (presetBrowser != nullptr && presetBrowser->isVisible())
        closeBrowser (*presetBrowser);
    if (performancePage != nullptr)
    {
        performancePage->deactivate();
        performancePage->setSoftwareBackdrop (false);
        performancePage->setVisible (false);
    }
    // Cleared before resized, so the layout is done for the normal editor. Focus is restored last,
    // once the components that may receive it are visible again.
    performanceMode = false;
    if (header != nullptr)
        header->setGenomeGenesisOpen (false, eitherGenesisPanelVisible());
    resumeAnimations();
    resized();
    restoreFocus();
}

void TarnwickAudioProcessorEditor::resumeAnimations()
{
    animationsSuspended = false;
    if (header != nullptr)
        header->setVisible (true);
    if (masterReactor != nullptr)
        masterReactor->setVisible (true);
    for (int i = 0; i < (int) pages.size(); ++i)
        pages[(size_t) i]->setVisible (i == currentPage);
    if (keyboard != nullptr)
        keyboard->setVisible (true);
    // The macro columns return only if they were open on entry, when suspendAnimations settled the
    // progress at 1 or 0.
    for (juce::Component* column : { (juce::Component*) macroOverlay.get(), (juce::Component*) riredaMiniPanel.get() })
        if (column != nullptr)
            column->setVisible (macroAnimProgress > 0.0f);
    // Both orreries, showing or not: one that is hidden now stays idle by
    // its own rule and must animate when its page comes back.
    setOrreryAnimationAllowed (true);

    // The range is checked before currentPage is used as an index, and a null Note DNA panel
    // matches no page.
    const bool onNoteDnaPage = currentPage >= 0 && currentPage < (int) pages.size()
                               && pages[(size_t) currentPage] == noteDnaPanel.get();
    if (noteDnaPanel != nullptr)
        noteDnaPanel->setPageActive (onNoteDnaPage);
    if (header != nullptr)
        header->setSelectedNav (onNoteDnaPage ? -1 : (isHeaderPage (currentPage) ? currentPage : 0));
}

// Holds the performance page still beneath an overlay and raises it without taking focus.
// restorePerformancePage is the counterpart.
void TarnwickAudioProcessorEditor::freezePerformancePage()
{
    if (performancePage == nullptr)
        return;
    performancePage->suspendForOverlay();
    performancePage->setVisible (true);
    performancePage->toFront (false);
}

void TarnwickAudioProcessorEditor::restorePerformancePage()
{
    // The mode may have ended while the overlay was open, in which case there is no page to
    // resume.
    if (! performanceMode || performancePage == nullptr)
        return;
    performancePage->resumeFromOverlay();
}

//==============================================================================
void TarnwickAudioProcessorEditor::openGenesisPanel()
{
    if (genesisPanel == nullptr)
        return;
    // Performance mode has its own route, which detaches the panel instead of docking it and
    // leaves the page visible behind.
    if (performanceMode)
    {
        openGenesisOverPerformance();
        return;
    }

    closeKorrinOverlay();
    genesisOverPerformance = false;
    // Both variants are hidden first, so changing between the full and the compact panel cannot
    // leave two on screen.
    genesisPanel->setVisible (false);
    if (compactGenesisPanel != nullptr)
        compactGenesisPanel->setVisible (false);
    dockGenesisPanel();
    if (presetBrowser != nullptr && presetBrowser->isVisible())
        closeBrowser (*presetBrowser);
    // After the overlays it replaces have given the focus back.
    rememberFocus();

    auto* panel = activeGenesisPanel();
    panel->setVisible (true);
    // The active state belongs to genesisPanel even when the compact panel is the one shown;
    // closeGenesisPanel resets it in the same place.
    genesisPanel->setPanelActive (true);
    if (header != nullptr)
        header->setGenomeGenesisOpen (performanceMode, true);
    placeGenesisPanel (true);
    panel->toFront (true);
    if (panel->isShowing())
        panel->grabKeyboardFocus();
}

void TarnwickAudioProcessorEditor::openGenesisOverPerformance()
{
    if (genesisPanel == nullptr)
        return;

    if (presetBrowser != nullptr && presetBrowser->isVisible())
    {
        // Cleared before the browser closes, as the Genesis panel now takes its place over the
        // performance page.
        browserOverPerformance = false;
        closeBrowser (*presetBrowser);
    }
    genesisOverPerformance = true;
    genesisPanel->setVisible (false);
    if (compactGenesisPanel != nullptr)
        compactGenesisPanel->setVisible (false);
    if (performancePage != nullptr)
    {
        performancePage->setSoftwareBackdrop (false);
        performancePage->setVisible (true);
        performancePage->toFront (false);
    }
    detachGenesisPanel();

    auto* panel = activeGenesisPanel();
    panel->setVisible (true);
    genesisPanel->setPanelActive (true);
    if (header != nullptr)
        header->setGenomeGenesisOpen (true, true);
    placeGenesisPanel (true);
    panel->toFront (true);
    if (panel->isShowing())
        panel->grabKeyboardFocus();
}

void TarnwickAudioProcessorEditor::closeGenesisPanel()
{
    // Fetched before anything is hidden, so the same panel can be tested further down for being a
    // desktop window and docked again.
    auto* panel = activeGenesisPanel();
    if (genesisPanel != nullptr)
    {
        genesisPanel->setVisible (false);
        genesisPanel->setPanelActive (false);
    }
    if (compactGenesisPanel != nullptr)
        compactGenesisPanel->setVisible (false);
    if (header != nullptr)
        header->setGenomeGenesisOpen (performanceMode, false);
    if (panel != nullptr && panel->isOnDesktop())
        dockGenesisPanel();
    if (genesisOverPerformance)
    {
        // Reset before applyPerformanceLayout, which raises the performance page only when nothing
        // is marked as lying over it.
        genesisOverPerformance = false;
        if (performanceMode && performancePage != nullptr)
        {
            performancePage->setSoftwareBackdrop (false);
            performancePage->setVisible (true);
            performancePage->toFront (false);
            if (performancePage->isShowing())
                performancePage->grabKeyboardFocus();
            applyPerformanceLayout();
        }
    }
    resized();
    restoreFocus();
}

void TarnwickAudioProcessorEditor::toggleGenesisPanel()
{
    if (eitherGenesisPanelVisible())
        closeGenesisPanel();
    else
        openGenesisPanel();
}

void TarnwickAudioProcessorEditor::openKorrinOverlay()
{
    if (korrinOverlay == nullptr)
        return;
    if (eitherGenesisPanelVisible())
        closeGenesisPanel();
    if (presetBrowser != nullptr && presetBrowser->isVisible())
        closeBrowser (*presetBrowser);
    // After the overlays it replaces have given the focus back.
    rememberFocus();

    const auto area = EditorLayout::logicalArea (getLocalBounds(), uiScale);
    // The area is first converted with uiScale. The overlay's present bounds and the moved flag go
    // in too, so the layout can take an earlier position into account.
    korrinOverlay->setBounds (EditorLayout::korrinOverlayBounds (area, korrinOverlay->getBounds(), korrinOverlayMoved));
    korrinOverlay->setVisible (true);
    korrinOverlay->toFront (true);
    if (korrinOverlay->getPromptField().isShowing())
        korrinOverlay->getPromptField().grabKeyboardFocus();
    // Set directly, without waiting for a session change; changeListenerCallback later derives the
    // same state from the overlay's visibility.
    if (header != nullptr)
        header->setKorrinActive (true);
}

// Can be called with the overlay already hidden, as openGenesisPanel does without checking. The
// header toggle is still reset and the focus restored.
void TarnwickAudioProcessorEditor::closeKorrinOverlay()
{
    if (korrinOverlay != nullptr && korrinOverlay->isVisible())
        korrinOverlay->setVisible (false);
    if (header != nullptr)
        header->setKorrinActive (false);
    restoreFocus();
}
