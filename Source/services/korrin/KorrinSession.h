/*
    KorrinSession: the client of the maker's local sample-generation engine.

    The processor creates one with its host callbacks, the output folder for
    generated samples, the default feedback ledger and an optional engine URL
    override. Its thread, "OMBRIX KORRIN client", starts only when the user
    first uses the engine, so a processor that never talks to Korrin never
    waits for it. Its settings travel with the sound's host state as the
    "KorrinSession" child. The lease, jobs, artifacts and the checks of the
    settings grow here.
*/
#pragma once

#include "platform/WorkerThreads.h"
#include "processor/BackgroundServices.h"
#include "processor/KorrinHostCallbacks.h"
#include "services/korrin/KorrinEngineHttpClient.h"
#include "services/korrin/KorrinFeedbackLedger.h"
#include "services/korrin/KorrinFeedbackSending.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace ombrix::korrin
{
class KorrinSession : public OMBRIX::SessionStateService,
                      private OMBRIX::WorkerThread
{
public:
    /** Creates an idle session; the ledger is replaced by an absolute path in $OMBRIX_KORRIN_FEEDBACK_LEDGER. */
    KorrinSession (KorrinHostCallbacks callbacks,
                   const juce::File& outputFolder,
                   const juce::File& defaultFeedbackLedger,
                   const juce::String& engineUrlOverride);
    ~KorrinSession() override;

    /** Folder the generated samples are written to. */
    const juce::File& getOutputFolder() const noexcept { return outputFolder; }

    /** The feedback ledger file in use. */
    const juce::File& getFeedbackLedgerFile() const noexcept { return ledger.getFile(); }

    /** The engine URL override; empty when none was given. */
    const juce::String& getEngineUrlOverride() const noexcept { return engineUrlOverride; }

    /** The "KorrinSession" child of the host state: the generation settings, in their fixed order. */
    juce::ValueTree createStateTree() const override;

    /** Takes the settings a "KorrinSession" child carries; missing ones keep their values (a missing
        "make" reads as "legacy"). Other trees are ignored. */
    void restoreFromStateTree (const juce::ValueTree& tree) override;

    /** Time the thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 4000;

    /** Queues work for the worker (any thread): commands run one after another in the order queued, never under
        the queue's lock. The first command starts the thread. */
    void enqueueCommand (std::function<void()> command);

    /** Posts a call to the message thread (any thread); it runs only while the session is still alive. */
    void callOnMessageThread (std::function<void (KorrinSession&)> call);

    /** Queues a feedback signal for an artifact; the outcome reaches onResult on the message thread while the
        session lives. Signals are sent in the order given, never retried. */
    void postFeedback (const juce::String& artifactId, const juce::String& signal, const juce::String& decision,
                       int rating, std::function<void (const KorrinFeedbackOutcome&)> onResult);

    /** True once the worker thread has been started. */
    bool hasStartedWorker() const;

private:
    bool performWork() override;

    // Worker-side state: the transport is used only by the worker, and by the destructor to cancel.
    KorrinEngineHttpClient http;

    // Every posted call holds a copy; the destructor clears it before anything else.
    const std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    mutable std::mutex commandLock; // guards commands and workerStarted only
    std::deque<std::function<void()>> commands;
    bool workerStarted = false;

    KorrinHostCallbacks host;
    const juce::File outputFolder;
    KorrinFeedbackLedger ledger;
    const juce::String engineUrlOverride;

    // The settings as the state child holds them; read and written from any thread.
    mutable std::mutex settingsLock;
    juce::ValueTree settings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinSession)
};
} // namespace ombrix::korrin
