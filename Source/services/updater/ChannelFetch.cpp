/*
 * Fetches a small document into memory with a loop that sends one request per hop. The first
 * address and each redirect target pass checkArtifactUrl before they are requested, and the hops
 * share one budget counted from a single start time. The transport's many failures are folded into
 * the few updater errors a caller has to handle.
 */
#include "services/updater/ChannelFetch.h"

#include "services/updater/ReleaseChannelDocument.h"
#include "services/updater/ReleaseUrlRules.h"

namespace tolvaran::updater
{
namespace
{
constexpr int kMaxRedirects = 3;
} // namespace

int fetchChannelDocument (const UpdaterConfig& config, const UpdaterEnvironment& environment,
                          const std::atomic<bool>& cancelRequested, const juce::String& url, juce::MemoryBlock& body)
{
    using OMBRIX::Platform::HttpFailure;
    // Emptied first, so an error return leaves no bytes of an earlier fetch in the caller's block.
    body.reset();
    if (url.toStdString() != config.channelDocumentUrl.toStdString() || ! checkArtifactUrl (url, config.releasesBaseUrl).ok)
        return errorUrlRejected;

    const auto start = environment.monotonicMillis();
    auto current = url;
    for (auto redirects = 0;;)
    {
        OMBRIX::Platform::HttpRequest request;
        request.url = juce::URL (current);
        request.maxBodyBytes = kMaxChannelDocumentBytes;
        OMBRIX::Platform::HttpReply reply;
        if (const auto error = requestWithinBudget (environment, cancelRequested, request, start, environment.limits.channelBudgetMs,
                                                    environment.limits.channelConnectMs, reply);
            error != errorNone)
            return error;
        switch (reply.failure)
        {
            case HttpFailure::none: break;
            case HttpFailure::redirect:
            {
                const auto location = reply.location();
                // redirects is 3 once three targets have been followed, so a fourth redirect reply
                // ends the fetch.
                if (redirects == kMaxRedirects || ! checkArtifactUrl (location, config.releasesBaseUrl).ok)
                    return errorUrlRejected;
                current = location;
                ++redirects;
                // This continues the for loop, not the switch: the next pass builds a fresh
                // request for the new address.
                continue;
            }
            case HttpFailure::refusedRequest: return errorUrlRejected;
            case HttpFailure::tooLarge: return errorInvalidReleaseData;
            case HttpFailure::cancelled:
            case HttpFailure::timedOut:
            case HttpFailure::unreachable:
            case HttpFailure::truncated:
            case HttpFailure::fileFailed: return errorNetwork;
        }
        if (! reply.isSuccessStatus())
            return errorNetwork;
        body = std::move (reply.body);
        return errorNone;
    }
}
} // namespace tolvaran::updater
