/*
    A stand-in for the local sample-generation engine on a LoopbackHttpServer,
    scripted per test, with a launcher script that finds it: it grants leases (with a chosen heartbeat and
    instance id), answers health and models, takes jobs that advance one
    step per poll (queued, then one artifact per poll while running, then
    succeeded), serves artifact information and a WAV body, and takes
    feedback. A test's fault hook may answer any request instead (a status,
    a delay, a hang). Every request is logged by the server.
*/
#pragma once

#include "support/LoopbackHttpServer.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace OMBRIX::Testing
{
class FakeKorrinEngine
{
public:
    using Request = LoopbackHttpServer::Request;
    using Response = LoopbackHttpServer::Response;

    FakeKorrinEngine();

    /** Answers a request in place of the engine when it returns a response. */
    void setFault (std::function<std::optional<Response> (const Request&)> fault);

    /** The lease reply's "heartbeatSec"; nothing written when unset. */
    void setHeartbeatSec (std::optional<int> seconds);
    void setInstanceId (const juce::String& id);
    /** Suggested names of a job's variants, in order; ids are "art-<job>-<index>". */
    void setArtifactNames (const juce::StringArray& names);

    juce::String baseUrl() const { return server.baseUrl(); }
    LoopbackHttpServer& http() noexcept { return server; }

    /** Writes an executable launcher script into the folder and returns its path: by default it runs the
        first lines, then writes a private discovery file naming this engine (token "secret-bearer", instance
        "engine-1") and replies with it; given other lines it runs those instead (a launcher that sleeps,
        fails or leaves a mark). */
    juce::String writeLauncherScript (const juce::File& folder, const juce::String& instead = {},
                                      const juce::String& firstLines = {}) const;

    /** Distinct request ids of the jobs submitted. */
    int distinctJobRequests() const;

    /** A small stereo WAV file's bytes. */
    static juce::MemoryBlock wavBytes (int samples = 441);

private:
    Response answer (const Request& request);

    mutable std::mutex lock;
    std::function<std::optional<Response> (const Request&)> fault;
    std::optional<int> heartbeatSec { 15 };
    juce::String instanceId { "engine-1" };
    juce::StringArray artifactNames { "Bright Pluck", "Dark Pad" };
    std::map<juce::String, int> pollsOfJob;
    juce::StringArray requestIds;
    int leases = 0, jobs = 0;

    LoopbackHttpServer server; // last: its threads call answer()
};
} // namespace OMBRIX::Testing
