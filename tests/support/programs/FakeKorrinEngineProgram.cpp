/*
    The fake sample-generation engine as a process of its own, for the tests
    that need an engine they can kill outright. It serves on a free loopback
    port and, once it listens, writes a private discovery file naming that
    port, then serves until it is killed.

    Arguments: the discovery file, the bearer token, the instance id, and
    optionally a fault: "stall" keeps every job running after its first
    variant, each status answered a little late, so a test can kill the
    engine while the client polls; "redirect-audio" answers every variant's
    audio with a redirect, which the client does not follow; and
    "unreadable-status" answers every job status with a million "[". The
    last two let the instrument's texts for them be tried by hand.
*/
#include "support/FakeKorrinEngine.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
using OMBRIX::Testing::FakeKorrinEngine;

std::optional<FakeKorrinEngine::Response> stallAfterTheFirstVariant (const FakeKorrinEngine::Request& request)
{
    auto parts = juce::StringArray::fromTokens (request.path(), "/", {});
    parts.removeEmptyStrings();
    if (request.method != "GET" || parts.size() != 3 || parts[1] != "jobs")
        return std::nullopt;

    auto status = FakeKorrinEngine::Response::json (
        "{\"jobId\": \"" + parts[2] + "\", \"state\": \"running\", \"stage\": \"denoise\", \"variantsDone\": 1, "
                                      "\"variantsTotal\": 2, \"artifacts\": [\"art-"
        + parts[2] + "-0\"]}");
    status.delayMs = 150;
    return status;
}

bool writeDiscovery (const juce::File& file, const juce::String& baseUrl, const juce::String& token,
                     const juce::String& instanceId)
{
    // Staged and moved, so a launcher waiting for the file never reads half of it.
    const auto staged = file.getSiblingFile (file.getFileName() + ".staged");
    const auto port = baseUrl.fromLastOccurrenceOf (":", false, false);
    return staged.replaceWithText ("{\"port\": " + port + ", \"token\": \"" + token + "\", \"instanceId\": \""
                                   + instanceId + "\"}")
           && staged.moveFileTo (file);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 4)
        return 2;
    ::umask (077); // the discovery file holds the token

    FakeKorrinEngine engine;
    if (engine.baseUrl().isEmpty())
        return 3;
    engine.setInstanceId (argv[3]);
    const juce::String fault (argc > 4 ? argv[4] : "");
    if (fault == "stall")
        engine.setFault (stallAfterTheFirstVariant);
    else if (fault == "redirect-audio")
        engine.setFault ([elsewhere = engine.baseUrl() + "/elsewhere.wav"] (const FakeKorrinEngine::Request& request)
                         { return request.path().endsWith ("/audio") ? std::optional (FakeKorrinEngine::Response::redirect (302, elsewhere))
                                                                     : std::nullopt; });
    else if (fault == "unreadable-status")
        engine.setFault ([] (const FakeKorrinEngine::Request& request) -> std::optional<FakeKorrinEngine::Response>
                         {
                             if (request.method == "GET" && request.path().startsWith ("/v1/jobs/"))
                                 return FakeKorrinEngine::Response::json (juce::String::repeatedString ("[", 1000000));
                             return std::nullopt; });

    if (! writeDiscovery (juce::File (juce::String (argv[1])), engine.baseUrl(), argv[2], argv[3]))
        return 4;
    for (;;)
        ::pause();
}
