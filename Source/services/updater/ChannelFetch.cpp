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
    body.reset();
    if (url.toStdString() != config.channelDocumentUrl.toStdString() || ! checkArtifactUrl (url, config.releasesBaseUrl).ok)
        return errorUrlRejected;

    const auto budget = (double) environment.limits.channelBudgetMs;
    const auto start = environment.monotonicMillis();
    auto current = url;
    for (auto redirects = 0;;)
    {
        if (cancelRequested.load())
            return errorCancelled;
        const auto rest = budget - (environment.monotonicMillis() - start);
        if (rest < 1.0)
            return errorTimedOut;

        OMBRIX::Platform::HttpRequest request;
        request.url = juce::URL (current);
        request.deadlineMs = (int) rest;
        request.stallTimeoutMs = juce::jmin ((int) rest, environment.limits.channelConnectMs);
        request.maxBodyBytes = kMaxChannelDocumentBytes;
        auto reply = environment.transport->request (request, cancelRequested);

        if (reply.failure == HttpFailure::cancelled)
            return errorCancelled;
        if (environment.monotonicMillis() - start >= budget || reply.failure == HttpFailure::timedOut)
            return errorTimedOut;
        switch (reply.failure)
        {
            case HttpFailure::none: break;
            case HttpFailure::redirect:
            {
                const auto location = reply.location();
                if (redirects == kMaxRedirects || ! checkArtifactUrl (location, config.releasesBaseUrl).ok)
                    return errorUrlRejected;
                current = location;
                ++redirects;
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
