/*
 * Runs the engine client on a worker thread and keeps the state the views read on the message
 * thread. Requests go to the worker as queued commands or as flags on the link; its findings
 * return through callOnMessageThread, which drops them once the session is gone. Job results carry
 * a token, and those that do not match the current job are ignored. Most changes end in
 * refreshViewState, which also renews the candidate text that createStateTree saves. Settings and
 * that text share settingsLock, while the command queue has a lock of its own.
 */
#include "services/korrin/KorrinSession.h"

#include "platform/MessageThreadDelivery.h"
#include "platform/WorkerThreads.h"
#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinSavedCandidates.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::korrin
{
namespace
{
double clampStrength (double value)
{
    return std::isfinite (value) && value > 0.0 ? juce::jmin (value, 2.0) : 0.0;
}
juce::File feedbackLedgerFor (const juce::File& defaultLedger)
{
    // An unset variable gives empty text, which is not an absolute path, so the default ledger is
    // used.
    const auto ledgerOverride = juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_FEEDBACK_LEDGER", {});

    // A relative path has no defined base here, so only an absolute one is taken.
    return juce::File::isAbsolutePath (ledgerOverride) ? juce::File (ledgerOverride) : defaultLedger;
}
} // namespace

// The members are built in the order the class declares them: the link takes references to http
// and the client id, and the job runner takes the link, so these must stay declared in that order.
// No thread starts here.
KorrinSession::KorrinSession (KorrinHostCallbacks callbacks,
                              const juce::File& outputFolderToUse,
                              const juce::File& defaultFeedbackLedger,
                              const juce::String& urlOverride,
                              KorrinClock clock)
    : juce::Thread ("OMBRIX KORRIN client"),
      host (std::move (callbacks)),
      outputFolder (outputFolderToUse),
      ledger (feedbackLedgerFor (defaultFeedbackLedger)),
      engineUrlOverride (urlOverride.trim()),
      clientId (KorrinEngineLink::makeClientId()),
      link (http, *this, engineUrlOverride, clientId, std::move (clock)),
      jobs (link, http, *this)
{
    viewState.resultsFolder = outputFolder.getFullPathName();
}

KorrinSession::~KorrinSession()
{
    // Posted calls still waiting in the message queue test this flag before they touch the
    // session.
    alive->store (false);
    stopTimer();
    // Asked to exit first, so the thread takes the interrupted call for the stop, not for a lost engine.
    signalThreadShouldExit();
    http.interrupt();
    // Wakes a worker sleeping between passes, so it need not sit out the rest of its wait.
    notify();
    // Must finish before the members go, since run uses http, link and jobs up to its last line.
    stopThread (kStopTimeoutMs);
}

// Starts the thread once and afterwards only wakes it. The flag is never reset, so the lock the
// caller holds is what keeps two callers from both starting it.
void KorrinSession::startWorker()
{
    // commandLock is held by the caller.
    if (! workerStarted)
    {
        workerStarted = true;
        startThread (juce::Thread::Priority::low);
    }
    notify();
}

// The push and the start share one lock hold, so the worker finds the command as soon as it can
// take the lock.
void KorrinSession::enqueueCommand (std::function<void()> command)
{
    const std::lock_guard<std::mutex> lock (commandLock);
    commands.push_back (std::move (command));
    startWorker();
}

// Safe to call from the worker because the lambda holds its own copy of the shared flag, which
// outlives the session. The flag is read first; only then is the session pointer used.
void KorrinSession::callOnMessageThread (std::function<void (KorrinSession&)> call)
{
    OMBRIX::Platform::postResult ([this, stillAlive = alive, call = std::move (call)]
                                  {
                                      if (! stillAlive->load())
                                          return false;
                                      // Only a report that changed what the views show is a result: a health
                                      // check that finds the engine as the last one did leaves an editor at rest.
                                      const auto before = announcements;
                                      // The call may announce several times or not at all;
                                      // comparing the counter before and after tells postResult
                                      // whether anything was shown.
                                      call (*this);
                                      return announcements != before; });
}

void KorrinSession::announceViewState()
{
    ++announcements;
    sendChangeMessage();
}

// A view is listed once however often it reports itself visible, and hiding an unknown view
// changes nothing. The pointers serve only as identities and are not followed here.
void KorrinSession::setViewVisible (juce::Component* view, bool visible)
{
    const auto found = std::find (visibleViews.begin(), visibleViews.end(), view);
    const bool added = visible && found == visibleViews.end();
    if (added)
        visibleViews.push_back (view);
    else if (! visible && found != visibleViews.end())
        visibleViews.erase (found);
    link.anyViewVisible = ! visibleViews.empty();

    // Only a newly listed view asks for a launch. A view that repeats that it is visible just gets
    // another health check.
    if (added)
        link.launchRequested = true;
    if (visible)
    {
        // The flags are set before the worker is started or woken, so its next pass already sees
        // them.
        link.checkHealthNow = true;
        const std::lock_guard<std::mutex> lock (commandLock);
        startWorker();
    }
}

void KorrinSession::retryEngine()
{
    link.retryLaunchRequested = true;
    link.checkHealthNow = true;
    const std::lock_guard<std::mutex> lock (commandLock);
    startWorker();
}

// Every other phase counts as finished or idle; restoreCandidates and the timer rely on this.
bool KorrinSession::isJobActive() const
{
    return viewState.jobPhase == KorrinJobPhase::starting || viewState.jobPhase == KorrinJobPhase::queued
           || viewState.jobPhase == KorrinJobPhase::generating;
}

// Keeps the elapsed time and the stall mark current between engine reports, and stops itself once
// no job is active.
void KorrinSession::timerCallback()
{
    if (! isJobActive())
        return stopTimer();

    const auto now = link.now();
    viewState.elapsedSec = (now - job.startedMs) / 1000.0;
    const auto limit = viewState.engineStatus.device == "cpu" ? kStallSecondsOnCpu : kStallSeconds;
    // With no progress for 10 s, a job on the "cpu" device is not stalled (limit 20) but one on
    // any other device is (limit 8). While the engine is not ready the mark stays off, since the
    // engine status already tells the user why nothing moves.
    viewState.stalled = viewState.engineStatus.state == KorrinEngineState::ready
                        && (now - job.lastProgressMs) / 1000.0 > limit;
    refreshViewState();
}

// Takes in one poll result. Token 0 means no job, so it is refused even though an idle session
// also holds 0.
void KorrinSession::applyJobStatus (std::uint64_t token, const KorrinJobStatus& status)
{
    if (token == 0 || token != job.token)
        return;

    // Joins what counts as progress into one text. Polls that repeat the same state, stage and
    // count leave lastProgressMs alone, which is how a silent job comes to read as stalled.
    const auto signature = status.state + "|" + status.stage + "|" + juce::String (status.variantsDone);
    if (signature != job.progressSignature)
    {
        job.progressSignature = signature;
        job.lastProgressMs = link.now();
    }
    viewState.jobStage = status.stage;
    viewState.variantsDone = status.variantsDone;
    // The engine's total may be lower than what was asked: 0 reported for 4 asked shows 4.
    viewState.variantsTotal = juce::jmax ((int) status.variantsTotal, job.variantsAsked);

    // A terminal status leaves here, before the line below could set the phase back to queued.
    if (status.isTerminal())
        return finishJob (status);
    viewState.jobPhase = status.state == "running" ? KorrinJobPhase::generating : KorrinJobPhase::queued;
    refreshViewState();
}

// The single end of a job, reached from a terminal status or from failJob. It settles phase and
// error first, then closes the entries still waiting, and publishes once at the end.
void KorrinSession::finishJob (const KorrinJobStatus& status)
{
    if (status.state == "succeeded")
        viewState.jobPhase = KorrinJobPhase::done;
    else if (status.state == "cancelled")
        viewState.jobPhase = KorrinJobPhase::cancelled;
    else
        viewState.jobPhase = status.variantsDone > 0 ? KorrinJobPhase::stopped : KorrinJobPhase::failed;
    viewState.errorCode = status.errorCode;
    viewState.errorMessage = status.errorMessage;
    // The engine's success is the generation's only once every variant it promised is on disk.
    if (viewState.jobPhase == KorrinJobPhase::done && viewState.variantsLanded < job.variantsAsked)
    {
        viewState.errorCode = kKorrinVariantsMissingCode;
        viewState.errorMessage = missingVariantsMessage();
    }
    viewState.jobStage = {};
    viewState.stalled = false;
    // From here on late results of this job no longer match and are ignored.
    job.token = 0;
    failAwaitingSlots();
    failPendingCandidates (status.state == "cancelled" ? "Cancelled." : "Not generated.");
    stopTimer();
    refreshViewState();
}

// Builds a failed status and sends it through finishJob, so both endings clean up alike. The count
// already shown is carried over, so a job lost after 2 variants ends as stopped, not failed.
void KorrinSession::failJob (std::uint64_t token, const juce::String& code, const juce::String& message)
{
    if (token == 0 || token != job.token)
        return;
    KorrinJobStatus status;
    status.state = "failed";
    status.variantsDone = viewState.variantsDone;
    status.errorCode = code;
    status.errorMessage = message;
    finishJob (status);
}

// Everything is captured by value because the command runs later on the worker. An unsent signal
// is not recorded, yet its outcome still reaches onResult, which may be empty.
void KorrinSession::postFeedback (const juce::String& artifactId, const juce::String& signal,
                                  const juce::String& decision, int rating,
                                  std::function<void (const KorrinFeedbackOutcome&)> onResult)
{
    enqueueCommand ([this, artifactId, signal, decision, rating, onResult = std::move (onResult)]
                    {
                        // Feedback never starts the engine: until a launcher-found engine is known, the
                        // transport has no address and nothing is sent.
                        link.configureEndpoint();
                        const auto outcome = sendKorrinFeedback (http, artifactId, signal, decision, rating);
                        // Recorded here, off the message thread: the ledger waits for its file lock.
                        if (outcome.sent)
                            ledger.record (artifactId, signal, rating);
                        callOnMessageThread ([onResult, outcome] (KorrinSession&)
                                             {
                                                 if (onResult)
                                                     onResult (outcome); }); });
}

bool KorrinSession::hasStartedWorker() const
{
    const std::lock_guard<std::mutex> lock (commandLock);
    return workerStarted;
}

// Empties the queue and returns true, or returns false as soon as exit is asked, leaving the
// remaining commands unrun.
bool KorrinSession::runQueuedCommands()
{
    for (;;)
    {
        std::function<void()> command;
        {
            // The lock covers only taking the command out. std::mutex is not recursive, so a
            // command that queues another would deadlock if it ran under it.
            const std::lock_guard<std::mutex> lock (commandLock);
            if (commands.empty() || threadShouldExit())
                return ! threadShouldExit();
            command = std::move (commands.front());
            commands.pop_front();
        }
        command();
    }
}

// The worker's loop. Commands come first in each pass, so a job they submit can be polled in that
// same pass; the loop ends when runQueuedCommands reports an exit request.
void KorrinSession::run()
{
    OMBRIX::labelCurrentWorkerThread (getThreadName());
    const auto exitAsked = [this]
    { return shouldExit(); };

    while (runQueuedCommands())
    {
        jobs.pollIfDue (exitAsked);
        link.checkHealth (jobs.isActive(), exitAsked);
        link.acquireOrRenewLease();
        if (threadShouldExit())
            break;
        // An active job is looked at about every 50 ms, an idle engine every 250 ms; notify ends
        // either wait early.
        wait (jobs.isActive() ? 50 : 250);
    }

    // Last steps, each bounded by its own short time-out.
    http.resumeForShutdown();
    // The destructor interrupted the transport, so it has to be resumed before this request. The
    // job is cancelled while the lease is still held.
    jobs.cancelActiveJob (KorrinJobRunner::kShutdownCancelTimeoutMs);
    link.releaseLease();
}

void KorrinSession::engineStatusChanged (const KorrinEngineStatus& status)
{
    // Every periodic health check reports; only a change is news to the views, which redraw on it.
    callOnMessageThread ([status] (KorrinSession& session)
                         {
                             // The known flag matters for the first report: a status equal to the
                             // default one would otherwise be dropped and the views would go on
                             // showing that they are connecting.
                             if (session.viewState.engineStatusKnown && session.viewState.engineStatus == status)
                                 return;
                             session.viewState.engineStatus = status;
                             session.viewState.engineStatusKnown = true;
                             session.announceViewState(); });
}

void KorrinSession::modelsKnown (const KorrinModelsInfo& models)
{
    callOnMessageThread ([models] (KorrinSession& session)
                         {
                             session.viewState.models = models;
                             session.announceViewState(); });
}

void KorrinSession::jobAccepted (std::uint64_t token)
{
    callOnMessageThread ([token] (KorrinSession& session)
                         {
                             // Restarts the progress clock at acceptance, so time spent waiting
                             // for the engine to take the job does not count towards a stall.
                             if (token != 0 && token == session.job.token)
                             {
                                 session.job.lastProgressMs = session.link.now();
                                 session.refreshViewState();
                             } });
}

// Forwards without a check of its own: the token is compared in applyJobStatus on the message
// thread, the only place job may be read.
void KorrinSession::jobStatus (std::uint64_t token, const KorrinJobStatus& status)
{
    callOnMessageThread ([token, status] (KorrinSession& session)
                         { session.applyJobStatus (token, status); });
}

void KorrinSession::jobFailed (std::uint64_t token, const juce::String& code, const juce::String& message)
{
    callOnMessageThread ([token, code, message] (KorrinSession& session)
                         { session.failJob (token, code, message); });
}

void KorrinSession::artifactReady (std::uint64_t token, int index, const KorrinArtifact& artifact,
                                   const juce::String& file)
{
    callOnMessageThread ([token, index, artifact, file] (KorrinSession& session)
                         {
                             if (token == 0 || token != session.job.token)
                                 return;
                             // A file landing counts as progress even when the polled status has
                             // not changed. A failed artifact does not move this time.
                             session.job.lastProgressMs = session.link.now();
                             session.applyArtifact (index, artifact, juce::File (file));
                             session.refreshViewState(); });
}

void KorrinSession::artifactFailed (std::uint64_t token, int index, const juce::String& message)
{
    callOnMessageThread ([token, index, message] (KorrinSession& session)
                         {
                             if (token == 0 || token != session.job.token)
                                 return;
                             session.applyArtifactFailure (index, message);
                             session.refreshViewState(); });
}

// Returns a copy, so the caller can read it without holding the lock.
GenerationSettings KorrinSession::getSettings() const
{
    const std::lock_guard<std::mutex> lock (settingsLock);
    return settings;
}

// The edit runs under settingsLock, so it must not call getSettings or updateSettings itself. It
// runs exactly once, before this method returns, and its values are normalised before another
// thread can see them.
void KorrinSession::updateSettings (const std::function<void (GenerationSettings&)>& edit)
{
    {
        const std::lock_guard<std::mutex> lock (settingsLock);
        edit (settings);
        normaliseGenerationSettings (settings);
    }
    // The block above has released the lock by now, which refreshViewState needs in order to take
    // it again.
    if (juce::MessageManager::existsAndIsCurrentThread())
        refreshViewState();
    else
        callOnMessageThread ([] (KorrinSession& session)
                             { session.refreshViewState(); });
}

void KorrinSession::setSampleClass (const juce::String& id)
{
    updateSettings ([id] (GenerationSettings& edited)
                    { edited.sampleClass = id; });
}

// Announces without a full refresh, because the prompt is neither part of the settings nor of the
// saved state.
void KorrinSession::setPrompt (const juce::String& text)
{
    if (text == viewState.prompt)
        return;
    viewState.prompt = text;
    announceViewState();
}

void KorrinSession::setStrength (double value)
{
    // Atomic rather than under the lock, since createStateTree may read it from another thread.
    strength = clampStrength (value);
    refreshViewState();
}

void KorrinSession::setRequestedRootMidi (int note)
{
    // -5 gives -1, 60 stays 60 and 200 gives 127.
    viewState.requestedRootMidi = note < 0 ? -1 : juce::jmin (note, 127);
    refreshViewState();
}

// Gathers settings, strength, tempo and oscillator matches into the view state, then announces.
// Message thread only, because it writes viewState without a lock.
void KorrinSession::refreshViewState()
{
    viewState.canRestoreOscillators = oscSnapshots[1].valid || oscSnapshots[2].valid;
    viewState.strengthShown = strength.load();
    viewState.settingsShown = getSettings();
    viewState.hostTempo = host.getHostTempo != nullptr ? host.getHostTempo() : 0.0;
    refreshOscillatorMatches (viewState.candidates);
    // The text is built before the lock is taken, so a host that is saving waits only for the
    // assignment. This copy is what lets createStateTree run on any thread without reading the
    // candidates themselves.
    const auto saved = writeSavedCandidates (viewState.candidates, outputFolder);
    {
        const std::lock_guard<std::mutex> lock (settingsLock);
        candidatesJson = saved;
    }
    announceViewState();
}

// Reads only guarded or atomic members, never viewState, so the host may call it from its own
// thread. Property names must match those in restoreFromStateTree.
juce::ValueTree KorrinSession::createStateTree() const
{
    const auto saved = getSettings();
    juce::ValueTree tree ("KorrinSession");
    tree.setProperty ("version", 4, nullptr);
    tree.setProperty ("make", makeKindStateText (saved.make), nullptr);
    tree.setProperty ("variants", saved.variants, nullptr);
    tree.setProperty ("seedLocked", saved.seedLocked, nullptr);
    // Stored as decimal text, which keeps every digit of a large seed; restoring parses it with
    // getLargeIntValue.
    tree.setProperty ("seed", juce::String (saved.seed), nullptr);
    {
        // Taken only after getSettings has returned, as that call locks the same mutex.
        const std::lock_guard<std::mutex> lock (settingsLock);
        tree.setProperty ("candidates", candidatesJson, nullptr);
    }
    tree.setProperty ("strength", strength.load(), nullptr);
    tree.setProperty ("sampleClass", saved.sampleClass, nullptr);
    tree.setProperty ("lengthSec", saved.lengthSec, nullptr);
    tree.setProperty ("loop", saved.loop, nullptr);
    tree.setProperty ("bars", saved.bars, nullptr);
    tree.setProperty ("bpmOverride", saved.bpmOverride, nullptr);
    return tree;
}

// Applies strength, then settings, then candidates. Off the message thread the settings change at
// once, while the refreshes and the candidate list follow as posted calls.
void KorrinSession::restoreFromStateTree (const juce::ValueTree& tree)
{
    if (! tree.isValid() || ! tree.hasType ("KorrinSession"))
        return;

    if (tree.hasProperty ("strength"))
    {
        // Saved values pass the same clamp as the user's, so a stored 9 becomes 2.
        strength = clampStrength (static_cast<double> (tree.getProperty ("strength")));
        if (juce::MessageManager::existsAndIsCurrentThread())
            refreshViewState();
        else
            callOnMessageThread ([] (KorrinSession& session)
                                 { session.refreshViewState(); });
    }

    // "version" is not read: every version is taken by the same rules.
    updateSettings ([&tree] (GenerationSettings& restored)
                    {
                        // The current value is passed as the default, so a property the tree lacks
                        // leaves that setting as it was.
                        restored.sampleClass = tree.getProperty ("sampleClass", restored.sampleClass).toString();
                        restored.lengthSec = tree.getProperty ("lengthSec", restored.lengthSec);
                        restored.loop = tree.getProperty ("loop", restored.loop);
                        restored.bars = tree.getProperty ("bars", restored.bars);
                        restored.bpmOverride = tree.getProperty ("bpmOverride", restored.bpmOverride);
                        restored.variants = tree.getProperty ("variants", restored.variants);
                        restored.seedLocked = tree.getProperty ("seedLocked", restored.seedLocked);
                        restored.make = makeKindFromStateText (tree.getProperty ("make").toString());
                        // Without this test a missing seed would be read from empty text and
                        // become 0 instead of keeping its value.
                        if (tree.hasProperty ("seed"))
                            restored.seed = tree.getProperty ("seed").toString().getLargeIntValue(); });

    if (tree.hasProperty ("candidates"))
    {
        // Copied out as text, so the posted call does not depend on the caller's tree.
        const auto text = tree.getProperty ("candidates").toString();
        if (juce::MessageManager::existsAndIsCurrentThread())
            restoreCandidates (text);
        else
            callOnMessageThread ([text] (KorrinSession& session)
                                 { session.restoreCandidates (text); });
    }
}

// Replaces the whole list, even with an empty one when the text cannot be read.
void KorrinSession::restoreCandidates (const juce::String& text)
{
    // The list of the generation in flight is the user's newest; a restored sound does not replace it.
    if (isJobActive())
        return;
    viewState.candidates = readSavedCandidates (text, outputFolder);
    // Keep and reject marks are not part of the saved text, so they are looked up again in this
    // machine's ledger.
    for (auto& candidate : viewState.candidates)
        applyLedgerMarks (candidate);
    // Also rewrites the text to be saved, from which entries whose file is gone now drop out.
    refreshViewState();
}
} // namespace ombrix::korrin

// Hands the session out behind its service interface, with the default steady clock.
std::unique_ptr<OMBRIX::KorrinSessionService> OMBRIX::makeKorrinSession (KorrinHostCallbacks hooks,
                                                                         const juce::File& outputFolder,
                                                                         const juce::File& defaultFeedbackLedger,
                                                                         const juce::String& engineUrlOverride)
{
    return std::make_unique<ombrix::korrin::KorrinSession> (std::move (hooks), outputFolder, defaultFeedbackLedger,
                                                            engineUrlOverride);
}
