/*
    TarnwickAudioProcessorEditor: the editor window the processor creates on
    the host's request; the host (or the standalone window) owns and deletes
    it. The processor's createEditor() is defined with it, in the editor's
    own layer.

    Design. The editor owns every page, overlay and strip of the interface,
    the look-and-feel they inherit, the Note DNA service and the three lists
    of parameter attachments that every panel fills. All children live in
    one content component that is laid out at a fixed logical size (1170 x
    832, or 1340 x 832 with the macro column open) and magnified as a whole
    by the UI scale through its transform; children never see the scale. A
    host's own content scale (setScaleFactor) is a transform of the editor
    itself and stacks on top.

    Children never call each other: each exposes std::function callbacks
    that the editor fills with small handlers calling the operations below.
    Every child slot may be empty (the factory that makes them may return
    null), and every operation checks a slot before it touches it.

    The theme, the page, the scale and the macro column's state come back
    from the UI settings file (shared by every editor of the process) and the
    parameter state tree (saved with the host's state). The editor's own
    16 ms timer runs only while the macro column animates.

    Construction and teardown follow fixed orders (see the constructor and
    destructor). Work that may run after the editor has gone holds a
    SafePointer to it. Everything here runs on the message thread.

    Files: ...Editor.cpp (construction, teardown, help mode and the help
    host), ...Onboarding.cpp (the first-run cards and tours),
    ...Themes.cpp, ...Scale.cpp (scale, monitor fit, macro animation),
    ...Layout.cpp (paint, resized, Zovodev placement), ...Pages.cpp (pages,
    overlays, keys, performance mode), ...Closing.cpp (Escape, navigation
    and focus on the way back out of every overlay) and ...Wiring.cpp (the
    handlers the constructor installs in the children).
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/EditorLayout.h"
#include "ui/editor/EditorModSourceProvider.h"
#include "ui/editor/EditorServices.h"
#include "ui/editor/EditorTooltips.h"
#include "ui/help/FeatureHelpHost.h"
#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/KnobRouteSource.h"
#include "ui/rendering/ActivityClock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor;
}
namespace OMBRIX::NoteDNA
{
struct NoteDnaTargetInfo;
}

namespace OMBRIX::UI
{
class CableUnderlay;
class CustomLookAndFeel;
class FeatureHelpCallout;
class ModulationManager;
class OnboardingCard;
struct OnboardingStep;

class TarnwickAudioProcessorEditor : public juce::AudioProcessorEditor,
                                     public juce::DragAndDropContainer,
                                     public juce::ChangeListener,
                                     public ombrix::help::FeatureHelpHost,
                                     public juce::Timer,
                                     public OMBRIX::UI::MenuLookOwner,
                                     public OMBRIX::UI::KnobRouteSource,
                                     public OMBRIX::UI::EditorServices
{
public:
    /** The editor with the product's children. */
    explicit TarnwickAudioProcessorEditor (OMBRIX::Processor::TarnwickAudioProcessor& processor);

    /** The editor with the children the factory makes (tests give factories of their own). */
    TarnwickAudioProcessorEditor (OMBRIX::Processor::TarnwickAudioProcessor& processor, OMBRIX::UI::EditorChildFactory& factory);

    ~TarnwickAudioProcessorEditor() override;

    //==============================================================================
    // Themes (...Themes.cpp)
    /** The registry entry of the theme in force; the first registry entry when its key names none. */
    const OMBRIX::UI::ThemeEntry& getActiveTheme() const override;

    /** Resolves the key (trimmed; blank, unknown and overlay-only keys fall back to "ombrix.black"),
        applies it to the editor and every themed child and, when persist is on and the key named a
        base theme, stores it as the UI setting "uiThemeKey". */
    void applyTheme (const juce::String& key, bool persist);

    /** Applies and stores the first listed base theme of that number (2 read as 0), else "ombrix.black". */
    void applyThemeById (OMBRIX::UI::ThemeID id);

    /** The key of the theme in force. */
    const juce::String& getActiveThemeKey() const noexcept { return activeThemeKey; }

    //==============================================================================
    // Scale and the macro column (...Scale.cpp)
    /** Sets the UI scale (clamped to 0.5..2), resizes the window and stores the scale in the state
        tree ("uiScale") and the UI settings ("uiScaleGlobal"). */
    void applyUiScale (float scale);

    /** Switches fitting to the monitor on or off, stores it ("uiScaleToMonitor") and fits when on. */
    void setScaleToMonitor (bool on);

    /** Picks the largest scale in steps of 0.01 at which the window fits the display it is on;
        nothing when the window has no peer or display. */
    void fitScaleToMonitor();

    /** Opens or closes the macro column (ignored while it animates) and stores "uiMacroOpen". */
    void toggleMacroPanel();

    float getUiScale() const noexcept { return uiScale; }
    bool isScaleToMonitor() const noexcept { return scaleToMonitor; }
    bool isMacroPanelOpen() const noexcept { return macroPanelOpen; }
    /** 0 closed, 1 opening, 2 open, 3 closing. */
    int getMacroAnimState() const noexcept { return macroAnimState; }
    /** 0 closed .. 1 open. */
    float getMacroAnimProgress() const noexcept { return macroAnimProgress; }

    //==============================================================================
    // Help and menus
    /** Pushes help mode to the pages and the macro column; switching off hides the help callout. */
    void setHelpMode (bool on);
    /** Leaves help mode on the editor's own account (Escape), turning the header's help button off too. */
    void leaveHelpMode();
    bool isHelpModeActive() const noexcept { return helpModeActive; }

    /** Opens the help record of the key at the anchor; a key without a record is logged. */
    void showHelp (const juce::String& key, juce::Component& anchor, const juce::String& initialTabId) override;

    /** Fades the help callout on screen out, if any. */
    void hideHelp() override;

    /** The help callout on screen (fading or not), or null. */
    OMBRIX::UI::FeatureHelpCallout* getHelpCallout() const;

    /** The look of the menus this editor's children open, in the editor's theme. */
    OMBRIX::UI::CanonicalMenuLookAndFeel& getMenuLook() override { return menuLook; }

    /** The editor's one index of the modulation routes; every knob below the editor shows its routes. */
    OMBRIX::UI::ModulationManager& getModulationManager() noexcept { return *modulationManager; }
    OMBRIX::UI::KnobServices getKnobServices() override;
    /** The editor's own look-and-feel, which its children inherit. */
    juce::LookAndFeel& getEditorLookAndFeel() override { return getLookAndFeel(); }
    /** The editor itself: readouts and popups over a page are its children. */
    juce::Component& getPopupHost() override { return *this; }

    //==============================================================================
    // Pages and overlays (...Pages.cpp)
    /** Switches to a page: 0..6 as the page table numbers them, kRdPageRequest (1000) the R&D page
        and kTestPageRequest (1001) the test page (PageRequests.h). Every request first hides help, leaves performance mode and closes the sample
        editor and the filter page; an out-of-range request does nothing more. */
    void showPage (int request);
    void showPageByName (const juce::String& name) override;
    void showRdPanel() override;
    /** The header's navigation: 0 Synth .. 7 Global as HeaderPanel::NavigationTarget numbers them. */
    void navigateTo (int target);
    void showFilterPage();
    void closeFilterPage();
    /** The sample editor over the Synth page for oscillator 1 or 2 (clamped). */
    void showSampleEditor (int oscillator) override;
    /** Switches the Forge page to its Diver Uror view on oscillator 0 or 1 (clamped); no page change. */
    void showForgeLiveOscillator (int oscillator) override;

    /** Enters performance mode, or refreshes the performance page when already in it. */
    void showPerformancePage();
    void exitPerformanceMode();
    void freezePerformancePage();
    void restorePerformancePage();
    void applyPerformanceLayout();
    void suspendAnimations();
    void resumeAnimations();

    void openGenesisPanel();
    void openGenesisOverPerformance();
    void closeGenesisPanel();
    void toggleGenesisPanel();
    void openKorrinOverlay();
    void closeKorrinOverlay();

    int getCurrentPage() const noexcept { return currentPage; }
    bool isFilterPageShown() const noexcept { return filterPageShown; }
    bool isPerformanceMode() const noexcept { return performanceMode; }
    bool isCompactGenesisEnabled() const noexcept { return compactGenesisEnabled; }

    //==============================================================================
    // Operations only the children's handlers use (...Wiring.cpp)
    /** The Save Preset dialog: saves a new user preset under the trimmed name; failures are shown. */
    void showSavePresetDialog();
    /** The open Save Preset dialog of the editor, or null. */
    juce::AlertWindow* getSavePresetDialog() const noexcept { return saveDialog.getComponent(); }
    /** Whether the Note DNA page can show the control of a parameter. */
    bool canRevealParameter (const juce::String& parameterId);
    /** Shows the page or view holding the control of a parameter; true when it is showing. */
    bool revealParameterPage (const juce::String& parameterId);
    /** Where a Note DNA target's control lives: 0 nowhere, 1 the Synth page, 2 and 3 the sample editor
        on oscillator 1 or 2, 4 the filter page. */
    static int parameterPageKind (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row);
    /** Repaints every visible modulatable knob in the visible part of the tree. */
    static void repaintModulatableKnobs (juce::Component& root);

    //==============================================================================
    // Onboarding (...Onboarding.cpp)
    /** Runs the onboarding check after the delay, once, unless one is pending or onboarding has
        settled for this editor; the reason is only carried along. */
    void scheduleOnboardingCheck (juce::String reason, int delayMs);
    /** Shows the welcome card (or offers the Synth tour) once the editor is on screen; retries
        every 100 ms, 40 attempts in all, until it settles. */
    void runOnboardingCheck();
    void showWelcomeCard();
    /** Starts the Synth tour when onboarding is on, the welcome was seen and the tour was not. */
    void maybeStartSynthTour();
    /** A forced tour ignores the settings and marks nothing as seen. */
    void startSynthTour (bool force);
    void startForgeTour (bool force);
    /** Removes the card on screen at once, without telling its flow. */
    void dismissOnboardingCard();
    /** Makes every deferred step of the running flow void and removes its card. */
    void cancelOnboarding();
    /** Stores the boolean setting as true; a blank key does nothing. */
    void markOnboardingSeen (juce::String key);
    /** What showing a page means for onboarding: pages 0 and 5 offer their tours. */
    void onboardingPageShown (int page);
    /** The header menu's "Getting Started" actions. */
    void replaySynthTour();
    void replayForgeTour();
    void resetSynthTour();
    void resetForgeTour();

    /** The card on screen, or null (a card that closed and fades out reads as null). */
    OMBRIX::UI::OnboardingCard* getOnboardingCard() const;
    int getOnboardingGeneration() const noexcept { return onboardingGeneration; }
    int getOnboardingAttempts() const noexcept { return onboardingAttempts; }
    bool isOnboardingSettled() const noexcept { return onboardingSettled; }
    bool isOnboardingCheckScheduled() const noexcept { return onboardingCheckScheduled; }
    /** The settings key that remembers the Forge tour as seen. */
    static constexpr const char* forgeTourSeenKey = "onboarding.forge.v2";

    //==============================================================================
    // Zovodev panel placement (...Layout.cpp)
    /** Places the Zovodev panel in use: its default place when useDefault (or when it has none yet
        inside the editor), else where it is, at its preferred size, kept inside its container. */
    void placeGenesisPanel (bool useDefault);
    /** Puts the panel in use back into the content component as a plain child. */
    void dockGenesisPanel();
    /** Makes the panel in use a window of its own, always on top of the editor. */
    void detachGenesisPanel();
    /** Switches between the compact and the full panel, keeping where and how it was shown. */
    void setCompactGenesisEnabled (bool compact);
    /** Where a floating panel may go: the editor's screen bounds, or a display's user area, when it
        is on the desktop; the logical content area otherwise. */
    juce::Rectangle<int> genesisContainerArea() const;

    //==============================================================================
    // Children, for the Parts that reach them and for tests; every one may be null.
    OMBRIX::UI::HeaderPanel* getHeader() const noexcept { return header.get(); }
    OMBRIX::UI::MasterReactorPanel* getMasterReactor() const noexcept { return masterReactor.get(); }
    OMBRIX::UI::MasterMacroOverlay* getMacroOverlay() const noexcept { return macroOverlay.get(); }
    OMBRIX::UI::RiredaMiniPanel* getRiredaMiniPanel() const noexcept { return riredaMiniPanel.get(); }
    OMBRIX::UI::SynthPanel* getSynthPanel() const noexcept { return synthPanel.get(); }
    OMBRIX::UI::AdvancedFilterPanel* getFilterPanel() const noexcept { return filterPanel.get(); }
    OMBRIX::UI::GlobalPanel* getGlobalPanel() const noexcept { return globalPanel.get(); }
    OMBRIX::UI::ForgePanel* getForgePanel() const noexcept { return forgePanel.get(); }
    OMBRIX::UI::NoteDnaPanel* getNoteDnaPanel() const noexcept { return noteDnaPanel.get(); }
    OMBRIX::UI::OmbrixKeyboard* getKeyboard() const noexcept { return keyboard.get(); }
    OMBRIX::UI::SampleEditorPanel* getSampleEditor() const noexcept { return sampleEditor.get(); }
    ombrix::PresetBrowserOverlay* getPresetBrowser() const noexcept { return presetBrowser.get(); }
    OMBRIX::UI::PerformancePagePanel* getPerformancePage() const noexcept { return performancePage.get(); }
    ombrix::intent::OmbrixDevIntentPanel* getGenesisPanel() const noexcept { return genesisPanel.get(); }
    ombrix::intent::GenesisMediumPanel* getCompactGenesisPanel() const noexcept { return compactGenesisPanel.get(); }
    ombrix::korrin::KorrinOverlayPanel* getKorrinOverlay() const noexcept { return korrinOverlay.get(); }
    OMBRIX::UI::NoteDnaInteractionService* getNoteDnaService() const noexcept { return noteDnaService.get(); }
    /** The clock every animated view of the editor runs by; it outlives them all. */
    OMBRIX::UI::ActivityClock& getActivityClock() noexcept { return activityClock; }
    const OMBRIX::UI::EditorTooltips& getTooltips() const noexcept { return tooltips; }
    OMBRIX::UI::CustomLookAndFeel* getCustomLookAndFeel() const noexcept { return customLookAndFeel.get(); }
    /** The page components in page order (0..8), absent pages left out. */
    const std::vector<juce::Component*>& getPages() const noexcept { return pages; }
    /** The parent of every child; it carries the scale transform. */
    juce::Component& getContentComponent() noexcept { return contentComponent; }
    /** The topmost child of the content, where onboarding cards go. */
    juce::Component& getOverlayLayer() noexcept { return overlayLayer; }

    //==============================================================================
    // juce::Component, juce::ChangeListener, juce::Timer
    void mouseDown (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback() override;

private:
    //==============================================================================
    /** Sends keys that reach a floating panel's own window (or a child that would not pass them
        on) to the editor's key handling, since hosts differ in where they deliver keys. */
    struct PanelKeyForwarder : public juce::KeyListener
    {
        explicit PanelKeyForwarder (TarnwickAudioProcessorEditor& e) : editor (e) {}
        bool keyPressed (const juce::KeyPress& key, juce::Component*) override { return editor.handleEditorKey (key); }
        TarnwickAudioProcessorEditor& editor;
    };

    bool handleEditorKey (const juce::KeyPress& key);
    /** Allows or stops the orrery animation of both oscillator panels' hybrids. */
    void setOrreryAnimationAllowed (bool allowed);
    bool closeTopmostOnEscape();
    void closeOverlaysForNavigation();
    bool anyOverlayShown() const;
    void rememberFocus();
    void restoreFocus();
    /** The header, the update strip, the master strip, the macro column and the Rireda strip, each in the editor's
        theme. */
    void makeShellChildren (OMBRIX::UI::EditorChildFactory& factory, const OMBRIX::UI::EditorChildContext& context);
    /** The pages, the filter page, the keyboard and the sample editor; the matrix page's cables lie on the editor. */
    void makePages (OMBRIX::UI::EditorChildFactory& factory, const OMBRIX::UI::EditorChildContext& context);
    /** Adds the strips, the pages (listed in page order), the keyboard and the hidden overlays to the content,
        bottom up. */
    void addChildrenInZOrder();
    /** The preset browser, the performance page, the two Zovodev panels and the Korrin overlay, all hidden. */
    void makeOverlays (OMBRIX::UI::EditorChildFactory& factory, const OMBRIX::UI::EditorChildContext& context);
    /** Fills every child's handlers with small calls of the editor's operations, one group each. */
    void installChildHandlers();
    /** The Note DNA service tells the header, the keyboard, the Note DNA page and the knobs of each change; the page reveals controls through the editor. */
    void installNoteDnaHandlers();
    /** A saved preset reaches the Zovodev panel, the Korrin session and the header. */
    void installPresetHandlers();
    /** The master strip chooses the scale, the macro column and the theme. */
    void installMasterStripHandlers();
    /** The header's navigation, menus, toggles and tool buttons. */
    void installHeaderHandlers();
    /** The pages' ways to other pages, the Synth page's MSEG texts and the sample views' peak levels. */
    void installPageHandlers();
    /** The preset browser's previews, its Community entry in the header, and what its opening and closing do to the views beneath. */
    void installPresetBrowserHandlers();
    /** The performance page's ways out and over it, and its startup camera in the header. */
    void installPerformancePageHandlers();
    /** The Zovodev panels and the Korrin overlay: closing, switching, and staying inside the editor. */
    void installFloatingPanelHandlers();
    void setEditorSizeKeepingPosition (int width, int height);
    juce::Component* activeGenesisPanel() const;
    bool eitherGenesisPanelVisible() const;
    OMBRIX::UI::EditorLayout::GenesisPanelState genesisPanelState() const;
    void closeSampleEditorIfVisible();
    void pushHelpMode();
    void updateFilterGraphActivity();
    void refreshHeaderFromProcessor();
    void closeHelpNow();
    int bumpOnboardingGeneration();
    void showOnboardingCard (std::vector<OMBRIX::UI::OnboardingStep> steps, juce::Component* target, juce::String seenKey);
    std::function<void()> deferredOnboardingAction (int generation, std::function<void (TarnwickAudioProcessorEditor&)> work);
    void removeOnboardingCards();
    void replayTour (int page, bool& skipTourOnce, void (TarnwickAudioProcessorEditor::*startTour) (bool));
    void forgetTour (std::initializer_list<const char*> keys);

    //==============================================================================
    // Members, in construction order (destruction runs in reverse).
    OMBRIX::Processor::TarnwickAudioProcessor& audioProcessor;
    OMBRIX::UI::ActivityClock activityClock; ///< before every child, which subscribes to it
    OMBRIX::UI::EditorTooltips tooltips { *this, activityClock };
    OMBRIX::UI::ScopedCanonicalMenuLook menuLookInstallation;
    OMBRIX::UI::CanonicalMenuLookAndFeel menuLook;
    std::unique_ptr<OMBRIX::UI::CustomLookAndFeel> customLookAndFeel;
    juce::String activeThemeKey { "ombrix.black" };
    /** The registry entry activeThemeKey names, which never moves: views ask for it at every frame. */
    const OMBRIX::UI::ThemeEntry* activeTheme = OMBRIX::UI::findThemeByKey (activeThemeKey);
    std::unique_ptr<OMBRIX::UI::NoteDnaInteractionService> noteDnaService;
    std::unique_ptr<OMBRIX::UI::ModulationManager> modulationManager;
    std::unique_ptr<OMBRIX::UI::HeaderPanel> header;
    std::unique_ptr<tolvaran::updater::UpdaterPresenter> updaterPresenter;
    std::unique_ptr<OMBRIX::UI::MasterReactorPanel> masterReactor;
    std::unique_ptr<OMBRIX::UI::SynthPanel> synthPanel;
    std::unique_ptr<OMBRIX::UI::AdvancedFilterPanel> filterPanel;
    std::unique_ptr<OMBRIX::UI::LivingMatrixPanel> matrixPanel;
    std::unique_ptr<OMBRIX::UI::ArpPanel> arpPanel;
    std::unique_ptr<OMBRIX::UI::ForgePanel> forgePanel;
    std::unique_ptr<OMBRIX::UI::GlobalPanel> globalPanel;
    std::unique_ptr<OMBRIX::UI::WavetableTestPanel> wavetableTestPanel;
    std::unique_ptr<OMBRIX::UI::RD_Panel> rdPanel;
    std::unique_ptr<OMBRIX::UI::RD_Panel2> fxPageHost;
    std::unique_ptr<OMBRIX::UI::NoteDnaPanel> noteDnaPanel;
    std::unique_ptr<OMBRIX::UI::MasterMacroOverlay> macroOverlay;
    std::unique_ptr<OMBRIX::UI::RiredaMiniPanel> riredaMiniPanel;
    std::unique_ptr<OMBRIX::UI::OmbrixKeyboard> keyboard;
    std::unique_ptr<OMBRIX::UI::SampleEditorPanel> sampleEditor;
    std::unique_ptr<ombrix::PresetBrowserOverlay> presetBrowser;
    std::unique_ptr<OMBRIX::UI::PerformancePagePanel> performancePage;
    std::unique_ptr<ombrix::intent::OmbrixDevIntentPanel> genesisPanel;
    std::unique_ptr<ombrix::intent::GenesisMediumPanel> compactGenesisPanel;
    std::unique_ptr<ombrix::korrin::KorrinOverlayPanel> korrinOverlay;
    juce::Component contentComponent;
    std::shared_ptr<OMBRIX::UI::CableUnderlay> cableUnderlay; ///< what lies beneath the living cables, kept
    juce::Component overlayLayer;
    bool helpModeActive = false;
    juce::Component::SafePointer<juce::Component> helpCallout;
    juce::Component::SafePointer<juce::AlertWindow> saveDialog;
    juce::Component::SafePointer<juce::Component> focusBeforeOverlay;
    bool focusToRestore = false;
    float uiScale = 1.0f;
    bool macroPanelOpen = true;
    bool scaleToMonitor = false;
    int macroAnimState = 2;
    float macroAnimProgress = 1.0f;
    OMBRIX::UI::EditorModSourceProvider modSourceProvider;
    OMBRIX::UI::SliderAttachmentList sliderAttachments;
    OMBRIX::UI::ComboBoxAttachmentList comboBoxAttachments;
    OMBRIX::UI::ButtonAttachmentList buttonAttachments;
    std::vector<juce::Component*> pages;
    int currentPage = 0;
    bool filterPageShown = false;
    bool performanceMode = false;
    bool browserOverPerformance = false;
    bool genesisOverPerformance = false;
    bool compactGenesisEnabled = false;
    bool animationsSuspended = false;
    bool korrinOverlayMoved = false;
    juce::Component::SafePointer<juce::Component> onboardingCard;
    int onboardingGeneration = 0;
    int onboardingAttempts = 0;
    bool onboardingCheckScheduled = false;
    bool onboardingSettled = false;
    bool skipSynthTourOnce = false;
    bool skipForgeTourOnce = false;
    PanelKeyForwarder keyForwarder { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TarnwickAudioProcessorEditor)
};
} // namespace OMBRIX::UI
