/*
 * Sends a preset submission as one form upload and brings its outcome back to the message thread.
 * submit() checks the request, turns its metadata into JSON and gives both to a worker, which
 * attaches the files, runs the exchange and reads the reply into a Result. A generation number in
 * the shared state tells whether that Result is still wanted: submit() and cancel() raise it, so
 * the late answer of a superseded worker is dropped. The number has no lock, so the client's
 * methods belong on the message thread, where the posted results read it.
 */
#include "services/online/ShareSubmissionClient.h"

#include "platform/MessageThreadDelivery.h"
#include "platform/WorkerThreads.h"
#include "processor/UiSettings.h"
#include "services/online/OnlineRequestThread.h"
#include "services/online/OnlineServiceAccess.h"
#include "platform/ProductVersion.h"

#include <map>

using namespace OMBRIX::Processor;

namespace ombrix::online
{
namespace
{
using Result = ObxShareSubmissionClient::Result;
constexpr int kShareStallMs = 15000;
constexpr int kShareDeadlineMs = 120000;
// Far shorter than the deadline, because the exchange has already been cancelled when this wait
// begins.
constexpr int kWorkerJoinMs = 5000;

// Keeps the given text in serverMessage, while the sentence for the user is picked by the code.
Result makeShareFailure (const juce::String& code, const juce::String& message)
{
    Result r;
    r.code = code;
    r.serverMessage = message;
    r.message = shareSubmissionErrorMessage (code, message);
    return r;
}

// Reads the first entry of "errors" and then the top level, for each field on its own:
// {"errors":[{"code":"token_expired"}],"message":"Too late"} gives that code with "Too late".
// Anything but an object leaves both empty, and the caller fills in what it needs.
Result parseShareErrorReply (const juce::var& reply)
{
    Result r;
    if (reply.isObject())
    {
        if (const auto* errors = reply.getProperty ("errors", {}).getArray(); errors != nullptr && ! errors->isEmpty() && (*errors)[0].isObject())
        {
            r.code = (*errors)[0].getProperty ("code", {}).toString();
            r.serverMessage = (*errors)[0].getProperty ("message", {}).toString();
        }
        if (r.code.trim().isEmpty())
            r.code = reply.getProperty ("code", {}).toString();
        if (r.serverMessage.trim().isEmpty())
            r.serverMessage = reply.getProperty ("message", {}).toString();
    }
    return r;
}

juce::String metadataJson (const ObxShareSubmissionClient::Request& request)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("title", request.title.trim());
    object->setProperty ("creator", request.creator.trim());
    object->setProperty ("description", request.description.trim());
    juce::Array<juce::var> genres, tags;
    for (const auto& g : splitShareList (request.genre))
        genres.add (g);
    for (const auto& t : splitShareList (request.tags))
        tags.add (t);
    object->setProperty ("genres", genres);
    object->setProperty ("tags", tags);
    object->setProperty ("rights_confirmed", request.rightsConfirmed);
    object->setProperty ("client_version", OMBRIX::Platform::getProductVersionString());
    // A blank id is left out altogether rather than sent as an empty text.
    if (request.packageId.trim().isNotEmpty())
        object->setProperty ("package_id", request.packageId.trim());
    if (request.presetId.trim().isNotEmpty())
        object->setProperty ("preset_id", request.presetId.trim());
    return juce::JSON::toString (juce::var (object));
}

// Owns copies of all that run() reads, so the thread shares no data with the client. The deliver
// function is called on this thread and has to do the change to the message thread itself.
class ShareWorker final : public OnlineRequestThread
{
public:
    ShareWorker (juce::String url, ObxShareSubmissionClient::Request r, juce::String json, std::function<void (const Result&)> done)
        : OnlineRequestThread ("OmbrixShareSubmission"), endpoint (std::move (url)), request (std::move (r)), metadata (std::move (json)),
          deliver (std::move (done))
    {
    }

    ~ShareWorker() override { finish (kWorkerJoinMs); }

private:
    void run() override
    {
        OMBRIX::labelCurrentWorkerThread (getThreadName());
        // Fixed part names: JUCE writes a part's file name into its header as it is, quotes included.
        auto url = juce::URL (endpoint);
        // Reads the whole file into memory. withDataToUpload returns a new URL instead of changing
        // this one, so the result is assigned back; a file that cannot be read leaves the URL as
        // it was.
        const auto attach = [&url] (const char* field, const juce::File& file, const juce::String& partName, const char* type)
        {
            juce::MemoryBlock bytes;
            if (! file.loadFileAsData (bytes))
                return false;
            url = url.withDataToUpload (field, partName, bytes, type);
            return true;
        };
        url = url.withParameter ("metadata", metadata).withParameter ("wp_claim_token", request.shareToken.trim());
        auto attached = attach ("package_file", request.packageFile, "package.obxshare", "application/vnd.tolvaran.ombrix-share")
                        && attach ("preview_file", request.previewFile, "preview.mp3", "audio/mpeg");
        // Artwork is optional: a missing file is passed over, but one that exists and cannot be
        // read stops the submission.
        if (attached && request.artworkFile.existsAsFile())
        {
            // Example: "Cover.PNG" is sent as "artwork.png" with image/png. The last branch serves
            // jpg and jpeg, the other endings that validateShareSubmission lets through.
            const auto ext = request.artworkFile.getFileExtension().toLowerCase();
            const auto* type = ext == ".png" ? "image/png" : ext == ".webp" ? "image/webp"
                                                                            : "image/jpeg";
            attached = attach ("artwork_file", request.artworkFile, "artwork" + ext, type);
        }
        // Can happen although submit() has checked the files, since they may be moved or locked
        // before this thread reads them.
        if (! attached)
        {
            deliver (makeShareFailure ("package_required", "The generated .obxshare package is missing."));
            return;
        }

        const auto reply = perform (shareSubmissionRequest (url));
        // An abandoned worker ends without a word. A cancel that comes after this test is caught
        // by the generation check in submit().
        if (threadShouldExit())
            return;
        deliver (readReply (reply));
    }

    // Works from the outside in: no status at all, an error status, a body that is no JSON object,
    // then the "ok" member. Each failure returns before the next layer is looked at.
    // transportFailure is set when no status came or when a success status came without a JSON
    // object.
    static Result readReply (const OMBRIX::Platform::HttpReply& reply)
    {
        if (! reply.hasStatus())
        {
            auto r = reply.failure == OMBRIX::Platform::HttpFailure::timedOut ? makeShareFailure ("timeout", "Community Share request timed out.")
                                                                              : makeShareFailure ("connection_failed", "Could not connect to the Community Share server.");
            r.transportFailure = true;
            return r;
        }
        juce::var json;
        // Not yet a failure: with an error status, an unreadable body only means that the code and
        // text are made from the status.
        const auto parsed = OMBRIX::Platform::parseJsonReply (reply, json).wasOk() && json.isObject();
        if (! isSuccessStatus (reply.status))
        {
            // Example: a 503 without JSON gives the code "server_error" and the server message
            // "Community Share returned HTTP 503.", while the user reads the table's sentence for
            // that code. A bare 404 gives "unexpected_response".
            auto r = parseShareErrorReply (parsed ? json : juce::var());
            r.httpStatus = reply.status;
            if (r.code.trim().isEmpty())
                r.code = reply.status >= 500 ? "server_error" : "unexpected_response";
            if (r.serverMessage.trim().isEmpty())
                r.serverMessage = "Community Share returned HTTP " + juce::String (reply.status) + ".";
            r.message = shareSubmissionErrorMessage (r.code, r.serverMessage);
            return r;
        }
        if (! parsed)
        {
            auto r = makeShareFailure ("unexpected_response", "Community Share returned an unexpected response.");
            r.transportFailure = true;
            r.httpStatus = reply.status;
            return r;
        }
        // A success status is not enough: a missing "ok" counts as false, and the reply is then
        // read as an error.
        if (! (bool) json.getProperty ("ok", false))
        {
            auto r = parseShareErrorReply (json);
            r.httpStatus = reply.status;
            if (r.code.trim().isEmpty())
                r.code = "server_error";
            r.message = shareSubmissionErrorMessage (r.code, r.serverMessage);
            return r;
        }
        Result r;
        r.ok = true;
        r.httpStatus = reply.status;
        r.code = "ok";
        r.status = json.getProperty ("status", {}).toString();
        // The nested objects are optional; one that is absent leaves its fields at the defaults of
        // Result.
        if (const auto preset = json.getProperty ("preset", {}); preset.isObject())
        {
            r.presetSlug = preset.getProperty ("slug", {}).toString();
            r.remotePresetId = (int) preset.getProperty ("id", 0);
        }
        if (const auto delivery = json.getProperty ("delivery", {}); delivery.isObject())
            r.deliveryEnabled = (bool) delivery.getProperty ("enabled", false);
        if (const auto preview = json.getProperty ("preview", {}); preview.isObject())
            r.previewStatus = preview.getProperty ("status", {}).toString();
        // A status other than these two, an empty one included, gets the neutral sentence and
        // still counts as success.
        r.message = r.status == "published"        ? "Preset published to the OMBRIX Community."
                    : r.status == "pending_review" ? "Preset submitted and pending review."
                                                   : "Preset submitted to the OMBRIX Community.";
        return r;
    }

    const juce::String endpoint;
    const ObxShareSubmissionClient::Request request;
    const juce::String metadata;
    const std::function<void (const Result&)> deliver;
};
} // namespace

OMBRIX::Platform::HttpRequest shareSubmissionRequest (const juce::URL& url)
{
    OMBRIX::Platform::HttpRequest http;
    // The URL already carries the fields and files; the method, headers and limits are added here.
    http.url = url;
    http.post = true;
    http.headers = onlineRequestHeaders ("application/json", "share-submission");
    http.stallTimeoutMs = kShareStallMs;
    http.deadlineMs = kShareDeadlineMs;
    http.maxBodyBytes = 1024 * 1024;
    return http;
}

// Held by a shared_ptr, while the callbacks of the workers keep only a weak_ptr. A result that
// arrives after the client has gone therefore finds no state and is dropped.
struct ObxShareSubmissionClient::Impl
{
    juce::int64 generation = 0;
    RetiredRequestThreads retired;
    std::unique_ptr<ShareWorker> worker;

    // The move leaves worker null, so calling this again only sweeps the threads that have ended.
    void retire() { retired.retire (std::move (worker)); }
};

// Example: "Ambient, Techno,, Ambient" gives "Ambient" and "Techno". A comma inside double quotes
// does not split, and repeats are compared with case, so "ambient" would stay as a third item.
juce::StringArray splitShareList (const juce::String& text)
{
    juce::StringArray raw, items;
    raw.addTokens (text, ",", "\"");
    for (const auto& item : raw)
        if (const auto trimmed = item.trim(); trimmed.isNotEmpty())
            items.addIfNotAlreadyThere (trimmed);
    return items;
}

// The first failed check decides the answer, so the order here sets which problem the user hears
// of first. Nothing is sent from here.
Result validateShareSubmission (const ObxShareSubmissionClient::Request& request)
{
    if (! request.packageFile.existsAsFile())
        return makeShareFailure ("package_required", "The generated .obxshare package is missing.");
    // A default File means that no preview was chosen and gives "preview_required"; a chosen file
    // that is missing, has another ending or is over the limit gives "preview_invalid". A size
    // equal to the limit passes.
    if (! request.previewFile.existsAsFile() || ! request.previewFile.hasFileExtension ("mp3") || request.previewFile.getSize() > kMaxSharePreviewBytes)
        return makeShareFailure (request.previewFile == juce::File() ? "preview_required" : "preview_invalid", "A valid preview MP3 is required.");
    if (! request.rightsConfirmed)
        return makeShareFailure ("rights_required", "Rights confirmation is required.");
    if (request.shareToken.trim().isEmpty())
        return makeShareFailure ("auth_required", "A fresh Tolvaran Share token is required.");
    if (request.title.trim().isEmpty() || request.creator.trim().isEmpty() || request.description.trim().isEmpty()
        || splitShareList (request.genre).isEmpty() || splitShareList (request.tags).isEmpty())
        return makeShareFailure ("metadata_required", "Required Share metadata is incomplete.");
    // Both artwork checks apply only to a file that exists. The ending is compared without regard
    // to case.
    if (request.artworkFile.existsAsFile() && ! request.artworkFile.hasFileExtension ("png;jpg;jpeg;webp"))
        return makeShareFailure ("artwork_invalid", "Artwork must be PNG, JPG, JPEG, or WebP.");
    if (request.artworkFile.existsAsFile() && request.artworkFile.getSize() > kMaxShareArtworkBytes)
        return makeShareFailure ("artwork_invalid", "Artwork must be at most 2 MB.");
    Result ok;
    ok.ok = true;
    ok.code = "ok";
    return ok;
}

// A known code wins over the server's own text, which is shown only for codes outside the table:
// an unknown code with the message "Try tomorrow" shows "Try tomorrow".
juce::String shareSubmissionErrorMessage (const juce::String& code, const juce::String& message)
{
    // Built once, on the first call. The language makes that initialisation thread-safe, which
    // matters because both the worker and the message thread come here.
    static const std::map<juce::String, const char*> sentences {
        { "auth_required", "Community Share requires a fresh Tolvaran Share token. Generate a share_submission token from your Tolvaran account page, paste it into the Share dialog, then try again." },
        { "token_invalid", "The Tolvaran Share token is not valid. Generate a fresh Share token and try again." },
        { "token_expired", "The Tolvaran Share token has expired. Generate a fresh Share token and try again." },
        { "token_replayed", "This Tolvaran Share token has already been used. Generate a fresh Share token and try again." },
        { "invalid_scope", "This is not a OMBRIX Share token. Generate a share_submission token and try again." },
        { "invalid_subject", "This Share token does not resolve to a valid Tolvaran account. Generate a fresh token while logged in and try again." },
        { "rate_limited", "Community Share is rate-limited right now. Try again later." },
        { "package_required", "The .obxshare package could not be attached." },
        { "preview_required", "A preview MP3 is required to share a preset." },
        { "metadata_required", "Complete the required Share metadata before submitting." },
        { "rights_required", "Confirm that you own the rights to share this preset." },
        { "invalid_package", "The generated .obxshare package did not pass validation." },
        { "unsupported_schema", "This .obxshare package schema is not supported by the server." },
        { "unsupported_asset_class", "This preset contains an asset class that Community Share does not currently accept." },
        { "duplicate_package_id", "This package has already been submitted." },
        { "duplicate_preset_id", "This preset has already been submitted." },
        { "preview_invalid", "The selected preview file is not a valid MP3 preview." },
        { "artwork_invalid", "The selected artwork file is not supported." },
        { "offline", "Share submission is offline. Check your internet connection and try again." },
        { "timeout", "Share submission timed out. Try again later." },
        { "connection_failed", "Could not connect to the Community Share server." },
        { "unexpected_response", "The Community Share server returned an unexpected response." },
        { "network_error", "Share submission failed because of a network error." },
        { "server_error", "The Community Share server could not process the submission right now." },
    };
    if (const auto found = sentences.find (code.trim()); found != sentences.end())
        return found->second;
    if (message.trim().isNotEmpty())
        return message.trim();
    return "Community Share could not complete the submission.";
}

// The normalised base has no trailing '/', so the joined path gets exactly one.
ObxShareSubmissionClient::ObxShareSubmissionClient (const juce::String& apiBaseUrl)
    : endpoint (normaliseApiBaseUrl (apiBaseUrl) + "/submissions"), impl (std::make_shared<Impl>())
{
}

ObxShareSubmissionClient::~ObxShareSubmissionClient()
{
    // Does not wait itself. The bounded waits come when impl is released and its retired workers
    // are destroyed.
    cancel();
}

void ObxShareSubmissionClient::cancel()
{
    // Also makes a result stale that has been posted already but not yet run, which stopping the
    // thread could not do.
    ++impl->generation;
    impl->retire();
}

juce::String resolveShareTokenPageUrl()
{
    const auto fromEnvironment = normaliseApiBaseUrl (juce::SystemStats::getEnvironmentVariable ("OMBRIX_SHARE_TOKEN_PAGE_URL", {}));
    // An unset variable, or one with another scheme, falls through to the setting, which is
    // returned as stored.
    if (fromEnvironment.startsWithIgnoreCase ("https://"))
        return fromEnvironment;
    return getUiSettingsFile().getValue (kShareTokenPageSetting);
}

void ObxShareSubmissionClient::submit (Request request, std::function<void (const Result&)> completion)
{
    // Comes before the check, so even a request that turns out invalid supersedes the running one.
    cancel();
    // Posted rather than called, so the completion does not run inside submit(), just as with a
    // real reply. The inner lambda copies the completion, because it runs after this call has
    // returned.
    const auto answerNow = [&completion] (Result r)
    { juce::MessageManager::callAsync ([completion, r]
                                       { if (completion) completion (r); }); };
    if (const auto check = validateShareSubmission (request); ! check.ok)
        return answerNow (check);
    const auto json = metadataJson (request);
    if (json.trim().isEmpty())
        return answerNow (makeShareFailure ("metadata_required", "Share metadata could not be prepared."));

    // With the count at 4, cancel() has made it 5 and this makes it 6; the result is delivered
    // only while it is still 6.
    const auto generation = ++impl->generation;
    std::weak_ptr<Impl> weak = impl;
    // The request is moved away here, so the metadata had to be written from it before. The outer
    // lambda runs on the worker and only posts a copy of the result; the inner one does the
    // checks.
    impl->worker = std::make_unique<ShareWorker> (endpoint, std::move (request), json, [weak, generation, completion] (const Result& result)
                                                  { OMBRIX::Platform::postResult ([weak, generation, completion, result]
                                                                                  {
                                                                                      // The lock holds the state until the completion
                                                                                      // returns, even if the completion deletes the
                                                                                      // client.
                                                                                      const auto state = weak.lock();
                                                                                      if (state == nullptr || state->generation != generation || ! completion)
                                                                                          return false;
                                                                                      completion (result);
                                                                                      return true; }); });
    // Started only after impl holds the worker, so a later cancel() can reach it.
    impl->worker->startThread();
}
} // namespace ombrix::online
