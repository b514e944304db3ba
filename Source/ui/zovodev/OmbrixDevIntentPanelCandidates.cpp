// The candidate flows: preview a candidate on the live sound, accept it as
// Current, restore the sound from before the preview (also when the panel
// closes on a preview), open the save dialog, and the same per card.
#include "ui/zovodev/OmbrixDevIntentPanel.h"

namespace ombrix::intent
{
namespace
{

// Copies the strings in order, so an empty list becomes an empty array value rather than a void
// one and the key keeps its type in the event.
juce::var toVarArray (const juce::StringArray& list)
{
    juce::Array<juce::var> values;
    for (const auto& s : list)
        values.add (s);
    return values;
}
} // namespace

// Flattens the report into the fixed key set of a "preview" event. The last two values do not come
// from the report alone: previewed is the result of the apply, and exitedWaiting is worked out by
// the caller from the status text.
juce::NamedValueSet OmbrixDevIntentPanel::previewReportValues (const IntentPreviewReport& r, bool previewed, bool exitedWaiting)
{
    juce::NamedValueSet v;
    v.set ("previewApplyAttempted", r.previewApplyAttempted);
    v.set ("previewApplyPassed", r.previewApplyPassed);
    v.set ("previewApplyVerified", r.previewApplyVerified);
    v.set ("previewApplyTouchedParamCount", r.previewApplyTouchedParamCount);
    v.set ("previewApplyVerifiedParamCount", r.previewApplyVerifiedParamCount);
    v.set ("previewApplyFirstFailure", r.previewApplyFirstFailure);
    v.set ("previewApplyFailedParamIds", toVarArray (r.previewApplyFailedParamIds));
    v.set ("verifiedLiveParamValues", toVarArray (r.verifiedLiveParamValues));
    v.set ("vavavovuzProjectionApplied", r.vavavovuzProjectionApplied);
    v.set ("vavavovuzDelayCleared", r.vavavovuzDelayCleared);
    v.set ("vavavovuzReverbCleared", r.vavavovuzReverbCleared);
    v.set ("postPreviewSnapshotHash", r.postPreviewSnapshotHash);
    v.set ("restoreAppliedOnFailure", r.restoreAppliedOnFailure);
    v.set ("candidatePreviewStateCleared", r.candidatePreviewStateCleared);
    v.set ("candidateMaterializedLiveValueChecks", toVarArray (r.candidateMaterializedLiveValueChecks));
    v.set ("postPreviewLiveParamValues", toVarArray (r.postPreviewLiveParamValues));
    // True for a preview that succeeded as well as for a failure whose report records a restore.
    // It is false only when the preview failed and the report records no restore.
    v.set ("failureWasSafeNoMutation", previewed || r.restoreAppliedOnFailure);
    v.set ("uiExitedWaitingState", exitedWaiting);
    return v;
}

// Runs in three stages: remember the sound to come back to, register the preview with the
// candidate manager, then apply the candidate through a GenesisSound transaction. It returns
// nothing, so callers learn the result from activePreviewCandidateId and
// activePreviewCandidateIndex. A locked panel, an invalid slot or a running generation ends it
// with those members unchanged.
void OmbrixDevIntentPanel::previewCandidate (int slot)
{
    setFeedbackPopoverOpen (false);
    if (isGated() || ! isSlotValid (slot) || candidateManager.isGenerating())
        return;

    const auto n = juce::String (slot + 1);
    const auto candidate = generationResult.candidates[slot];
    genesisSoundActiveBeforePreview = hasGenesisContext();

    // The sound a failed preview must come back to: the one before the first preview of the series.
    // What the panel shows of that sound is what an undo of an accept of the series brings back.
    if (! sound.isPreviewActive())
    {
        // Taken only while no preview is in force. Previewing candidate 1 and then candidate 2
        // keeps the sound from before candidate 1 as the base; capturing again at candidate 2
        // would make candidate 1 the sound to return to. The form is kept beside its hash because
        // the accept needs the form and the failure check below needs the hash.
        previewSeriesBaseForm = liveRestoredForm();
        previewSeriesBaseHash = sound.hashState (previewSeriesBaseForm);
        panelBeforePreviewSeries = captureAcceptedSound();
    }

    // This must come before the apply: if the manager refuses, the method returns without having
    // asked GenesisSound for any change, which is what the "unchanged" message relies on.
    if (! candidateManager.beginPreview (candidate, sound.copyState()))
    {
        previewFailed[(size_t) slot] = true;
        generationResult.resolved = true;
        generationResult.userOutcomeKind = UserOutcomeKind::PreviewRestored;
        generationResult.developerFailureReason = "Candidate manager could not begin preview for candidate " + n + ".";
        generationResult.userMessage = "Preview could not be applied safely. Your patch is unchanged.";
        refreshChips();
        setStatus (generationResult.userMessage, false, false);
        repaint();
        return;
    }

    // A candidate that is not a variation of the current sound and carries a state with children
    // is loaded as a whole preset. A variation takes the other path even when its state is
    // complete, and so does a candidate with an invalid or childless state.
    const auto fullPreset = generationResult.seedMode != SeedMode::VariationOfCurrent && candidate.state.isValid()
                            && candidate.state.getNumChildren() > 0;
    juce::String message;
    IntentPreviewReport report;
    const auto ok = fullPreset ? sound.previewFullPreset (candidate.state, message)
                               : sound.previewCandidate (candidate.state, message, report);

    if (ok)
    {
        activePreviewCandidateId = candidate.id;
        genesisSoundActive = true;
        activePreviewCandidateIndex = slot;
        // -1 means no card is Current while a preview is heard. hasAcceptedCurrent is left alone
        // here, so isCurrentCandidate needs its other conditions too.
        currentCandidateIndex = -1;
        savedPresetCurrent = restoredPrevious = false;
        previewFailed[(size_t) slot] = false;
        appendDetailsLine ("Preview applied: " + (candidate.preset.name.isNotEmpty() ? candidate.preset.name : "Candidate " + n));
        if (message.isNotEmpty())
            appendDetailsLine (message);
        // An earlier failed preview overwrote the outcome of the generation. Now that a preview
        // works, the outcome is rebuilt from the flags: an atomic transform gives CleanupSuccess,
        // otherwise a partial set gives PartialSuccess, otherwise Success.
        if (generationResult.userOutcomeKind == UserOutcomeKind::PreviewRestored)
        {
            generationResult.userOutcomeKind = generationResult.atomicTransformIntent ? UserOutcomeKind::CleanupSuccess
                                               : generationResult.partialCandidateSet ? UserOutcomeKind::PartialSuccess
                                                                                      : UserOutcomeKind::Success;
            refreshChips();
        }
        setStatus ("Preview " + n + ": " + candidateName (slot) + " - not Current", false, false);
    }
    else
    {
        previewFailed[(size_t) slot] = true;
        activePreviewCandidateId.clear();
        activePreviewCandidateIndex = -1;
        // The returned base is not used: putting the live sound back is the job of the
        // GenesisSound transaction, and the check below only tests whether that happened.
        candidateManager.takeBaseState();
        appendDetailsLine ("Preview apply failed for candidate " + n + ".");
        if (message.isNotEmpty())
            appendDetailsLine (message);

        // Say the patch was restored only when the live sound proves it.
        const auto restored = ! sound.isPreviewActive() && liveRestoreHash() == previewSeriesBaseHash;
        generationResult.resolved = true;
        generationResult.userOutcomeKind = UserOutcomeKind::PreviewRestored;
        generationResult.developerFailureReason = "Preview " + n + " failed live apply verification: " + message;
        if (restored)
        {
            generationResult.userMessage = "Preview could not be applied safely. Your patch was restored.";
        }
        else
        {
            // Prefers the report's first failure and falls back to the message. For slot 1 with a
            // preview still in force and the detail "X", the text reads "Preview 2 failed and your
            // patch could not be restored exactly: a preview is still in force. Left: X Use
            // Restore Previous or undo."
            const auto left = report.previewApplyFirstFailure.isNotEmpty() ? report.previewApplyFirstFailure : message;
            generationResult.userMessage = "Preview " + n + " failed and your patch could not be restored exactly"
                                           + (sound.isPreviewActive() ? juce::String (": a preview is still in force") : juce::String())
                                           + (left.isNotEmpty() ? ". Left: " + left : juce::String (".")) + " Use Restore Previous or undo.";
        }
        refreshChips();
        // A failure that was provably undone is shown as plain status; only a sound that could not
        // be shown to be restored counts as an error.
        setStatus (generationResult.userMessage, ! restored, false);
    }

    // previewFullPreset takes no report, so the fields the log needs are filled in here from its
    // result and from the live sound.
    if (fullPreset)
    {
        report.previewApplyAttempted = true;
        report.previewApplyPassed = report.previewApplyVerified = ok;
        report.postPreviewSnapshotHash = liveStateHash();
        report.candidatePreviewStateCleared = ! sound.isPreviewActive();
    }

    // Built after setStatus, because the waiting state is recognised by comparing the status text
    // with kGeneratingText.
    const auto values = previewReportValues (report, ok, statusText != kGeneratingText);
    dataLogger.logEvent ("preview", candidate.id, ok, message, &values);
    updateActionButtons();
    repaint();
}

// Turns the active preview into the accepted sound. GenesisSound goes first, since it can refuse;
// the panel's members change only after it has agreed, so a refused accept leaves the preview
// active and can be tried again.
void OmbrixDevIntentPanel::acceptPreview()
{
    setFeedbackPopoverOpen (false);
    if (activePreviewCandidateId.isEmpty() || activePreviewCandidateIndex < 0)
    {
        setStatus ("Accept failed: no preview is active.", true, false);
        return;
    }

    // Copies, because both members are cleared further down while the id and index are still
    // needed for the record and the status.
    const auto id = activePreviewCandidateId;
    const auto index = activePreviewCandidateIndex;
    juce::String message;
    if (! sound.acceptPreview (message))
    {
        setStatus ("Accept failed: " + message, true, false);
        dataLogger.logEvent ("accept", id, false, message);
        return;
    }

    if (message.isNotEmpty())
        appendDetailsLine (message);
    // Copied after the transaction, so the stored base and the logged state are the sound as
    // accepted, not as it was when the preview began.
    acceptedBaseState = sound.copyState();
    acceptedBaseCandidateId = id;
    acceptedBasePrompt = promptEditor.getText().trim();
    acceptedBasePromptRedacted = generationResult.intent.redactedPrompt;
    acceptedBasePromptHash = generationResult.intent.promptHash;
    dataLogger.logAccept (id, index, message, acceptedBaseState);

    // Only a warning: the live sound is already accepted at this point, so returning here would
    // leave the panel out of step with it.
    if (! candidateManager.acceptPreviewed())
        appendDetailsLine ("Accept warning: candidate manager did not find the previewed ID.");
    // The flag is set only if the accepted id is still among the shown candidates; otherwise it
    // keeps its former value.
    for (const auto& c : generationResult.candidates)
        if (c.id == id)
            hasAcceptedCurrent = true;

    genesisSoundActive = true;
    activePreviewCandidateId.clear();
    activePreviewCandidateIndex = -1;
    currentCandidateIndex = index;
    recordAcceptedCurrent (id, index);
    // The accept is one undo step back to the sound before the preview series: the edit check follows it.
    acceptsBefore.push_back (panelBeforePreviewSeries);
    // A new accept starts a new branch of the undo history, so accepts that an undo took back can
    // no longer be brought again by a redo.
    acceptsUndone.clear();
    // The edit check compares sounds, not undo positions: the live sound matching this form is how
    // an undo of the accept can be recognised.
    soundBeforeAcceptForm = previewSeriesBaseForm;
    setStatus (currentStatusText (index), false, true);
    updateActionButtons();
    repaint();
}

// Returns the members to "no preview, nothing accepted". This also drops a candidate accepted
// before the preview series, so saving from Zovodev needs a new accept afterwards.
void OmbrixDevIntentPanel::noteRestoredPrevious()
{
    activePreviewCandidateId.clear();
    genesisSoundActive = genesisSoundActiveBeforePreview;
    activePreviewCandidateIndex = currentCandidateIndex = -1;
    hasAcceptedCurrent = false;
    clearAcceptedBase();
    clearAcceptedTracking();
    restoredPrevious = true;
    candidateManager.takeBaseState();
}

void OmbrixDevIntentPanel::restorePreviousSound()
{
    setFeedbackPopoverOpen (false);
    // Read before the restore, because noteRestoredPrevious clears the member and the log event
    // below still has to name the candidate.
    const auto id = activePreviewCandidateId;
    juce::String message;
    IntentPreviewReport report;
    const auto ok = sound.restorePreview (message, report);

    // The members are reset only after GenesisSound reports success. On a failure the preview id
    // and index stay, so the panel still shows the preview and Restore can be tried again.
    if (ok)
    {
        noteRestoredPrevious();
        if (message.isNotEmpty())
            appendDetailsLine (message);
        setStatus ("Restored previous sound. Preview cleared.", false, false);
    }
    else
    {
        if (message.isNotEmpty())
            appendDetailsLine (message);
        setStatus ("Restore failed.", true, false);
    }

    juce::NamedValueSet extras;
    extras.set ("postPreviewSnapshotHash", report.postPreviewSnapshotHash);
    extras.set ("previewApplyTouchedParamCount", report.previewApplyTouchedParamCount);
    extras.set ("previewApplyFirstFailure", report.previewApplyFirstFailure);
    extras.set ("candidatePreviewStateCleared", report.candidatePreviewStateCleared);
    extras.set ("uiExitedWaitingState", statusText != kGeneratingText);
    dataLogger.logEvent ("restore", id, ok, message, &extras);
    updateActionButtons();
    repaint();
}

void OmbrixDevIntentPanel::leavePreview()
{
    if (transformInterlockShown)
        restoreFromInterlock();
    else
        restorePreviousSound();
}

void OmbrixDevIntentPanel::openPresetSaveDialog()
{
    setFeedbackPopoverOpen (false);
    // Save Preset works on an accepted sound only; a preview alone is turned away with a hint. The
    // event logged below records the opening of the dialog, while the saved preset is logged by
    // handlePresetSaved.
    if (! hasAcceptedCurrent)
    {
        setStatus ("Preview a candidate, then Accept as Current to enable Save Preset.", true, false);
        return;
    }

    dataLogger.logEvent ("save_dialog", acceptedBaseCandidateId, true, "Opened normal preset save dialog from Zovodev.");
    wakeUploader();

    if (onSavePreset)
    {
        onSavePreset();
        setStatus ("Opening Save Preset dialog.", false, true);
    }
    else
    {
        setStatus ("Save dialog unavailable in this editor context.", true, false);
    }
}

//==============================================================================
bool OmbrixDevIntentPanel::isCurrentCandidate (int slot) const
{
    // The index alone is not enough: an accepted sound must exist, and no preview may be sounding
    // over it.
    return slot == currentCandidateIndex && hasAcceptedCurrent && activePreviewCandidateId.isEmpty();
}

// Makes sure the slot's candidate is what is heard, as a preview or as Current, and previews it
// only if it is neither. This spares a second apply when the user accepts the card already being
// previewed.
bool OmbrixDevIntentPanel::ensureCandidatePreviewed (int slot)
{
    if (! isSlotValid (slot))
        return false;

    const auto& id = generationResult.candidates.getReference (slot).id;
    // The id is compared along with the slot, so a preview whose candidate no longer sits in that
    // slot does not count as a match.
    if ((slot == activePreviewCandidateIndex && id == activePreviewCandidateId) || isCurrentCandidate (slot))
        return true;

    previewCandidate (slot);
    // Since previewCandidate returns nothing, success is read from the members: a failed apply
    // clears them, and an early return leaves them naming another candidate or none.
    return slot == activePreviewCandidateIndex && activePreviewCandidateId == generationResult.candidates.getReference (slot).id;
}

void OmbrixDevIntentPanel::acceptCandidateFromCard (int slot)
{
    if (! isSlotValid (slot))
        return;

    const auto n = juce::String (slot + 1);
    if (isCurrentCandidate (slot))
    {
        setStatus ("Candidate " + n + " is already Current: " + candidateName (slot) + ".", false, true);
        repaint();
    }
    else if (ensureCandidatePreviewed (slot))
    {
        acceptPreview();
    }
    else
    {
        setStatus ("Could not preview Candidate " + n + " before accepting.", true, false);
    }
}

// Chains the steps a save depends on. With slot 2 and nothing previewed, candidate 3 is previewed,
// accepted so that currentCandidateIndex becomes 2, and then the dialog opens. A candidate that is
// already Current goes straight to the dialog.
void OmbrixDevIntentPanel::saveCandidateFromCard (int slot)
{
    if (! isSlotValid (slot))
        return;

    const auto n = juce::String (slot + 1);
    if (! isCurrentCandidate (slot))
    {
        if (! ensureCandidatePreviewed (slot))
        {
            setStatus ("Could not preview Candidate " + n + " before saving.", true, false);
            return;
        }
        acceptPreview();
    }

    // Checked again because acceptPreview returns nothing and may have been refused; without this
    // the dialog could open for a sound that was not made Current.
    if (slot == currentCandidateIndex && hasAcceptedCurrent)
        openPresetSaveDialog();
    else
        setStatus ("Save stopped: Candidate " + n + " was not made Current.", true, false);
}
} // namespace ombrix::intent
