/*
    OmbrixDevIntentPanel: the full Zovodev panel and the owner of the whole
    Zovodev session of an editor. The user types a sound, generates four
    candidates, previews one on the live sound, accepts it as Current,
    transforms it further and saves it; the sound from before a preview can
    always be restored.

    State. The panel's members remember the candidates, the preview, the
    accepted sound and the Transform interlock; the kind of base the live
    sound has is derived from them (currentBaseState), never stored. None of
    it goes into the sound or a settings file; only the welcome and the
    sharing consent mirror UI settings. After every change that shows, the
    panel publishes a complete GenesisViewState to its view model, which the
    compact pane reads, and the pane acts through the panel's
    GenesisPaneActions.

    The live sound changes only through the intent transactions of
    GenesisSound, which verify their writes and restore exactly. A failed
    preview says "Your patch was restored." only when the live sound hashes
    equal to the sound before the preview series.

    Threads. Everything runs on the message thread except the generation
    itself: it runs on the candidate manager's shared worker, so the panel
    paints "Generating candidates..." meanwhile. A second Generate during a
    run is ignored; closing the panel drops the run's result (the manager's
    token), and every run that reached the engine leaves the waiting state
    with a recorded outcome (finishGenerationOutcome).

    Consent. Zovodev is locked only until the welcome is acknowledged.
    Sharing is a separate choice, off until the user opts in: while it is
    off the panel shows a notice, the local data log writes nothing and no
    upload is asked for.
*/
#pragma once

#include "intent/datalog/IntentDataLogger.h"
#include "intent/generation/GenesisCandidateManager.h"
#include "ui/zovodev/FeedbackPopover.h"
#include "ui/zovodev/GenesisPanelSources.h"
#include "ui/zovodev/GenesisPanelTexts.h"
#include "ui/zovodev/GenesisViewModel.h"
#include "ui/zovodev/PaneTitleDrag.h"
#include "ui/zovodev/PromptFocusWatch.h"
#include "ui/zovodev/RailButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>
#include <vector>

namespace ombrix::intent
{
class OmbrixDevIntentPanel : public juce::Component,
                             public juce::TooltipClient,
                             private juce::Timer
{
public:
    using FeedbackPopover = intent::FeedbackPopover;
    using FeedbackIconButton = intent::FeedbackIconButton;

    explicit OmbrixDevIntentPanel (GenesisPanelSources sources);
    ~OmbrixDevIntentPanel() override;

    //==============================================================================
    // The editor's callbacks
    std::function<void()> onClose;
    /** The preferred size changed. */
    std::function<void()> onLayoutChanged;
    std::function<void()> onUseCompact;
    /** Opens the editor's Save Preset dialog. */
    std::function<void()> onSavePreset;
    /** Asked while the user drags the panel: the bounds it may take. */
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> onConstrainBounds;
    /** Fired after the user moved the panel. */
    std::function<void()> onMoved;

    //==============================================================================
    // State the editor reads for the preferred size
    bool participationEnabled = false; ///< the user shares Zovodev data
    bool welcomeSeen = false;          ///< the welcome was acknowledged
    bool feedbackRowShown = false;
    bool feedbackPopoverOpen = false;

    bool isTechnicalDetailsShown() const noexcept { return technicalDetailsShown; }
    /** The open popover shows its tags: the panel needs its taller size. */
    bool isFeedbackSentimentChosen() const noexcept { return feedbackPopoverOpen && feedbackPopover.getSentiment().isNotEmpty(); }

    /** Zovodev is locked: the welcome waits for its acknowledgement. */
    bool isGated() const noexcept { return ! welcomeSeen; }

    /** The view model the compact pane reads, and the actions it calls. */
    GenesisViewModel& getViewModel() noexcept { return viewModel; }
    GenesisPaneActions& getPaneActions() noexcept { return paneActions; }

    //==============================================================================
    // Settings and the editor's hooks
    /** Re-reads the welcome and the sharing consent; the data log writes only while sharing. */
    void refreshParticipationSetting();

    /** "Start Creating": stores the welcome as seen and unlocks Zovodev; sharing stays as it was. */
    void acknowledgeWelcome();

    /** The opt-in: stores the consent, hands it to the uploader with a pass to run, and refreshes. */
    void enableParticipation();

    /** After the editor's dialog saved a preset: logs what became of the accepted sound, once. */
    void handlePresetSaved();

    /** The feedback popover's answer for the accepted, else the previewed candidate. */
    void submitFeedback (const juce::String& sentiment, const juce::StringArray& tags, const juce::String& text);

    /** Opens or closes the feedback popover; it opens only for a candidate without feedback. */
    void setFeedbackPopoverOpen (bool shouldBeOpen);

    /** Moves the feedback button into the host (null: the panel itself) and lays it out. */
    void setFeedbackHost (juce::Component* host);
    juce::Component* getFeedbackHost() const noexcept { return feedbackButton.getParentComponent(); }

    /** Places the feedback button for the host's current size. */
    void layoutFeedbackControls();

    /** Whether the panel is open; closing it drops a running generation and takes a preview still in force
        back to the sound before it. */
    void setPanelActive (bool active);
    bool isPanelActive() const noexcept { return panelActive; }

    //==============================================================================
    // The flows
    void runGeneration();
    void selectModeManually (int mode);
    void previewCandidate (int slot);
    void acceptPreview();
    void restorePreviousSound();
    /** Restore Previous, or its form in the Transform interlock: the preview gives way to the sound before it. */
    void leavePreview();
    void openPresetSaveDialog();
    void acceptCandidateFromCard (int slot);
    void saveCandidateFromCard (int slot);
    void cancelTransformInterlock();
    void restoreFromInterlock();
    void acceptAndGenerate();
    void setTechnicalDetailsShown (bool shown);
    /** Puts starter `index` into the prompt; unless forced, only over an untouched or starter prompt. */
    void loadStarterPrompt (int index, bool force);
    /** The Idea action: the next starter, always, with its status and a fresh technical report. */
    void loadNextStarterIdea();
    /** The card menu's item: 1 preview, 2 accept, 3 save, 4 technical details; 0 nothing. */
    void handleCandidateMenuChoice (int choice, int slot);

    /** The 500 ms edit check, also run by tests: whether the accepted sound was edited, and whether an undo
        took an accept back or a redo brought it again. */
    void checkForManualEdits();

    //==============================================================================
    // What tests and the views read
    GenesisBaseState currentBaseState();
    juce::String baseLabel() { return baseStateLabel (currentBaseState(), baseLabelIndex()); }
    juce::String baseShortLabel() { return baseStateShortLabel (currentBaseState(), baseLabelIndex()); }
    const juce::String& getStatusText() const noexcept { return statusText; }
    bool isStatusError() const noexcept { return statusIsError; }
    bool isStatusNotice() const noexcept { return statusIsNotice; }
    const juce::String& getModeDecisionText() const noexcept { return modeDecisionText; }
    int getModeIndex() const noexcept { return modeIndex; }
    const juce::String& getDetailsLog() const noexcept { return detailsLog; }
    const GenerationResult& getGenerationResult() const noexcept { return generationResult; }
    const juce::StringArray& getHeardChips() const noexcept { return heardChips; }
    bool isGenerating() const noexcept { return candidateManager.isGenerating(); }
    bool hasManualEdits() const noexcept { return manualEditsSinceAccept; }
    IntentDataLogger& getDataLogger() noexcept { return dataLogger; }
    juce::TextEditor& getPromptEditor() noexcept { return promptEditor; }
    juce::Button& getGenerateButton() noexcept { return generateButton; }
    juce::Button& getRestoreButton() noexcept { return restoreButton; }
    juce::Button& getDetailsButton() noexcept { return detailsButton; }
    juce::Button& getAcceptButton() noexcept { return acceptButton; }
    juce::Button& getSaveButton() noexcept { return saveButton; }
    juce::Button& getFeedbackButton() noexcept { return feedbackButton; }
    FeedbackPopover& getFeedbackPopover() noexcept { return feedbackPopover; }
    juce::Button& getStartCreatingButton() noexcept { return startCreatingButton; }
    juce::Button& getOptInButton() noexcept { return optInButton; }
    juce::Button& getCloseButton() noexcept { return closeButton; }
    juce::Button& getMediumButton() noexcept { return mediumButton; }
    juce::Button& getIdeaButton() noexcept { return ideaButton; }
    RailButton& getModeButton (int mode) noexcept { return modeButtons[(size_t) juce::jlimit (0, 2, mode)]; }
    juce::TextEditor& getDetailsEditor() noexcept { return detailsEditor; }
    juce::Rectangle<float> getPromptArea() const noexcept { return promptArea; }
    juce::Rectangle<float> getHeardArea() const noexcept { return heardArea; }
    juce::Rectangle<float> getCandidatesArea() const noexcept { return candidatesArea; }
    juce::Rectangle<float> getActionsArea() const noexcept { return actionsArea; }
    juce::Rectangle<float> getStatusArea() const noexcept { return statusArea; }
    juce::Rectangle<float> getCardBounds (int slot) const { return cardBounds[(size_t) juce::jlimit (0, 3, slot)]; }

    /** The report of a "preview" event, its 18 keys in order. */
    static juce::NamedValueSet previewReportValues (const IntentPreviewReport& report, bool previewed, bool exitedWaiting);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    juce::String getTooltip() override { return hoveredCandidateTooltip; }

private:
    /** The status while a generation runs; the view reads it as busy. */
    static constexpr const char* kGeneratingText = "Generating candidates...";

    /** A generation from the moment it reached the engine until its outcome is recorded. */
    struct PendingRun
    {
        GenerationRequest request;
        int mode = 0;
        bool transform = false;
        juce::ValueTree preTransformSnapshot;                   ///< S0: the live sound after a restored preview
        juce::String startHash;                                 ///< H0
        juce::String preTransformHash;                          ///< H1
        juce::String startRestoreHash, preTransformRestoreHash; ///< the same sounds' restore hashes
        GenerationResult context;                               ///< the captured base context
        bool finished = false;
    };

    //==============================================================================
    // State (OmbrixDevIntentPanelState.cpp)
    bool hasGenesisContext() const;
    bool isPreviewUnaccepted();
    int baseLabelIndex();
    juce::String liveStateHash();
    juce::String liveRestoreHash();
    juce::ValueTree liveRestoredForm();
    /** Whether the live sound, in the restore hash's form, is no longer the accepted one. */
    bool detectManualEdits (const juce::ValueTree& liveForm);
    /** Shows what an undo or redo of an accept brought back; edited: the live sound is not the accepted one. */
    bool followUndoAndRedo (const juce::ValueTree& liveForm, bool edited);
    juce::String currentStatusText (int index) const;
    void recordAcceptedCurrent (const juce::String& id, int index);
    void clearAcceptedTracking();
    void clearAcceptedBase();
    void setMode (int mode, const juce::String& decisionText, bool announce);
    void updateModeButtons();
    void updateAutoModeFromPrompt();
    int resolveModeForGeneration();
    std::pair<int, juce::String> contextualMode (const juce::String& prompt) const;
    void updateGenerateEnabled();
    void updateActionButtons();
    void applyActionButtonTexts();
    juce::String feedbackTarget() const;

    //==============================================================================
    // Presentation (OmbrixDevIntentPanelPresentation.cpp)
    void refreshView();
    void updateGateVisibility();
    void setStatus (const juce::String& text, bool isError, bool isNotice);
    void appendDetailsLine (const juce::String& line);
    void showTechnicalReport (const juce::String& headline);
    void refreshChips();
    void installPaneActions();
    bool isSlotValid (int slot) const;
    juce::String candidateName (int slot) const;
    void showCandidateMenu (int slot);
    int cardAt (juce::Point<float> position) const;
    /** The popover's height: taller once a sentiment is chosen. */
    float feedbackPopoverHeight() const;

    //==============================================================================
    // Painting (OmbrixDevIntentPanelPainting.cpp)
    void paintWelcomeNotice (juce::Graphics&);
    void paintSharingOffNotice (juce::Graphics&);
    void paintPromptBox (juce::Graphics&);
    void paintHeardChips (juce::Graphics&);
    void paintCandidateCards (juce::Graphics&);
    void paintStatusStrip (juce::Graphics&);
    void layoutActionButtons (float x, float y, float width);

    //==============================================================================
    // Generation (OmbrixDevIntentPanelGeneration.cpp)
    bool resolveSeed (PendingRun& run, GenesisSeed& seed);
    void deliverGeneration (const GenerationResult& result);
    void finishGenerationOutcome();
    void abandonGeneration();
    void fillGenerationContext();
    void showTransformInterlock (const juce::String& prompt, bool manual);
    void logInterlockChoice (const juce::String& choice, bool success, const juce::String& message);
    /** The members after a restore brought back the sound from before the preview. */
    void noteRestoredPrevious();
    bool ensureCandidatePreviewed (int slot);
    bool isCurrentCandidate (int slot) const;
    void wakeUploader();
    void enableLogging();

    //==============================================================================
    GenesisPanelSources sources;
    GenesisSound& sound;
    GenesisViewModel viewModel;
    GenesisPaneActions paneActions;
    GenesisCandidateManager candidateManager;
    IntentDataLogger dataLogger;
    GenerationResult generationResult;
    std::optional<PendingRun> pendingRun;

    int modeIndex = 0;
    bool manualModeSelected = false;
    juce::String manualModePrompt;
    juce::String modeDecisionText { "Auto mode ready" };
    bool genesisSoundActive = false, genesisSoundActiveBeforePreview = false;
    bool technicalDetailsShown = false;
    juce::String activePreviewCandidateId;
    int activePreviewCandidateIndex = -1;
    int currentCandidateIndex = -1;
    juce::String statusText;
    bool statusIsError = false, statusIsNotice = false;
    juce::StringArray seedNotes;
    juce::StringArray feedbackGivenCandidateIds;
    juce::String detailsLog;
    std::array<bool, 4> previewFailed {};

    /** What a card shows of its candidate, kept while the candidate's info and name stay the same. */
    struct CardTexts
    {
        bool listed = false;
        juce::String infoJson, presetName;
        juce::String displayName, description, shortLabel;
        int axis = 0;
    };
    const CardTexts& cardTexts (int slot);
    std::array<CardTexts, 4> cardTextsCache;
    bool hasAcceptedCurrent = false;
    juce::ValueTree acceptedBaseState;
    juce::String acceptedBaseCandidateId, acceptedBasePrompt, acceptedBasePromptRedacted, acceptedBasePromptHash;
    juce::String acceptedCurrentCandidateId;
    int acceptedCurrentCandidateIndex = -1;
    juce::ValueTree acceptedRestoredForm;  ///< the accepted sound as its restore hash sees it, for the edit check
    juce::ValueTree soundBeforeAcceptForm; ///< the sound the accept's undo step returns to, in the same form
    bool manualEditsSinceAccept = false;
    bool transformInterlockShown = false;
    juce::String pendingTransformPrompt;
    bool pendingTransformManual = false;
    bool acceptAndGeneratePending = false;
    bool savedPresetCurrent = false;
    bool restoredPrevious = false;
    juce::String previewSeriesBaseHash;    ///< the restore hash of the sound before the preview series
    juce::ValueTree previewSeriesBaseForm; ///< that sound in the form the hash is taken of

    /** What the panel knows of the accepted sound, as it stood before an accept or before an undo took one back:
        the undo history moves the sound between them, and the edit check follows it by comparing sounds. */
    struct AcceptedSound
    {
        bool hasAcceptedCurrent = false, savedPresetCurrent = false, restoredPrevious = false, genesisSoundActive = false;
        int currentCandidateIndex = -1;
        juce::ValueTree acceptedBaseState;
        juce::String acceptedBaseCandidateId, acceptedBasePrompt, acceptedBasePromptRedacted, acceptedBasePromptHash;
        juce::String acceptedCurrentCandidateId;
        int acceptedCurrentCandidateIndex = -1;
        juce::ValueTree acceptedRestoredForm, soundBeforeAcceptForm;
    };
    AcceptedSound captureAcceptedSound() const;
    void showAcceptedSound (const AcceptedSound& shown);
    AcceptedSound panelBeforePreviewSeries;   ///< the panel as it was before the preview series began
    std::vector<AcceptedSound> acceptsBefore; ///< the panel before each accept an undo may take back, newest last
    std::vector<AcceptedSound> acceptsUndone; ///< the panel as each accept an undo took back had left it, newest last
    std::uint64_t lastCheckedStamp = 0;
    bool stampChecked = false;

    juce::StringArray heardChips;
    int starterIndex = -1;
    bool settingPromptProgrammatically = false;
    bool promptEditedByUser = false;
    int hoveredCandidateIndex = -1;
    juce::String hoveredCandidateTooltip;
    std::array<juce::Rectangle<float>, 4> cardBounds;
    juce::Rectangle<float> promptArea, heardArea, candidatesArea, actionsArea, statusArea;

    //==============================================================================
    juce::TextEditor promptEditor;
    std::array<RailButton, 3> modeButtons { { RailButton ("Create"), RailButton ("Transform"), RailButton ("Library Seed") } };
    RailButton generateButton { "Generate" }, ideaButton { "Idea" };
    RailButton restoreButton { "Restore Previous" }, detailsButton { "Technical Details" };
    RailButton acceptButton { "Accept as Current" }, saveButton { "Save Preset" };
    FeedbackIconButton feedbackButton;
    FeedbackPopover feedbackPopover;
    RailButton mediumButton { "MED" }, closeButton { "x" };
    juce::TextEditor detailsEditor;
    RailButton startCreatingButton { "Start Creating" };
    RailButton optInButton { "Share my sessions" };
    bool panelActive = false;
    PaneTitleDrag titleDrag;
    bool candidateMenuOpen = false;
    PromptFocusWatch promptFocusWatch { *this, promptEditor, [this]
                                        { return promptArea.getSmallestIntegerContainer(); } };

    void timerCallback() override { checkForManualEdits(); }

    JUCE_DECLARE_WEAK_REFERENCEABLE (OmbrixDevIntentPanel)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixDevIntentPanel)
};
} // namespace ombrix::intent
