/*
    The worker side of a Korrin session without its thread, for tests that
    drive the engine link and the job runner on a thread of their own: one
    transport, an event log and a clock the test steps.
*/
#pragma once

#include "services/korrin/KorrinJobRunner.h"
#include "support/ScopedTestFolder.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace OMBRIX::Testing
{
/** Records what the worker reports: one log line per job event, in order, and the states and models apart. */
struct KorrinJobEvents : ombrix::korrin::KorrinWorkerEvents
{
    std::mutex lock;
    juce::StringArray log;
    std::vector<ombrix::korrin::KorrinEngineStatus> states;
    std::vector<ombrix::korrin::KorrinModelsInfo> models;
    juce::StringArray files;

    void note (const juce::String& line);
    void engineStatusChanged (const ombrix::korrin::KorrinEngineStatus& status) override;
    void modelsKnown (const ombrix::korrin::KorrinModelsInfo& info) override;
    void jobAccepted (std::uint64_t token) override;
    void jobStatus (std::uint64_t token, const ombrix::korrin::KorrinJobStatus& status) override;
    void jobFailed (std::uint64_t token, const juce::String& code, const juce::String& message) override;
    void artifactReady (std::uint64_t token, int index, const ombrix::korrin::KorrinArtifact& artifact,
                        const juce::String& file) override;
    void artifactFailed (std::uint64_t token, int index, const juce::String& message) override;
};

struct KorrinJobRig
{
    /** An empty address finds the engine through the launcher. */
    explicit KorrinJobRig (const juce::String& engineUrl);

    /** Submits on a worker thread and polls until the job ends, the clock stepping 200 ms per pass. */
    void run (const ombrix::korrin::KorrinJobRequest& request, int maxPasses = 50);

    juce::StringArray log();
    juce::String logText() { return log().joinIntoString ("\n"); }

    ScopedTestFolder folder;
    std::atomic<double> now { 1000.0 };
    std::atomic<std::uint64_t> generation { 0 };
    ombrix::korrin::KorrinEngineHttpClient http;
    KorrinJobEvents events;
    ombrix::korrin::KorrinEngineLink link;
    ombrix::korrin::KorrinJobRunner jobs;
};

/** A small job request with a fixed request id, for the given model. */
ombrix::korrin::KorrinJobRequest aKorrinJobRequest (const juce::String& modelId = {});
} // namespace OMBRIX::Testing
