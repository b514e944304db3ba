/*
    ObxShareSubmissionClient: sends one Community share (the built package,
    an MP3 preview, optional artwork, the public metadata and the user's
    share token) as a multipart POST to "<base>/submissions" on the worker
    thread "OmbrixShareSubmission", and answers once on the message thread.
    A request that fails the checks is answered the same way without being
    sent. The token is kept only for the one request and sent only as the
    "wp_claim_token" field, in the body, never in an address or a log
    line. The endpoint's redirects are not followed (a 3xx is an unexpected
    response), so the token goes to no other host. The files are attached
    under fixed part names, since the part header carries the name
    unescaped, and the preview and artwork are bounded before anything is
    sent. A newer submission, cancel() or the destructor supersedes a
    running one, whose answer is then dropped.
*/
#pragma once

#include "platform/HttpExchange.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace ombrix::online
{
/** The multipart POST of a submission (its files are attached to the URL): two minutes for the whole
    exchange, 15 s of silence, replies to 1 MiB. */
OMBRIX::Platform::HttpRequest shareSubmissionRequest (const juce::URL& url);

class ObxShareSubmissionClient
{
public:
    struct Request
    {
        juce::File packageFile, previewFile, artworkFile;
        juce::String title, creator, genre, tags, description;
        bool rightsConfirmed = false;
        juce::String shareToken, packageId, presetId;
    };

    struct Result
    {
        bool ok = false;
        bool transportFailure = false;
        int httpStatus = 0;
        juce::String code;            ///< "ok", or an error code
        juce::String serverMessage;   ///< the service's message, or the client's own for its own codes
        juce::String message;         ///< the sentence for the user
        juce::String status;          ///< "published", "pending_review" or another server value
        juce::String presetSlug;      ///< on success: the reply's preset.slug
        int remotePresetId = 0;       ///< on success: the reply's preset.id
        bool deliveryEnabled = false; ///< on success: the reply's delivery.enabled
        juce::String previewStatus;   ///< on success: the reply's preview.status
    };

    /** The base address is normalised (trimmed, no trailing '/'). */
    explicit ObxShareSubmissionClient (const juce::String& apiBaseUrl);
    ~ObxShareSubmissionClient();

    void submit (Request request, std::function<void (const Result&)> completion);

    /** Supersedes the running submission, whose answer is then never delivered, and aborts its request. */
    void cancel();

private:
    struct Impl;
    juce::String endpoint;
    std::shared_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (ObxShareSubmissionClient)
};

/** The largest preview and artwork sent, in bytes. */
inline constexpr juce::int64 kMaxSharePreviewBytes = 20 * 1024 * 1024;
inline constexpr juce::int64 kMaxShareArtworkBytes = 2 * 1024 * 1024;

/** The UI settings key of the web page where a share token is made; empty by default (no built-in host). */
inline constexpr const char* kShareTokenPageSetting = "shareTokenPageUrl";

/** The page where the user makes a share token: OMBRIX_SHARE_TOKEN_PAGE_URL normalised when it is https, else
    the setting as stored. Message thread only. */
juce::String resolveShareTokenPageUrl();

/** The request's first failing check as a failed result; ok with code "ok" when all pass. */
ObxShareSubmissionClient::Result validateShareSubmission (const ObxShareSubmissionClient::Request& request);

/** Comma-separated items, trimmed, without empty ones or repeats, in the order typed. */
juce::StringArray splitShareList (const juce::String& text);

/** The sentence for a known code, else the message trimmed, else a general sentence. */
juce::String shareSubmissionErrorMessage (const juce::String& code, const juce::String& message);
} // namespace ombrix::online
