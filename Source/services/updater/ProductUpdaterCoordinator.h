/*
    ProductUpdaterCoordinator: the one update checker of a product in this
    process.

    Every processor instance acquires a client on it in its constructor and
    releases that client first in its destructor; instances of the same
    product share one coordinator through a process-wide registry of weak
    pointers, so two plug-in instances never check twice. When the last client
    goes the coordinator stops its work. The checks, downloads and state file
    grow here; no check starts until the editor asks for one.
*/
#pragma once

#include "services/updater/UpdaterConfig.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace tolvaran::updater
{
class ProductUpdaterCoordinator : public std::enable_shared_from_this<ProductUpdaterCoordinator>
{
public:
    /** A shared pointer to a coordinator that counts as one client until releaseClient. */
    using UpdaterClient = std::shared_ptr<ProductUpdaterCoordinator>;

    /** Returns a client on the coordinator of the configuration's product id, creating the coordinator when needed. */
    static UpdaterClient acquire (const UpdaterConfig& config);

    /** Ends the client and empties it; an empty client does nothing. */
    static void releaseClient (UpdaterClient& client);

    /** Builds the configuration of this product. */
    static UpdaterConfig makeUpdaterConfig();

    explicit ProductUpdaterCoordinator (const UpdaterConfig& config);
    ~ProductUpdaterCoordinator();

    /** Number of clients that have not been released. */
    int getActiveClientCount() const noexcept { return activeClients.load(); }

    /** True once the last client was released. */
    bool isStopped() const;

    /** The configuration the coordinator was created with. */
    const UpdaterConfig& getConfig() const noexcept { return config; }

private:
    void registerClient();
    void reconcileClients();

    const UpdaterConfig config;
    mutable std::mutex mutex;
    std::atomic<int> activeClients { 0 };
    int clients = 0;
    std::atomic<int> pendingReleases { 0 };
    bool stopped = false;
    std::atomic<bool> cancelRequested { false };
    std::atomic<bool> stopRequested { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProductUpdaterCoordinator)
};
} // namespace tolvaran::updater
