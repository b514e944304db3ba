/*
    The Zovodev panel's record of the current candidate set and where the
    user stands in it: the candidate being previewed, the state the preview
    started from, and the candidate last accepted. The panel opens a preview
    here before it asks the processor to apply a candidate, and takes the
    base state back after a restore or a failed preview.

    It also runs the generations that fill the set. Eight to twelve compile
    attempts would freeze the editor on the message thread, so a generation
    runs as one job on the process's shared workers, at most one at a time
    for this manager and with no thread of its own. The job owns deep copies
    of its inputs through a shared pointer, so a stop that runs out of time
    leaves nothing dangling; its result comes back through a channel that
    closes with the manager, tagged with the generation's token, so the
    result of a cancelled or replaced generation is dropped. Cancellation is
    checked between attempts.

    Everything but the job itself runs on the message thread.
*/
#pragma once

#include "intent/generation/CandidateGeneration.h"
#include "platform/AsyncResultChannel.h"
#include "platform/SharedWorkers.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace ombrix::intent
{
class GenesisCandidateManager
{
public:
    using ResultCallback = std::function<void (const GenerationResult&)>;

    GenesisCandidateManager();

    /** Cancels a running generation and waits for it at most kStopTimeoutMs; nothing is delivered afterwards. */
    ~GenesisCandidateManager();

    /** How long destruction waits for a running attempt to finish. */
    static constexpr int kStopTimeoutMs = 100;

    //==============================================================================
    /** Replaces the set; forgets the preview, its base state and the accepted candidate. */
    void setCandidates (juce::Array<GenesisCandidate> newCandidates);

    /** Opens a preview of a listed candidate (same id) with a valid state: the base becomes a deep copy of the live
        state. False, with nothing changed, otherwise. */
    bool beginPreview (const GenesisCandidate& candidate, const juce::ValueTree& liveState);

    /** The stored base state (invalid when none); closes the preview, keeps the accepted candidate. */
    juce::ValueTree takeBaseState();

    /** Records the accepted candidate: the listed entry with the previewed id. False when no preview is open. */
    bool acceptPreviewed();

    const std::optional<GenesisCandidate>& getPreviewedCandidate() const noexcept { return previewedCandidate; }
    const std::optional<GenesisCandidate>& getAcceptedCandidate() const noexcept { return acceptedCandidate; }
    bool isPreviewOpen() const noexcept { return baseState.isValid(); }

    //==============================================================================
    /** Starts a generation on a shared worker, cancelling one still running; the seed state is deep-copied here.
        onResult runs on the message thread with the result, unless the generation was cancelled or replaced
        first. */
    void startGeneration (GenerationInputs inputs, ResultCallback onResult);

    /** Drops the running generation's result; the job stops after its current attempt. */
    void cancelGeneration();

    /** A generation was started and has neither delivered nor been cancelled. */
    bool isGenerating() const noexcept { return pendingToken != 0; }

    /** This manager's jobs queued or running. */
    int getNumJobs() const { return workers.getNumJobs(); }

private:
    struct Delivery
    {
        std::uint64_t token = 0;
        std::shared_ptr<GenerationResult> result;
    };

    void deliver (const Delivery& delivery);

    juce::ValueTree baseState;
    juce::Array<GenesisCandidate> candidates;
    std::optional<GenesisCandidate> previewedCandidate, acceptedCandidate;

    std::uint64_t nextToken = 1;
    std::uint64_t pendingToken = 0;
    std::shared_ptr<std::atomic<std::uint64_t>> currentToken = std::make_shared<std::atomic<std::uint64_t>> (0);
    ResultCallback pendingCallback;
    std::shared_ptr<OMBRIX::AsyncResultChannel<Delivery>> channel;
    OMBRIX::SharedWorkers workers { 1 };

    JUCE_DECLARE_NON_COPYABLE (GenesisCandidateManager)
};
} // namespace ombrix::intent
