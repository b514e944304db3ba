#include "services/updater/UpdaterEnvironment.h"

#include "platform/FolderReveal.h"
#include "platform/UserFolders.h"
#include "services/updater/InstallerFileNames.h"
#include "services/updater/UpdaterTextRules.h"

#include <gnu/libc-version.h>

#include <mutex>
#include <set>

namespace tolvaran::updater
{
namespace
{
class HttpExchangeTransport final : public IUpdaterTransport
{
public:
    OMBRIX::Platform::HttpReply request (const OMBRIX::Platform::HttpRequest& request, const std::atomic<bool>& cancelRequested) override
    {
        OMBRIX::Platform::HttpExchange exchange;
        {
            const std::lock_guard<std::mutex> lock (mutex);
            inFlight.insert (&exchange);
        }
        // Checked once the exchange is listed: a cancelAll() that came before the listing set the flag first.
        if (cancelRequested.load())
            exchange.cancel();
        auto reply = exchange.perform (request);
        const std::lock_guard<std::mutex> lock (mutex);
        inFlight.erase (&exchange);
        return reply;
    }

    void cancelAll() override
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (auto* exchange : inFlight)
            exchange->cancel();
    }

private:
    std::mutex mutex;
    std::set<OMBRIX::Platform::HttpExchange*> inFlight;
};
} // namespace

std::shared_ptr<IUpdaterTransport> makeHttpExchangeTransport()
{
    return std::make_shared<HttpExchangeTransport>();
}

int requestWithinBudget (const UpdaterEnvironment& environment, const std::atomic<bool>& cancelRequested,
                         OMBRIX::Platform::HttpRequest request, double startMs, int budgetMs, int stallCapMs,
                         OMBRIX::Platform::HttpReply& reply)
{
    using OMBRIX::Platform::HttpFailure;
    if (cancelRequested.load())
        return errorCancelled;
    const auto rest = (double) budgetMs - (environment.monotonicMillis() - startMs);
    if (rest < 1.0)
        return errorTimedOut;
    request.deadlineMs = (int) rest;
    request.stallTimeoutMs = juce::jmin ((int) rest, stallCapMs);
    reply = environment.transport->request (request, cancelRequested);
    if (reply.failure == HttpFailure::cancelled)
        return errorCancelled;
    if (reply.failure == HttpFailure::timedOut || environment.monotonicMillis() - startMs >= (double) budgetMs)
        return errorTimedOut;
    return errorNone;
}

std::optional<OsVersion> readGlibcVersion()
{
    const char* text = gnu_get_libc_version();
    return text == nullptr ? std::nullopt : parseOsVersion (text, 2);
}

UpdaterEnvironment makeDefaultUpdaterEnvironment()
{
    UpdaterEnvironment environment;
    environment.transport = makeHttpExchangeTransport();
    environment.wallClockSeconds = []
    { return (std::int64_t) (juce::Time::currentTimeMillis() / 1000); };
    environment.monotonicMillis = []
    { return juce::Time::getMillisecondCounterHiRes(); };
    environment.osVersion = []
    { return readGlibcVersion(); };
    environment.downloadsFolder = []
    { return getDownloadsFolder(); };
    environment.stateFolder = []
    {
        const auto folder = OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::applicationData);
        return folder == juce::File() ? juce::File() : folder.getChildFile ("updater");
    };
    environment.randomToken = []
    { return juce::Uuid().toString().toLowerCase().removeCharacters ("-"); };
    environment.revealInFolder = [] (const juce::File& file)
    { return OMBRIX::Platform::revealFileInFolder (file); };
    return environment;
}
} // namespace tolvaran::updater
