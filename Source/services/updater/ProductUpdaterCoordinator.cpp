/*
 * Runs the updater of a product for the clients that share it. acquire finds or makes the
 * coordinator in a registry; checks, downloads and state writes then run on detached workers that
 * report through one status record. The coordinator's mutex guards the configuration, state,
 * status, current release and progress flags, while network and disk work is done outside it. A
 * check publishes the release that startDownload later takes, and status changes raise
 * status.sequence so that a reader can notice them. Releasing the last client sets the stop and
 * cancel flags, and a worker that finds the stop flag set ends without publishing.
 */
#include "services/updater/ProductUpdaterCoordinator.h"

#include "platform/ExternalLinks.h"
#include "platform/ResultArrivals.h"
#include "platform/WorkerThreads.h"
#include "processor/BackgroundServices.h"
#include "services/updater/ChannelFetch.h"
#include "services/updater/InstallerFileNames.h"
#include "services/updater/PackageDownload.h"
#include "platform/ProductVersion.h"
#include "services/updater/ReleaseUrlRules.h"
#include "services/updater/UpdateAlert.h"
#include "services/updater/UpdaterStateFile.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <thread>

namespace tolvaran::updater
{
namespace
{
constexpr std::int64_t kAutomaticCheckIntervalSeconds = 86400;

// Coordinators by product id. The pointers are weak, so the registry keeps none alive: a
// coordinator goes with its last client or worker.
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

/** The updater's running workers. The library waits for them (bounded) before it goes: a worker must never run
    code of an unloaded plug-in. By then the last client is released, so transfers are cancelled and end soon. */
struct WorkerCount
{
    std::mutex mutex;
    std::condition_variable ended;
    int running = 0;

    // True once no worker runs, at once if there is none; false when timeoutMs passes first. The
    // predicate also guards against spurious wake-ups.
    bool waitForNone (int timeoutMs)
    {
        std::unique_lock<std::mutex> lock (mutex);
        return ended.wait_for (lock, std::chrono::milliseconds (timeoutMs), [this]
                               { return running == 0; });
    }

    ~WorkerCount() { waitForNone (3000); }
};

WorkerCount& getWorkerCount()
{
    static WorkerCount count;
    return count;
}
} // namespace

// A base ending in "/rel" with product "ombrix" and channel "ombrix_stable_linux" gives an address
// ending in "/rel/products/ombrix/channels/ombrix_stable_linux.json". An empty base gives an empty
// address, not a relative path.
juce::String channelDocumentUrlFor (const juce::String& releasesBaseUrl, const UpdaterConfig& config)
{
    auto base = releasesBaseUrl.trim();
    if (base.isEmpty())
        return {};
    if (! base.endsWithChar ('/'))
        base << "/";
    return base + "products/" + config.productId + "/channels/" + config.channel + ".json";
}

ProductUpdaterCoordinator::UpdaterClient ProductUpdaterCoordinator::acquire (const UpdaterConfig& config)
{
    return acquire (config, []
                    { return makeDefaultUpdaterEnvironment(); });
}

// config and makeEnvironment are used only when a coordinator has to be made. A further client of
// the same product id gets the existing one with the settings it already has, and no second
// environment is built.
ProductUpdaterCoordinator::UpdaterClient ProductUpdaterCoordinator::acquire (const UpdaterConfig& config,
                                                                             std::function<UpdaterEnvironment()> makeEnvironment)
{
    auto& registry = getRegistry();
    // Held until the client is registered, so two simultaneous calls cannot each make a
    // coordinator for one product. The coordinator's own mutex is taken inside this one; code that
    // took them in the opposite order could deadlock.
    const std::lock_guard<std::mutex> lock (registry.mutex);

    auto& entry = registry.coordinators[config.productId];
    auto coordinator = entry.lock();

    // A coordinator whose last client has gone can still be alive through a running worker. It has
    // been told to stop, so it is replaced, and the worker finishes on the old object.
    if (coordinator == nullptr || coordinator->stopRequested.load())
    {
        coordinator = std::make_shared<ProductUpdaterCoordinator> (config, makeEnvironment());
        entry = coordinator;
    }

    coordinator->registerClient();
    return coordinator;
}

// Does its work with atomics and only tries for the coordinator's mutex, so a caller is not held
// up by a worker that has it. The release is noted in pendingReleases, from which reconcileClients
// later corrects the guarded count.
void ProductUpdaterCoordinator::releaseClient (UpdaterClient& client)
{
    if (client == nullptr)
        return;

    auto& coordinator = *client;
    ++coordinator.pendingReleases;
    // fetch_sub returns the count before this release: 2 leaves another client, 1 means that this
    // was the last, and 0 or less means that no client was counted.
    const auto previous = coordinator.activeClients.fetch_sub (1);

    if (previous <= 0)
    {
        coordinator.activeClients.store (0);
    }
    else
    {
        if (previous == 1)
        {
            // Both flags are set before cancelAll, so a worker whose transfer is aborted finds
            // them already set.
            coordinator.stopRequested.store (true);
            coordinator.cancelRequested.store (true);
            if (coordinator.environment.transport != nullptr)
                coordinator.environment.transport->cancelAll();
        }

        // A busy mutex means a registration or a worker holds it; the next registration applies the release.
        std::unique_lock<std::mutex> lock (coordinator.mutex, std::try_to_lock);

        if (lock.owns_lock())
            coordinator.reconcileClients();
    }

    // Comes after the scope of the lock has ended, because this may drop the last reference and
    // destroy the coordinator together with its mutex.
    client.reset();
}

UpdaterConfig ProductUpdaterCoordinator::makeUpdaterConfig()
{
    UpdaterConfig config;
    config.productId = "ombrix";
    config.displayName = "OMBRIX";
    config.channel = "ombrix_stable_linux";
    // There is no built-in release host: the base address is a user setting, and without it no check starts.
    config.releasesBaseUrl = {};
    // Both addresses stay empty until useReleaseSettings fills them, and runCheck ends early while
    // the base is empty.
    config.channelDocumentUrl = {};
    config.installedVersion = OMBRIX::Platform::getProductVersionString();
    config.platformKind = platformLinux;
    config.arch = "x86_64";
    // Linux packages carry no platform signature; their digest from the channel is what a download must match.
    config.allowUnsignedWindowsInstaller = false;
    config.filePrefix = "ombrix";
    config.automaticChecksEnabled = false;
    return config;
}

// Counts the workers of all products together, as there is one count for the whole library.
bool ProductUpdaterCoordinator::waitForWorkers (int timeoutMs)
{
    return getWorkerCount().waitForNone (timeoutMs);
}

ProductUpdaterCoordinator::ProductUpdaterCoordinator (const UpdaterConfig& configToUse, UpdaterEnvironment environmentToUse)
    : config (configToUse), environment (std::move (environmentToUse))
{
}

ProductUpdaterCoordinator::~ProductUpdaterCoordinator() = default;

//==============================================================================
UpdaterStatus ProductUpdaterCoordinator::getStatus() const
{
    // The copy is made under the lock, so a reader gets a consistent record while a worker goes on
    // publishing.
    const std::lock_guard<std::mutex> lock (mutex);
    return status;
}

UpdaterConfig ProductUpdaterCoordinator::getConfig() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return config;
}

UpdaterState ProductUpdaterCoordinator::getState() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return state;
}

juce::String ProductUpdaterCoordinator::getCurrentReleaseVersion() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return currentRelease ? currentRelease->semver : juce::String();
}

bool ProductUpdaterCoordinator::isStopped() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return stopped;
}

void ProductUpdaterCoordinator::useReleaseSettings (const juce::String& releasesBaseUrl, bool automaticChecksEnabled)
{
    const std::lock_guard<std::mutex> lock (mutex);
    config.releasesBaseUrl = releasesBaseUrl.trim();
    if (config.releasesBaseUrl.isNotEmpty() && ! config.releasesBaseUrl.endsWithChar ('/'))
        config.releasesBaseUrl << "/";
    // Derived after the base has its closing '/', and under the same lock: fetchChannelDocument
    // accepts only the configured document address and holds it against the base, so the two must
    // change together.
    config.channelDocumentUrl = channelDocumentUrlFor (config.releasesBaseUrl, config);
    config.automaticChecksEnabled = automaticChecksEnabled;
}

//==============================================================================
void ProductUpdaterCoordinator::registerClient()
{
    const std::lock_guard<std::mutex> lock (mutex);
    // Runs before the new client is counted, so releases that found the mutex busy are subtracted
    // first. If that brings the count to 0, the old release and progress flags are cleared and
    // stopped is set, which the lines below undo.
    reconcileClients();
    ++activeClients;
    ++clients;
    stopped = false;
    cancelRequested.store (false);
    stopRequested.store (false);
}

// Brings the guarded client count up to date and, when no client is left or a stop is requested,
// resets what belongs to the ended session. The caller must hold mutex.
void ProductUpdaterCoordinator::reconcileClients()
{
    // exchange takes the noted releases and zeroes the counter in one step, so one that arrives
    // meanwhile is kept for the next call. With 3 clients and 1 pending release, 2 remain; jmax
    // keeps the count from going below 0.
    clients = juce::jmax (0, clients - pendingReleases.exchange (0));

    // A new coordinator has no clients yet, so its first registration also goes through the reset
    // below.
    if (clients > 0 && ! stopRequested.load())
        return;

    currentRelease.reset();
    ++status.sequence;
    manualCheckPending = false;
    checkInProgress = false;
    downloadInProgress = false;
    stopped = true;
}

// Runs body on a detached thread. False means that the system gave no thread: body has not run,
// the count is put back, and a caller that marked something as in progress has to undo that
// itself.
bool ProductUpdaterCoordinator::startWorker (const char* name, std::function<void (ProductUpdaterCoordinator&)> body, bool publishesStatus)
{
    auto& count = getWorkerCount();
    {
        const std::lock_guard<std::mutex> lock (count.mutex);
        // Counted before the thread exists, so waitForNone cannot see 0 while a worker is about to
        // start.
        ++count.running;
    }
    try
    {
        // The shared pointer keeps the coordinator alive until body is done, even when the last
        // client goes meanwhile. name is captured as a bare pointer, so it must outlive the call,
        // as a string literal does.
        std::thread ([self = shared_from_this(), name, work = std::move (body), publishesStatus]() mutable
                     {
                         OMBRIX::labelCurrentWorkerThread (name);
                         work (*self);
                         // The outcome it published is a result an editor at rest wakes to show.
                         if (publishesStatus)
                             OMBRIX::Platform::noteResultArrival();
                         // Let go before the count drops: the coordinator's destructor may run
                         // here, and it has to be finished when a waiter learns that no worker is
                         // left.
                         self.reset();
                         auto& workers = getWorkerCount();
                         const std::lock_guard<std::mutex> lock (workers.mutex);
                         --workers.running;
                         workers.ended.notify_all(); })
            .detach();
        return true;
    }
    catch (const std::system_error&)
    {
        const std::lock_guard<std::mutex> lock (count.mutex);
        --count.running;
        count.ended.notify_all();
        return false;
    }
}

//==============================================================================
void ProductUpdaterCoordinator::startAutomaticCheck()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // Nothing here clears automaticCheckStarted, so a coordinator starts at most one automatic
        // check. A call made while the setting is off does not set it, and a later call can still
        // start the check.
        if (automaticCheckStarted || checkInProgress || stopped || ! config.automaticChecksEnabled)
            return;
        automaticCheckStarted = true;
        checkInProgress = true;
        status.kind = kindChecking;
        status.detail = errorNone;
        status.version = status.notesUrl = status.installerPath = {};
        status.progress = 0.0;
        status.alert = false;
        ++status.sequence;
    }
    // Called without the lock, because reportCheckError takes mutex itself and would deadlock when
    // no thread can be started.
    if (! startWorker (
            "OmbrixUpdaterAutoCheck", [] (ProductUpdaterCoordinator& c)
            { c.runAutomaticCheck(); },
            true))
        reportCheckError (false, errorNetwork);
}

void ProductUpdaterCoordinator::checkForUpdatesNow()
{
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // A second check is not started beside a running one. The request is noted, and the
        // running check raises an alert for its outcome as if it had been asked for by hand.
        if (checkInProgress)
        {
            manualCheckPending = true;
            status.alert = true;
            ++status.sequence;
            return;
        }
        if (stopped)
            return;
        checkInProgress = true;
        cancelRequested.store (false);
        status.kind = kindChecking;
        status.detail = errorNone;
        status.version = status.notesUrl = status.installerPath = {};
        status.progress = 0.0;
        status.alert = true;
        ++status.sequence;
    }
    if (! startWorker (
            "OmbrixUpdaterCheck", [] (ProductUpdaterCoordinator& c)
            { c.runCheck (true); },
            true))
        reportCheckError (true, errorNetwork);
}

// Reads the stored state on the worker, then either ends as idle because the last automatic check
// is recent or goes on to runCheck.
void ProductUpdaterCoordinator::runAutomaticCheck()
{
    const auto stateFolder = environment.stateFolder();
    const auto stored = readUpdaterState (stateFolder);
    const auto now = environment.wallClockSeconds();
    {
        const std::lock_guard<std::mutex> lock (mutex);
        state = stored;
        // A time in the future (a clock set back) also counts as recent.
        if (stored.lastSuccessfulAutomaticCheck > 0 && now - stored.lastSuccessfulAutomaticCheck < kAutomaticCheckIntervalSeconds
            && ! manualCheckPending)
        {
            checkInProgress = false;
            if (stopRequested.load())
                return;
            status.kind = kindIdle;
            status.detail = errorNone;
            status.alert = false;
            ++status.sequence;
            return;
        }
    }
    runCheck (false);
}

// Fetches, parses and evaluates the channel document, then records and publishes the outcome. An
// error on the way leaves through reportCheckError, which clears checkInProgress; otherwise the
// check could not be started again.
void ProductUpdaterCoordinator::runCheck (bool manual)
{
    UpdaterConfig configCopy;
    UpdaterState stateCopy;
    {
        // The rest works on copies, so settings changed during the fetch apply from the next check
        // on and the lock is not held while the network is used.
        const std::lock_guard<std::mutex> lock (mutex);
        configCopy = config;
        stateCopy = state;
    }

    if (configCopy.releasesBaseUrl.isEmpty())
    {
        // No release feed is set: nothing can apply, nothing is remembered and nothing is worth an alert.
        {
            // The inner braces release the lock before publishDecision takes it again.
            const std::lock_guard<std::mutex> lock (mutex);
            checkInProgress = false;
            manualCheckPending = false;
        }
        return publishDecision ({ kindNoApplicableRelease, errorNone, std::nullopt }, false);
    }

    juce::MemoryBlock body;
    if (const auto error = fetchChannelDocument (configCopy, environment, cancelRequested, configCopy.channelDocumentUrl, body);
        error != errorNone)
        return reportCheckError (manual, error);
    auto detail = 0;
    const auto document = parseReleaseChannelDocument (body.toString(), detail);
    // document counts only when parsing left detail at errorNone.
    if (detail != errorNone)
        return reportCheckError (manual, detail);
    configCopy.osVersion = environment.osVersion();
    auto decision = evaluateReleaseChannel (document, configCopy, stateCopy);
    // Refused before the release is offered, so an unusable name shows as a failed check and not
    // as a download that can only fail.
    if (decision.manifest && ! isSafeInstallerFileName (decision.manifest->installerFilename))
        decision = { kindCheckFailed, errorUnsafeInstallerName, std::nullopt };

    bool alert = false;
    std::optional<juce::String> announced;
    {
        // The noted request is read and cleared in the same locked step as checkInProgress. A
        // check asked for at this moment therefore either joins this outcome or starts its own,
        // and is not lost.
        const std::lock_guard<std::mutex> lock (mutex);
        checkInProgress = false;
        if (stopRequested.load())
            return;
        alert = manual || manualCheckPending;
        manualCheckPending = false;
    }
    // A version is announced once: after it is remembered as notifiedVersion, an automatic check
    // that finds it again raises no alert, while a check by hand still does.
    if (decision.kind == kindUpdateAvailable && decision.manifest
        && decision.manifest->semver.toStdString() != stateCopy.notifiedVersion.toStdString())
    {
        announced = decision.manifest->semver;
        alert = true;
    }

    // Only an automatic check that came to a decision moves the stored time. After a failed one
    // the old time stays, so the failure does not put off the next automatic check.
    if (! manual && decision.kind != kindCheckFailed)
        updateState (environment.wallClockSeconds(), std::nullopt, announced);
    else if (announced)
        updateState (std::nullopt, std::nullopt, announced);

    publishDecision (decision, alert);
}

// Ends a check that came to no decision. The progress flags are cleared even after a stop; only
// the status is then left alone. currentRelease is not touched, so it still holds what an earlier
// check found.
void ProductUpdaterCoordinator::reportCheckError (bool manual, int error)
{
    const std::lock_guard<std::mutex> lock (mutex);
    checkInProgress = false;
    const auto alert = manual || manualCheckPending;
    manualCheckPending = false;
    if (stopRequested.load())
        return;
    status.kind = kindCheckFailed;
    status.detail = error;
    status.alert = alert;
    ++status.sequence;
}

void ProductUpdaterCoordinator::publishDecision (const ReleaseDecision& decision, bool alert)
{
    const std::lock_guard<std::mutex> lock (mutex);
    if (stopRequested.load())
        return;
    // A decision without a manifest empties currentRelease, and startDownload and openReleaseNotes
    // then have nothing to work on.
    currentRelease = decision.manifest;
    status.kind = decision.kind;
    status.detail = decision.detail;
    status.alert = alert;
    status.version = decision.manifest ? decision.manifest->semver : juce::String();
    status.notesUrl = decision.manifest ? decision.manifest->notesUrl : juce::String();
    status.progress = 0.0;
    ++status.sequence;
}

//==============================================================================
void ProductUpdaterCoordinator::updateState (std::optional<std::int64_t> lastSuccessfulAutomaticCheck,
                                             std::optional<juce::String> skippedVersion, std::optional<juce::String> notifiedVersion)
{
    {
        // The change takes effect in memory at once, so the next check sees it even while the file
        // is still being written.
        const std::lock_guard<std::mutex> lock (mutex);
        state = mergeUpdaterState (state, lastSuccessfulAutomaticCheck, skippedVersion, notifiedVersion);
        // std::nullopt leaves the skip as it is. A value that holds an empty string takes the skip
        // back, so the release is offered again.
        if (skippedVersion && currentRelease)
        {
            status.kind = skippedVersion->isNotEmpty() ? kindUpdateSkipped : kindUpdateAvailable;
            status.alert = false;
            ++status.sequence;
        }
    }
    // The result is ignored: without a thread the change holds in memory only. The last argument
    // is false because this worker publishes no status of its own.
    startWorker (
        "OmbrixUpdaterState", [lastSuccessfulAutomaticCheck, skippedVersion, notifiedVersion] (ProductUpdaterCoordinator& c)
        { c.writeState (lastSuccessfulAutomaticCheck, skippedVersion, notifiedVersion); },
        false);
}

void ProductUpdaterCoordinator::writeState (std::optional<std::int64_t> checkTime, std::optional<juce::String> skippedVersion,
                                            std::optional<juce::String> notifiedVersion)
{
    const auto written = writeUpdaterState (environment.stateFolder(), checkTime, skippedVersion, notifiedVersion);
    if (! written)
        return; // the change holds in memory only
    const std::lock_guard<std::mutex> lock (mutex);
    // Replaces the merged state in memory with the one that was written, so that memory and file
    // agree.
    state = *written;
}

//==============================================================================
void ProductUpdaterCoordinator::startDownload()
{
    ReleaseManifest release;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (! currentRelease || downloadInProgress || stopped)
            return;
        downloadInProgress = true;
        // A copy, so a check that replaces currentRelease during the transfer does not change what
        // is being downloaded.
        release = *currentRelease;
        cancelRequested.store (false);
        status.kind = kindDownloading;
        status.detail = errorNone;
        status.progress = 0.0;
        ++status.sequence;
    }
    const auto started = startWorker (
        "OmbrixUpdaterDownload", [release] (ProductUpdaterCoordinator& c)
        { c.runDownload (release); },
        true);
    // runDownload, which would clear downloadInProgress, has not run; if the flag stayed set,
    // further calls would return without doing anything.
    if (! started)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        downloadInProgress = false;
        status.kind = kindDownloadFailed;
        status.detail = errorFileWriteFailed;
        ++status.sequence;
    }
}

void ProductUpdaterCoordinator::runDownload (const ReleaseManifest& release)
{
    const auto configCopy = getConfig();
    // The progress callback takes mutex, so the download must run without it. Capturing this is
    // enough, since the worker holds a shared pointer for as long as the download lasts.
    const auto outcome = downloadReleasePackage (configCopy, environment, cancelRequested, release, [this] (double fraction)
                                                 {
                                                     const std::lock_guard<std::mutex> lock (mutex);
                                                     if (stopRequested.load())
                                                         return;
                                                     status.progress = fraction;
                                                     ++status.sequence;
                                                     OMBRIX::Platform::noteResultArrival(); });

    const std::lock_guard<std::mutex> lock (mutex);
    // Cleared before the test for a stop, so the flag does not stay set when nothing is published.
    downloadInProgress = false;
    if (stopRequested.load())
        return;
    if (outcome.error != errorNone)
    {
        status.kind = kindDownloadFailed;
        status.detail = outcome.error;
        status.progress = 0.0;
    }
    else
    {
        status.kind = kindInstallerReady;
        status.detail = errorNone;
        status.installerPath = outcome.package.getFullPathName();
        status.progress = 1.0;
    }
    ++status.sequence;
}

bool ProductUpdaterCoordinator::openReleaseNotes()
{
    juce::String notesUrl, base;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        notesUrl = currentRelease ? currentRelease->notesUrl : juce::String();
        base = config.releasesBaseUrl;
    }
    // Only a page on the releases site itself, through the approved-link rule (no character a shell reads).
    const auto notes = splitSecureUrl (notesUrl);
    const auto site = splitSecureUrl (base);
    // Comparing the port as well as the host keeps out another service on the same machine. An
    // address that does not parse, such as an empty one when there is no release, ends here too.
    if (! notes.valid || ! site.valid || notes.host != site.host || notes.port != site.port)
        return false;
    // 443 is the default port of https and is left off, while 8443 is added as ":8443". The origin
    // is built from the user's setting; only the path comes from the release.
    const auto origin = "https://" + site.host + (site.port == "443" ? juce::String() : ":" + site.port);
    return OMBRIX::Platform::openApprovedLink (origin, notes.path);
}

bool ProductUpdaterCoordinator::revealInstaller()
{
    juce::String path;
    {
        const std::lock_guard<std::mutex> lock (mutex);
        // The path counts only while the status stands at kindInstallerReady. A new check changes
        // the kind and clears the path, after which this returns false.
        if (status.kind != kindInstallerReady)
            return false;
        path = status.installerPath;
    }
    // The folder is opened after the lock is released, so readers of the status do not wait for
    // it.
    if (path.isEmpty() || environment.revealInFolder == nullptr)
        return false;
    return environment.revealInFolder (juce::File (path));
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

    ~ProcessorUpdaterClient() override
    {
        // releaseClient empties client, so a second reference is kept to read the remaining count
        // afterwards. The alerts are then closed only on the message thread, where JUCE requires
        // windows to be handled.
        const auto coordinator = client;
        tolvaran::updater::ProductUpdaterCoordinator::releaseClient (client);
        // The last instance is going, and the library may go with it: no alert window may stay behind.
        if (coordinator->getActiveClientCount() == 0 && juce::MessageManager::existsAndIsCurrentThread())
            tolvaran::updater::closeOpenUpdateAlerts();
    }

    std::shared_ptr<tolvaran::updater::ProductUpdaterCoordinator> getCoordinator() const override { return client; }

private:
    tolvaran::updater::ProductUpdaterCoordinator::UpdaterClient client;
};
} // namespace

std::unique_ptr<OMBRIX::UpdaterClientService> OMBRIX::acquireUpdaterClient()
{
    // Each call registers one more client, and destroying the returned object releases it again.
    return std::make_unique<ProcessorUpdaterClient>();
}
