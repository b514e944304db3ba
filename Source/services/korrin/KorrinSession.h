/*
    KorrinSession: the client of the maker's local sample-generation engine.

    The processor creates one with its host callbacks, the output folder for
    generated samples, the default feedback ledger and an optional engine URL
    override. Its settings travel with the sound's host state as the
    "KorrinSession" child.

    Threads. Every request to the engine runs on the session's own thread,
    "OMBRIX KORRIN client", never on the message thread: the thread starts
    only when the user first uses the engine (a view comes into sight, a
    command is queued), so a processor that never talks to Korrin never
    waits for it. Each pass of its loop runs the queued commands in order,
    polls the active job, checks the engine's health and keeps the lease
    (KorrinEngineLink, KorrinJobRunner); what it learns comes back to the
    message thread as posted calls that die with the session. The message
    thread owns the view state the panels read after a change message.

    Shutdown: the destructor marks posted calls dead, interrupts the call in
    flight (a launcher wait sees the exit request within 100 ms), and the
    thread's last steps cancel an active job and release a discovered
    engine's lease with 1 s each, well inside the 4 s stop.
*/
#pragma once

#include "processor/BackgroundServices.h"
#include "processor/KorrinHostCallbacks.h"
#include "services/korrin/KorrinCandidate.h"
#include "services/korrin/KorrinEngineHttpClient.h"
#include "services/korrin/KorrinEngineLink.h"
#include "services/korrin/KorrinFeedbackLedger.h"
#include "services/korrin/KorrinFeedbackSending.h"
#include "services/korrin/KorrinGenerationSettings.h"
#include "services/korrin/KorrinJobRunner.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace juce
{
class Component;
} // namespace juce

namespace ombrix::korrin
{
/** Where the generation in flight stands; starting, queued and generating are the active phases. */
enum class KorrinJobPhase
{
    idle = 0,
    starting = 1, ///< queued here, not yet accepted by the engine
    queued = 2,
    generating = 3,
    done = 4,
    stopped = 5, ///< failed after some variants were delivered
    failed = 6,
    cancelled = 7
};

/** What the views read on the message thread after a change message. */
struct KorrinViewState
{
    KorrinJobPhase jobPhase = KorrinJobPhase::idle;
    juce::String jobStage;
    int variantsDone = 0, variantsTotal = 0;
    int variantsLanded = 0; ///< variants of this generation on disk, in its candidates or slots
    double elapsedSec = 0.0;
    bool stalled = false; ///< the engine is ready but the job made no progress for a while
    /** A failure's code and sentence; for a finished generation that did not land every variant it promised,
        kKorrinVariantsMissingCode and the sentence of korrinMissingVariantsMessage. */
    juce::String errorCode, errorMessage;

    KorrinEngineStatus engineStatus;
    bool engineStatusKnown = false; ///< false until the worker posted a status ("CONNECTING")
    KorrinModelsInfo models;
    juce::String prompt;
    double strengthShown = 0.0;
    GenerationSettings settingsShown;
    double hostTempo = 0.0;     ///< bpm, from the host hook; 0 without it
    juce::String resultsFolder; ///< full path of the results root

    KorrinCandidate oscSlots[2];             ///< oscillator A, then B
    std::vector<KorrinCandidate> candidates; ///< never more than four
    bool canRestoreOscillators = false;      ///< a snapshot of an oscillator is held
    int requestedRootMidi = -1;              ///< -1: none, else 0..127

    /** The slot of oscillator 1 (A) or 2 (B); below 1 gives A, above 2 gives B. */
    const KorrinCandidate& candidateSlot (int osc) const { return oscSlots[osc >= 2 ? 1 : 0]; }
};

class KorrinSession : public OMBRIX::KorrinSessionService,
                      public juce::ChangeBroadcaster,
                      private juce::Thread,
                      private juce::Timer,
                      private KorrinWorkerEvents
{
public:
    /** Creates an idle session; the ledger is replaced by an absolute path in $OMBRIX_KORRIN_FEEDBACK_LEDGER.
        The clock serves every schedule of the worker (tests step it). */
    KorrinSession (OMBRIX::Processor::KorrinHostCallbacks callbacks,
                   const juce::File& outputFolder,
                   const juce::File& defaultFeedbackLedger,
                   const juce::String& engineUrlOverride,
                   KorrinClock clock = korrinSteadyNowMs);
    ~KorrinSession() override;

    /** The feedback ledger file in use. */
    const juce::File& getFeedbackLedgerFile() const noexcept { return ledger.getFile(); }

    /** "ombrix-" and 12 hexadecimal digits, made once per session. */
    const juce::String& getClientId() const noexcept { return clientId; }

    /** The "KorrinSession" child of the host state: the generation settings, in their fixed order. */
    juce::ValueTree createStateTree() const override;

    /** Takes the settings a "KorrinSession" child carries; missing ones keep their values (a missing
        "make" reads as Auto). Other trees are ignored. */
    void restoreFromStateTree (const juce::ValueTree& tree) override;

    KorrinSession& getSession() noexcept override { return *this; }

    /** A copy of the generation settings; any thread. */
    GenerationSettings getSettings() const;

    /** Edits the settings, brings them into their normal form and refreshes the view state (at once on the
        message thread, else posted); any thread. */
    void updateSettings (const std::function<void (GenerationSettings&)>& edit);

    /** Sets the sample class through updateSettings; any thread. */
    void setSampleClass (const juce::String& id);

    /** Time the thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 4000;

    // ---- Message thread -----------------------------------------------------------------------------------
    /** Registers or unregisters a showing view; a view coming into sight asks for a health check (which may
        start the engine through its launcher) and starts the worker. */
    void setViewVisible (juce::Component* view, bool visible);

    /** The user's Retry: the next health check may start the engine again, at once. */
    void retryEngine();

    /** The view state. */
    const KorrinViewState& getViewState() const noexcept { return viewState; }

    /** Replaces the prompt; a change message only when the text differs. */
    void setPrompt (const juce::String& text);

    /** Sets the adapter strength (not finite or negative gives 0, above 2 gives 2) and refreshes. */
    void setStrength (double value);

    /** Publishes the view state from the settings and hooks, and sends a change message. */
    void refreshViewState();

    /** Sets the root note asked for (-1 for none, else clamped to 0..127) and refreshes. */
    void setRequestedRootMidi (int note);

    /** The slot of oscillator 1 (A) or 2 (B), clamped. */
    const KorrinCandidate& candidateSlot (int osc) const { return viewState.candidateSlot (osc); }

    /** A new candidate list of 1..4 entries and its generation; the first two variants go to oscillators A
        and B. Refused silently for a blank prompt, while a generation runs, or for Music the engine cannot
        make yet. */
    void generate (int variants);
    /** generate with the settings' variant count. */
    void generateFromSettings();
    /** One new sample for oscillator 1 or 2, in place of the entry it plays (or a free one); never seeded. */
    void regenerateOscillator (int osc);
    /** Stops the generation in flight: the engine's job is cancelled, entries still awaiting it read
        "Cancelled.", and its late results are ignored. Nothing while none runs. */
    void cancelGeneration();

    /** Puts a Ready candidate whose file exists into oscillator 1 or 2. */
    void loadCandidateIntoOscillator (int index, int osc);
    /** Loads the slot's file into its oscillator (a held result, by hand); snapshots the oscillator before
        the first load. The caller refreshes. */
    void loadSlotIntoOscillator (int osc);
    /** Puts back every oscillator whose content was replaced since its generation started. */
    void restoreOscillators();
    /** Re-reads which candidates the oscillators play and refreshes when that changed. */
    void pollOscillatorMatches();

    /** Keep ("keep_button", "keep") or reject ("reject_button", "reject") of a Ready candidate. */
    void sendCandidateFeedback (int index, const juce::String& signal, const juce::String& decision);
    /** Keep of the generated sample oscillator 1 or 2 plays. */
    void keepOscillatorSample (int osc);
    /** The user saved a preset: a "preset_save" keep for each generated sample the oscillators play. */
    void notePresetSaved();

    /** Longest time without progress before a job on a ready engine reads as stalled, in seconds. */
    static constexpr double kStallSecondsOnCpu = 20.0, kStallSeconds = 8.0;

    // ---- Any thread ---------------------------------------------------------------------------------------
    /** Queues work for the worker: commands run one after another in the order queued, never under the
        queue's lock. The first command starts the thread. */
    void enqueueCommand (std::function<void()> command);

    /** Posts a call to the message thread; it runs only while the session is still alive, and counts as a
        result arrival when it changed what the views show. */
    void callOnMessageThread (std::function<void (KorrinSession&)> call);

    /** Queues a feedback signal for an artifact; a signal the engine took is recorded in the ledger, then the
        outcome reaches onResult on the message thread while the session lives. Signals are sent in the order
        given, never retried, and never start the engine. */
    void postFeedback (const juce::String& artifactId, const juce::String& signal, const juce::String& decision,
                       int rating, std::function<void (const KorrinFeedbackOutcome&)> onResult);

    /** True once the worker thread has been started. */
    bool hasStartedWorker() const;

private:
    void run() override;
    void timerCallback() override;
    void startWorker();
    void startGeneration (std::vector<int> targets, std::vector<int> indexes, std::int64_t seed);
    bool generationGateOpen();
    void refreshOscillatorMatches (std::vector<KorrinCandidate>& candidates) const;
    void restoreCandidates (const juce::String& text);
    void failAwaitingSlots();
    void failPendingCandidates (const juce::String& message);
    void applyArtifact (int variant, const KorrinArtifact& artifact, const juce::File& file);
    void applyArtifactFailure (int variant, const juce::String& message);
    void countLandedVariants();
    juce::String missingVariantsMessage() const;
    KorrinCandidate& slot (int osc) { return viewState.oscSlots[osc >= 2 ? 1 : 0]; }
    juce::String originArtifactId (int osc) const;
    void applyLedgerMarks (KorrinCandidate& candidate) const;
    void sendFeedback (const juce::String& artifactId, const juce::String& signal, const juce::String& decision);
    void applyFeedbackResult (const KorrinFeedbackOutcome& outcome);
    void applyJobStatus (std::uint64_t token, const KorrinJobStatus& status);
    void finishJob (const KorrinJobStatus& status);
    void failJob (std::uint64_t token, const juce::String& code, const juce::String& message);
    bool isJobActive() const;
    bool runQueuedCommands();
    bool shouldExit() const { return threadShouldExit(); }
    /** Tells the views the view state changed; message thread. */
    void announceViewState();

    // KorrinWorkerEvents: each becomes a posted call.
    void engineStatusChanged (const KorrinEngineStatus&) override;
    void modelsKnown (const KorrinModelsInfo&) override;
    void jobAccepted (std::uint64_t) override;
    void jobStatus (std::uint64_t, const KorrinJobStatus&) override;
    void jobFailed (std::uint64_t, const juce::String&, const juce::String&) override;
    void artifactReady (std::uint64_t, int, const KorrinArtifact&, const juce::String&) override;
    void artifactFailed (std::uint64_t, int, const juce::String&) override;

    OMBRIX::Processor::KorrinHostCallbacks host;
    const juce::File outputFolder;
    KorrinFeedbackLedger ledger;
    const juce::String engineUrlOverride, clientId;

    // Worker-side state: the transport is used only by the worker, and by the destructor to interrupt it.
    KorrinEngineHttpClient http;
    KorrinEngineLink link;
    KorrinJobRunner jobs;
    std::atomic<std::uint64_t> submitGeneration { 0 };

    // Every posted call holds a copy; the destructor clears it before anything else.
    const std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>> (true);

    mutable std::mutex commandLock; // guards commands and workerStarted only
    std::deque<std::function<void()>> commands;
    bool workerStarted = false;

    // Message thread only.
    KorrinViewState viewState;
    std::uint64_t announcements = 0; ///< how often the views were told the view state changed
    struct JobContext
    {
        std::uint64_t token = 0; ///< 0: none; results of any other token are ignored
        int variantsAsked = 0;
        std::vector<int> oscTargets;       ///< per variant: 1 = A, 2 = B, 0 = no oscillator
        std::vector<int> candidateIndexes; ///< per variant: its entry in the candidate list
        std::vector<bool> landed;          ///< per variant: it is on disk
        juce::StringArray whyNot;          ///< per variant: why it will not land, once it said
        bool loop = false;
        std::uint64_t restoreCountAtStart = 0;
        juce::String sampleHashAtStart[3]; ///< by oscillator number
        double startedMs = 0.0, lastProgressMs = 0.0;
        juce::String progressSignature;
    } job;
    std::uint64_t nextToken = 1;
    OscSnapshot oscSnapshots[3]; ///< by oscillator number; element 0 unused
    std::vector<juce::Component*> visibleViews;

    // Read and written from any thread (the host may save from its own).
    mutable std::mutex settingsLock; // guards settings and candidatesJson
    GenerationSettings settings;
    juce::String candidatesJson;
    std::atomic<double> strength { 0.0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinSession)
};
} // namespace ombrix::korrin
