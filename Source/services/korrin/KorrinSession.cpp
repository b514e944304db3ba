#include "services/korrin/KorrinSession.h"

#include "platform/WorkerThreads.h"

#include <juce_events/juce_events.h>

#include <algorithm>

namespace ombrix::korrin
{
namespace
{
// The state child's properties, in the order they are written, with a new session's values.
juce::ValueTree makeDefaultSettings()
{
    juce::ValueTree tree ("KorrinSession");
    tree.setProperty ("version", 4, nullptr);
    tree.setProperty ("make", "instrument", nullptr);
    tree.setProperty ("variants", 2, nullptr);
    tree.setProperty ("seedLocked", false, nullptr);
    tree.setProperty ("seed", "-1", nullptr);
    tree.setProperty ("candidates", juce::String(), nullptr);
    tree.setProperty ("strength", 0.0, nullptr);
    tree.setProperty ("sampleClass", juce::String(), nullptr);
    tree.setProperty ("lengthSec", 4.0, nullptr);
    tree.setProperty ("loop", false, nullptr);
    tree.setProperty ("bars", 2, nullptr);
    tree.setProperty ("bpmOverride", 0.0, nullptr);
    return tree;
}
juce::File feedbackLedgerFor (const juce::File& defaultLedger)
{
    const auto ledgerOverride = juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_FEEDBACK_LEDGER", {});

    // A relative path has no defined base here, so only an absolute one is taken.
    return juce::File::isAbsolutePath (ledgerOverride) ? juce::File (ledgerOverride) : defaultLedger;
}
} // namespace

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
      jobs (link, http, *this),
      settings (makeDefaultSettings())
{
}

KorrinSession::~KorrinSession()
{
    alive->store (false);
    // Asked to exit first, so the thread takes the interrupted call for the stop, not for a lost engine.
    signalThreadShouldExit();
    http.interrupt();
    notify();
    stopThread (kStopTimeoutMs);
}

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

void KorrinSession::enqueueCommand (std::function<void()> command)
{
    const std::lock_guard<std::mutex> lock (commandLock);
    commands.push_back (std::move (command));
    startWorker();
}

void KorrinSession::callOnMessageThread (std::function<void (KorrinSession&)> call)
{
    juce::MessageManager::callAsync ([this, stillAlive = alive, call = std::move (call)]
                                     {
                                         if (stillAlive->load())
                                             call (*this); });
}

void KorrinSession::setViewVisible (juce::Component* view, bool visible)
{
    const auto found = std::find (visibleViews.begin(), visibleViews.end(), view);
    const bool added = visible && found == visibleViews.end();
    if (added)
        visibleViews.push_back (view);
    else if (! visible && found != visibleViews.end())
        visibleViews.erase (found);
    link.anyViewVisible = ! visibleViews.empty();

    if (added)
        link.launchRequested = true;
    if (visible)
    {
        link.checkHealthNow = true;
        const std::lock_guard<std::mutex> lock (commandLock);
        startWorker();
    }
}

void KorrinSession::submitJob (std::uint64_t token, const KorrinJobRequest& request, const juce::File& resultsFolder)
{
    enqueueCommand ([this, token, request, folder = resultsFolder.getFullPathName()]
                    { jobs.submitJob (
                          token, request, folder, [this]
                          { return shouldExit(); },
                          submitGeneration); });
}

void KorrinSession::cancelJob()
{
    ++submitGeneration;
    enqueueCommand ([this]
                    { jobs.cancelActiveJob(); });
}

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

bool KorrinSession::runQueuedCommands()
{
    for (;;)
    {
        std::function<void()> command;
        {
            const std::lock_guard<std::mutex> lock (commandLock);
            if (commands.empty() || threadShouldExit())
                return ! threadShouldExit();
            command = std::move (commands.front());
            commands.pop_front();
        }
        command();
    }
}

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
        wait (jobs.isActive() ? 50 : 250);
    }

    // Last steps, each bounded by its own short time-out.
    http.resumeForShutdown();
    jobs.cancelActiveJob (KorrinJobRunner::kShutdownCancelTimeoutMs);
    link.releaseLease();
}

void KorrinSession::engineStatusChanged (const KorrinEngineStatus& status)
{
    callOnMessageThread ([status] (KorrinSession& session)
                         {
                             session.engineView.engineStatus = status;
                             session.engineView.engineStatusKnown = true;
                             session.sendChangeMessage(); });
}

void KorrinSession::modelsKnown (const KorrinModelsInfo& models)
{
    callOnMessageThread ([models] (KorrinSession& session)
                         {
                             session.engineView.models = models;
                             session.sendChangeMessage(); });
}

void KorrinSession::jobAccepted (std::uint64_t token)
{
    callOnMessageThread ([token] (KorrinSession& session)
                         {
                             if (session.onJobAccepted)
                                 session.onJobAccepted (token); });
}

void KorrinSession::jobStatus (std::uint64_t token, const KorrinJobStatus& status)
{
    callOnMessageThread ([token, status] (KorrinSession& session)
                         {
                             if (session.onJobStatus)
                                 session.onJobStatus (token, status); });
}

void KorrinSession::jobFailed (std::uint64_t token, const juce::String& code, const juce::String& message)
{
    callOnMessageThread ([token, code, message] (KorrinSession& session)
                         {
                             if (session.onJobFailed)
                                 session.onJobFailed (token, code, message); });
}

void KorrinSession::artifactReady (std::uint64_t token, int index, const KorrinArtifact& artifact,
                                   const juce::String& file)
{
    callOnMessageThread ([token, index, artifact, file] (KorrinSession& session)
                         {
                             if (session.onArtifactReady)
                                 session.onArtifactReady (token, index, artifact, file); });
}

void KorrinSession::artifactFailed (std::uint64_t token, int index, const juce::String& message)
{
    callOnMessageThread ([token, index, message] (KorrinSession& session)
                         {
                             if (session.onArtifactFailed)
                                 session.onArtifactFailed (token, index, message); });
}

juce::ValueTree KorrinSession::createStateTree() const
{
    const std::lock_guard<std::mutex> lock (settingsLock);
    return settings.createCopy();
}

void KorrinSession::restoreFromStateTree (const juce::ValueTree& tree)
{
    if (! tree.isValid() || ! tree.hasType ("KorrinSession"))
        return;

    const std::lock_guard<std::mutex> lock (settingsLock);

    // "version" is not read: every version is taken by the same rules.
    for (int i = 1; i < settings.getNumProperties(); ++i)
    {
        const auto name = settings.getPropertyName (i);

        if (tree.hasProperty (name))
            settings.setProperty (name, tree.getProperty (name), nullptr);
        else if (name.toString() == "make")
            settings.setProperty (name, "legacy", nullptr);
    }
}
} // namespace ombrix::korrin

std::unique_ptr<OMBRIX::SessionStateService> OMBRIX::makeKorrinSession (KorrinHostCallbacks hooks,
                                                                        const juce::File& outputFolder,
                                                                        const juce::File& defaultFeedbackLedger,
                                                                        const juce::String& engineUrlOverride)
{
    return std::make_unique<ombrix::korrin::KorrinSession> (std::move (hooks), outputFolder, defaultFeedbackLedger,
                                                            engineUrlOverride);
}
