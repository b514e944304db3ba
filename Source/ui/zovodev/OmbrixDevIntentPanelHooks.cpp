// The panel's hooks outside the generation flows: the welcome and the
// sharing consent, the feedback answer, the preset save and the edit check,
// which also follows an undo or redo of an accept.
#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include "processor/UiSettings.h"

using namespace OMBRIX::Processor;

namespace ombrix::intent
{
void OmbrixDevIntentPanel::wakeUploader()
{
    if (participationEnabled && sources.uploader != nullptr)
        sources.uploader->requestUploadPass();
}

void OmbrixDevIntentPanel::refreshParticipationSetting()
{
    participationEnabled = isGenesisParticipationEnabled();
    welcomeSeen = getUiSettingsFile().getBoolValue ("genesisWelcomeSeen", false);

    // Sharing is not the price of Zovodev: turning it off stops the log and leaves the session as it is.
    enableLogging();
    updateGateVisibility();
    if (onLayoutChanged)
        onLayoutChanged();
    updateGenerateEnabled();
    updateActionButtons();
    resized();
    repaint();
}

void OmbrixDevIntentPanel::acknowledgeWelcome()
{
    auto& settings = getUiSettingsFile();
    settings.setValue ("genesisWelcomeSeen", true);
    settings.saveIfNeeded();
    welcomeSeen = true;
    updateGateVisibility();
    updateActionButtons();
    if (onLayoutChanged)
        onLayoutChanged();
    resized();
    repaint();
}

void OmbrixDevIntentPanel::enableParticipation()
{
    auto& settings = getUiSettingsFile();
    settings.setValue ("genesisParticipationEnabled", true);
    settings.saveIfNeeded();
    if (sources.uploader != nullptr)
    {
        sources.uploader->setParticipationEnabled (true);
        sources.uploader->requestUploadPass();
    }
    refreshParticipationSetting();
}

void OmbrixDevIntentPanel::handlePresetSaved()
{
    refreshParticipationSetting();
    if (! acceptedBaseState.isValid())
        return;

    if (participationEnabled)
    {
        const auto saved = sound.copyState();
        dataLogger.logRefinementDelta (acceptedBaseState, saved, acceptedBaseCandidateId, acceptedBasePrompt,
                                       acceptedBasePromptRedacted, acceptedBasePromptHash);
        dataLogger.logSaveOutcome ("saved", acceptedBaseCandidateId, saved);
        wakeUploader();
    }

    clearAcceptedBase();
    hasAcceptedCurrent = false;
    savedPresetCurrent = true;
    updateActionButtons();
    repaint();
}

void OmbrixDevIntentPanel::submitFeedback (const juce::String& sentiment, const juce::StringArray& tags, const juce::String& text)
{
    // Sharing off: a rating goes nowhere, not even into the local log.
    const auto target = feedbackTarget();
    if (target.isEmpty() || ! participationEnabled)
        return;

    const auto comment = text.substring (0, FeedbackPopover::kCommentLimit);
    const auto stage = target == acceptedBaseCandidateId ? "after_accept" : "on_candidate";
    const auto state = sound.copyState();
    dataLogger.logFeedback (target, stage, sentiment, tags, comment, &state);
    feedbackGivenCandidateIds.addIfNotAlreadyThere (target);
    wakeUploader();
    setStatus ("Feedback sent", false, currentCandidateIndex >= 0 && hasAcceptedCurrent);
    setFeedbackPopoverOpen (false);
    updateActionButtons();
}

void OmbrixDevIntentPanel::setFeedbackPopoverOpen (bool shouldBeOpen)
{
    if (shouldBeOpen)
    {
        const auto target = feedbackTarget();
        if (isGated() || ! participationEnabled || target.isEmpty() || feedbackGivenCandidateIds.contains (target))
            return;
    }

    if (feedbackPopoverOpen == shouldBeOpen)
        return;

    feedbackPopoverOpen = shouldBeOpen;
    if (shouldBeOpen)
        feedbackPopover.reset();
    feedbackPopover.setVisible (shouldBeOpen);
    layoutFeedbackControls();
    if (onLayoutChanged)
        onLayoutChanged();
    resized();
    repaint();
}

float OmbrixDevIntentPanel::feedbackPopoverHeight() const
{
    return (float) feedbackPopover.preferredHeight();
}

void OmbrixDevIntentPanel::checkForManualEdits()
{
    if (isGated() || isPreviewUnaccepted() || (! acceptedRestoredForm.isValid() && acceptsUndone.empty()))
        return;

    // Nothing changed since the last check: no copy, no hash. At rest this keeps the check to one counter read.
    const auto stamp = sound.changeStamp();
    if (stampChecked && stamp == lastCheckedStamp)
        return;
    lastCheckedStamp = stamp;
    stampChecked = true;

    const auto live = liveRestoredForm();
    const auto edited = detectManualEdits (live);
    if (followUndoAndRedo (live, edited) || edited == manualEditsSinceAccept)
        return;

    manualEditsSinceAccept = edited;
    refreshView();
    repaint (statusArea.toNearestInt().expanded (6));
}
} // namespace ombrix::intent
