#include "services/updater/ProductUpdaterCoordinator.h"

#include "processor/BackgroundServices.h"

#include <map>

namespace tolvaran::updater
{
namespace
{
struct Registry
{
    std::mutex mutex;
    std::map<juce::String, std::weak_ptr<ProductUpdaterCoordinator>> coordinators;
};

Registry& getRegistry()
{
    static Registry registry;
    return registry;
}
} // namespace

ProductUpdaterCoordinator::UpdaterClient ProductUpdaterCoordinator::acquire (const UpdaterConfig& config)
{
    auto& registry = getRegistry();
    const std::lock_guard<std::mutex> lock (registry.mutex);

    auto& entry = registry.coordinators[config.productId];
    auto coordinator = entry.lock();

    if (coordinator == nullptr || coordinator->stopRequested.load())
    {
        coordinator = std::make_shared<ProductUpdaterCoordinator> (config);
        entry = coordinator;
    }

    coordinator->registerClient();
    return coordinator;
}

void ProductUpdaterCoordinator::releaseClient (UpdaterClient& client)
{
    if (client == nullptr)
        return;

    auto& coordinator = *client;
    ++coordinator.pendingReleases;
    const auto previous = coordinator.activeClients.fetch_sub (1);

    if (previous <= 0)
    {
        coordinator.activeClients.store (0);
    }
    else
    {
        if (previous == 1)
        {
            coordinator.stopRequested.store (true);
            coordinator.cancelRequested.store (true);
        }

        // A busy mutex means a registration is running; it applies the pending release.
        std::unique_lock<std::mutex> lock (coordinator.mutex, std::try_to_lock);

        if (lock.owns_lock())
            coordinator.reconcileClients();
    }

    client.reset();
}

UpdaterConfig ProductUpdaterCoordinator::makeUpdaterConfig()
{
    UpdaterConfig config;
    config.productId = "ombrix";
    config.displayName = "OMBRIX";
    config.channel = "ombrix_stable";
    // The release service's base address is a user setting; without it no check can start.
    config.releasesBaseUrl = {};
    config.channelDocumentUrl = {};
    config.installedVersion = "2.6.0";
    config.platformKind = 1;
    config.arch = "x64";
    // An installer is only ever run when its signature checks out.
    config.allowUnsignedWindowsInstaller = false;
    config.filePrefix = "ombrix";
    return config;
}

ProductUpdaterCoordinator::ProductUpdaterCoordinator (const UpdaterConfig& configToUse)
    : config (configToUse)
{
}

ProductUpdaterCoordinator::~ProductUpdaterCoordinator() = default;

bool ProductUpdaterCoordinator::isStopped() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return stopped;
}

void ProductUpdaterCoordinator::registerClient()
{
    const std::lock_guard<std::mutex> lock (mutex);
    reconcileClients();
    ++activeClients;
    ++clients;
    stopped = false;
    cancelRequested.store (false);
    stopRequested.store (false);
}

void ProductUpdaterCoordinator::reconcileClients()
{
    clients = juce::jmax (0, clients - pendingReleases.exchange (0));

    if (clients > 0 && ! stopRequested.load())
        return;

    stopped = true;
}
} // namespace tolvaran::updater

//==============================================================================
namespace
{
// The processor's client: acquired with this product's configuration, released when destroyed.
class ProcessorUpdaterClient final : public OMBRIX::UpdaterClientService
{
public:
    ProcessorUpdaterClient()
        : client (tolvaran::updater::ProductUpdaterCoordinator::acquire (
            tolvaran::updater::ProductUpdaterCoordinator::makeUpdaterConfig()))
    {
    }

    ~ProcessorUpdaterClient() override { tolvaran::updater::ProductUpdaterCoordinator::releaseClient (client); }

    std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> getCoordinator() const override { return client; }

private:
    tolvaran::updater::ProductUpdaterCoordinator::UpdaterClient client;
};
} // namespace

std::unique_ptr<OMBRIX::UpdaterClientService> OMBRIX::acquireUpdaterClient()
{
    return std::make_unique<ProcessorUpdaterClient>();
}
