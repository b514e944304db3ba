// The panel's state: the base kind and its labels, the edit check, the
// modes and the enabling and wording of the buttons.
#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include "intent/prompt/PromptModeCues.h"
#include "processor/intent/IntentStateTree.h"

namespace ombrix::intent
{
// Saved presets and restored sounds do not count by themselves: savedPresetCurrent and
// restoredPrevious are not tested here, though currentBaseState gives each a state of its own.
bool OmbrixDevIntentPanel::hasGenesisContext() const
{
    return genesisSoundActive || activePreviewCandidateId.isNotEmpty() || activePreviewCandidateIndex >= 0
           || currentCandidateIndex >= 0 || hasAcceptedCurrent;
}

// The panel's own id and index are not enough. The sound must report a running preview too, so an
// id left over after the preview ended does not count.
bool OmbrixDevIntentPanel::isPreviewUnaccepted()
{
    return activePreviewCandidateId.isNotEmpty() && activePreviewCandidateIndex >= 0 && sound.isPreviewActive();
}

// The tests run in order of precedence and the first match wins, so a preview played over an
// accepted sound reads as previewUnaccepted, not as acceptedCurrent.
GenesisBaseState OmbrixDevIntentPanel::currentBaseState()
{
    if (transformInterlockShown || isPreviewUnaccepted())
        return GenesisBaseState::previewUnaccepted;
    if (hasAcceptedCurrent)
        return manualEditsSinceAccept ? GenesisBaseState::acceptedCurrentWithManualEdits : GenesisBaseState::acceptedCurrent;
    // An edited preset shares its state with an edited accepted candidate; only an untouched one
    // reads as savedPresetCurrent.
    if (savedPresetCurrent)
        return manualEditsSinceAccept ? GenesisBaseState::acceptedCurrentWithManualEdits : GenesisBaseState::savedPresetCurrent;
    if (restoredPrevious)
        return GenesisBaseState::restoredPrevious;
    if (generationResult.passed && ! generationResult.candidates.isEmpty())
        return GenesisBaseState::generatedCandidatesNoPreview;
    // Some trace of a candidate is left but no test above explains it. For example, with
    // activePreviewCandidateIndex at 2, no preview running in the sound and nothing accepted or
    // generated, the answer is unknown rather than none.
    if (genesisSoundActive || activePreviewCandidateId.isNotEmpty() || activePreviewCandidateIndex >= 0 || currentCandidateIndex >= 0)
        return GenesisBaseState::unknown;
    return GenesisBaseState::none;
}

// The index counts from 0. Every state but previewUnaccepted takes the accepted index, which is -1
// once clearAcceptedTracking has run.
int OmbrixDevIntentPanel::baseLabelIndex()
{
    return currentBaseState() == GenesisBaseState::previewUnaccepted ? activePreviewCandidateIndex : acceptedCurrentCandidateIndex;
}

juce::String OmbrixDevIntentPanel::liveStateHash()
{
    return sound.hashState (sound.copyState());
}

juce::String OmbrixDevIntentPanel::liveRestoreHash()
{
    return sound.hashRestoredSound (sound.copyState());
}

juce::ValueTree OmbrixDevIntentPanel::liveRestoredForm()
{
    return sound.restoredSoundForm (sound.copyState());
}

// liveForm has to come from liveRestoredForm, as acceptedRestoredForm does, or the two would not
// compare like with like. With nothing accepted there is nothing to differ from, and during a
// preview the live sound is the candidate's, so both cases read as no edit.
bool OmbrixDevIntentPanel::detectManualEdits (const juce::ValueTree& liveForm)
{
    if (! acceptedRestoredForm.isValid() || isPreviewUnaccepted())
        return false;

    // The sounds as the restore hash sees them, so that an undo back to the accepted sound, which recreates its
    // FX modules, reads as no edit; compared as their XML without writing or hashing it, which would cost the
    // message thread several times as much on every tick after a change.
    return ! writeIdenticalXml (liveForm, acceptedRestoredForm);
}

// Moves the panel's records along when the live sound matches a neighbouring accept, one accept
// per call, and returns true if it did. Accept candidate 1, then 3: an undo puts the record of 3
// on acceptsUndone and shows that of 1 from acceptsBefore, and a redo swaps them back.
bool OmbrixDevIntentPanel::followUndoAndRedo (const juce::ValueTree& liveForm, bool edited)
{
    // The accepted sound plays: nothing was taken back or brought again.
    if (acceptedRestoredForm.isValid() && ! edited)
        return false;

    // An undo took the last accept back: the sound before it plays, and the panel shows what it showed then.
    if (! acceptsBefore.empty() && soundBeforeAcceptForm.isValid() && writeIdenticalXml (liveForm, soundBeforeAcceptForm))
    {
        // Read before showAcceptedSound overwrites it; the status below still has to name the
        // candidate that was undone, so index 2 gives "Candidate 3".
        const auto undone = acceptedCurrentCandidateIndex;
        // The capture must come before the show, which overwrites the same fields. The pop comes
        // last because showAcceptedSound reads the stack's entry by reference. Showing the entry
        // also brings in its own soundBeforeAcceptForm, against which the next undo is matched.
        acceptsUndone.push_back (captureAcceptedSound());
        showAcceptedSound (acceptsBefore.back());
        acceptsBefore.pop_back();
        if (currentCandidateIndex >= 0)
            setStatus (currentStatusText (currentCandidateIndex), false, true);
        else
            setStatus ("Undo brought back the sound from before Candidate " + juce::String (undone + 1) + ".", false, false);
        return true;
    }

    // A redo brought an accept back that an undo took.
    if (! acceptsUndone.empty() && writeIdenticalXml (liveForm, acceptsUndone.back().acceptedRestoredForm))
    {
        // The mirror of the undo above, with the same order: capture, show, then pop.
        acceptsBefore.push_back (captureAcceptedSound());
        showAcceptedSound (acceptsUndone.back());
        acceptsUndone.pop_back();
        setStatus (currentStatusText (currentCandidateIndex), false, true);
        return true;
    }
    return false;
}

juce::String OmbrixDevIntentPanel::currentStatusText (int index) const
{
    return "Candidate " + juce::String (index + 1) + " is Current: " + candidateName (index) + ". Transform or Save.";
}

// The values are matched to AcceptedSound's members by position, so a new member needs its place
// both here and in showAcceptedSound. manualEditsSinceAccept is left out because showing a record
// always sets it to false.
OmbrixDevIntentPanel::AcceptedSound OmbrixDevIntentPanel::captureAcceptedSound() const
{
    return { hasAcceptedCurrent, savedPresetCurrent, restoredPrevious, genesisSoundActive, currentCandidateIndex,
             acceptedBaseState, acceptedBaseCandidateId, acceptedBasePrompt, acceptedBasePromptRedacted,
             acceptedBasePromptHash, acceptedCurrentCandidateId, acceptedCurrentCandidateIndex, acceptedRestoredForm,
             soundBeforeAcceptForm };
}

void OmbrixDevIntentPanel::showAcceptedSound (const AcceptedSound& shown)
{
    hasAcceptedCurrent = shown.hasAcceptedCurrent;
    savedPresetCurrent = shown.savedPresetCurrent;
    restoredPrevious = shown.restoredPrevious;
    genesisSoundActive = shown.genesisSoundActive;
    currentCandidateIndex = shown.currentCandidateIndex;
    acceptedBaseState = shown.acceptedBaseState;
    acceptedBaseCandidateId = shown.acceptedBaseCandidateId;
    acceptedBasePrompt = shown.acceptedBasePrompt;
    acceptedBasePromptRedacted = shown.acceptedBasePromptRedacted;
    acceptedBasePromptHash = shown.acceptedBasePromptHash;
    acceptedCurrentCandidateId = shown.acceptedCurrentCandidateId;
    acceptedCurrentCandidateIndex = shown.acceptedCurrentCandidateIndex;
    acceptedRestoredForm = shown.acceptedRestoredForm;
    soundBeforeAcceptForm = shown.soundBeforeAcceptForm;
    // The sound shown is the one that plays: no edit lies between them.
    manualEditsSinceAccept = false;
    // Runs after the fields are set, since the Save button reads hasAcceptedCurrent and the
    // feedback target reads acceptedBaseCandidateId.
    updateActionButtons();
    repaint();
}

// Takes the sound playing at the time of the call as the reference for later edit checks, so the
// accepted sound must already be in place. hasAcceptedCurrent and the accepted base fields are not
// touched.
void OmbrixDevIntentPanel::recordAcceptedCurrent (const juce::String& id, int index)
{
    acceptedCurrentCandidateId = id;
    acceptedCurrentCandidateIndex = index;
    acceptedRestoredForm = liveRestoredForm();
    manualEditsSinceAccept = savedPresetCurrent = restoredPrevious = false;
    stampChecked = false;
}

void OmbrixDevIntentPanel::clearAcceptedTracking()
{
    acceptedCurrentCandidateId.clear();
    acceptedCurrentCandidateIndex = -1;
    // An invalid tree switches the comparisons off: detectManualEdits answers false and
    // followUndoAndRedo has no earlier sound to match.
    acceptedRestoredForm = soundBeforeAcceptForm = juce::ValueTree();
    manualEditsSinceAccept = savedPresetCurrent = restoredPrevious = false;
    // Nothing accepted is remembered any more, not even by a preview series still in force.
    panelBeforePreviewSeries = {};
    acceptsBefore.clear();
    acceptsUndone.clear();
}

// Separate from clearAcceptedTracking, which leaves the base alone. With the base id empty,
// feedbackTarget falls back to the active preview.
void OmbrixDevIntentPanel::clearAcceptedBase()
{
    acceptedBaseState = juce::ValueTree();
    acceptedBaseCandidateId.clear();
    acceptedBasePrompt.clear();
    acceptedBasePromptRedacted.clear();
    acceptedBasePromptHash.clear();
}

//==============================================================================
void OmbrixDevIntentPanel::setMode (int mode, const juce::String& decisionText, bool announce)
{
    // Out-of-range modes are clamped, so 5 becomes 2 and -1 becomes 0. The buttons are updated
    // afterwards because they compare themselves with modeIndex.
    modeIndex = juce::jlimit (0, 2, mode);
    modeDecisionText = decisionText;
    updateModeButtons();
    if (announce)
        showTechnicalReport (decisionText.isNotEmpty() ? decisionText : "Mode changed to " + longModeName (modeIndex) + ".");
    refreshView();
    repaint();
}

void OmbrixDevIntentPanel::updateModeButtons()
{
    for (int i = 0; i < (int) modeButtons.size(); ++i)
        modeButtons[(size_t) i].setActive (i == modeIndex);
}

// The pick holds against automatic choice until resolveModeForGeneration uses it up.
void OmbrixDevIntentPanel::selectModeManually (int mode)
{
    manualModeSelected = true;
    manualModePrompt = promptEditor.getText().trim();
    setMode (mode, "Manual: " + shortModeName (mode), true);
}

// Only works out the mode and its label; the callers apply them through setMode. A cue found in
// the prompt comes first, then the context.
std::pair<int, juce::String> OmbrixDevIntentPanel::contextualMode (const juce::String& prompt) const
{
    if (prompt.isNotEmpty())
        if (const auto cue = detectPromptModeCues (prompt))
            return { (int) *cue, "Auto: " + shortModeName ((int) *cue) };

    // The same five tests as hasGenesisContext, negated. With no context the mode falls back to 0
    // even if modeIndex stands at 2; otherwise the present mode stays.
    const auto nothingYet = ! genesisSoundActive && activePreviewCandidateId.isEmpty() && activePreviewCandidateIndex < 0
                            && currentCandidateIndex < 0 && ! hasAcceptedCurrent;
    const auto mode = nothingYet ? 0 : modeIndex;
    return { mode, "Context: " + shortModeName (mode) };
}

void OmbrixDevIntentPanel::updateAutoModeFromPrompt()
{
    const auto prompt = promptEditor.getText().trim();
    if (manualModeSelected)
    {
        // Only the label is refreshed; the prompt cannot move a mode picked by hand.
        modeDecisionText = "Manual: " + shortModeName (modeIndex);
        repaint();
        return;
    }

    // An empty prompt changes the label but leaves modeIndex as it was.
    if (prompt.isEmpty())
    {
        modeDecisionText = "Auto mode ready";
        repaint();
        return;
    }

    const auto [mode, text] = contextualMode (prompt);
    setMode (mode, text, false);
}

// Settles the mode for one run. A manual pick is returned and its flag cleared, so the next run
// follows the prompt again unless another pick is made.
int OmbrixDevIntentPanel::resolveModeForGeneration()
{
    if (manualModeSelected)
    {
        modeDecisionText = "Manual: " + shortModeName (modeIndex);
        manualModeSelected = false; // a manual pick serves one run
        manualModePrompt.clear();
        updateModeButtons();
        repaint();
        return modeIndex;
    }

    const auto [mode, text] = contextualMode (promptEditor.getText().trim());
    setMode (mode, text, false);
    // Returns the stored index rather than the local one, because setMode may have clamped it.
    return modeIndex;
}

//==============================================================================
void OmbrixDevIntentPanel::updateGenerateEnabled()
{
    // The prompt is trimmed first, so one made only of spaces does not enable the button.
    generateButton.setEnabled (! isGated() && promptEditor.getText().trim().isNotEmpty());
}

// The accepted base goes before a running preview: with base "a" and preview "b", feedback goes to
// "a". An empty result means there is nothing to rate.
juce::String OmbrixDevIntentPanel::feedbackTarget() const
{
    return acceptedBaseCandidateId.isNotEmpty() ? acceptedBaseCandidateId : activePreviewCandidateId;
}

void OmbrixDevIntentPanel::applyActionButtonTexts()
{
    const auto set = [] (juce::Button& b, const juce::String& text, const juce::String& tip)
    {
        b.setButtonText (text);
        b.setTooltip (tip);
    };

    // While the interlock is shown the same four buttons change their meaning; detailsButton, for
    // one, serves as Cancel.
    if (transformInterlockShown)
    {
        set (restoreButton, "Restore Previous", "Restore the previous sound and cancel this Transform.");
        set (detailsButton, "Cancel", "Keep preview active and do not run Transform.");
        set (acceptButton, "Accept + Generate", "Accept this preview as Current, then run the pending Transform.");
        set (saveButton, "Save Preset", "Save is available after a sound is accepted as Current.");
        return;
    }

    set (restoreButton, "Restore Previous", "Leave preview and return to the previous sound.");
    set (detailsButton, technicalDetailsShown ? "Hide Details" : "Technical Details",
         "Show technical Zovodev diagnostics. Normal workflow does not require this.");
    set (acceptButton, "Accept as Current",
         "Commit this preview as the current Zovodev sound. Transform will use it as the base.");
    set (saveButton, "Save Preset", "Save the accepted current sound to your preset library.");
}

// Brings wording, enabling and highlighting in line with the state, so it has to run after a
// change to any field it reads.
void OmbrixDevIntentPanel::updateActionButtons()
{
    applyActionButtonTexts();

    const auto open = ! isGated();
    const auto previewing = open && activePreviewCandidateId.isNotEmpty();
    acceptButton.setEnabled (previewing);
    restoreButton.setEnabled (previewing);
    saveButton.setEnabled (! transformInterlockShown && open && hasAcceptedCurrent);
    detailsButton.setEnabled (open);

    // Feedback goes only to the data log, which writes nothing while sharing is off.
    const auto target = feedbackTarget();
    // Each candidate takes feedback once: an id already in feedbackGivenCandidateIds hides the
    // button again.
    const auto feedbackPossible = open && participationEnabled && target.isNotEmpty() && ! feedbackGivenCandidateIds.contains (target);
    feedbackButton.setEnabled (feedbackPossible);
    // The layout callback fires only when the row appears or goes. The flag is stored before the
    // call, so an update made from within the callback finds no change and does not call it again.
    if (feedbackRowShown != feedbackPossible)
    {
        feedbackRowShown = feedbackPossible;
        feedbackButton.setVisible (feedbackPossible);
        if (onLayoutChanged)
            onLayoutChanged();
    }

    acceptButton.setActive (transformInterlockShown || previewing);
    restoreButton.setActive (transformInterlockShown);
    detailsButton.setActive (transformInterlockShown || technicalDetailsShown);
    saveButton.setActive (! transformInterlockShown && hasAcceptedCurrent);
    refreshView();
}
} // namespace ombrix::intent
