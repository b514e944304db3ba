/*
 * Scripts an engine's HTTP replies from a few counters and settings. The server passes each
 * request to answer(), which first offers it to the test's fault hook and then matches path and
 * method against the known routes, ending in a 404. Setters run on the test's thread while
 * answer() runs on the server's, so both take the same mutex around the shared state. Ids tie the
 * routes together: a submitted job yields "job-1", its polls list "art-job-1-0", and the artifact
 * route reads the index back from that id.
 */
#include "support/FakeKorrinEngine.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <sys/stat.h>

namespace OMBRIX::Testing
{
// The handler captures this, so requests reach the object at the address where it was built.
FakeKorrinEngine::FakeKorrinEngine()
    : server ([this] (const Request& request)
              { return answer (request); })
{
}

void FakeKorrinEngine::setFault (std::function<std::optional<Response> (const Request&)> newFault)
{
    const std::lock_guard<std::mutex> held (lock);
    fault = std::move (newFault);
}

void FakeKorrinEngine::setHeartbeatSec (std::optional<int> seconds)
{
    const std::lock_guard<std::mutex> held (lock);
    heartbeatSec = seconds;
}

void FakeKorrinEngine::setInstanceId (const juce::String& id)
{
    const std::lock_guard<std::mutex> held (lock);
    instanceId = id;
}

void FakeKorrinEngine::setArtifactNames (const juce::StringArray& names)
{
    const std::lock_guard<std::mutex> held (lock);
    artifactNames = names;
}

// The discovery file always says "engine-1", whatever setInstanceId() was given, so a different id
// there makes the health and lease replies disagree with it. When instead is not empty, firstLines
// is ignored and no discovery file is written.
juce::String FakeKorrinEngine::writeLauncherScript (const juce::File& folder, const juce::String& instead,
                                                    const juce::String& firstLines) const
{
    const auto discovery = folder.getChildFile ("discovery.json");
    const auto script = folder.getChildFile ("launch.sh");
    const auto port = baseUrl().fromLastOccurrenceOf (":", false, false);
    // The umask comes before the redirect, so the discovery file is created readable and writable
    // by its owner alone.
    const auto lines = instead.isNotEmpty()
                           ? instead
                           : firstLines + "\numask 077\necho '{\"port\": " + port
                                 + ", \"token\": \"secret-bearer\", \"instanceId\": \"engine-1\"}' > '"
                                 + discovery.getFullPathName() + "'\necho '{\"protocolVersion\": 1, \"discovery\": \""
                                 + discovery.getFullPathName() + "\"}'";
    // The explicit "\n" matters because JUCE would otherwise write CRLF, and the shebang would
    // then name an interpreter ending in a carriage return. The chmod adds the execute bit that a
    // plain text write does not set.
    script.replaceWithText ("#!/bin/sh\n" + lines + "\n", false, false, "\n");
    ::chmod (script.getFullPathName().toRawUTF8(), 0700);
    return script.getFullPathName();
}

int FakeKorrinEngine::distinctJobRequests() const
{
    const std::lock_guard<std::mutex> held (lock);
    // Duplicates are removed from a copy, so the record of submissions stays whole. Ids a, a, b
    // count as 2, and the comparison is case-sensitive.
    auto ids = requestIds;
    ids.removeDuplicates (false);
    return ids.size();
}

juce::MemoryBlock FakeKorrinEngine::wavBytes (int samples)
{
    juce::MemoryBlock block;
    {
        // The writer owns the stream and completes the header and the block when it is destroyed,
        // so this scope must close before the block is returned.
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::MemoryOutputStream (block, false), 44100.0, 2, 32, {}, 0));
        juce::AudioBuffer<float> buffer (2, samples);
        buffer.clear();
        writer->writeFromAudioSampleBuffer (buffer, 0, samples);
    }
    return block;
}

FakeKorrinEngine::Response FakeKorrinEngine::answer (const Request& request)
{
    // The hook is copied under the lock and called without it, so a hook that sleeps or calls a
    // setter does not block other requests or deadlock. A hook returning nullopt lets the request
    // go on to the routes.
    std::function<std::optional<Response> (const Request&)> faultNow;
    {
        const std::lock_guard<std::mutex> held (lock);
        faultNow = fault;
    }
    if (faultNow != nullptr)
        if (auto response = faultNow (request))
            return *response;

    const std::lock_guard<std::mutex> held (lock);
    const auto path = request.path();
    // Dropping the empty piece before the leading slash makes "/v1/jobs/job-1" three parts, with
    // the id at index 2.
    auto parts = juce::StringArray::fromTokens (path, "/", {});
    parts.removeEmptyStrings();

    if (path == "/v1/clients/leases" && request.method == "POST")
    {
        ++leases;
        juce::String body;
        body << "{\"leaseId\": \"lease-" << leases << "\", \"sessionToken\": \"secret-session-" << leases << "\"";
        if (heartbeatSec.has_value())
            body << ", \"heartbeatSec\": " << *heartbeatSec;
        body << ", \"instanceId\": \"" << instanceId << "\"}";
        return Response::json (body, 201);
    }
    if (path.startsWith ("/v1/clients/leases/"))
        return Response::json ("{}", request.method == "DELETE" ? 204 : 200);
    if (path == "/v1/health")
        return Response::json ("{\"status\": \"ok\", \"engineVersion\": \"1.2\", \"instanceId\": \"" + instanceId
                               + "\", \"backends\": [{\"name\": \"sa3\", \"device\": \"cuda\"}]}");
    if (path == "/v1/models")
        return Response::json (R"({"models": [{"id": "small-music", "installed": true, "qualified": true}]})");
    if (path == "/v1/jobs" && request.method == "POST")
    {
        // Each submission is recorded and gets a new job number, even when its requestId repeats,
        // so a resent request shows up as more jobs than distinct ids. A body without a requestId
        // is recorded as an empty string.
        requestIds.add (juce::JSON::parse (request.body.toString()).getProperty ("requestId", {}).toString());
        ++jobs;
        return Response::json ("{\"jobId\": \"job-" + juce::String (jobs) + "\"}", 202);
    }
    if (parts.size() == 4 && parts[1] == "jobs" && parts[3] == "cancel")
        return Response::json ("{}");
    if (parts.size() == 3 && parts[1] == "jobs")
    {
        // queued, then one artifact per poll, then succeeded
        const auto polls = pollsOfJob[parts[2]]++;
        // With two names, polls 0 to 3 make 0, 1, 2 and 2 artifacts, and the states are queued,
        // running, running, succeeded. The polls == made test keeps the poll that delivers the
        // last artifact at running, so success comes one poll later. With no names, the second
        // poll already succeeds. An id seen for the first time starts at 0, whether or not it was
        // submitted.
        const auto made = juce::jlimit (0, artifactNames.size(), polls);
        const auto state = polls == 0 ? "queued" : (made < artifactNames.size() || polls == made ? "running" : "succeeded");
        juce::String ids;
        for (int i = 0; i < made; ++i)
            ids << (i > 0 ? ", " : "") << "\"art-" << parts[2] << "-" << i << "\"";
        return Response::json ("{\"jobId\": \"" + parts[2] + "\", \"state\": \"" + state + "\", \"stage\": \"step"
                               + juce::String (polls) + "\", \"variantsDone\": " + juce::String (made)
                               + ", \"variantsTotal\": " + juce::String (artifactNames.size()) + ", \"artifacts\": [" + ids + "]}");
    }
    if (parts.size() == 3 && parts[1] == "artifacts")
    {
        // The index follows the last dash because the job id contains one too: "art-job-1-0" gives
        // 0. An index outside the list gives an empty suggested name.
        const auto index = parts[2].fromLastOccurrenceOf ("-", false, false).getIntValue();
        return Response::json ("{\"artifactId\": \"" + parts[2] + "\", \"naming\": {\"suggestedName\": \""
                               + artifactNames[index] + "\"}, \"variantIndex\": " + juce::String (index) + "}");
    }
    if (parts.size() == 4 && parts[1] == "artifacts" && parts[3] == "audio")
    {
        Response audio;
        audio.contentType = "audio/wav";
        audio.body = wavBytes();
        return audio;
    }
    if (parts.size() == 4 && parts[1] == "artifacts" && parts[3] == "feedback")
    {
        Response none;
        none.status = 204;
        return none;
    }
    return Response::json (R"({"error": {"code": "NOT_FOUND", "message": "no such thing"}})", 404);
}
} // namespace OMBRIX::Testing
