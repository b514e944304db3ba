/*
 * Carries one generation from submission to its last variant. submitJob drops the previous job,
 * gets an engine address and a lease from the link, posts the request and, on a 202, fills the job
 * fields; pollIfDue then drives pollJob, which reads the status and hands new artifact ids to
 * fetchArtifact for download. The token names the job in the events, so paths that report a job's
 * end copy it before clear() resets it. cancelActiveJob ends a job without sending an event
 * itself.
 */
#include "services/korrin/KorrinJobRunner.h"

#include "platform/UntrustedDocuments.h"
#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinJsonFields.h"

namespace ombrix::korrin
{
namespace
{
using OMBRIX::Platform::HttpFailure;

// Sets isJson just for an object: an array or a bare number may parse, yet counts as unusable,
// since the callers read members.
juce::var parseBody (const juce::String& body, bool& isJson)
{
    juce::var parsed;
    isJson = OMBRIX::Platform::parseUntrustedJson (body, parsed).wasOk() && parsed.isObject();
    return parsed;
}

const char* const kRestartedMessage = "The sound engine restarted, so this generation was lost. Press Generate again.";
} // namespace

KorrinJobRunner::KorrinJobRunner (KorrinEngineLink& linkToUse, KorrinEngineHttpClient& httpToUse,
                                  KorrinWorkerEvents& eventsToUse)
    : link (linkToUse), http (httpToUse), events (eventsToUse)
{
}

juce::File KorrinJobRunner::artifactFileFor (const juce::File& folder, const KorrinArtifact& artifact)
{
    // The id is checked before this is asked; its end keeps same-named variants apart (ids of one job often
    // share their start).
    auto name = juce::File::createLegalFileName (artifact.suggestedName.isNotEmpty() ? artifact.suggestedName
                                                                                     : artifact.artifactId);
    if (name.isEmpty())
        name = "korrin_sample";
    // With the suggested name "kick" and an id ending in "0a1b2c3d" the file is kick_0a1b2c3d.wav;
    // a name taken from the id itself already tells variants apart and gets no suffix.
    if (artifact.suggestedName.isNotEmpty() || name == "korrin_sample")
        name << "_" << artifact.artifactId.getLastCharacters (8);
    return folder.getChildFile (name + ".wav");
}

void KorrinJobRunner::clear()
{
    token = 0;
    jobId = {};
    resultsFolder = {};
    nextArtifactIndex = 0;
    pollFailures = 0;
    active = false;
}

// The cancel reply is ignored: the job is forgotten here even when the engine did not hear of it.
void KorrinJobRunner::cancelActiveJob (int timeoutMs)
{
    if (active)
        http.postJson ("/v1/jobs/" + jobId + "/cancel", korrinObject(), timeoutMs);
    clear();
}

void KorrinJobRunner::submitJob (std::uint64_t jobToken, const KorrinJobRequest& request,
                                 const juce::String& folder, const std::function<bool()>& shouldExit,
                                 const std::atomic<std::uint64_t>& submitGeneration)
{
    cancelActiveJob();
    link.clearLaunchFailure();
    // The counter is read once here; a later change makes cancelled() true, and resolveEndpoint is
    // handed the same test.
    const auto generation = submitGeneration.load();
    const auto cancelled = [&]
    { return (shouldExit != nullptr && shouldExit()) || submitGeneration.load() != generation; };

    KorrinHttpReply reply;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        if (! link.resolveEndpoint (true, cancelled))
        {
            if (! cancelled())
                events.jobFailed (jobToken, link.getLaunchErrorCode(), link.getLaunchErrorMessage());
            return;
        }
        link.acquireOrRenewLease();
        reply = http.postJson ("/v1/jobs", writeGenerationRequestJson (request), kSubmitTimeoutMs);
        if (reply.failure == HttpFailure::cancelled || cancelled())
            return; // stopping or cancelled: nothing to report

        // Status 0 means no answer came and 401 that the token was refused; either suggests a
        // stale address, so a launcher-found engine is forgotten and resolved afresh, once.
        const bool lost = reply.status == 0 || reply.status == 401;
        if (attempt == 0 && lost && link.getEndpointMode() == KorrinEndpointMode::launcher)
        {
            link.forgetEngine();
            continue;
        }
        break;
    }
    link.checkHealthNow = true;

    if (reply.status == 202)
    {
        bool isJson = false;
        const auto id = korrinText (korrinMember (parseBody (reply.body, isJson), "jobId"));
        // A 202 without a usable id leaves no job to poll, so it is reported as a failure and the
        // job fields stay cleared.
        if (! isSafeKorrinId (id))
        {
            events.jobFailed (jobToken, "HTTP_202", korrinErrorMessage ("REPLY_UNREADABLE", {}));
            return;
        }
        token = jobToken;
        jobId = id;
        resultsFolder = folder;
        nextArtifactIndex = 0;
        // Zero makes the first poll due as soon as the clock reads 200 ms or more, while the job's
        // time limit runs from submittedMs.
        lastPollMs = 0.0;
        submittedMs = link.now();
        pollFailures = 0;
        active = true;
        events.jobAccepted (jobToken);
        return;
    }

    if (reply.status == 0)
    {
        const auto exited = korrinErrorMessage ("ENGINE_EXITED", {});
        const bool launcherMode = link.getEndpointMode() == KorrinEndpointMode::launcher;
        link.postState (launcherMode ? KorrinEngineState::problem : KorrinEngineState::off, exited);
        events.jobFailed (jobToken, "ENGINE_OFFLINE",
                          launcherMode ? exited : juce::String ("Sound engine not running. Start it, then press Retry."));
        return;
    }

    const auto error = parseErrorBody (reply.body);
    const auto code = error.code.isNotEmpty() ? error.code : "HTTP_" + juce::String (reply.status);
    events.jobFailed (jobToken, code,
                      korrinSubmitRefusalMessage (error.code, error.message, reply.status,
                                                  request.modelId == "small-music"));
}

void KorrinJobRunner::pollIfDue (const std::function<bool()>& shouldExit)
{
    if (active && link.now() - lastPollMs >= kPollIntervalMs)
        pollJob (shouldExit);
}

void KorrinJobRunner::giveUp (const juce::String& code, const juce::String& message, EngineAfterJob engine)
{
    const auto jobToken = token;
    clear();
    if (engine != EngineAfterJob::answering)
        link.forgetEngine();
    if (engine == EngineAfterJob::stopped)
        link.postState (KorrinEngineState::problem, korrinErrorMessage ("ENGINE_EXITED", {}));
    events.jobFailed (jobToken, code, message);
}

void KorrinJobRunner::pollJob (const std::function<bool()>& shouldExit)
{
    // Taken before the request, so a slow reply counts toward the interval and the next poll may
    // follow at once.
    lastPollMs = link.now();
    if (lastPollMs - submittedMs > kMaxJobMs)
    {
        const auto jobToken = token;
        cancelActiveJob();
        events.jobFailed (jobToken, "JOB_TIMEOUT", "The sound engine took too long with this generation. Press Generate again.");
        return;
    }

    const auto reply = http.request ("/v1/jobs/" + jobId, std::nullopt, {}, kStatusTimeoutMs);
    if (reply.failure == HttpFailure::cancelled)
        return;

    bool isJson = false;
    const auto body = parseBody (reply.body, isJson);
    const bool unanswered = reply.status == 0 || reply.status >= 500;
    // 401 and 404 are left out because their status alone tells that the job is gone, whatever the
    // body holds.
    const bool unreadable = ! unanswered && reply.status != 401 && reply.status != 404 && ! isJson;
    if (unanswered || unreadable)
    {
        // The last poll says what became of the engine: one that still answers, if only with something
        // unreadable, did not stop.
        if (++pollFailures >= kMaxPollFailures)
        {
            if (unreadable)
                giveUp ("REPLY_UNREADABLE", korrinErrorMessage ("REPLY_UNREADABLE", {}), EngineAfterJob::answering);
            else
                giveUp ("ENGINE_OFFLINE", korrinErrorMessage ("ENGINE_EXITED", {}), EngineAfterJob::stopped);
        }
        return;
    }
    // Failures must be consecutive: four bad polls followed by one usable reply start the count
    // again at 0.
    pollFailures = 0;

    if (reply.status == 401 || reply.status == 404)
        return giveUp ("ENGINE_RESTARTED", kRestartedMessage, EngineAfterJob::lostTheJob);

    const auto status = parseJobStatusReply (body);
    // A terminal status is held back until the fetch loop below has run, so the listener hears of
    // the variants first.
    if (! status.isTerminal())
        events.jobStatus (token, status);

    // Resumes where the last poll stopped: with ids A and B listed and the index at 1, just B is
    // fetched. This relies on the engine listing the ids in a stable order.
    while (nextArtifactIndex < status.artifactIds.size() && ! (shouldExit != nullptr && shouldExit()))
    {
        // Advanced before the fetch, so a variant that fails is reported once and not tried again
        // on the next poll.
        const auto index = nextArtifactIndex++;
        fetchArtifact (status.artifactIds[index], index);
    }

    if (status.isTerminal())
    {
        const auto jobToken = token;
        clear();
        events.jobStatus (jobToken, status);
    }
}

// Sends exactly one event for the variant, ready or failed, and must run while the job's token and
// folder are still set.
void KorrinJobRunner::fetchArtifact (const juce::String& artifactId, int index)
{
    const auto unreadable = "Could not read sample info.";
    if (! isSafeKorrinId (artifactId))
        return events.artifactFailed (token, index, unreadable);

    const auto reply = http.request ("/v1/artifacts/" + artifactId, std::nullopt, {}, kArtifactTimeoutMs);
    bool isJson = false;
    const auto body = parseBody (reply.body, isJson);
    if (reply.status < 200 || reply.status > 299 || ! isJson)
        return events.artifactFailed (token, index, unreadable);

    if (! juce::File::isAbsolutePath (resultsFolder))
        return events.artifactFailed (token, index, "Could not create folder " + resultsFolder);

    auto artifact = parseArtifactReply (body);
    // The file is named after the id asked for, whatever id the reply claims.
    artifact.artifactId = artifactId;
    const auto target = artifactFileFor (juce::File (resultsFolder), artifact);

    // The name carries the id's end, so a file already there is taken for this variant and not
    // downloaded again.
    if (! target.existsAsFile())
    {
        juce::String error;
        if (! http.downloadAudio ("/v1/artifacts/" + artifactId + "/audio", target, error))
            return events.artifactFailed (token, index, error);
    }
    events.artifactReady (token, index, artifact, target.getFullPathName());
}
} // namespace ombrix::korrin
