/*
 * Runs upload, purge and archive-deletion passes in the background for the whole process. Requests
 * only raise flags in a shared Core and queue a job; runPass takes those flags, hands them to
 * runUploadPass and stores when the next pass is due. A ticker waits for that time and queues the
 * pass again. Jobs hold the Core and not the submitter, so shutdown can cancel a running exchange
 * and let go of the workers without a pass touching a destroyed object. Shutdown is final, since
 * the stopping flag is never cleared.
 */
#include "intent/GenesisDataSubmitter.h"

#include "intent/datalog/IntentDataFolder.h"
#include "intent/upload/UploadPass.h"
#include "intent/upload/UploadTransport.h"
#include "platform/HttpExchange.h"
#include "platform/ProcessShared.h"
#include "processor/BackgroundServices.h"
#include "processor/UiSettings.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>

using namespace OMBRIX::Processor;

namespace ombrix::intent
{
namespace
{
juce::int64 steadyNowMs()
{
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed, so a scheduled wait keeps
    // its length.
    return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count();
}

/** The processor's handle on the process's uploader; reads the service address on the message thread. */
class DatasetUploaderClient : public OMBRIX::DatasetUploaderService
{
public:
    DatasetUploaderClient() : submitter (acquireDatasetUploader()) {}

    void setParticipationEnabled (bool shouldParticipate) override
    {
        // The address is stored first because the next call may queue a pass at once, and that
        // pass reads it.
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
    // The setting is read here and handed over as text, so the worker thread does not touch the
    // settings file.
    void refreshAddress() { submitter->setServiceAddress (getUiSettingsFile().getValue (kServiceAddressSetting)); }

    std::shared_ptr<GenesisDataSubmitter> submitter;
};
} // namespace

struct GenesisDataSubmitter::Core
{
    // Set in the constructor before any job exists and only read afterwards, so it needs no lock.
    // An empty File means the pass asks getIntentDataFolder.
    juce::File fixedFolder;
    std::atomic<bool> participationEnabled { false };
    std::atomic<bool> purgePending { false };
    std::atomic<bool> deleteArchivesPending { false };
    // True while a job waits to start, not while it runs.
    std::atomic<bool> passQueued { false };
    std::atomic<bool> stopping { false };
    std::atomic<int> consecutiveFailures { 0 };
    std::atomic<int> passesRun { 0 };
    std::atomic<int> lastScheduledWaitMs { 0 };
    // Time of the next scheduled pass on the steady clock; 0 means none.
    std::atomic<juce::int64> dueAtMs { 0 };

    std::mutex addressLock;
    juce::String serviceAddress;

    std::mutex exchangeLock;
    // Points at an object on the stack of the running pass, so it may be used only under
    // exchangeLock, and is null between exchanges.
    OMBRIX::Platform::HttpExchange* activeExchange = nullptr;

    std::mutex wakeLock;
    std::function<void()> wakeTicker; ///< empty once stopping
};

GenesisDataSubmitter::GenesisDataSubmitter() : GenesisDataSubmitter (juce::File()) {}

GenesisDataSubmitter::GenesisDataSubmitter (const juce::File& dataFolder) : core (std::make_shared<Core>())
{
    core->fixedFolder = dataFolder;
}

GenesisDataSubmitter::~GenesisDataSubmitter()
{
    shutdown();
}

bool GenesisDataSubmitter::isParticipationEnabled() const noexcept
{
    return core->participationEnabled.load();
}

int GenesisDataSubmitter::getNumPassesRun() const noexcept
{
    return core->passesRun.load();
}

void GenesisDataSubmitter::setParticipationEnabled (bool shouldParticipate)
{
    // Only a change from on to off asks for a purge. Switching off when already off queues nothing
    // unless a purge is still pending.
    const auto wasEnabled = core->participationEnabled.exchange (shouldParticipate);
    if (wasEnabled && ! shouldParticipate)
        core->purgePending.store (true);

    if (shouldParticipate || core->purgePending.load())
        requestPassNow();
}

void GenesisDataSubmitter::requestUploadPass()
{
    if (core->participationEnabled.load() || core->purgePending.load() || core->deleteArchivesPending.load())
        requestPassNow();
}

void GenesisDataSubmitter::requestPurge()
{
    core->purgePending.store (true);
    requestPassNow();
}

void GenesisDataSubmitter::requestArchiveDeletion()
{
    core->deleteArchivesPending.store (true);
    requestPassNow();
}

void GenesisDataSubmitter::setServiceAddress (const juce::String& address)
{
    const std::lock_guard<std::mutex> scoped (core->addressLock);
    core->serviceAddress = address;
}

bool GenesisDataSubmitter::isRunning() const
{
    const std::lock_guard<std::mutex> scoped (lifecycleLock);
    return workers != nullptr;
}

void GenesisDataSubmitter::requestPassNow()
{
    // A pass is about to run, so the scheduled one is dropped and the ticker does not queue it as
    // well.
    core->dueAtMs.store (0);
    queuePass();
}

void GenesisDataSubmitter::queuePass()
{
    const std::lock_guard<std::mutex> scoped (lifecycleLock);
    // The check sits under lifecycleLock, and shutdown raises the flag before taking that lock.
    // Workers are therefore either created in time for shutdown to collect them or not created at
    // all.
    if (core->stopping.load())
        return;

    if (workers == nullptr)
    {
        // One pass at a time, so the uploader never holds more than one of the process's shared workers.
        workers = std::make_unique<OMBRIX::SharedWorkers> (1);
        ticker = std::make_unique<OMBRIX::SharedTicker::Registration> ([this]
                                                                       { return tick(); });
        const std::lock_guard<std::mutex> wakeScoped (core->wakeLock);
        // The bare pointer stays valid because shutdown empties this function under wakeLock
        // before it destroys the registration.
        core->wakeTicker = [registration = ticker.get()]
        { registration->wake(); };
    }

    // Requests made while a job is waiting share that job, which reads the flags only when it
    // starts.
    if (! core->passQueued.exchange (true))
        workers->addJob ([passCore = core]
                         { runPass (passCore); });
}

int GenesisDataSubmitter::tick()
{
    auto due = core->dueAtMs.load();
    if (due == 0)
        return OMBRIX::SharedTicker::NextRun::whenWoken;

    const auto remaining = due - steadyNowMs();
    // Waits are cut to a minute at a time: a pass due in 90 seconds returns 60000 first and about
    // 30000 on the next run.
    if (remaining > 0)
        return static_cast<int> (std::min<juce::int64> (remaining, 60000));

    // The exchange succeeds only if the due time is still the one read above. A request that
    // cleared it or a pass that set a new one meanwhile is left undisturbed.
    if (core->dueAtMs.compare_exchange_strong (due, 0))
        queuePass();
    return OMBRIX::SharedTicker::NextRun::whenWoken;
}

void GenesisDataSubmitter::runPass (const std::shared_ptr<Core>& core)
{
    // This is cleared before the flags are read, so a request arriving during the pass queues
    // another one and is not lost.
    core->passQueued.store (false);

    UploadPassInputs inputs;
    inputs.folder = core->fixedFolder != juce::File() ? core->fixedFolder : getIntentDataFolder();
    {
        const std::lock_guard<std::mutex> scoped (core->addressLock);
        inputs.endpoint = resolveIngestEndpoint (core->serviceAddress);
    }
    // The pass follows the flag as it reads it now, even if it changes meanwhile.
    inputs.participating = core->participationEnabled.load();
    // While participation is on, the condition stops before the exchange, so a pending purge keeps
    // its flag for a later pass.
    inputs.purge = ! inputs.participating && core->purgePending.exchange (false);
    inputs.deleteArchives = core->deleteArchivesPending.exchange (false);
    inputs.consecutiveFailures = &core->consecutiveFailures;
    inputs.shouldExit = [&core]
    { return core->stopping.load(); };
    inputs.withExchange = [&core] (const std::function<void (OMBRIX::Platform::HttpExchange&)>& use)
    {
        OMBRIX::Platform::HttpExchange http;
        {
            const std::lock_guard<std::mutex> scoped (core->exchangeLock);
            // Shutdown raises stopping before it takes this lock. Either it finds the exchange
            // registered and cancels it, or this test sees the flag and no exchange begins.
            if (core->stopping.load())
                return false;
            core->activeExchange = &http;
        }
        // The lock is not held during the transfer, or shutdown would have to wait for it to end
        // before it could cancel.
        use (http);
        // The pointer is cleared under the lock before http goes out of scope, so shutdown cannot
        // cancel a destroyed exchange.
        const std::lock_guard<std::mutex> scoped (core->exchangeLock);
        core->activeExchange = nullptr;
        return true;
    };

    const auto outcome = runUploadPass (inputs);
    // The flag was taken above, so a purge whose pass did not run is put back for the next one.
    if (inputs.purge && ! outcome.ran)
        core->purgePending.store (true);

    core->lastScheduledWaitMs.store (outcome.nextWaitMs);
    core->passesRun.fetch_add (1);

    if (outcome.nextWaitMs > 0)
    {
        // The due time is stored before the ticker is woken, so the tick that follows finds it. A
        // wait of 0 or less schedules nothing.
        core->dueAtMs.store (steadyNowMs() + outcome.nextWaitMs);
        const std::lock_guard<std::mutex> scoped (core->wakeLock);
        if (core->wakeTicker)
            core->wakeTicker();
    }
}

void GenesisDataSubmitter::shutdown()
{
    // This must come first: queuePass, the exchange setup and the running pass all test it, so
    // nothing new starts while the steps below take things apart.
    core->stopping.store (true);
    core->dueAtMs.store (0);

    {
        const std::lock_guard<std::mutex> scoped (core->exchangeLock);
        if (core->activeExchange != nullptr)
            core->activeExchange->cancel();
    }
    {
        const std::lock_guard<std::mutex> scoped (core->wakeLock);
        core->wakeTicker = nullptr;
    }

    // Both are moved out under the lock but ended outside it, because a tick in progress may still
    // need lifecycleLock in queuePass. A second call finds them empty and has nothing left to
    // stop.
    std::unique_ptr<OMBRIX::SharedWorkers> stoppingWorkers;
    std::unique_ptr<OMBRIX::SharedTicker::Registration> stoppingTicker;
    {
        const std::lock_guard<std::mutex> scoped (lifecycleLock);
        stoppingWorkers = std::move (workers);
        stoppingTicker = std::move (ticker);
    }

    // The ticker goes before the workers, so no tick is left to ask for a pass while they stop.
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
    // Going through the client stores the service address before the first pass can be queued.
    client->setParticipationEnabled (participate);
    return client;
}
