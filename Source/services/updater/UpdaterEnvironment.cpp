#include "services/updater/UpdaterEnvironment.h"

#include "platform/FolderReveal.h"
#include "platform/UserFolders.h"
#include "services/updater/InstallerFileNames.h"
#include "services/updater/UpdaterTextRules.h"

#include <gnu/libc-version.h>

#include <limits>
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

std::optional<OsVersion> readGlibcVersion()
{
    const char* text = gnu_get_libc_version();
    if (text == nullptr)
        return std::nullopt;
    const auto parts = splitString (text, '.');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    std::uint64_t values[3] = { 0, 0, 0 };
    for (size_t i = 0; i < parts.size(); ++i)
        if (! parseUnsignedDecimal (parts[i], std::numeric_limits<std::uint32_t>::max(), values[i]))
            return std::nullopt;
    return OsVersion { (std::uint32_t) values[0], (std::uint32_t) values[1], (std::uint32_t) values[2] };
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
