#include "intent/GenesisDataSubmitter.h"

#include "intent/datalog/IntentDataFolder.h"
#include "intent/upload/UploadTransport.h"
#include "platform/ProcessShared.h"
#include "processor/BackgroundServices.h"
#include "processor/UiSettings.h"

#include <algorithm>
#include <chrono>

namespace ombrix::intent
{
namespace
{
juce::int64 steadyNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
}

/** The processor's handle on the process's uploader; reads the service address on the message thread. */
class DatasetUploaderClient : public OMBRIX::DatasetUploaderService
{
public:
    DatasetUploaderClient() : submitter (acquireDatasetUploader()) {}

    void setParticipationEnabled (bool shouldParticipate) override
    {
        refreshAddress();
        submitter->setParticipationEnabled (shouldParticipate);
    }

    void requestPurge() override { submitter->requestPurge(); }

    void requestUploadPass() override
    {
        refreshAddress();
        submitter->requestUploadPass();
    }

    void requestArchiveDeletion() override { submitter->requestArchiveDeletion(); }

private:
    void refreshAddress() { submitter->setServiceAddress (getUiSettingsFile().getValue (kServiceAddressSetting)); }

    std::shared_ptr<GenesisDataSubmitter> submitter;
};
} // namespace

GenesisDataSubmitter::GenesisDataSubmitter() = default;

GenesisDataSubmitter::GenesisDataSubmitter (const juce::File& dataFolder) : fixedFolder (dataFolder) {}

GenesisDataSubmitter::~GenesisDataSubmitter()
{
    shutdown();
}

void GenesisDataSubmitter::setParticipationEnabled (bool shouldParticipate)
{
    const auto wasEnabled = participationEnabled.exchange (shouldParticipate);
    if (wasEnabled && ! shouldParticipate)
        purgePending.store (true);

    if (shouldParticipate || purgePending.load())
        requestPassNow();
}

void GenesisDataSubmitter::requestUploadPass()
{
    if (participationEnabled.load() || purgePending.load() || deleteArchivesPending.load())
        requestPassNow();
}

void GenesisDataSubmitter::requestPurge()
{
    purgePending.store (true);
    requestPassNow();
}

void GenesisDataSubmitter::requestArchiveDeletion()
{
    deleteArchivesPending.store (true);
    requestPassNow();
}

void GenesisDataSubmitter::setServiceAddress (const juce::String& address)
{
    const std::lock_guard<std::mutex> scoped (addressLock);
    serviceAddress = address;
}

bool GenesisDataSubmitter::isRunning() const
{
    const std::lock_guard<std::mutex> scoped (lifecycleLock);
    return workers != nullptr;
}

void GenesisDataSubmitter::requestPassNow()
{
    dueAtMs.store (0);
    queuePass();
}

void GenesisDataSubmitter::queuePass()
{
    const std::lock_guard<std::mutex> scoped (lifecycleLock);
    if (stopping.load())
        return;

    if (workers == nullptr)
    {
        // One pass at a time, so the uploader never holds more than one of the process's shared workers.
        workers = std::make_unique<OMBRIX::SharedWorkers> (1);
        ticker = std::make_unique<OMBRIX::SharedTicker::Registration> ([this]
                                                                       { return tick(); });
    }

    if (! passQueued.exchange (true))
        workers->addJob ([this]
                         { runPass(); });
}

int GenesisDataSubmitter::tick()
{
    auto due = dueAtMs.load();
    if (due == 0)
        return OMBRIX::SharedTicker::NextRun::whenWoken;

    const auto remaining = due - steadyNowMs();
    if (remaining > 0)
        return static_cast<int> (std::min<juce::int64> (remaining, 60000));

    if (dueAtMs.compare_exchange_strong (due, 0))
        queuePass();
    return OMBRIX::SharedTicker::NextRun::whenWoken;
}

void GenesisDataSubmitter::runPass()
{
    passQueued.store (false);

    UploadPassInputs inputs;
    inputs.folder = fixedFolder != juce::File() ? fixedFolder : getIntentDataFolder();
    {
        const std::lock_guard<std::mutex> scoped (addressLock);
        inputs.endpoint = resolveIngestEndpoint (serviceAddress);
    }
    // The pass follows the flag as it reads it now, even if it changes meanwhile.
    inputs.participating = participationEnabled.load();
    inputs.purge = ! inputs.participating && purgePending.exchange (false);
    inputs.deleteArchives = deleteArchivesPending.exchange (false);
    inputs.consecutiveFailures = &consecutiveFailures;
    inputs.shouldExit = [this]
    { return stopping.load(); };
    inputs.withExchange = [this] (const std::function<void (OMBRIX::Platform::HttpExchange&)>& use)
    {
        OMBRIX::Platform::HttpExchange http;
        {
            const std::lock_guard<std::mutex> scoped (exchangeLock);
            if (stopping.load())
                return false;
            activeExchange = &http;
        }
        use (http);
        const std::lock_guard<std::mutex> scoped (exchangeLock);
        activeExchange = nullptr;
        return true;
    };

    const auto outcome = runUploadPass (inputs);
    if (inputs.purge && ! outcome.ran)
        purgePending.store (true);

    lastScheduledWaitMs.store (outcome.nextWaitMs);
    passesRun.fetch_add (1);

    if (outcome.nextWaitMs > 0)
    {
        dueAtMs.store (steadyNowMs() + outcome.nextWaitMs);
        const std::lock_guard<std::mutex> scoped (lifecycleLock);
        if (ticker != nullptr)
            ticker->wake();
    }
}

void GenesisDataSubmitter::shutdown()
{
    stopping.store (true);
    dueAtMs.store (0);

    {
        const std::lock_guard<std::mutex> scoped (exchangeLock);
        if (activeExchange != nullptr)
            activeExchange->cancel();
    }

    std::unique_ptr<OMBRIX::SharedWorkers> stoppingWorkers;
    std::unique_ptr<OMBRIX::SharedTicker::Registration> stoppingTicker;
    {
        const std::lock_guard<std::mutex> scoped (lifecycleLock);
        stoppingWorkers = std::move (workers);
        stoppingTicker = std::move (ticker);
    }

    stoppingTicker.reset();
    if (stoppingWorkers != nullptr)
        stoppingWorkers->stop (kStopTimeoutMs);
}

std::shared_ptr<GenesisDataSubmitter> acquireDatasetUploader()
{
    return OMBRIX::ProcessShared<GenesisDataSubmitter>::acquire();
}
} // namespace ombrix::intent

std::unique_ptr<OMBRIX::DatasetUploaderService> OMBRIX::startDatasetUploader (bool participate)
{
    auto client = std::make_unique<ombrix::intent::DatasetUploaderClient>();
    client->setParticipationEnabled (participate);
    return client;
}
