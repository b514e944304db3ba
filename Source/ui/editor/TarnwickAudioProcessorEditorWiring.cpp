// The handlers the editor installs in its children's callbacks: each turns
// a child's request into editor operations. Every handler captures the
// editor, which owns the child and so outlives the callback; a handler whose
// target child is absent does nothing.
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "engine/OscillatorNumbering.h"
#include "engine/notedna/NoteDnaTargetCatalog.h"
#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "platform/ApprovedServiceUrl.h"
#include "platform/ExternalLinks.h"
#include "processor/StartupConstants.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetManager.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "services/korrin/KorrinSession.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdaterPresenter.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/header/SavePresetDialog.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"

using namespace OMBRIX::Voice;

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX::UI;

// Which children exist now decides what is wired: most installers test a child for null once and
// leave its callbacks unset if it is absent, so a child created after this call gets no handlers
// from it. The order of the master strip and header calls is free, because the header's handlers
// look up the strip's callbacks when they run.
void TarnwickAudioProcessorEditor::installChildHandlers()
{
    installNoteDnaHandlers();
    installPresetHandlers();
    installMasterStripHandlers();
    installHeaderHandlers();
    installPageHandlers();
    installPresetBrowserHandlers();
    installPerformancePageHandlers();
    installFloatingPanelHandlers();
}

// The service's single state callback fans out to the views that show Note DNA state.
// noteDnaService is used without a null test, so it must exist before this runs.
void TarnwickAudioProcessorEditor::installNoteDnaHandlers()
{
    noteDnaService->onStateChanged = [this]
    {
        // The three flags are derived here: the service is not idle, a note is selected (a
        // negative number means none, so note 0 counts as selected), and a capture is in progress.
        if (header != nullptr)
            header->setNoteDnaState (! noteDnaService->isIdle(), noteDnaService->getSelectedNote() >= 0,
                                     noteDnaService->getState() == NoteDnaInteractionService::State::Capturing);
        if (keyboard != nullptr)
            keyboard->repaint();
        // The locks are refreshed here only while the page is active; onOpenNoteDnaPanel refreshes
        // them again when the header opens the page.
        if (noteDnaPanel != nullptr && noteDnaPanel->isPageActive())
            noteDnaPanel->refreshLocks (true);
        repaintModulatableKnobs (contentComponent);
    };

    if (noteDnaPanel != nullptr)
    {
        // The panel can ask first whether a parameter has a page, which changes nothing on screen,
        // and then request the jump, whose result tells whether that page really came up.
        noteDnaPanel->onCanRevealParameter = [this] (const juce::String& id)
        { return canRevealParameter (id); };
        noteDnaPanel->onRevealParameter = [this] (const juce::String& id)
        { return revealParameterPage (id); };
    }
}

// Both callbacks hold a SafePointer instead of a bare this, because the manager can still call
// them after the editor is deleted; the pointer then reads null and the call does nothing.
// Assigning them replaces whatever handler was installed before.
void TarnwickAudioProcessorEditor::installPresetHandlers()
{
    // The preset manager belongs to the processor and outlives this editor.
    auto& presets = audioProcessor.getPresetManager();
    presets.onPresetSaved = [safe = juce::Component::SafePointer<TarnwickAudioProcessorEditor> (this)] (const juce::String&)
    {
        if (safe == nullptr)
            return;
        if (safe->genesisPanel != nullptr)
            safe->genesisPanel->handlePresetSaved();
        // Then the Korrin session: a saved sound that plays generated samples keeps them.
        if (auto* korrin = safe->audioProcessor.getKorrinSession())
            korrin->notePresetSaved();
    };
    presets.onSaveFinished = [safe = juce::Component::SafePointer<TarnwickAudioProcessorEditor> (this)] (const PresetManager::SaveResult& result)
    {
        // A failed save leaves the header's name untouched; the save dialog reports failures
        // through its own callback.
        if (safe != nullptr && result.status == PresetManager::Saved && safe->header != nullptr)
            safe->header->refreshPresetName();
    };
}

// These handlers are the common path for scale and theme changes: the header passes its own
// choices to the strip, so a rule added here covers both places.
void TarnwickAudioProcessorEditor::installMasterStripHandlers()
{
    if (masterReactor == nullptr)
        return;
    masterReactor->onUiScaleChosen = [this] (float scale)
    {
        // A scale picked by hand ends the fit to the monitor. The mode is switched off and stored
        // before the new scale is applied; otherwise the setting would stay on beside a scale the
        // user chose. Switching it off does not refit, so the editor is resized once, by
        // applyUiScale, which also clamps the value.
        if (scaleToMonitor)
            setScaleToMonitor (false);
        applyUiScale (scale);
    };
    masterReactor->onScaleToMonitorChanged = [this] (bool on)
    { setScaleToMonitor (on); };
    // A request that arrives while the column is still opening or closing is ignored by
    // toggleMacroPanel, so quick repeated clicks do not reverse the animation midway.
    masterReactor->onToggleMacroPanel = [this]
    { toggleMacroPanel(); };
    // The true asks for the choice to be remembered. applyTheme stores it only if the key resolves
    // to a base theme; an unknown key shows the fallback and leaves the stored choice alone.
    masterReactor->onThemeKeyChosen = [this] (const juce::String& key)
    { applyTheme (key, true); };
    masterReactor->onThemeIdChosen = [this] (ThemeID id)
    { applyThemeById (id); };
}

void TarnwickAudioProcessorEditor::installHeaderHandlers()
{
    if (header == nullptr)
        return;
    header->onToggleNoteDnaWrite = [this]
    { noteDnaService->toggleWriteArm(); };
    header->onOpenNoteDnaPanel = [this]
    {
        // The page is shown before the focus is requested, since JUCE expects a component to be
        // showing when it grabs the keyboard focus. The isShowing test covers the case where the
        // page did not come up or the editor itself is hidden.
        showPage (6);
        if (noteDnaPanel != nullptr)
        {
            noteDnaPanel->refreshLocks (true);
            if (noteDnaPanel->isShowing())
                noteDnaPanel->grabKeyboardFocus();
        }
    };
    header->onThemeSelected = [this] (juce::String& key)
    {
        // The header does not call applyTheme itself; the key goes through the strip's
        // selectTheme.
        if (masterReactor != nullptr)
            masterReactor->selectTheme (key);
    };
    // The getters read the editor's current values on each call, so the header needs no copy that
    // could fall out of step after a change made elsewhere.
    header->getUiScale = [this]
    { return uiScale; };
    header->getScaleToMonitor = [this]
    { return scaleToMonitor; };
    header->onUiScaleSelected = [this] (float scale)
    {
        // Goes through the strip's handler so that a scale picked in the header also ends the fit
        // to the monitor. The second test matters because calling an empty std::function throws.
        if (masterReactor != nullptr && masterReactor->onUiScaleChosen)
            masterReactor->onUiScaleChosen (scale);
    };
    header->onScaleToMonitorChanged = [this] (bool on)
    {
        if (masterReactor != nullptr && masterReactor->onScaleToMonitorChanged)
            masterReactor->onScaleToMonitorChanged (on);
    };
    header->getEtchedSkinEnabled = [this]
    { return masterReactor != nullptr && masterReactor->etchedSkin; };
    header->onToggleEtchedSkin = [this]
    {
        if (masterReactor != nullptr)
            masterReactor->toggleEtchedSkin();
    };
    header->getFloatingHudEnabled = [this]
    { return masterReactor != nullptr && masterReactor->floatingHud; };
    header->onToggleFloatingHud = [this]
    {
        if (masterReactor != nullptr)
        {
            // The HUD flag is a plain field, so the repaint has to be requested here; the etched
            // skin has a toggle method of its own.
            masterReactor->floatingHud = ! masterReactor->floatingHud;
            masterReactor->repaint();
        }
    };
    header->onPageSelected = [this] (int page)
    { showPage (page); };
    header->onNavigate = [this] (HeaderPanel::NavigationTarget target)
    { navigateTo (target); };
    header->onHelpModeChanged = [this] (bool on)
    { setHelpMode (on); };
    header->onOpenPresetBrowser = [this]
    {
        if (presetBrowser == nullptr)
            return;
        // The fade's target is tested, not its present opacity: above 0.5 means open or on the way
        // there. A click during the fade-in therefore closes the browser, and one during the
        // fade-out opens it again.
        if (presetBrowser->getFadeTarget() > 0.5f)
        {
            presetBrowser->close();
            return;
        }
        // The browser takes the focus, so Escape reaches it wherever the focus was.
        rememberFocus();
        presetBrowser->show();
        presetBrowser->toFront (true);
    };
    header->onOpenGenome = [this]
    { showPerformancePage(); };
    header->onOpenGenesis = [this]
    {
        // Goes on if either form can be shown: the compact panel when it is both enabled and
        // present, or the full panel. With compact enabled but its panel absent, the full panel is
        // enough; with neither, the click does nothing.
        if (! (compactGenesisEnabled && compactGenesisPanel != nullptr) && genesisPanel == nullptr)
            return;
        toggleGenesisPanel();
    };
    header->onOpenKorrin = [this]
    {
        // A missing overlay takes the same branch as a hidden one, so openKorrinOverlay is called
        // in both cases.
        if (korrinOverlay != nullptr && korrinOverlay->isVisible())
            closeKorrinOverlay();
        else
            openKorrinOverlay();
    };
    header->onReplayWelcome = nullptr; // no welcome replay: the header leaves its menu item out
    header->onReplaySynthTour = [this]
    { replaySynthTour(); };
    header->onReplayForgeTour = [this]
    { replayForgeTour(); };
    header->onResetSynthTour = [this]
    { resetSynthTour(); };
    header->onResetForgeTour = [this]
    { resetForgeTour(); };
    header->onUndo = [this]
    { audioProcessor.getSoundState().undo(); };
    header->onRedo = [this]
    { audioProcessor.getSoundState().redo(); };
    // Manual items exist only when the build names the manual site.
    if (OMBRIX::Platform::approvedLink (OMBRIX::Links::manualSite).isNotEmpty())
    {
        header->onOpenSynthManual = []
        { OMBRIX::Platform::openApprovedLink (OMBRIX::Links::manualSite, "/ombrix-synth-panel-manual/"); };
        header->onOpenForgeManual = []
        { OMBRIX::Platform::openApprovedLink (OMBRIX::Links::manualSite, "/ombrixforge-manual/"); };
    }
    // The Community catalogue waits for the browser's source rail; while it is missing its item stays
    // hidden. The update check shows once a release feed is set.
    if (updaterPresenter != nullptr && updaterPresenter->getCoordinator()->getConfig().releasesBaseUrl.isNotEmpty())
        header->onCheckForUpdates = [coordinator = std::weak_ptr (updaterPresenter->getCoordinator())]
        {
            // The handler holds only a weak reference, so the header's callback does not prolong
            // the coordinator's life. lock() yields a shared pointer that keeps it alive for the
            // length of the call, or null once it is gone.
            if (const auto live = coordinator.lock())
                live->checkForUpdatesNow();
        };
}

void TarnwickAudioProcessorEditor::installPageHandlers()
{
    if (synthPanel != nullptr)
    {
        // The first argument selects the shape slot: 0 amp, 1 filter, 2 mod 1, 3 mod 2. The four
        // handlers must keep distinct slots, or one envelope's edit would overwrite another's
        // shape.
        synthPanel->onAmpMsegJson = [this] (juce::String& json)
        { audioProcessor.getMsegShapes().applyMsegJson (0, json); };
        synthPanel->onFilterMsegJson = [this] (juce::String& json)
        { audioProcessor.getMsegShapes().applyMsegJson (1, json); };
        synthPanel->onMod1MsegJson = [this] (juce::String& json)
        { audioProcessor.getMsegShapes().applyMsegJson (2, json); };
        synthPanel->onMod2MsegJson = [this] (juce::String& json)
        { audioProcessor.getMsegShapes().applyMsegJson (3, json); };
        synthPanel->onOpenFilterPage = [this]
        { showFilterPage(); };
    }
    if (filterPanel != nullptr)
    {
        filterPanel->onClose = [this]
        { closeFilterPage(); };
        filterPanel->onOpenMatrix = [this]
        { showPage (1); };
    }
    if (forgePanel != nullptr)
        forgePanel->onOpenMatrix = [this]
        { showPage (1); };

    if (riredaMiniPanel != nullptr)
    {
        riredaMiniPanel->onOpenArpPage = [this]
        {
            showPage (2);
            if (header != nullptr)
            {
                header->setSelectedNav (2);
                if (header->onPageSelected)
                    header->onPageSelected (2);
            }
        };
    }
    if (sampleEditor != nullptr)
    {
        sampleEditor->onClose = [this]
        {
            // The editor is closed first, then the header's selection moves back to Synth so that
            // the navigation matches the page the user returns to.
            closeSampleEditorIfVisible();
            if (header != nullptr)
                header->setSelectedNavTarget (HeaderPanel::Synth);
        };
        // Each Synth page sample view draws from its bay's peak levels, built off the message thread
        // once per sample; the bay then finds the sample's levels already there.
        for (const auto oscillator : { 1, 2 })
            if (synthPanel != nullptr)
            {
                // The source is kept by the Synth page's view while the bay belongs to the sample
                // editor. The SafePointer lets either go first: with the bay gone, the source
                // reports that it has no peaks.
                juce::Component::SafePointer<SampleEditorBay> bay (&sampleEditor->getBay ((int) OMBRIX::indexOfOscillator (oscillator)));
                synthPanel->getOscillatorPanel (oscillator)
                    .getSampleView()
                    .setPeakSource ([bay] (const std::shared_ptr<const OMBRIX::Sampling::SampleAsset>& sample, std::vector<PeakBucket>& out)
                                    {
                                        if (bay == nullptr)
                                            return false;
                                        auto& cache = bay->getPeakCache();
                                        // A false result means no peaks yet. The first call for a
                                        // new sample requests its levels and returns false; later
                                        // calls return false until the cache is ready, and then
                                        // the first level is copied out. Comparing the samples
                                        // first keeps the peaks of the previous sample from being
                                        // drawn for the new one.
                                        if (cache.getSample() != sample)
                                        {
                                            cache.requestPeaks (sample);
                                            return false;
                                        }
                                        if (! cache.isReady())
                                            return false;
                                        cache.copyLevel (kPeakLevelTargets[0], out);
                                        // An empty level also counts as no peaks, so true promises
                                        // at least one bucket in out.
                                        return ! out.empty(); });
            }
    }
}

// The preview handlers capture the processor by reference, as they need nothing from the editor.
// The address is read once here: it sets the preview host and decides whether the header gets its
// community item, so an address set later changes neither through this method.
void TarnwickAudioProcessorEditor::installPresetBrowserHandlers()
{
    if (presetBrowser == nullptr)
        return;
    // The preview handlers talk to the processor's player through its own calls; the player keeps
    // its locks away from the audio thread.
    presetBrowser->onTogglePreview = [&processor = audioProcessor] (const juce::String& url)
    { processor.getPreviewEngine().togglePreview (url); };
    presetBrowser->onStopPreview = [&processor = audioProcessor]
    { processor.getPreviewEngine().stopAndForget(); };
    presetBrowser->getPreviewSnapshot = [&processor = audioProcessor]
    { return processor.getPreviewEngine().getSnapshot(); };
    // One address rules the catalog, the previews and the artwork: previews come from the catalog's
    // host (the build's preview host stays only while no address is set).
    if (const auto host = OMBRIX::Platform::serviceHostOf (presetBrowser->getOnlineLibraryAddress()); host.isNotEmpty())
        audioProcessor.getPreviewEngine().setApprovedHost (host);
    if (header != nullptr && presetBrowser->getOnlineLibraryAddress().isNotEmpty())
        header->onOpenCommunityPresets = [this]
        {
            // An open browser only switches its source. Skipping rememberFocus then keeps the
            // focus noted at the first opening, which onClosed gives back through restoreFocus.
            if (presetBrowser->getFadeTarget() <= 0.5f)
            {
                rememberFocus();
                presetBrowser->show();
                presetBrowser->toFront (true);
            }
            presetBrowser->getSourceRail().selectSource (ombrix::PresetSourceType::OnlineCatalog, {});
        };
    presetBrowser->onClosed = [this]
    {
        // Undoes the backdrop that the performance page's onOpenPresetBrowser switched on; without
        // this the next ordinary opening would still use it.
        presetBrowser->setPerformanceBackdrop (false);
        presetBrowser->repaint();
        if (browserOverPerformance)
        {
            // The flag is cleared before the page is rebuilt, so the layout calls below already
            // see the browser as closed. Performance mode is tested apart, because it may have
            // ended while the browser was up; there is then no page to restore.
            browserOverPerformance = false;
            if (performanceMode)
            {
                restorePerformancePage();
                applyPerformanceLayout();
                resized();
            }
        }
        // Comes last, once the page and layout are back in place, so that the focus returns to a
        // component in its final state.
        restoreFocus();
    };
    // While the browser covers the editor, the views beneath neither tick nor paint.
    presetBrowser->onCoverChanged = [this] (bool covers)
    { activityClock.setCoveringOverlay (covers ? presetBrowser.get() : nullptr); };
    presetBrowser->onPresetLoaded = [this]
    {
        if (performanceMode && performancePage != nullptr)
            performancePage->refreshTelemetryAndPreview();
    };
}

void TarnwickAudioProcessorEditor::installPerformancePageHandlers()
{
    if (performancePage == nullptr)
        return;
    performancePage->onOpenPresetBrowser = [this]
    {
        if (! performanceMode || presetBrowser == nullptr)
            return;
        // Genesis is closed before the flags change, so the browser and a Genesis panel do not
        // both lie over the performance page.
        if (eitherGenesisPanelVisible())
            closeGenesisPanel();
        browserOverPerformance = true;
        genesisOverPerformance = false;
        // The page is frozen and stays visible as the browser's software backdrop. onClosed
        // reverses this through restorePerformancePage when browserOverPerformance is set.
        freezePerformancePage();
        performancePage->setVisible (true);
        performancePage->setSoftwareBackdrop (true);
        // The page is raised first and without activation, then the browser above it with
        // activation. In the opposite order the page would cover the browser.
        performancePage->toFront (false);
        presetBrowser->setBounds (performancePage->getBounds());
        presetBrowser->setPerformanceBackdrop (true);
        presetBrowser->repaint();
        presetBrowser->show();
        presetBrowser->toFront (true);
    };
    performancePage->onOpenGenesis = [this]
    { openGenesisOverPerformance(); };
    performancePage->onCloseRequested = [this]
    { exitPerformanceMode(); };
    performancePage->onEscape = [this]
    { exitPerformanceMode(); };
    // Appearance > Genome > Startup Camera exists only with the page it sets.
    if (header != nullptr)
    {
        // Camera mode 1 is the free camera; the setter below maps true to 1 and false to 0 to
        // match. Neither handler tests performancePage, since both are installed only when it
        // exists.
        header->getGenomeCameraFree = [this]
        { return performancePage->getCameraMode() == 1; };
        header->onGenomeCameraChanged = [this] (bool free)
        { performancePage->setStartupCameraMode (free ? 1 : 0); };
    }
}

void TarnwickAudioProcessorEditor::installFloatingPanelHandlers()
{
    // One rule serves both Genesis panels, each of which gets its own copy. The container area is
    // worked out at every call, so the limits follow the window's current size.
    const auto constrainGenesis = [this] (juce::Rectangle<int> r)
    { return EditorLayout::constrainFloatingBounds (r, genesisContainerArea()); };
    if (genesisPanel != nullptr)
    {
        genesisPanel->onClose = [this]
        { closeGenesisPanel(); };
        genesisPanel->onLayoutChanged = [this]
        { placeGenesisPanel (false); };
        genesisPanel->onUseCompact = [this]
        { setCompactGenesisEnabled (true); };
        genesisPanel->onConstrainBounds = constrainGenesis;
        genesisPanel->onSavePreset = [this]
        { showSavePresetDialog(); };
    }
    if (compactGenesisPanel != nullptr)
    {
        compactGenesisPanel->onUseFull = [this]
        { setCompactGenesisEnabled (false); };
        compactGenesisPanel->onClose = [this]
        { closeGenesisPanel(); };
        compactGenesisPanel->onConstrainBounds = constrainGenesis;
        compactGenesisPanel->onLayoutChanged = [this]
        {
            // The feedback controls are laid out by the full panel even when the compact one
            // changes, so the change is passed on to it.
            if (genesisPanel != nullptr)
                genesisPanel->layoutFeedbackControls();
        };
    }
    if (korrinOverlay != nullptr)
    {
        korrinOverlay->onClose = [this]
        { closeKorrinOverlay(); };
        korrinOverlay->onConstrainBounds = [this] (juce::Rectangle<int> r)
        {
            // Any request for bounds marks the overlay as moved, even if the rectangle comes back
            // unchanged. The limits are in logical units, so the editor's scaled bounds are
            // converted with uiScale first.
            korrinOverlayMoved = true;
            return EditorLayout::constrainFloatingBounds (r, EditorLayout::logicalArea (getLocalBounds(), uiScale));
        };
    }
}

//==============================================================================
void TarnwickAudioProcessorEditor::showSavePresetDialog()
{
    auto& presets = audioProcessor.getPresetManager();
    auto* window = createSavePresetDialog (presets.getCurrentPresetName());
    saveDialog = window;

    // The dialog is answered asynchronously, so the editor or the window may be gone by then; both
    // are held by SafePointer. Results other than 1 save nothing.
    const auto handler = [safe = juce::Component::SafePointer<TarnwickAudioProcessorEditor> (this),
                          dialog = juce::Component::SafePointer<juce::AlertWindow> (window)] (int result)
    {
        if (safe == nullptr || dialog == nullptr || result != 1)
            return;
        auto* editor = dialog->getTextEditor ("presetName");
        // The name is trimmed before the test, so one made only of spaces saves nothing, just like
        // an empty one.
        if (editor == nullptr || editor->getText().trim().isEmpty())
            return;
        // The completion callback captures nothing and so can run after the editor has closed. It
        // is silent on success and shows the manager's message for any other status.
        safe->audioProcessor.getPresetManager().saveNewUserPreset (editor->getText().trim(), [] (const PresetManager::SaveResult& saved)
                                                                   {
                                                                        if (saved.status != PresetManager::Saved)
                                                                            juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon,
                                                                                                                    "Save Preset", saved.message); });
    };
    // The last argument makes JUCE delete the window once it is dismissed, after the callback has
    // run, so the handler can still read the text field.
    window->enterModalState (true, juce::ModalCallbackFunction::create (handler), true);
}

// Maps a target to the place that shows it: 0 nowhere, 1 the Synth page, 2 and 3 the sample editor
// for oscillator 1 and 2, 4 the filter page. The sample test counts only in sections 0 and 1: an
// id with _GRAIN_ in section 1 gives 3, but in section 5 it gives 1. Section 10 and above give 0.
int TarnwickAudioProcessorEditor::parameterPageKind (const NoteDnaTargetInfo& row)
{
    const juce::String id (row.parameterId);
    const bool sampleControl = id.contains ("_SAMPLE_") || id.contains ("_GRAIN_");
    switch (row.section)
    {
        case 0: return sampleControl ? 2 : 1;
        case 1: return sampleControl ? 3 : 1;
        case 3: return 4;
        default: return row.section <= 9 ? 1 : 0;
    }
}

bool TarnwickAudioProcessorEditor::canRevealParameter (const juce::String& parameterId)
{
    const auto* row = findNoteDnaTargetByParameterId (parameterId);
    return row != nullptr && parameterPageKind (*row) != 0;
}

// Returns true only if the wanted view is visible afterwards, not merely because it was asked for.
// An unknown id returns false before any page changes.
bool TarnwickAudioProcessorEditor::revealParameterPage (const juce::String& parameterId)
{
    const auto* row = findNoteDnaTargetByParameterId (parameterId);
    if (row == nullptr)
        return false;

    switch (parameterPageKind (*row))
    {
        case 1:
            showPage (0);
            return synthPanel != nullptr && synthPanel->isVisible();
        case 2:
        case 3:
        {
            // The kind doubles as the oscillator number plus one: 2 gives oscillator 1 and 3 gives
            // oscillator 2. A renumbering in parameterPageKind must keep this offset.
            const int oscillator = parameterPageKind (*row) - 1;
            showSampleEditor (oscillator);
            return sampleEditor != nullptr && sampleEditor->isVisible() && sampleEditor->getShownOscillator() == oscillator;
        }
        case 4:
            showFilterPage();
            return filterPageShown && filterPanel != nullptr && filterPanel->isVisible();
        default: return false;
    }
}

// Walks the tree depth first. A hidden child is skipped with its whole subtree, which saves
// visiting pages that are not shown. The walk goes on below a knob too, and root itself is not
// repainted.
void TarnwickAudioProcessorEditor::repaintModulatableKnobs (juce::Component& root)
{
    for (auto* child : root.getChildren())
    {
        if (! child->isVisible())
            continue;
        if (dynamic_cast<ModulatableKnob*> (child) != nullptr)
            child->repaint();
        repaintModulatableKnobs (*child);
    }
}
