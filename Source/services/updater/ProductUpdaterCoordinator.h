/*
    ProductUpdaterCoordinator: the one update checker of a product in this
    process.

    Every processor instance acquires a client on it in its constructor and
    releases that client first in its destructor; instances of the same
    product share one coordinator through a process-wide registry of weak
    pointers, so two plug-in instances never check twice. When the last
    client goes the coordinator stops: running transfers are cancelled and
    no worker publishes or stores anything after that.

    It checks the release channel (automatically at most once a day, only
    when the user turned that on and once the editor's strip asks; manually
    whenever the header's item is chosen; never without a release feed set), keeps the remembered state in the state file shared by
    every process, and on request downloads the offered package into the
    downloads folder after checking its size and SHA-256 digest. It never
    opens or runs what it downloads: the user is shown the folder.

    Threads: the operations return at once and take the mutex only for short
    copies. Checks, downloads and state writes run on detached worker
    threads that each hold a shared pointer to the coordinator, so it
    outlives them; a process-wide count lets the library wait (bounded) for
    the last of them before it is unloaded. Workers call no interface code:
    every outcome reaches the editor through getStatus(), and what a check
    or a download publishes (its progress, its end) counts as a result
    arrival, so an editor at rest polls it at once (ResultArrivals).
*/
#pragma once

#include "services/updater/ReleaseChannelDocument.h"
#include "services/updater/UpdateDecision.h"
#include "services/updater/UpdaterConfig.h"
#include "services/updater/UpdaterEnvironment.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace tolvaran::updater
{
/** The UI settings keys of the releases base URL (empty: no checks) and of the automatic daily check (off until
    the user turns it on). */
inline constexpr const char* kReleasesBaseUrlSetting = "updaterReleasesBaseUrl";
inline constexpr const char* kAutomaticChecksSetting = "updaterAutomaticChecks";

/** The channel document's URL below a releases base URL ("" for an empty base). */
juce::String channelDocumentUrlFor (const juce::String& releasesBaseUrl, const UpdaterConfig& config);

class ProductUpdaterCoordinator : public std::enable_shared_from_this<ProductUpdaterCoordinator>
{
public:
    /** A shared pointer to a coordinator that counts as one client until releaseClient. */
    using UpdaterClient = std::shared_ptr<ProductUpdaterCoordinator>;

    /** Returns a client on the coordinator of the configuration's product id, creating the coordinator (with the
        default environment) when needed; a live coordinator keeps its own configuration. */
    static UpdaterClient acquire (const UpdaterConfig& config);

    /** As acquire, with the environment a new coordinator is made with (tests). */
    static UpdaterClient acquire (const UpdaterConfig& config, std::function<UpdaterEnvironment()> makeEnvironment);

    /** Ends the client and empties it; an empty client does nothing. Never waits for a worker. */
    static void releaseClient (UpdaterClient& client);

    /** Builds the configuration of this product. */
    static UpdaterConfig makeUpdaterConfig();

    /** Waits up to timeoutMs for every updater worker of the process to end; true when none runs. */
    static bool waitForWorkers (int timeoutMs);

    ProductUpdaterCoordinator (const UpdaterConfig& config, UpdaterEnvironment environment);
    ~ProductUpdaterCoordinator();

    //==============================================================================
    /** A copy of the status. */
    UpdaterStatus getStatus() const;

    /** Starts the day's automatic check once in the coordinator's life; it goes to the network only when the
        last one is a day old. */
    void startAutomaticCheck();

    /** Starts a check that ignores the daily rule and alerts with its result; during a check, makes that one
        count as manual. */
    void checkForUpdatesNow();

    /** Starts downloading the current release's package; nothing without one or while a download runs. */
    void startDownload();

    /** Opens the current release's notes page when it lies on the releases site; false otherwise. */
    bool openReleaseNotes();

    /** Shows the checked package of kind 7 in the file browser; false otherwise. */
    bool revealInstaller();

    /** Changes the given remembered values (a skip republishes the current release as skipped or resumed) and
        writes them to the state file on a worker. */
    void updateState (std::optional<std::int64_t> lastSuccessfulAutomaticCheck, std::optional<juce::String> skippedVersion,
                      std::optional<juce::String> notifiedVersion);

    /** The current release's version under the lock; empty without one. */
    juce::String getCurrentReleaseVersion() const;

    /** The remembered values as held in memory. */
    UpdaterState getState() const;

    //==============================================================================
    /** Number of clients that have not been released. */
    int getActiveClientCount() const noexcept { return activeClients.load(); }

    /** True once the last client was released. */
    bool isStopped() const;

    /** A copy of the configuration. */
    UpdaterConfig getConfig() const;

    /** Takes the user's settings: the releases base URL (the channel URL follows it) and whether the daily
        automatic check may run. Message thread, before the presenter starts the automatic check. */
    void useReleaseSettings (const juce::String& releasesBaseUrl, bool automaticChecksEnabled);

private:
    void registerClient();
    void reconcileClients();

    /** Starts body on a named detached thread that holds this coordinator; false when it could not start. A body that
        publishesStatus (a check, a download) counts as a result arrival when it ends. */
    bool startWorker (const char* name, std::function<void (ProductUpdaterCoordinator&)> body, bool publishesStatus);

    void runAutomaticCheck();
    void runCheck (bool manual);
    void reportCheckError (bool manual, int error);
    void publishDecision (const ReleaseDecision& decision, bool alert);
    void runDownload (const ReleaseManifest& release);
    void writeState (std::optional<std::int64_t> checkTime, std::optional<juce::String> skippedVersion,
                     std::optional<juce::String> notifiedVersion);

    UpdaterConfig config; ///< under the mutex: the settings may change it
    const UpdaterEnvironment environment;

    mutable std::mutex mutex;
    std::atomic<int> activeClients { 0 };
    int clients = 0;
    std::atomic<int> pendingReleases { 0 };
    bool automaticCheckStarted = false;
    bool checkInProgress = false;
    bool downloadInProgress = false;
    bool stopped = false;
    bool manualCheckPending = false;
    std::atomic<bool> cancelRequested { false };
    std::atomic<bool> stopRequested { false };
    UpdaterState state;
    UpdaterStatus status;
    std::optional<ReleaseManifest> currentRelease;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProductUpdaterCoordinator)
};
} // namespace tolvaran::updater
