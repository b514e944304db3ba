// The generation flow: the mode and the seed on the message thread, the
// engine on the candidate manager's worker, the outcome back on the message
// thread, with the Transform's rollback and the interlock that stops a
// Transform from a sound that is only previewed.
#include "ui/zovodev/OmbrixDevIntentPanel.h"

#include "intent/datalog/IntentDataFolder.h"
#include "intent/prompt/LibrarySeeds.h"
#include "intent/prompt/PromptAnalysis.h"
#include "processor/state/PresetFile.h"
#include "ui/zovodev/GenesisCandidateLabels.h"

namespace ombrix::intent
{
namespace
{

// Carries one sound generation from the button press to a logged result. runGeneration gathers
// request, base hashes and context in a PendingRun, and resolveSeed picks the starting state.
// deliverGeneration or abandonGeneration then hands over to finishGenerationOutcome, which empties
// pendingRun and writes the log. Those methods share pendingRun and generationResult, and the
// context has to be copied into the result before the run is finished. The interlock methods park
// a Transform's prompt until the user accepts, restores or cancels; accepting leads back into
// runGeneration.
juce::String resultUserMessage (const GenerationResult& result)
{
    return result.userMessage.isNotEmpty() ? result.userMessage : juce::String ("Zovodev finished without changing your patch.");
}
} // namespace

// The logger keeps its own flag, so this has to run again whenever participationEnabled changes.
// refreshParticipationSetting does that, and runGeneration repeats it before it builds a request.
void OmbrixDevIntentPanel::enableLogging()
{
    dataLogger.enabled = participationEnabled;
    dataLogger.includeRawPrompt = false; // raw prompts stay on this machine
}

// Builds the whole run in a local PendingRun and stores it in pendingRun only once nothing can
// stop it before the seed step. The earlier returns therefore leave no half-started run behind and
// need no call to finishGenerationOutcome.
void OmbrixDevIntentPanel::runGeneration()
{
    if (candidateManager.isGenerating())
        return; // one run at a time; the second press is ignored

    refreshParticipationSetting();
    setFeedbackPopoverOpen (false);

    updateGenerateEnabled();
    if (! generateButton.isEnabled())
    {
        setStatus ("Enter a sound description first.", true, false);
        return;
    }

    enableLogging();

    PendingRun run;
    bool manual = false;
    // Copied before the flag is cleared below, because the context still needs to record that this
    // run came through the interlock.
    const auto queuedAcceptAndGenerate = acceptAndGeneratePending;
    if (queuedAcceptAndGenerate)
    {
        // The user's choice was made when the interlock was shown, so the mode is fixed to
        // Transform here and neither mode detection nor the interlock check runs again. The flags
        // are used up at once, so that the next press starts as an ordinary run.
        manual = pendingTransformManual;
        acceptAndGeneratePending = pendingTransformManual = manualModeSelected = false;
        pendingTransformPrompt.clear();
        setMode (1, "Base: Current sound", false);
        run.mode = 1;
    }
    else
    {
        manual = manualModeSelected;
        run.mode = resolveModeForGeneration();
        // Only mode 1 builds on the live sound, so only it has to wait while that sound is an
        // unaccepted preview. Create and the library take their seed from elsewhere.
        if (run.mode == 1 && isPreviewUnaccepted())
        {
            showTransformInterlock (promptEditor.getText().trim(), manual);
            return;
        }
    }

    run.transform = run.mode == 1;
    auto& request = run.request;
    request.prompt = promptEditor.getText().trim();
    request.candidateCount = 4;
    // The cast relies on the mode numbers matching the order of SeedMode: 0 has to stay
    // CreateFromInit, as the fallback in resolveSeed also assumes.
    request.seedMode = (SeedMode) run.mode;
    request.refineCurrent = run.transform;
    request.manuallySelectedMode = manual;
    if (participationEnabled)
    {
        // The salt lives in the data folder, which stays untouched until the user shares.
        const auto salt = loadOrCreatePromptSalt (sources.dataFolder.getFullPathName().isNotEmpty() ? sources.dataFolder
                                                                                                    : getIntentDataFolder());
        // The bytes are the UTF-8 text without its terminating zero. With sharing off the block
        // keeps its default value and no salt is loaded or created.
        request.installationSalt = juce::MemoryBlock (salt.toRawUTF8(), salt.getNumBytesAsUTF8());
    }

    // Has to be worked out before clearAcceptedTracking below. Without a valid accepted form there
    // is nothing to compare with, and the answer is false.
    manualEditsSinceAccept = acceptedRestoredForm.isValid() && detectManualEdits (liveRestoredForm());
    // A copy of the panel's fields as they stand at the press. Several of them are reset further
    // down, long before the result arrives, so fillGenerationContext reads this copy and not the
    // fields.
    auto& context = run.context;
    context.genesisBaseState = baseStateName (currentBaseState());
    context.genesisBaseLabel = baseLabel();
    context.activePreviewCandidateId = activePreviewCandidateId;
    context.activePreviewCandidateIndex = activePreviewCandidateIndex;
    context.acceptedCurrentCandidateId = acceptedCurrentCandidateId;
    context.acceptedCurrentCandidateIndex = acceptedCurrentCandidateIndex;
    context.manualEditsSinceAccept = manualEditsSinceAccept;
    context.transformBaseInterlockShown = queuedAcceptAndGenerate;
    context.transformBaseInterlockChoice = queuedAcceptAndGenerate ? "accept_and_generate" : "";
    run.startHash = liveStateHash();
    run.startRestoreHash = liveRestoreHash();
    context.transformBaseSnapshotHash = context.baseSnapshotHashBeforeGenerate = run.startHash;

    if (run.transform)
    {
        // An active preview has to be taken off first, or the Transform would use the temporary
        // sound as its base. If that fails, the run stops here with only the restore event logged.
        if (sound.isPreviewActive())
        {
            juce::String message;
            IntentPreviewReport report;
            const auto ok = sound.restorePreview (message, report);
            juce::NamedValueSet extras;
            extras.set ("candidatePreviewStateCleared", report.candidatePreviewStateCleared);
            extras.set ("postPreviewSnapshotHash", report.postPreviewSnapshotHash);
            dataLogger.logEvent ("restore", activePreviewCandidateId, ok, message, &extras);
            if (! ok)
            {
                setStatus ("Transform stopped: the previous preview could not be restored safely.", true, false);
                updateActionButtons();
                repaint();
                return;
            }
        }
        activePreviewCandidateId.clear();
        activePreviewCandidateIndex = -1;
        // Taken after the preview is gone, so the snapshot and its two hashes describe the sound
        // that a failed Transform is measured against and rolled back to. startHash and
        // startRestoreHash were read earlier, before that restore.
        run.preTransformSnapshot = sound.copyState();
        run.preTransformHash = sound.hashState (run.preTransformSnapshot);
        run.preTransformRestoreHash = sound.hashRestoredSound (run.preTransformSnapshot);
    }

    activePreviewCandidateId.clear();
    activePreviewCandidateIndex = currentCandidateIndex = hoveredCandidateIndex = -1;
    previewFailed.fill (false);
    // Create and library runs drop the accepted sound straight away. A Transform keeps it until
    // deliverGeneration sees a passed result, so a failed one does not lose the accepted base.
    if (! run.transform)
    {
        hasAcceptedCurrent = false;
        clearAcceptedBase();
        clearAcceptedTracking();
    }
    statusIsError = statusIsNotice = false;
    // Also serves as a marker: finishGenerationOutcome compares statusText with this constant to
    // find out whether any outcome message has replaced it.
    statusText = kGeneratingText;
    generationResult = GenerationResult();
    // Stored before resolveSeed, whose failure path needs pendingRun to report and log. The local
    // run has been moved from, so the code below reads only *pendingRun.
    pendingRun = std::move (run);
    updateActionButtons();
    repaint();

    GenesisSeed seed;
    // On false, resolveSeed has already shown, logged and closed the run, so the worker must not
    // be started.
    if (! resolveSeed (*pendingRun, seed))
        return;

    GenerationInputs inputs;
    // Copied after resolveSeed, because a library run without a match rewrites the request. For
    // example, mode 2 becomes 0 and seedMode becomes CreateFromInit before the engine sees it.
    inputs.request = pendingRun->request;
    inputs.seed = std::move (seed);
    // The same number as request.candidateCount above; change both together, or the log and the
    // engine would disagree.
    inputs.wantedCount = 4;
    inputs.wavetables = makeWavetableDataView (sound.catalogueEntries());
    inputs.script = sources.script;

    // The panel can be destroyed while the engine works. The weak reference then gives null and
    // the result is dropped.
    juce::WeakReference<OmbrixDevIntentPanel> self (this);
    candidateManager.startGeneration (std::move (inputs), [self] (const GenerationResult& result)
                                      {
                                          if (auto* panel = self.get())
                                              panel->deliverGeneration (result); });
    refreshView();
}

// Returns true with the seed filled in, or false after closing the run itself. The run is passed
// by reference because the library fallback changes its mode.
bool OmbrixDevIntentPanel::resolveSeed (PendingRun& run, GenesisSeed& seed)
{
    seed.mode = (SeedMode) run.mode;
    seed.sourceName = "unset";
    seedNotes.clear();

    if (run.transform)
    {
        seedNotes.add ("Mode auto-detect selected Transform; seeding from the current live patch to protect the active Zovodev sound.");
        seed.state = sound.transformSeed();
        seed.sourceName = "current_loaded_patch";
        seed.loadedPatchIndependent = false;
        return true;
    }

    if (run.mode == 2)
    {
        const auto intent = analysePrompt (run.request.prompt, run.request.constraints, run.request.installationSalt);
        for (const auto& entry : scoreLibrarySeedCandidates (intent, collectLibrarySeedCandidates (sound.libraryRecords())))
        {
            // Stopping at the first score below the threshold relies on the list being sorted best
            // first. A preset that does not load is skipped instead, so the next one that still
            // reaches the threshold becomes the seed.
            if (entry.score < kLibrarySeedThreshold)
                break;
            auto tree = loadPresetStateTree (entry.file);
            if (! tree.isValid())
                continue;
            seed.state = tree;
            seed.sourceName = "library:" + entry.name;
            seed.loadedPatchIndependent = true;
            seedNotes.add ("Seeded from library preset '" + entry.name + "' with match score " + juce::String (entry.score, 2) + ".");
            return true;
        }

        seedNotes.add ("No matching library seed found; fell back to Create.");
        // The run, its request and the seed each hold the mode, and the panel shows it, so all
        // four change together. run.transform can stay as it is: it is false for mode 2 and for
        // mode 0. Control then goes on to the init seed below.
        run.mode = 0;
        run.request.seedMode = seed.mode = SeedMode::CreateFromInit;
        setMode (0, modeDecisionText, false);
    }

    const auto init = sound.buildInitSeed();
    seed.sourceName = init.source;
    seed.state = init.state;
    seed.loadedPatchIndependent = true;
    seedNotes.addArray (init.notes);
    if (init.state.isValid())
        return true;

    generationResult = GenerationResult();
    // Marked as resolved so that finishGenerationOutcome keeps this specific message and reason
    // and does not put its generic failure in their place.
    generationResult.resolved = true;
    generationResult.developerFailureReason = generationResult.error = "Create init failed: " + init.error;
    generationResult.userMessage = "Zovodev could not start Create safely. Your current patch is unchanged.";
    generationResult.userOutcomeKind = UserOutcomeKind::HardSafetyFailure;
    generationResult.seedMode = seed.mode;
    generationResult.seedSource = seed.sourceName;
    generationResult.loadedPatchIndependent = true;
    fillGenerationContext();
    generationResult.baseSnapshotHashAfterGenerate = liveStateHash();
    generationResult.transformBasePreserved = false;
    candidateManager.setCandidates ({});
    refreshChips();
    showTechnicalReport (generationResult.userMessage);
    setStatus (generationResult.userMessage, true, false);
    finishGenerationOutcome();
    return false;
}

// Call it after generationResult has been assigned, since assigning would wipe these fields, and
// before finishGenerationOutcome, which empties pendingRun and turns this into a no-op.
void OmbrixDevIntentPanel::fillGenerationContext()
{
    if (! pendingRun.has_value())
        return;

    const auto& c = pendingRun->context;
    auto& r = generationResult;
    r.genesisBaseState = c.genesisBaseState;
    r.genesisBaseLabel = c.genesisBaseLabel;
    r.activePreviewCandidateId = c.activePreviewCandidateId;
    r.activePreviewCandidateIndex = c.activePreviewCandidateIndex;
    r.acceptedCurrentCandidateId = c.acceptedCurrentCandidateId;
    r.acceptedCurrentCandidateIndex = c.acceptedCurrentCandidateIndex;
    r.manualEditsSinceAccept = c.manualEditsSinceAccept;
    r.transformBaseInterlockShown = c.transformBaseInterlockShown;
    r.transformBaseInterlockChoice = c.transformBaseInterlockChoice;
    r.transformBaseSnapshotHash = c.transformBaseSnapshotHash;
    r.baseSnapshotHashBeforeGenerate = c.baseSnapshotHashBeforeGenerate;
    r.preTransformSnapshotHash = pendingRun->preTransformHash;
}

void OmbrixDevIntentPanel::deliverGeneration (const GenerationResult& result)
{
    // A run that was already closed, for instance by abandonGeneration, has no pendingRun left,
    // and its late result is ignored.
    if (! pendingRun.has_value())
        return;

    // This reference points into pendingRun, which finishGenerationOutcome empties. Nothing after
    // that call may use run.
    auto& run = *pendingRun;
    generationResult = result;
    fillGenerationContext();
    candidateManager.setCandidates (result.passed ? result.candidates : juce::Array<GenesisCandidate>());

    if (result.passed)
    {
        refreshChips();
        const auto message = resultUserMessage (generationResult);
        showTechnicalReport (message);
        setStatus (message, false, false);
        // This and the hash below are read before the first candidate is previewed, so they
        // describe the base sound and not a candidate.
        generationResult.candidatePreviewStateCleared = ! sound.isPreviewActive();
        generationResult.baseSnapshotHashAfterGenerate = liveStateHash();
        if (run.transform)
        {
            generationResult.transformBasePreserved = liveRestoreHash() == run.startRestoreHash;
            hasAcceptedCurrent = false;
            clearAcceptedBase();
            clearAcceptedTracking();
            currentCandidateIndex = -1;
        }
        else
        {
            generationResult.transformBasePreserved = true;
        }

        finishGenerationOutcome();
        // Comes after the run is closed and logged, because previewing changes the live sound that
        // the result has just recorded.
        if (! generationResult.candidates.isEmpty())
            previewCandidate (0);
        return;
    }

    juce::String rollbackLine;
    if (run.transform)
    {
        // The live sound may have moved while the engine worked; a failed Transform puts back the sound it started from.
        // Sounds compare by the restore hash: a rollback recreates FX modules under new ids.
        generationResult.liveStateMutatedDuringFailedGenerate = liveRestoreHash() != run.preTransformRestoreHash;
        if (generationResult.liveStateMutatedDuringFailedGenerate)
        {
            juce::String message;
            generationResult.restoreAppliedOnFailure = sound.restoreSnapshot (run.preTransformSnapshot, message);
            rollbackLine = "R2-f failed-generation rollback: " + message;
        }
        generationResult.postFailureSnapshotHash = generationResult.baseSnapshotHashAfterGenerate = liveStateHash();
        // Measured again on the live sound, whatever restoreSnapshot reported. If the base hashed
        // to A and the sound had moved to B, a working rollback reads A and gives true; if it
        // still reads B, this is false and the status becomes an error.
        generationResult.transformBasePreserved = liveRestoreHash() == run.preTransformRestoreHash;
        generationResult.candidatePreviewStateCleared = ! sound.isPreviewActive();
        generationResult.failureWasSafeNoMutation = generationResult.transformBasePreserved && generationResult.candidatePreviewStateCleared;
    }

    activePreviewCandidateId.clear();
    activePreviewCandidateIndex = currentCandidateIndex = -1;
    // A Transform already has this hash from the block above, taken after any rollback. Other runs
    // usually get it here.
    if (generationResult.baseSnapshotHashAfterGenerate.isEmpty())
        generationResult.baseSnapshotHashAfterGenerate = liveStateHash();
    if (! run.transform)
        generationResult.transformBasePreserved = true;

    auto message = resultUserMessage (generationResult);
    if (run.transform && generationResult.transformBasePreserved)
        message << " Base preserved: Current sound.";

    refreshChips();
    showTechnicalReport (message);
    if (rollbackLine.isNotEmpty())
        appendDetailsLine (rollbackLine); // after the report, which starts the details anew
    // A Transform whose rollback did not bring its base back left the sound changed: always an error.
    const auto isError = generationResult.userOutcomeKind == UserOutcomeKind::HardSafetyFailure
                         || (run.transform && ! generationResult.transformBasePreserved);
    setStatus (message, isError, false);
    finishGenerationOutcome();
}

// Closes a run exactly once, whichever path ends it. Callers have to set the result and its
// context first, because the log entry is written from them at the end.
void OmbrixDevIntentPanel::finishGenerationOutcome()
{
    if (! pendingRun.has_value() || pendingRun->finished)
        return;

    // Moved out and cleared before any status or view call, so a nested call returns at the check
    // above. The local copy keeps the request alive for the log.
    auto run = std::move (*pendingRun);
    pendingRun.reset();
    auto& r = generationResult;

    // Catches a run that ended without a stated outcome, such as one given up midway, and turns it
    // into a definite failure. A reason that is already there is kept.
    if (! r.resolved)
    {
        r.resolved = true;
        r.userOutcomeKind = UserOutcomeKind::HardSafetyFailure;
        r.userMessage = run.request.refineCurrent ? "Zovodev could not run this Transform safely. Your patch is unchanged."
                                                  : "Zovodev could not finish safely. Please try again.";
        if (r.developerFailureReason.isEmpty())
            r.developerFailureReason = "Generation left without an explicit engine outcome.";
        r.error = r.developerFailureReason;
    }

    // If no path has set a message, the panel would go on showing the generating text, so the
    // outcome's own text replaces it.
    if (statusText == kGeneratingText)
        setStatus (resultUserMessage (r), r.userOutcomeKind == UserOutcomeKind::HardSafetyFailure, false);
    r.uiExitedWaitingState = statusText != kGeneratingText;

    refreshChips();
    updateActionButtons();
    repaint();
    dataLogger.logGenerate (run.request, r);
}

// Does nothing when the engine is idle. The context is copied before the run is closed, so the log
// entry of an abandoned run still names its base.
void OmbrixDevIntentPanel::abandonGeneration()
{
    if (! candidateManager.isGenerating())
        return;

    candidateManager.cancelGeneration();
    fillGenerationContext();
    finishGenerationOutcome();
}

//==============================================================================
void OmbrixDevIntentPanel::logInterlockChoice (const juce::String& choice, bool success, const juce::String& message)
{
    juce::NamedValueSet report;
    report.set ("genesisBaseState", baseStateName (currentBaseState()));
    report.set ("genesisBaseLabel", baseLabel());
    report.set ("activePreviewCandidateId", activePreviewCandidateId);
    report.set ("activePreviewCandidateIndex", activePreviewCandidateIndex);
    report.set ("acceptedCurrentCandidateId", acceptedCurrentCandidateId);
    report.set ("acceptedCurrentCandidateIndex", acceptedCurrentCandidateIndex);
    report.set ("manualEditsSinceAccept", manualEditsSinceAccept);
    report.set ("transformBaseInterlockShown", true);
    report.set ("transformBaseInterlockChoice", choice);
    report.set ("transformBaseSnapshotHash", liveStateHash());
    dataLogger.logEvent ("transform_base_interlock", activePreviewCandidateId, success, message, &report);
}

// Parks the prompt and the manual flag instead of starting a run. acceptAndGenerate picks them up
// later; cancelling or a successful restore discards them.
void OmbrixDevIntentPanel::showTransformInterlock (const juce::String& prompt, bool manual)
{
    pendingTransformPrompt = prompt;
    pendingTransformManual = manual;
    acceptAndGeneratePending = false;

    // Indices start at 0 and labels at 1, so index 0 reads "Candidate 1". A negative index means
    // no known candidate and gives the general wording.
    const auto message = activePreviewCandidateIndex < 0
                             ? juce::String ("This candidate is only previewed. Accept it as Current before Transforming.")
                             : "Candidate " + juce::String (activePreviewCandidateIndex + 1)
                                   + " is only previewed. Accept it as Current before Transforming.";
    transformInterlockShown = true; // so that the report reads "preview_unaccepted"
    logInterlockChoice ("shown", true, message);
    updateActionButtons();
    repaint();
    showTechnicalReport (message + "\nTransform changes the current sound. Preview is temporary.");
    setStatus (compactStatusText (message), false, false);
}

// Leaves the sound alone: only the parked Transform is dropped, and the preview goes on.
void OmbrixDevIntentPanel::cancelTransformInterlock()
{
    const juce::String message ("Preview still active. Accept as Current before Transforming.");
    logInterlockChoice ("cancel", true, message);
    acceptAndGeneratePending = pendingTransformManual = transformInterlockShown = false;
    pendingTransformPrompt.clear();
    updateActionButtons();
    repaint();
    setStatus (message, false, false);
}

void OmbrixDevIntentPanel::restoreFromInterlock()
{
    // Kept from before the restore, so that the log entry names the candidate that was being
    // previewed.
    const auto id = activePreviewCandidateId;
    juce::String message;
    IntentPreviewReport report;
    const auto ok = sound.restorePreview (message, report);

    juce::NamedValueSet extras;
    extras.set ("postPreviewSnapshotHash", report.postPreviewSnapshotHash);
    extras.set ("candidatePreviewStateCleared", report.candidatePreviewStateCleared);
    extras.set ("transformBaseInterlockChoice", "restore");
    dataLogger.logEvent ("restore", id, ok, message, &extras);

    if (! ok)
    {
        logInterlockChoice ("restore", false, message);
        setStatus ("Restore failed. Transform canceled.", true, false);
        return;
    }

    noteRestoredPrevious();
    acceptAndGeneratePending = pendingTransformManual = false;
    pendingTransformPrompt.clear();
    logInterlockChoice ("restore", true, "Restored previous sound. Transform canceled.");
    transformInterlockShown = false;
    updateActionButtons();
    repaint();
    setStatus ("Restored previous sound. Transform canceled.", false, false);
}

void OmbrixDevIntentPanel::acceptAndGenerate()
{
    // runGeneration reads its prompt from the editor, so the parked text goes back there and
    // replaces whatever was typed in the meantime.
    if (pendingTransformPrompt.isNotEmpty())
        promptEditor.setText (pendingTransformPrompt, false);

    logInterlockChoice ("accept_and_generate", true, "Accepted preview as Current; running pending Transform.");
    transformInterlockShown = false;
    updateActionButtons();
    repaint();

    // Raised before accepting, so that runGeneration later treats the run as already confirmed and
    // skips the interlock.
    acceptAndGeneratePending = true;
    acceptPreview();

    // hasAcceptedCurrent tells whether the accept worked. If not, the flag is lowered again, or
    // the next ordinary press would be taken for the queued Transform.
    if (! hasAcceptedCurrent)
    {
        acceptAndGeneratePending = false;
        return;
    }

    juce::WeakReference<OmbrixDevIntentPanel> self (this);
    // Starts the run from a later message, once the current handler has returned. The panel may be
    // gone by then, hence the weak reference.
    juce::MessageManager::callAsync ([self]
                                     {
                                         if (auto* panel = self.get())
                                             panel->runGeneration(); });
}
} // namespace ombrix::intent
