// The share submission client: requests that fail its checks are answered
// without being sent, and a real multipart POST to a loopback server
// carries the files, the metadata and the token, with the server's
// answers turned into the user's sentences. Hostile replies (a redirect,
// a reply nested a million deep) and oversized attachments never lead the
// token elsewhere or bring the client down.
#include "services/online/ShareSubmissionClient.h"

#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"
#include "processor/UiSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace OMBRIX::Processor;

using namespace ombrix::online;
using namespace OMBRIX::Testing;

namespace
{
// A request that passes the client's checks, with the files it names. Tests take a fresh copy and
// spoil one field, so the answer can be traced to that field.
struct ShareFiles
{
    // Must stay above the files: members are initialised in order, and their paths are built from
    // this folder.
    ScopedTestFolder folder;
    juce::File package = folder / "p.obxshare", preview = folder / "p.mp3", wav = folder / "p.wav";

    ShareFiles()
    {
        // All three hold the same few bytes, so when the wav is refused as a preview, its
        // extension is the reason and not its content.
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
        // A repeated tag and a comma inside quotes, the two cases splitShareList has to handle.
        r.tags = "pad, \"warm, soft\", pad";
        r.description = "Slow pad";
        r.rightsConfirmed = true;
        r.shareToken = " tok-123 ";
        return r;
    }
};

// Turns the asynchronous submit into a plain call: it pumps the message loop until the callback
// has stored a result. The client is a local, so it lives until the answer is in or the wait gives
// up.
ObxShareSubmissionClient::Result submitTo (const juce::String& base, ObxShareSubmissionClient::Request request)
{
    ObxShareSubmissionClient client (base);
    std::optional<ObxShareSubmissionClient::Result> result;
    client.submit (std::move (request), [&] (const ObxShareSubmissionClient::Result& r)
                   { result = r; });
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return result.has_value(); }));
    // After a wait that gave up, the caller gets a default Result instead of a read from an empty
    // optional; the failed expectation above has already been recorded.
    return result.value_or (ObxShareSubmissionClient::Result {});
}
} // namespace

TEST (ShareSubmissionClient, ARequestThatFailsItsChecksIsAnsweredWithoutBeingSent)
{
    GuiHarness harness;
    ShareFiles files;
    // This server would accept anything, so a request that slipped past the checks would come back
    // as ok and fail the test.
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return LoopbackHttpServer::Response::json (R"({"ok": true})"); });
    using Edit = std::function<void (ObxShareSubmissionClient::Request&)>;
    // Each edit breaks one field of a valid request. Tags of " , " hold no tag once split, so they
    // count as missing metadata. Artwork may be left out, as the other cases do, but a file given
    // for it must be of an accepted type.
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
    // Checked after the loop, so it covers all seven refusals.
    EXPECT_EQ (server.countRequests ("/"), 0);
    // The quoted comma does not split and the quotes are kept; the second "pad" and the empty
    // parts after the last commas are dropped, leaving two entries.
    EXPECT_EQ (splitShareList ("pad, \"warm, soft\", pad,,"), juce::StringArray ({ "pad", "\"warm, soft\"" }));
}

TEST (ShareSubmissionClient, TheSubmissionIsOneMultipartPostAndTheRepliesBecomeSentences)
{
    GuiHarness harness;
    ShareFiles files;
    // The handler captures the reply and the status by reference, so the loop below can change the
    // server's answer between submissions without starting another server.
    juce::String reply = R"({"ok": true, "status": "pending_review", "preset": {"id": 42, "slug": "drift"}, "delivery": {"enabled": true},
                             "preview": {"status": "processing"}})";
    int status = 201;
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               { return LoopbackHttpServer::Response::json (reply, status); });
    // The added slash must not double up: the target checked below is "/submissions".
    auto result = submitTo (server.baseUrl() + "/", files.request());
    EXPECT_TRUE (result.ok);
    EXPECT_EQ (result.status, "pending_review");
    EXPECT_EQ (result.presetSlug, "drift");
    EXPECT_EQ (result.remotePresetId, 42);
    EXPECT_TRUE (result.deliveryEnabled);
    EXPECT_EQ (result.previewStatus, "processing");
    EXPECT_EQ (result.message, "Preset submitted and pending review.");
    // An assertion that stops the test, since the next line indexes the first request.
    ASSERT_EQ (server.requests().size(), 1u);
    const auto sent = server.requests()[0];
    EXPECT_EQ (sent.method, "POST");
    EXPECT_EQ (sent.target, "/submissions");
    EXPECT_TRUE (sent.headers["content-type"].startsWith ("multipart/form-data"));
    const auto body = sent.body.toString();
    for (const auto* part : { "name=\"package_file\"", "name=\"preview_file\"", "name=\"metadata\"", "name=\"wp_claim_token\"", "tok-123", "\"rights_confirmed\": true" })
        EXPECT_TRUE (body.contains (part)) << part;
    // No artwork was chosen, so the part is left out altogether rather than sent empty.
    EXPECT_FALSE (body.contains ("artwork_file"));

    // Four ways to fail: a code in an errors list with a blank message takes the client's own
    // sentence; an empty 404 and an empty 500 get different codes; and a 200 whose body says ok is
    // false is still a failure, with the server's message trimmed and shown.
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

    // Nothing is expected to listen on this loopback port, so the connection itself fails and
    // there is no HTTP answer to interpret. transportFailure marks that case.
    const auto unreachable = submitTo ("http://127.0.0.1:1", files.request());
    EXPECT_EQ (unreachable.code, "connection_failed");
    EXPECT_TRUE (unreachable.transportFailure);
}

TEST (ShareSubmissionClient, OversizedAttachmentsAreRefusedBeforeAnyRequest)
{
    GuiHarness harness;
    ShareFiles files;
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               { return LoopbackHttpServer::Response::json (R"({"ok": true})"); });
    // Writes a real file of exactly the given length. The stream is destroyed as the lambda
    // returns, which flushes it, so the full size is on disk before the file is submitted.
    const auto sized = [&] (const char* name, juce::int64 bytes)
    {
        const auto file = files.folder / name;
        juce::FileOutputStream out (file);
        out.writeRepeatedByte (0, (size_t) bytes);
        return file;
    };
    auto request = files.request();
    request.previewFile = sized ("big.mp3", kMaxSharePreviewBytes + 1);
    EXPECT_EQ (submitTo (server.baseUrl(), request).code, "preview_invalid");
    // Starts again from a valid request, so the oversized preview cannot be the cause of the
    // artwork's refusal.
    request = files.request();
    request.artworkFile = sized ("big.png", kMaxShareArtworkBytes + 1);
    EXPECT_EQ (submitTo (server.baseUrl(), request).code, "artwork_invalid");
    EXPECT_EQ (server.countRequests ("/"), 0);

    request = files.request();
    request.previewFile = sized ("edge.mp3", kMaxSharePreviewBytes);
    // The quotes in this name would end the filename value early if it were copied into the part
    // header, and the capital extension must still be recognised as PNG.
    request.artworkFile = sized ("edge \"x\".PNG", kMaxShareArtworkBytes);
    EXPECT_TRUE (submitTo (server.baseUrl(), request).ok) << "both bounds are inclusive";
    ASSERT_EQ (server.requests().size(), 1u);
    const auto body = server.requests()[0].body;
    // Searches the raw bytes, because the attachments are filled with zeros and a juce::String
    // ends at the first one. std::search returns the end of the range when the text is absent.
    const auto contains = [&body] (const std::string& text)
    {
        const auto* begin = static_cast<const char*> (body.getData());
        return std::search (begin, begin + body.getSize(), text.begin(), text.end()) != begin + body.getSize();
    };
    for (const auto* part : { R"(name="package_file"; filename="package.obxshare")", R"(name="preview_file"; filename="preview.mp3")" })
        EXPECT_TRUE (contains (part)) << part;
    EXPECT_TRUE (contains (R"(name="artwork_file"; filename="artwork.png")")) << "a fixed name, whatever the chosen file is called";
    EXPECT_TRUE (contains ("Content-Type: image/png"));
    // The search covers the whole body, so neither "edge.mp3" nor the artwork's name may appear in
    // the metadata either.
    EXPECT_FALSE (contains ("edge")) << "the chosen file's name never reaches the part header";
}

TEST (ShareSubmissionClient, ARedirectOrADeepReplyIsAnUnexpectedResponseAndTheTokenStaysInTheBody)
{
    GuiHarness harness;
    ShareFiles files;
    // Stands for the place a redirect points to. It is declared before the server whose handler
    // captures it, so it outlives that handler.
    LoopbackHttpServer other ([] (const LoopbackHttpServer::Request&)
                              { return LoopbackHttpServer::Response::json (R"({"ok": true})"); });
    bool deep = false;
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               {
                                   if (! deep)
                                       return LoopbackHttpServer::Response::redirect (307, other.baseUrl() + "/submissions");
                                   auto r = LoopbackHttpServer::Response::json ({});
                                   r.body = juce::MemoryBlock (1000000, false);
                                   // Each '[' opens another array inside the last, so a recursive
                                   // parser would need a million nested calls and could run out of
                                   // stack.
                                   std::memset (r.body.getData(), '[', r.body.getSize());
                                   return r; });
    auto result = submitTo (server.baseUrl(), files.request());
    EXPECT_FALSE (result.ok);
    EXPECT_EQ (result.code, "unexpected_response");
    EXPECT_EQ (result.httpStatus, 307);
    ASSERT_EQ (server.requests().size(), 1u);
    EXPECT_EQ (other.requests().size(), 0u) << "the redirect is not followed";
    EXPECT_EQ (server.requests()[0].target, "/submissions") << "no token in the address";
    EXPECT_FALSE (server.requests()[0].target.contains ("tok-123"));

    deep = true;
    result = submitTo (server.baseUrl(), files.request());
    EXPECT_EQ (result.code, "unexpected_response") << "a million '[' is refused, not parsed";
    // The status is a normal 200, yet the exchange counts as failed because its body could not be
    // used; callers cannot judge by the status alone.
    EXPECT_TRUE (result.transportFailure);
    EXPECT_EQ (result.httpStatus, 200);
}

TEST (ShareSubmissionClient, CancelDeliversNothingAndANewerSubmissionWins)
{
    GuiHarness harness;
    ShareFiles files;
    // Read anew for each request, so the test can hold replies back and later let one through. It
    // is atomic because the test changes it while the server is running.
    std::atomic<bool> hang { true };
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               {
                                   auto r = LoopbackHttpServer::Response::json (R"({"ok": true, "status": "published"})");
                                   r.hang = hang.load();
                                   return r; });
    ObxShareSubmissionClient client (server.baseUrl());
    // The first callback would add 1 and the second 10, so a wrong total tells which submission
    // answered.
    int delivered = 0;
    client.submit (files.request(), [&] (const ObxShareSubmissionClient::Result&)
                   { ++delivered; });
    // Waits until the request has reached the server, so that cancel meets an exchange in progress
    // and not one that has yet to start.
    ASSERT_TRUE (server.waitForRequests ("/submissions", 1));
    const auto start = juce::Time::getMillisecondCounterHiRes();
    client.cancel();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 50.0) << "cancel aborts, it does not wait for the reply";
    // A callback that was already queued would run while the loop is pumped; checking at once
    // could miss it.
    GuiHarness::pump (300);
    EXPECT_EQ (delivered, 0);

    client.submit (files.request(), [&] (const ObxShareSubmissionClient::Result&)
                   { delivered += 10; });
    // The count includes the cancelled request, hence two.
    ASSERT_TRUE (server.waitForRequests ("/submissions", 2));
    hang = false;
    std::optional<ObxShareSubmissionClient::Result> last;
    // Submitted with no cancel in between: starting a new submission is enough to drop the one
    // before it.
    client.submit (files.request(), [&] (const ObxShareSubmissionClient::Result& r)
                   { last = r; });
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return last.has_value(); }));
    EXPECT_TRUE (last->ok);
    EXPECT_EQ (last->message, "Preset published to the OMBRIX Community.");
    // Gives the dropped submission time to answer late before the total is checked.
    GuiHarness::pump (100);
    EXPECT_EQ (delivered, 0) << "the superseded submission never answers";
}

TEST (ShareSubmissionClient, TheTokenPageIsAnHttpsOverrideOrTheSettingWithNoBuiltInHost)
{
    GuiHarness harness;
    auto& settings = getUiSettingsFile();
    // The settings file is shared, so its value is kept here and put back at the end. The checks
    // between are expectations that do not stop the test, so a failed one still reaches the
    // restore.
    const auto saved = settings.getValue (kShareTokenPageSetting);
    settings.removeValue (kShareTokenPageSetting);
    {
        ScopedEnvironment unset ("OMBRIX_SHARE_TOKEN_PAGE_URL", "");
        EXPECT_EQ (resolveShareTokenPageUrl(), "") << "no host is built in";
    }
    settings.setValue (kShareTokenPageSetting, "https://shop.example/ombrix-share-token/");
    {
        ScopedEnvironment plain ("OMBRIX_SHARE_TOKEN_PAGE_URL", "http://shop.example/tokens");
        // A refused override falls back to the setting, which is returned with its trailing slash
        // as stored.
        EXPECT_EQ (resolveShareTokenPageUrl(), "https://shop.example/ombrix-share-token/") << "plain http is ignored";
    }
    {
        ScopedEnvironment secure ("OMBRIX_SHARE_TOKEN_PAGE_URL", " HTTPS://shop.example/tokens// ");
        // The setting is still there, so this shows that the override wins. It is tidied on the
        // way: blanks and trailing slashes go, and the scheme is matched in any case and lowered.
        EXPECT_EQ (resolveShareTokenPageUrl(), "https://shop.example/tokens");
    }
    // An empty value read back means there was nothing to keep, so the key is removed rather than
    // stored empty.
    if (saved.isEmpty())
        settings.removeValue (kShareTokenPageSetting);
    else
        settings.setValue (kShareTokenPageSetting, saved);
}

TEST (ShareSubmissionClient, ASubmissionHasTwoMinutesAndFifteenSecondsOfSilenceInMilliseconds)
{
    // The exchange runs the clock; the client's part is to hand it the right limits, in its unit.
    const auto request = shareSubmissionRequest (juce::URL ("https://library.example/presets/share"));
    // Two minutes are 2 x 60 x 1000; a limit given in seconds would read 120 and fail here.
    EXPECT_EQ (request.deadlineMs, 120'000);
    EXPECT_EQ (request.stallTimeoutMs, 15'000);
}
