#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "processor/state/PresetManager.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "services/korrin/KorrinSession.h"
#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdaterPresenter.h"
#include "ui/arp/ArpPanel.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/developer/RD_Panel.h"
#include "ui/editor/EditorSettings.h"
#include "ui/editor/pages/GlobalPanel.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/pages/WavetableTestPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/forge/ForgePanel.h"
#include "ui/help/FeatureHelpCallout.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/CableUnderlay.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/modulation/ModulationManager.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;

namespace
{
// The theme to open with: the UI setting wins over the state tree's property, a key of blanks
// counts as empty, and with neither the Pro theme is used.
juce::String resolveStartupThemeKey (const juce::ValueTree& state)
{
    auto key = getUiSettingsFile().getValue ("uiThemeKey", {});
    if (key.trim().isEmpty() && state.hasProperty ("uiThemeKey"))
        key = state.getProperty ("uiThemeKey").toString();
    if (key.trim().isEmpty())
        key = "ombrix.pro";
    return key;
}

// The scale to open with: the process-wide setting when above 0 (a value that is not a number
// reads as 0), else the project's, else 1.
float resolveStartupScale (const juce::ValueTree& state)
{
    const auto global = getUiSettingsFile().getDoubleValue ("uiScaleGlobal", 1.0);
    if (global > 0.0)
        return (float) global;
    if (state.hasProperty ("uiScale"))
        return (float) (double) state.getProperty ("uiScale");
    return 1.0f;
}
} // namespace

//==============================================================================
TarnwickAudioProcessorEditor::TarnwickAudioProcessorEditor (TarnwickAudioProcessor& p)
    : TarnwickAudioProcessorEditor (p, EditorChildFactory::standard())
{
}

TarnwickAudioProcessorEditor::TarnwickAudioProcessorEditor (TarnwickAudioProcessor& p, EditorChildFactory& factory)
    : juce::AudioProcessorEditor (p), audioProcessor (p), activityClock (activitySourcesOf (p))
{
    auto& state = audioProcessor.parameters.state;

    // 1-2: the content component, keyboard focus, the Note DNA service. The pointer anywhere over the
    // content is activity that keeps the animated views awake.
    addAndMakeVisible (contentComponent);
    contentComponent.addMouseListener (&activityClock.getPointerListener(), true);
    setWantsKeyboardFocus (true);
    noteDnaService = std::make_unique<NoteDnaInteractionService> (noteDnaServiceContextOf (audioProcessor), this);
    const EditorChildContext context { audioProcessor, *this, *this, *noteDnaService, audioProcessor.parameters,
                                       sliderAttachments, comboBoxAttachments, buttonAttachments, activityClock };
    // The route index every knob reads; it outlives the pages (declared before them).
    modulationManager = std::make_unique<ModulationManager> (audioProcessor.parameters);
    // The processor's heartbeat steps the clock, looks for route changes and follows the notes and
    // locks for Note DNA: the editor's views, its route index and the service add no timer round of
    // their own.
    activityClock.stopTicking();
    modulationManager->stopTicking();
    audioProcessor.getProcessorTimer().onTick = [this]
    {
        modulationManager->rebuildIfStale();
        noteDnaService->poll();
        activityClock.tick();
    };
    // The tooltips live while the views are awake, and an awake editor keeps the heartbeat at the
    // views' frame rate; at rest the heartbeat may slow down, but a result that arrives for an open
    // editor brings it back, so that the clock wakes to show the result at once.
    activityClock.onRestChanged = [this] (bool atRest)
    {
        tooltips.follow (atRest);
        audioProcessor.getProcessorTimer().setEditorAwake (! atRest);
    };
    audioProcessor.getProcessorTimer().setEditorAwake (! activityClock.isAtRest());
    audioProcessor.getProcessorTimer().setEditorOpen (true);

    // 3-5: the theme. The canonical menu look is already the process default (menuLookInstallation).
    const auto themeKey = resolveStartupThemeKey (state);
    customLookAndFeel = std::make_unique<CustomLookAndFeel> (ThemeID::black);
    setLookAndFeel (customLookAndFeel.get());
    applyTheme (themeKey, false);

    // 6: processor change messages.
    audioProcessor.addChangeListener (this);

    // 8: the macro column as the project left it.
    if (state.hasProperty ("uiMacroOpen"))
        macroPanelOpen = (bool) state.getProperty ("uiMacroOpen");
    if (! macroPanelOpen)
    {
        macroAnimState = 0;
        macroAnimProgress = 0.0f;
    }

    // 9-12: header, update strip, master strip, macro column.
    makeShellChildren (factory, context);

    // 14-23: the pages, the keyboard and the sample editor.
    makePages (factory, context);

    // 24-28: the children in z-order, bottom up.
    addChildrenInZOrder();

    // 29-36: the overlays.
    makeOverlays (factory, context);

    // 37: the topmost layer lets clicks through to its own children only.
    overlayLayer.setInterceptsMouseClicks (false, true);
    contentComponent.addAndMakeVisible (overlayLayer);

    // 13, 25, 38: every child's requests, now that all of them exist.
    installChildHandlers();
    refreshHeaderFromProcessor();

    // 39: the page the project left open, clamped to the header's pages.
    const auto storedPage = juce::jlimit (0, 5, (int) state.getProperty ("uiHeaderPage", 0));
    showPage (storedPage);
    if (header != nullptr)
        header->setSelectedNav (storedPage);

    // 40: the theme once more, now that every themed child exists.
    applyTheme (themeKey, false);

    // 41-42: scale, and the monitor fit once the window is on screen.
    scaleToMonitor = getUiSettingsFile().getBoolValue ("uiScaleToMonitor", false);
    if (masterReactor != nullptr)
        masterReactor->scaleToMonitor = scaleToMonitor;
    applyUiScale (resolveStartupScale (state));
    if (scaleToMonitor)
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<TarnwickAudioProcessorEditor> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->fitScaleToMonitor(); });
    }

    // 43: the first-run cards, once the window is really on screen.
    scheduleOnboardingCheck ("constructor_async", 0);
}

void TarnwickAudioProcessorEditor::makeShellChildren (EditorChildFactory& factory, const EditorChildContext& context)
{
    header = factory.makeHeader (context);
    if (header != nullptr)
    {
        header->setNoteDnaState (false, false, false);
        header->applyTheme (getActiveTheme());
    }
    if (auto coordinator = audioProcessor.getUpdaterCoordinator())
    {
        // The feed and the daily check are the user's settings; the strip starts the check they allow.
        auto& settings = getUiSettingsFile();
        coordinator->useReleaseSettings (settings.getValue (tolvaran::updater::kReleasesBaseUrlSetting),
                                         settings.getBoolValue (tolvaran::updater::kAutomaticChecksSetting, false));
        updaterPresenter = factory.makeUpdaterPresenter (context, std::move (coordinator));
    }
    masterReactor = factory.makeMasterReactor (context);
    if (masterReactor != nullptr)
        masterReactor->setThemeKey (activeThemeKey);
    macroOverlay = factory.makeMacroOverlay (context);
    if (macroOverlay != nullptr)
        macroOverlay->setVisible (true);
    riredaMiniPanel = factory.makeRiredaMiniPanel (context);
}

void TarnwickAudioProcessorEditor::makePages (EditorChildFactory& factory, const EditorChildContext& context)
{
    synthPanel = factory.makeSynthPanel (context);
    filterPanel = factory.makeFilterPanel (context);
    arpPanel = factory.makeArpPanel (context);
    if (arpPanel != nullptr)
        arpPanel->setArpClockSource (&std::as_const (audioProcessor).getArpeggiator());
    matrixPanel = factory.makeMatrixPanel (context, modSourceProvider);
    if (matrixPanel != nullptr)
    {
        matrixPanel->macroOverlay = macroOverlay.get();
        matrixPanel->macroOrbFor = [overlay = macroOverlay.get()] (int k) -> juce::Component*
        { return overlay != nullptr && k >= 0 && k < 8 ? &overlay->getOrb (k) : nullptr; };
        matrixPanel->cablesPaintedByEditor = true;
        // The cables pulse over a still page: their ticks lay back what lies beneath them.
        cableUnderlay = OMBRIX::UI::CableUnderlay::install (*this, contentComponent);
        matrixPanel->cableUnderlay = cableUnderlay.get();
        matrixPanel->repaintCables();
    }
    globalPanel = factory.makeGlobalPanel (context);
    forgePanel = factory.makeForgePanel (context);
    if (forgePanel != nullptr)
        forgePanel->setEditorLookAndFeel (customLookAndFeel.get());
    wavetableTestPanel = factory.makeWavetableTestPanel (context);
    rdPanel = factory.makeRdPanel (context);
    fxPageHost = factory.makeFxPageHost (context);
    noteDnaPanel = factory.makeNoteDnaPanel (context);
    if (noteDnaPanel != nullptr)
        noteDnaPanel->applyTheme (getActiveTheme());
    keyboard = factory.makeKeyboard (context);
    sampleEditor = factory.makeSampleEditor (context);
}

void TarnwickAudioProcessorEditor::addChildrenInZOrder()
{
    if (header != nullptr)
        contentComponent.addAndMakeVisible (*header);
    if (updaterPresenter != nullptr)
    {
        contentComponent.addChildComponent (*updaterPresenter);
        updaterPresenter->toFront (false);
    }
    if (header != nullptr)
        header->setHelpModeActive (helpModeActive);
    pushHelpMode();
    if (masterReactor != nullptr)
        contentComponent.addAndMakeVisible (*masterReactor);

    for (juce::Component* page : { (juce::Component*) synthPanel.get(), (juce::Component*) matrixPanel.get(),
                                   (juce::Component*) arpPanel.get(), (juce::Component*) fxPageHost.get(),
                                   (juce::Component*) globalPanel.get(), (juce::Component*) forgePanel.get(),
                                   (juce::Component*) noteDnaPanel.get(), (juce::Component*) rdPanel.get(),
                                   (juce::Component*) wavetableTestPanel.get() })
    {
        if (page == nullptr)
            continue;
        pages.push_back (page);
        contentComponent.addAndMakeVisible (*page);
    }

    if (filterPanel != nullptr)
    {
        contentComponent.addChildComponent (*filterPanel);
        filterPanel->getGraph().setActive (false);
        filterPanel->setVisible (false);
    }
    if (keyboard != nullptr)
        contentComponent.addAndMakeVisible (*keyboard);
    if (sampleEditor != nullptr)
        contentComponent.addChildComponent (*sampleEditor);
    if (macroOverlay != nullptr)
        contentComponent.addChildComponent (*macroOverlay);
    if (riredaMiniPanel != nullptr)
        contentComponent.addChildComponent (*riredaMiniPanel);
}

void TarnwickAudioProcessorEditor::makeOverlays (EditorChildFactory& factory, const EditorChildContext& context)
{
    presetBrowser = factory.makePresetBrowser (context);
    if (presetBrowser != nullptr)
        contentComponent.addChildComponent (*presetBrowser);

    performancePage = factory.makePerformancePage (context);
    if (performancePage != nullptr)
    {
        performancePage->setVisible (false);
        contentComponent.addChildComponent (*performancePage);
    }

    genesisPanel = factory.makeGenesisPanel (context);
    if (genesisPanel != nullptr)
    {
        genesisPanel->setVisible (false);
        genesisPanel->refreshParticipationSetting();
        genesisPanel->addKeyListener (&keyForwarder);
    }
    compactGenesisEnabled = readCompactGenesisSetting();

    if (genesisPanel != nullptr)
        compactGenesisPanel = factory.makeCompactGenesisPanel (context, genesisPanel->getViewModel(), genesisPanel->getPaneActions());
    if (compactGenesisPanel != nullptr)
    {
        compactGenesisPanel->setVisible (false);
        compactGenesisPanel->setLookAndFeel (customLookAndFeel.get());
        compactGenesisPanel->addKeyListener (&keyForwarder);
    }

    korrinOverlay = factory.makeKorrinOverlay (context);
    if (korrinOverlay != nullptr)
    {
        korrinOverlay->setVisible (false);
        korrinOverlay->setLookAndFeel (customLookAndFeel.get());
    }
    if (auto* korrin = audioProcessor.getKorrinSession())
        korrin->addChangeListener (this);

    if (genesisPanel != nullptr)
        genesisPanel->setFeedbackHost (compactGenesisEnabled ? compactGenesisPanel.get() : nullptr);

    for (juce::Component* overlay : { (juce::Component*) genesisPanel.get(), (juce::Component*) compactGenesisPanel.get(),
                                      (juce::Component*) korrinOverlay.get() })
        if (overlay != nullptr)
            contentComponent.addChildComponent (*overlay);
}

TarnwickAudioProcessorEditor::~TarnwickAudioProcessorEditor()
{
    // The preset manager outlives this editor; a save finishing later must not reach it.
    audioProcessor.getPresetManager().onPresetSaved = nullptr;
    audioProcessor.getPresetManager().onSaveFinished = nullptr;
    // An open Save Preset dialog would save after the editor is gone.
    delete saveDialog.getComponent();

    // Deferred menu results hold safe pointers into this editor; no menu may outlive it.
    juce::PopupMenu::dismissAllActiveMenus();

    // No view ticks while the editor comes apart, and the heartbeat no longer keeps its rate for it.
    audioProcessor.getProcessorTimer().onTick = nullptr;
    activityClock.onRestChanged = nullptr;
    audioProcessor.getProcessorTimer().setEditorAwake (false);
    audioProcessor.getProcessorTimer().setEditorOpen (false);

    // 1: the Note DNA service outlives this step's callback, so the callback goes first; a running
    // write goes back to the locks it started from.
    if (noteDnaService != nullptr)
    {
        noteDnaService->onStateChanged = nullptr;
        noteDnaService->disarm (true);
    }

    // 2: the update strip.
    updaterPresenter.reset();
    if (header != nullptr)
        header->onCheckForUpdates = nullptr;

    // 4: a Zovodev panel floating as its own window; its keys no longer come here.
    for (juce::Component* panel : { (juce::Component*) genesisPanel.get(), (juce::Component*) compactGenesisPanel.get() })
    {
        if (panel == nullptr)
            continue;
        if (panel->isOnDesktop())
            panel->removeFromDesktop();
        panel->removeKeyListener (&keyForwarder);
    }

    // 5: no more change messages.
    audioProcessor.removeChangeListener (this);
    if (auto* korrin = audioProcessor.getKorrinSession())
        korrin->removeChangeListener (this);

    // 6-7: no card or callout may outlive the layers they sit in, not even one that fades out.
    dismissOnboardingCard();
    removeOnboardingCards();
    closeHelpNow();

    // The content component goes before the pages and takes the focus from them on its way: a tempo
    // entry that held it would commit what was typed into it.
    if (sampleEditor != nullptr)
        sampleEditor->prepareForDestruction();

    // 8: attachments go while the controls they bind still exist.
    sliderAttachments.clear();
    comboBoxAttachments.clear();
    buttonAttachments.clear();

    // 9: nothing refers to the look any more when it is deleted, last of the members.
    for (juce::Component* panel : { (juce::Component*) compactGenesisPanel.get(), (juce::Component*) korrinOverlay.get() })
        if (panel != nullptr)
            panel->setLookAndFeel (nullptr);
    if (forgePanel != nullptr)
        forgePanel->setEditorLookAndFeel (nullptr);
    setLookAndFeel (nullptr);

    // 10: the members, in reverse declaration order.
}

OMBRIX::UI::KnobServices TarnwickAudioProcessorEditor::getKnobServices()
{
    return knobServicesOf (audioProcessor, *modulationManager, *this, activityClock, noteDnaService.get());
}

//==============================================================================
void TarnwickAudioProcessorEditor::setHelpMode (bool on)
{
    helpModeActive = on;
    pushHelpMode();
    if (! on)
        hideHelp();
}

void TarnwickAudioProcessorEditor::leaveHelpMode()
{
    // The header keeps its own help state, which its button sets: when the editor leaves help mode
    // by itself, the button must not stay lit.
    setHelpMode (false);
    if (header != nullptr)
        header->setHelpModeActive (false);
}

void TarnwickAudioProcessorEditor::pushHelpMode()
{
    if (synthPanel != nullptr)
        synthPanel->setHelpHotspotsVisible (helpModeActive);
    if (forgePanel != nullptr)
        forgePanel->setHelpHotspotVisible (helpModeActive);
    if (sampleEditor != nullptr)
        sampleEditor->setHelpHotspotVisible (helpModeActive);
    if (filterPanel != nullptr)
        filterPanel->setHelpHotspotVisible (helpModeActive);
    if (matrixPanel != nullptr)
        matrixPanel->setHelpHotspotVisible (helpModeActive);
    if (arpPanel != nullptr)
        arpPanel->setHelpHotspotVisible (helpModeActive);
    if (fxPageHost != nullptr)
        fxPageHost->setHelpHotspotVisible (helpModeActive);
    if (globalPanel != nullptr)
        globalPanel->setHelpHotspotVisible (helpModeActive);
    if (macroOverlay != nullptr)
        macroOverlay->setHelpHotspotVisible (helpModeActive);
}

void TarnwickAudioProcessorEditor::showHelp (const juce::String& key, juce::Component& anchor, const juce::String& initialTabId)
{
    const auto* record = findFeatureHelpRecord (key);
    if (record == nullptr)
    {
        juce::Logger::writeToLog ("OMBRIX Help: missing record " + key);
        return;
    }

    // One callout at a time: the one on screen goes at once, without its fade.
    closeHelpNow();
    auto* callout = new FeatureHelpCallout (*record, initialTabId);
    // Escape on the card leaves help mode with it, as Escape anywhere else in help mode does.
    callout->onEscape = [this]
    { leaveHelpMode(); };
    helpCallout = callout;
    callout->showAnchored (anchor, contentComponent);
}

void TarnwickAudioProcessorEditor::hideHelp()
{
    if (auto* callout = getHelpCallout())
        callout->dismiss();
}

FeatureHelpCallout* TarnwickAudioProcessorEditor::getHelpCallout() const
{
    return dynamic_cast<FeatureHelpCallout*> (helpCallout.getComponent());
}

void TarnwickAudioProcessorEditor::closeHelpNow()
{
    auto* callout = getHelpCallout();
    helpCallout = nullptr;
    if (callout != nullptr)
        callout->closeNow();
}

//==============================================================================
// The processor names its editor only by this declaration, so no processor
// file includes from the editor's layer.
juce::AudioProcessorEditor* TarnwickAudioProcessor::createEditor()
{
    return new TarnwickAudioProcessorEditor (*this);
}
