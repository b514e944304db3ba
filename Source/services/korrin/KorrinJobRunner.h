/*
    KorrinJobRunner: the engine side of one generation on the session's
    worker. It submits the job (once more through a fresh launch when a
    launcher-found engine does not answer), cancels it, polls it at most
    every kPollIntervalMs, and fetches each finished variant: its
    information, then its audio into the generation's results folder.

    What the engine sends is not trusted: ids go into paths only when they
    are plain ([A-Za-z0-9._-], no ".."), so an odd id is an unreadable
    variant; a file is named after the suggested name plus the end of the
    id, so two variants of one name never share a file; polls that give no
    answer, no JSON or a 5xx count alike and five in a row give the job up
    (as an unreadable reply when the last one answered with something that
    is not JSON, else as an engine that stopped); and a job still running
    after kMaxJobMs is stopped.

    Threads: worker only. Results leave through KorrinWorkerEvents, in order,
    so a job's variants always arrive before its end.
*/
#pragma once

#include "services/korrin/KorrinEngineLink.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace ombrix::korrin
{
class KorrinJobRunner
{
public:
    static constexpr int kSubmitTimeoutMs = 5000, kStatusTimeoutMs = 3000, kCancelTimeoutMs = 2000,
                         kShutdownCancelTimeoutMs = 1000, kArtifactTimeoutMs = 3000;
    /** Least time between the starts of two polls, in milliseconds. */
    static constexpr double kPollIntervalMs = 200.0;
    /** Unusable polls in a row that give the job up. */
    static constexpr int kMaxPollFailures = 5;
    /** Longest a job may run on the engine, in milliseconds. */
    static constexpr double kMaxJobMs = 10.0 * 60.0 * 1000.0;

    KorrinJobRunner (KorrinEngineLink& link, KorrinEngineHttpClient& http, KorrinWorkerEvents& events);

    /** Submits the generation's request; results go to the folder (a full path). The generation counter is the
        session's: a change while the launcher runs means the user cancelled. */
    void submitJob (std::uint64_t token, const KorrinJobRequest& request, const juce::String& resultsFolder,
                    const std::function<bool()>& shouldExit, const std::atomic<std::uint64_t>& submitGeneration);

    /** Cancels the job on the engine, when one is active, and forgets it. */
    void cancelActiveJob (int timeoutMs = kCancelTimeoutMs);

    /** Polls the active job when the last poll started at least kPollIntervalMs ago. */
    void pollIfDue (const std::function<bool()>& shouldExit);

    bool isActive() const noexcept { return active; }

    /** The file a variant is saved as in the folder. */
    static juce::File artifactFileFor (const juce::File& folder, const KorrinArtifact& artifact);

private:
    void pollJob (const std::function<bool()>& shouldExit);
    void fetchArtifact (const juce::String& artifactId, int index);
    /** What a given-up job says of the engine: it stopped (forgotten, shown as a problem), it forgot the job
        (forgotten), or it still answers (kept as it is). */
    enum class EngineAfterJob
    {
        stopped,
        lostTheJob,
        answering
    };
    void giveUp (const juce::String& code, const juce::String& message, EngineAfterJob engine);
    void clear();

    KorrinEngineLink& link;
    KorrinEngineHttpClient& http;
    KorrinWorkerEvents& events;

    // The active job.
    std::uint64_t token = 0;
    juce::String jobId, resultsFolder;
    int nextArtifactIndex = 0;
    double lastPollMs = 0.0, submittedMs = 0.0;
    int pollFailures = 0;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinJobRunner)
};
} // namespace ombrix::korrin
