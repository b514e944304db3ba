/*
 * Runs a job runner and engine link against a clock that moves only when told to, and records each
 * callback as text for the test to read. run() does the whole job on a worker thread and joins it,
 * so the log is complete for that run when it returns. The event lists share one mutex, as the
 * worker writes them while a test may read.
 */
#include "support/KorrinJobRig.h"

#include <thread>

namespace OMBRIX::Testing
{
using namespace ombrix::korrin;

// Takes the mutex itself. It is not recursive, so callers must not hold it already.
void KorrinJobEvents::note (const juce::String& line)
{
    const std::lock_guard<std::mutex> held (lock);
    log.add (line);
}

void KorrinJobEvents::engineStatusChanged (const KorrinEngineStatus& status)
{
    const std::lock_guard<std::mutex> held (lock);
    states.push_back (status);
}

void KorrinJobEvents::modelsKnown (const KorrinModelsInfo& info)
{
    const std::lock_guard<std::mutex> held (lock);
    models.push_back (info);
}

void KorrinJobEvents::jobAccepted (std::uint64_t token) { note ("accepted " + juce::String (token)); }

void KorrinJobEvents::jobStatus (std::uint64_t token, const KorrinJobStatus& status)
{
    note ("status " + juce::String (token) + " " + status.state);
}

void KorrinJobEvents::jobFailed (std::uint64_t token, const juce::String& code, const juce::String& message)
{
    note ("failed " + juce::String (token) + " " + code + ": " + message);
}

void KorrinJobEvents::artifactReady (std::uint64_t, int index, const KorrinArtifact& artifact, const juce::String& file)
{
    // Logged before the lock is taken, since note() locks the same mutex and would otherwise
    // deadlock.
    note ("ready " + juce::String (index) + " " + artifact.artifactId);
    const std::lock_guard<std::mutex> held (lock);
    files.add (file);
}

void KorrinJobEvents::artifactFailed (std::uint64_t, int index, const juce::String& message)
{
    note ("artifact failed " + juce::String (index) + ": " + message);
}

// Members are built in the order the struct declares them, so http, events and now exist before
// link, and link before jobs. Reordering the fields would hand over unbuilt objects.
KorrinJobRig::KorrinJobRig (const juce::String& engineUrl)
    : link (http, events, engineUrl, "ombrix-0123456789ab", [this]
            { return now.load(); }),
      jobs (link, http, events)
{
}

void KorrinJobRig::run (const KorrinJobRequest& request, int maxPasses)
{
    std::thread worker ([&]
                        {
                            const auto never = [] { return false; };
                            jobs.submitJob (7, request, folder.get().getFullPathName(), never, generation);
                            for (int pass = 0; pass < maxPasses && jobs.isActive(); ++pass)
                            {
                                // The clock moves on by one interval before each poll, so no pass
                                // has to sleep. A job that does not end stops the loop after
                                // maxPasses.
                                now = now + KorrinJobRunner::kPollIntervalMs;
                                jobs.pollIfDue (never);
                            } });
    worker.join();
}

juce::StringArray KorrinJobRig::log()
{
    // Returns a copy made under the lock, so the caller can read it while events go on arriving.
    const std::lock_guard<std::mutex> held (events.lock);
    return events.log;
}

KorrinJobRequest aKorrinJobRequest (const juce::String& modelId)
{
    KorrinJobRequest request;
    request.requestId = "3f1e2d4c-0000-4000-8000-000000000001";
    request.prompt = "bright pluck";
    request.modelId = modelId;
    return request;
}
} // namespace OMBRIX::Testing
