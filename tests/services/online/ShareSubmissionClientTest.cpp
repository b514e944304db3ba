// The share submission client: requests that fail its checks are answered
// without being sent, and a real multipart POST to a loopback server
// carries the files, the metadata and the token, with the server's
// answers turned into the user's sentences.
#include "services/online/ShareSubmissionClient.h"

#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

using namespace ombrix::online;
using namespace OMBRIX::Testing;

namespace
{
struct ShareFiles
{
    ScopedTestFolder folder;
    juce::File package = folder / "p.obxshare", preview = folder / "p.mp3", wav = folder / "p.wav";

    ShareFiles()
    {
        for (auto* f : { &package, &preview, &wav })
            f->replaceWithText ("bytes");
    }

    ObxShareSubmissionClient::Request request() const
    {
        ObxShareSubmissionClient::Request r;
        r.packageFile = package;
        r.previewFile = preview;
        r.title = "Drift";
        r.creator = "Ana";
        r.genre = "Ambient";
        r.tags = "pad, \"warm, soft\", pad";
        r.description = "Slow pad";
        r.rightsConfirmed = true;
        r.shareToken = " tok-123 ";
        return r;
    }
};

ObxShareSubmissionClient::Result submitTo (const juce::String& base, ObxShareSubmissionClient::Request request)
{
    ObxShareSubmissionClient client (base);
    std::optional<ObxShareSubmissionClient::Result> result;
    client.submit (std::move (request), [&] (const ObxShareSubmissionClient::Result& r)
                   { result = r; });
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return result.has_value(); }));
    return result.value_or (ObxShareSubmissionClient::Result {});
}
} // namespace

TEST (ShareSubmissionClient, ARequestThatFailsItsChecksIsAnsweredWithoutBeingSent)
{
    GuiHarness harness;
    ShareFiles files;
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return LoopbackHttpServer::Response::json (R"({"ok": true})"); });
    using Edit = std::function<void (ObxShareSubmissionClient::Request&)>;
    const std::pair<Edit, const char*> cases[] = {
        { [] (auto& r)
          { r.packageFile = juce::File(); },
          "package_required" },
        { [] (auto& r)
          { r.previewFile = juce::File(); },
          "preview_required" },
        { [&] (auto& r)
          { r.previewFile = files.wav; },
          "preview_invalid" },
        { [] (auto& r)
          { r.rightsConfirmed = false; },
          "rights_required" },
        { [] (auto& r)
          { r.shareToken = "  "; },
          "auth_required" },
        { [] (auto& r)
          { r.tags = " , "; },
          "metadata_required" },
        { [&] (auto& r)
          { r.artworkFile = files.wav; },
          "artwork_invalid" },
    };
    for (const auto& [edit, code] : cases)
    {
        auto request = files.request();
        edit (request);
        const auto result = submitTo (server.baseUrl(), request);
        EXPECT_FALSE (result.ok) << code;
        EXPECT_EQ (result.code, code);
        EXPECT_EQ (result.message, shareSubmissionErrorMessage (code, {}));
    }
    EXPECT_EQ (server.countRequests ("/"), 0);
    EXPECT_EQ (splitShareList ("pad, \"warm, soft\", pad,,"), juce::StringArray ({ "pad", "\"warm, soft\"" }));
}

TEST (ShareSubmissionClient, TheSubmissionIsOneMultipartPostAndTheRepliesBecomeSentences)
{
    GuiHarness harness;
    ShareFiles files;
    juce::String reply = R"({"ok": true, "status": "pending_review", "preset": {"id": 42, "slug": "drift"}})";
    int status = 201;
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               { return LoopbackHttpServer::Response::json (reply, status); });
    auto result = submitTo (server.baseUrl() + "/", files.request());
    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.status, "pending_review");
    EXPECT_EQ (result.presetSlug, "drift");
    EXPECT_EQ (result.message, "Preset submitted and pending review.");
    ASSERT_EQ (server.requests().size(), 1u);
    const auto sent = server.requests()[0];
    EXPECT_EQ (sent.method, "POST");
    EXPECT_EQ (sent.target, "/submissions");
    EXPECT_TRUE (sent.headers["content-type"].startsWith ("multipart/form-data"));
    const auto body = sent.body.toString();
    for (const auto* part : { "name=\"package_file\"", "name=\"preview_file\"", "name=\"metadata\"", "name=\"wp_claim_token\"", "tok-123", "\"rights_confirmed\": true" })
        EXPECT_TRUE (body.contains (part)) << part;
    EXPECT_FALSE (body.contains ("artwork_file"));

    const std::tuple<int, juce::String, const char*, juce::String> failures[] = {
        { 401, R"({"errors": [{"code": "token_expired", "message": ""}]})", "token_expired", shareSubmissionErrorMessage ("token_expired", {}) },
        { 404, "", "unexpected_response", "The Community Share server returned an unexpected response." },
        { 500, "", "server_error", "The Community Share server could not process the submission right now." },
        { 200, R"({"ok": false, "code": "odd_code", "message": " Server says no "})", "odd_code", "Server says no" },
    };
    for (const auto& [httpStatus, text, code, sentence] : failures)
    {
        status = httpStatus;
        reply = text;
        result = submitTo (server.baseUrl(), files.request());
        EXPECT_FALSE (result.ok) << code;
        EXPECT_EQ (result.code, code);
        EXPECT_EQ (result.message, sentence);
    }

    const auto unreachable = submitTo ("http://127.0.0.1:1", files.request());
    EXPECT_EQ (unreachable.code, "connection_failed");
    EXPECT_TRUE (unreachable.transportFailure);
}
