#include "services/korrin/KorrinSession.h"

#include <juce_events/juce_events.h>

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
                              const juce::String& urlOverride)
    : OMBRIX::WorkerThread ("OMBRIX KORRIN client"),
      host (std::move (callbacks)),
      outputFolder (outputFolderToUse),
      ledger (feedbackLedgerFor (defaultFeedbackLedger)),
      engineUrlOverride (urlOverride),
      settings (makeDefaultSettings())
{
    // An address that breaks the loopback rule leaves the endpoint empty: nothing is ever sent to it.
    http.setEndpoint (engineUrlOverride, juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_ENGINE_TOKEN", {}));
}

KorrinSession::~KorrinSession()
{
    alive->store (false);
    http.cancel();
    stopWorker (kStopTimeoutMs);
}

void KorrinSession::enqueueCommand (std::function<void()> command)
{
    const std::lock_guard<std::mutex> lock (commandLock);
    commands.push_back (std::move (command));
    if (! workerStarted)
    {
        workerStarted = true;
        startThread (juce::Thread::Priority::low);
    }
    wake();
}

void KorrinSession::callOnMessageThread (std::function<void (KorrinSession&)> call)
{
    juce::MessageManager::callAsync ([this, stillAlive = alive, call = std::move (call)]
                                     {
                                         if (stillAlive->load())
                                             call (*this); });
}

void KorrinSession::postFeedback (const juce::String& artifactId, const juce::String& signal,
                                  const juce::String& decision, int rating,
                                  std::function<void (const KorrinFeedbackOutcome&)> onResult)
{
    enqueueCommand ([this, artifactId, signal, decision, rating, onResult = std::move (onResult)]
                    {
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

bool KorrinSession::performWork()
{
    for (;;)
    {
        std::function<void()> command;
        {
            const std::lock_guard<std::mutex> lock (commandLock);
            if (commands.empty() || threadShouldExit())
                return false;
            command = std::move (commands.front());
            commands.pop_front();
        }
        command();
    }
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
