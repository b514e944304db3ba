// What the panel shows: the gate, the status line, the technical details,
// the heard chips, the published view state and the pane's actions.
#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include "processor/UiSettings.h"
#include "ui/zovodev/GenesisCandidateLabels.h"
#include "ui/zovodev/GenesisStarterPrompts.h"

using namespace OMBRIX::Processor;

namespace ombrix::intent
{
// Brings the visibility of the child components in line with the gate and the panel's flags, then
// publishes the result. Call it after changing a flag it reads, such as technicalDetailsShown or
// participationEnabled.
void OmbrixDevIntentPanel::updateGateVisibility()
{
    const auto open = ! isGated();

    promptEditor.setVisible (open);
    promptEditor.setEnabled (open);
    for (auto& b : modeButtons)
    {
        b.setVisible (open);
        b.setEnabled (open);
    }

    for (auto* b : { &generateButton, &ideaButton, &restoreButton, &detailsButton, &acceptButton, &saveButton })
        b->setVisible (open);

    if (open)
    {
        // Opening the gate does not enable everything: the generate and action buttons are handed
        // to their own update methods, which decide from the panel's state.
        ideaButton.setEnabled (true);
        updateGenerateEnabled();
        updateActionButtons();
    }
    else
    {
        // Hiding alone would not do, because refreshView publishes isEnabled and the view would
        // still offer these actions.
        for (auto* b : { &generateButton, &ideaButton, &restoreButton, &detailsButton, &acceptButton, &saveButton })
            b->setEnabled (false);
    }

    // The flags themselves are left alone while gated, so the row, popover and details come back
    // as they were when the gate opens.
    feedbackButton.setVisible (open && feedbackRowShown);
    feedbackPopover.setVisible (open && feedbackPopoverOpen);
    detailsEditor.setVisible (open && technicalDetailsShown);
    startCreatingButton.setVisible (! welcomeSeen);
    // The opt-in stays offered, in the welcome and afterwards, until the user shares.
    optInButton.setVisible (! participationEnabled);
    // Must come last, since it copies the button states set above.
    refreshView();
}

// Sets the status strip and logs the text in the technical details. An empty text clears the strip
// and adds no log line.
void OmbrixDevIntentPanel::setStatus (const juce::String& text, bool isError, bool isNotice)
{
    // All three fields are set before logging, because appendDetailsLine ends in refreshView and
    // would otherwise publish the old status.
    statusText = text;
    statusIsError = isError;
    statusIsNotice = isNotice;
    if (text.isNotEmpty())
        appendDetailsLine (text);
    // Needed for the empty text, where nothing has been logged and so nothing published yet.
    refreshView();
    // Redraws the strip with a margin of 6, not the whole panel. A caller that changes more than
    // the status must repaint that itself.
    repaint (statusArea.getSmallestIntegerContainer().expanded (6));
}

void OmbrixDevIntentPanel::appendDetailsLine (const juce::String& line)
{
    // The first line becomes the headline of a full report, so the log starts with the report's
    // heading.
    if (detailsLog.isEmpty())
    {
        showTechnicalReport (line);
        return;
    }

    // A report ends in a newline, so the first line added after it is set off by a blank line and
    // later ones follow directly.
    detailsLog << "\n"
               << line;
    detailsEditor.setText (detailsLog, false);
    refreshView();
}

// Rebuilds the log from the current result and replaces what was there, including lines added by
// appendDetailsLine. Empty parts are left out.
void OmbrixDevIntentPanel::showTechnicalReport (const juce::String& headline)
{
    const auto& r = generationResult;
    juce::StringArray lines;
    lines.add ("OMBRIX GENESIS TECHNICAL DETAILS");
    lines.add (headline);
    lines.add ({});
    lines.add ("Mode: " + longModeName (modeIndex));
    lines.add (baseLabel());
    if (modeDecisionText.isNotEmpty())
        lines.add ("Mode decision: " + modeDecisionText);
    if (r.seedSource.isNotEmpty())
        lines.add ("Seed: " + r.seedSource);
    if (r.resolved)
    {
        lines.add ("Outcome: " + humaniseTag (userOutcomeKindName (r.userOutcomeKind)));
        if (r.transformTaskType != TransformTaskType::None)
            lines.add ("Transform task: " + humaniseTag (transformTaskTypeName (r.transformTaskType)));
    }

    // The outcome above depends on resolved and this part on passed, so a result that is resolved
    // but not passed shows its outcome and then the user message, if it has one.
    if (r.passed)
    {
        lines.add ("Detected: " + humaniseTag (soundTypeName (r.intent.soundType)) + " / "
                   + humaniseTag (polyphonyName (r.intent.polyphony)));
        const auto joined = [&lines] (const char* label, const juce::StringArray& list, const char* separator)
        {
            if (! list.isEmpty())
                lines.add (juce::String (label) + list.joinIntoString (separator));
        };
        joined ("Descriptors: ", r.intent.descriptors, ", ");
        joined ("Performance: ", r.intent.performanceDescriptors, ", ");
        joined ("FX: ", r.intent.fxDescriptors, ", ");
        joined ("Fallbacks: ", r.intent.fallbackNotes, " | ");
        joined ("Seed notes: ", seedNotes, " | ");
        lines.add ({});
        lines.add ("Candidates: " + juce::String (r.candidates.size()));
        // Numbered from 1 like the cards.
        for (int i = 0; i < r.candidates.size(); ++i)
            lines.add ("  " + juce::String (i + 1) + ". " + r.candidates.getReference (i).preset.name);
    }
    else if (r.userMessage.isNotEmpty())
    {
        lines.add ("Result: " + r.userMessage);
    }

    // The four lists hang on this reason: without one, no validation lines are printed. It is
    // tested apart from passed, so diagnostics can also follow a list of candidates.
    if (r.developerFailureReason.isNotEmpty())
    {
        lines.add ({});
        lines.add ("Developer diagnostics:");
        lines.add (r.developerFailureReason);
        const auto listed = [&lines] (const char* label, const juce::StringArray& list)
        {
            if (! list.isEmpty())
                lines.add (juce::String (label) + list.joinIntoString (" | "));
        };
        listed ("Hard validation: ", r.hardValidationErrors);
        listed ("Repair findings: ", r.repairValidationIssues);
        listed ("Warnings: ", r.validationWarnings);
        listed ("Diagnostics: ", r.validationDiagnostics);
    }

    detailsLog = lines.joinIntoString ("\n") + "\n";
    detailsEditor.setText (detailsLog, false);
    refreshView();
}

void OmbrixDevIntentPanel::setTechnicalDetailsShown (bool shown)
{
    // An unchanged value stops here and causes no new layout and no callback.
    if (shown == technicalDetailsShown)
        return;

    technicalDetailsShown = shown;
    // The texts must be set before updateGateVisibility, which ends in refreshView and publishes
    // them.
    applyActionButtonTexts();
    // During the transform interlock the button stays active even when the details are closed.
    detailsButton.setActive (transformInterlockShown || shown);
    updateGateVisibility();
    if (onLayoutChanged)
        onLayoutChanged();
    // Called directly because JUCE calls it by itself when the size changes, and the callback may
    // leave the size as it was.
    resized();
    repaint();
}

void OmbrixDevIntentPanel::refreshChips()
{
    // The chips come from the last generation result, not from the prompt, so typing alone does
    // not change them.
    heardChips = heardChipsFor (generationResult);
    refreshView();
}

//==============================================================================
bool OmbrixDevIntentPanel::isSlotValid (int slot) const
{
    // A slot counts when the result passed and holds a candidate there: with three candidates,
    // slot 3 is not valid. A result that did not pass makes every slot invalid, even if it lists
    // candidates.
    return slot >= 0 && slot < 4 && generationResult.passed && slot < generationResult.candidates.size();
}

juce::String OmbrixDevIntentPanel::candidateName (int slot) const
{
    return candidateDisplayName (generationResult, slot);
}

// Returns the texts for one card, read anew when the candidate's info or name has changed. The
// slot must be a valid index into the cache, as it is not checked. The reference points into the
// cache, so a later call for the same slot can change what it shows.
const OmbrixDevIntentPanel::CardTexts& OmbrixDevIntentPanel::cardTexts (int slot)
{
    auto& texts = cardTextsCache[(size_t) slot];
    const auto listed = slot < generationResult.candidates.size();
    if (listed)
    {
        // The texts read the candidate's info and name alone, and reading them parses the info's JSON several
        // times over: every change the panel shows would pay for that on each card.
        const auto& candidate = generationResult.candidates.getReference (slot);
        // The listed test matters because an emptied slot keeps its old info and name while its
        // texts are rewritten. Without it, the same candidate coming back would match and get the
        // texts of the empty slot. Anything new that the texts depend on must join this
        // comparison.
        if (texts.listed && texts.infoJson == candidate.candidateInfoJson && texts.presetName == candidate.preset.name)
            return texts;
        texts.infoJson = candidate.candidateInfoJson;
        texts.presetName = candidate.preset.name;
    }

    texts.listed = listed;
    texts.displayName = candidateDisplayName (generationResult, slot);
    texts.description = candidateDescription (generationResult, slot);
    texts.shortLabel = candidateShortLabel (generationResult, slot);
    texts.axis = candidateVariationAxis (generationResult, slot);
    return texts;
}

// Builds a complete new view state from the panel's fields and hands it over in one go. The
// candidate cards are painted from that state, so a change to a field used here shows there after
// this has run.
void OmbrixDevIntentPanel::refreshView()
{
    GenesisViewState s;
    s.promptText = promptEditor.getText();
    s.modeIndex = modeIndex;
    s.modeDecisionText = modeDecisionText;
    s.chips = heardChips;
    s.baseLabel = baseShortLabel();
    s.statusText = compactStatusText (statusText);
    s.statusIsError = statusIsError;
    s.statusIsNotice = statusIsNotice;
    // Component::isEnabled reads false while any parent is disabled.
    s.generateEnabled = generateButton.isEnabled();
    s.restoreEnabled = restoreButton.isEnabled();
    s.detailsEnabled = detailsButton.isEnabled();
    s.acceptEnabled = acceptButton.isEnabled();
    s.saveEnabled = saveButton.isEnabled();
    s.restoreLabel = restoreButton.getButtonText();
    s.detailsLabel = transformInterlockShown ? detailsButton.getButtonText()
                                             : juce::String (technicalDetailsShown ? "Hide Details" : "Technical Details");
    s.acceptLabel = acceptButton.getButtonText();
    s.saveLabel = saveButton.getButtonText();
    s.technicalDetailsText = detailsLog;
    s.technicalDetailsShown = technicalDetailsShown;
    s.transformInterlockShown = transformInterlockShown;
    s.learningOffNoticeShown = ! participationEnabled;
    s.welcomeNoticeShown = ! welcomeSeen;
    s.interactive = ! isGated();
    // Busy is read off the status text: setting any other status ends it, and a reworded progress
    // message must go through kGeneratingText.
    s.busy = statusText == kGeneratingText;

    for (int i = 0; i < 4; ++i)
    {
        auto& card = s.cards[(size_t) i];
        card.index = i;
        card.hasCandidate = isSlotValid (i);
        // Fetched for empty slots too, which still need a short label and an axis for their
        // colour.
        const auto& texts = cardTexts (i);
        if (card.hasCandidate)
        {
            if (previewFailed[(size_t) i])
                card.state = GenesisCardState::failed; // a failed preview outranks Current
            else if (i == currentCandidateIndex && activePreviewCandidateIndex < 0)
                card.state = GenesisCardState::current;
            else if (i == activePreviewCandidateIndex)
                card.state = GenesisCardState::previewing;
            else
                card.state = GenesisCardState::idle;
            card.candidateId = generationResult.candidates.getReference (i).id;
            card.displayName = texts.displayName;
            card.description = texts.description;
        }
        else
        {
            // State and id keep their defaults for an empty slot.
            card.displayName = "Candidate " + juce::String (i + 1);
        }
        card.shortLabel = card.badge = texts.shortLabel;
        card.accentColour = variationAxisColour (texts.axis);
        card.glyphId = candidateGlyph (generationResult.intent.soundType, i);
    }

    viewModel.setState (std::move (s));
}

// Fills the callbacks through which the view drives the panel. Each holds a weak reference, so a
// call that comes after the panel is gone does nothing.
void OmbrixDevIntentPanel::installPaneActions()
{
    juce::WeakReference<OmbrixDevIntentPanel> self (this);
    // Wraps an action without arguments in that check; the callbacks that take an argument make it
    // themselves.
    const auto guarded = [self] (auto action)
    {
        return [self, action]
        {
            if (auto* panel = self.get())
                action (*panel);
        };
    };

    paneActions.promptChanged = [self] (const juce::String& text)
    {
        // The comparison stops a text that is already in the editor from being set again and sent
        // round in a loop. The true argument makes the editor report the change, unlike the silent
        // setText in loadStarterPrompt.
        if (auto* panel = self.get(); panel != nullptr && panel->promptEditor.getText() != text)
            panel->promptEditor.setText (text, true);
    };
    paneActions.modeSelected = [self] (int mode)
    {
        if (auto* panel = self.get())
            panel->selectModeManually (mode);
    };
    paneActions.generate = guarded ([] (OmbrixDevIntentPanel& p)
                                    { p.runGeneration(); });
    paneActions.candidateClicked = [self] (int slot)
    {
        if (auto* panel = self.get())
            panel->previewCandidate (slot);
    };
    // During the transform interlock this button and the next two have other jobs: restore,
    // cancel, and accept and generate. The flag is read at the click, so the callbacks need no
    // reinstalling when it changes.
    paneActions.restoreAction = guarded ([] (OmbrixDevIntentPanel& p)
                                         { p.transformInterlockShown ? p.restoreFromInterlock() : p.restorePreviousSound(); });
    paneActions.detailsAction = guarded ([] (OmbrixDevIntentPanel& p)
                                         { p.transformInterlockShown ? p.cancelTransformInterlock()
                                                                     : p.setTechnicalDetailsShown (! p.technicalDetailsShown); });
    paneActions.acceptAction = guarded ([] (OmbrixDevIntentPanel& p)
                                        { p.transformInterlockShown ? p.acceptAndGenerate() : p.acceptPreview(); });
    paneActions.saveAction = guarded ([] (OmbrixDevIntentPanel& p)
                                      { p.openPresetSaveDialog(); });
    paneActions.idea = guarded ([] (OmbrixDevIntentPanel& p)
                                { p.loadNextStarterIdea(); });
    paneActions.startCreating = guarded ([] (OmbrixDevIntentPanel& p)
                                         { p.acknowledgeWelcome(); });
    paneActions.shareSessions = guarded ([] (OmbrixDevIntentPanel& p)
                                         { p.enableParticipation(); });
    paneActions.close = guarded ([] (OmbrixDevIntentPanel& p)
                                 {
                                     // An empty std::function throws when called, so the callback
                                     // is tested first.
                                     if (p.onClose)
                                         p.onClose(); });
}

// Returns the slot under the position, or -1 between and outside the cards. Empty slots are found
// too, so callers that need a candidate must check isSlotValid.
int OmbrixDevIntentPanel::cardAt (juce::Point<float> position) const
{
    for (int i = 0; i < 4; ++i)
        if (cardBounds[(size_t) i].contains (position))
            return i;
    return -1;
}

void OmbrixDevIntentPanel::showCandidateMenu (int slot)
{
    if (! isSlotValid (slot))
        return;

    juce::PopupMenu menu;
    // These ids must match the cases in handleCandidateMenuChoice. JUCE reports 0 when the menu is
    // dismissed, so 0 must stay free.
    menu.addItem (1, "Preview Candidate");
    menu.addItem (2, "Accept as Current");
    menu.addItem (3, "Save This Candidate...");
    menu.addSeparator();
    menu.addItem (4, "Show Technical Details");

    const auto at = juce::Desktop::getMousePosition();
    juce::WeakReference<OmbrixDevIntentPanel> self (this);
    // Raised before the menu opens and lowered in its callback, which also runs on dismissal. The
    // callback keeps the slot number, so the choice applies to the candidate the slot holds by
    // then.
    candidateMenuOpen = true;
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea ({ at.x, at.y, 1, 1 }),
                        [self, slot] (int choice)
                        {
                            if (auto* panel = self.get())
                            {
                                panel->candidateMenuOpen = false;
                                panel->handleCandidateMenuChoice (choice, slot);
                            }
                        });
}

void OmbrixDevIntentPanel::handleCandidateMenuChoice (int choice, int slot)
{
    switch (choice)
    {
        case 1: previewCandidate (slot); break;
        case 2: acceptCandidateFromCard (slot); break;
        case 3: saveCandidateFromCard (slot); break;
        case 4:
            // Checked again because the result may have changed while the menu was open.
            if (isSlotValid (slot))
            {
                // The report is written first, since setTechnicalDetailsShown returns at once when
                // the details are already open.
                showTechnicalReport ("Candidate " + juce::String (slot + 1) + ": " + candidateName (slot));
                setTechnicalDetailsShown (true);
            }
            break;
        default: break;
    }
}

//==============================================================================
void OmbrixDevIntentPanel::loadStarterPrompt (int index, bool force)
{
    // Without force, a prompt the user has edited stays unless isPromptReplaceable allows the
    // change. The test needs the old starterIndex, so it comes before the assignment below.
    if (! force && promptEditedByUser && ! isPromptReplaceable (starterIndex, promptEditedByUser, promptEditor.getText()))
        return;

    // Keeps the index inside the list: -1 becomes 0, and the count itself becomes the last prompt.
    starterIndex = juce::jlimit (0, kStarterPromptCount - 1, index);
    {
        // The flag is up just for this block and goes back to its former value at the closing
        // brace, before the updates below run.
        const juce::ScopedValueSetter<bool> programmatic (settingPromptProgrammatically, true);
        promptEditor.setText (starterPrompts()[(size_t) starterIndex].prompt, false);
        promptEditor.setCaretPosition (0);
    }
    // The new text counts as unedited, so a later load may replace it without force.
    promptEditedByUser = false;
    updateGenerateEnabled();
    updateAutoModeFromPrompt();
    // The chips still come from the last result; this call is also what publishes the new prompt
    // when force is false.
    refreshChips();
    // Shown as a notice when a sound has already been accepted.
    if (force)
        setStatus ("Starter idea loaded. Generate when ready.", false, hasAcceptedCurrent);
}

void OmbrixDevIntentPanel::loadNextStarterIdea()
{
    // Forced, so it replaces even a prompt the user typed.
    loadStarterPrompt (nextStarterPromptIndex (getUiSettingsFile()), true);
    // Comes after the load because it rebuilds the log, replacing the status line that setStatus
    // has just added there.
    showTechnicalReport ("Starter idea loaded. Describe or generate when ready.");
    // setStatus redraws just the strip, while the load can also change the header's mode text.
    repaint();
}
} // namespace ombrix::intent
