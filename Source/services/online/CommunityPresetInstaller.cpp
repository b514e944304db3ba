/*
 * Downloads a preset package on a worker thread, has it verified, and moves it into the Community
 * presets folder as one finished folder. CommunityPresetInstaller keeps the callbacks and a
 * generation number in a shared Impl; each install gets its own InstallWorker, which carries a
 * copy of the request and the generation it was started with. The worker reports through posted
 * closures, which call back only while the Impl still exists and its generation is unchanged.
 * Cancelling, restarting or destroying the installer thus silences earlier work without waiting
 * for its reports. On disk, files are gathered in a staging folder and become visible through a
 * single rename.
 */
#include "services/online/CommunityPresetInstaller.h"

#include "platform/MessageThreadDelivery.h"
#include "platform/StagedFileWrite.h"
#include "platform/UserFolders.h"
#include "platform/WorkerThreads.h"
#include "processor/state/PresetFolders.h"
#include "services/online/CommunityInstalls.h"
#include "services/online/CommunityPackageCheck.h"
#include "services/online/OnlineRequestThread.h"
#include "services/online/OnlineServiceAccess.h"

#include <cstdio>

namespace ombrix::online
{
namespace
{
// In milliseconds: 30 seconds without data, 10 minutes for one request in all, and 5 seconds given
// to finish() when a worker is destroyed.
constexpr int kInstallStallMs = 30000;
constexpr int kInstallDeadlineMs = 10 * 60 * 1000;
constexpr int kWorkerJoinMs = 5000;
constexpr juce::int64 kMaxDownloadBytes = 52428800; // the package bound of verifyCommunityPackage
constexpr int kMaxRedirects = 3;
constexpr int kMaxPackageKeyLength = 64;
constexpr const char* kChecksumRefused = "Community package checksum is missing or does not match; nothing was installed.";
} // namespace

// The body goes to packageFile and not into memory. maxBodyBytes equals the size bound of the
// verifier, so an oversized package already ends the download, which runSteps reports as an
// invalid package.
OMBRIX::Platform::HttpRequest communityDownloadRequest (const juce::URL& url, const juce::File& packageFile)
{
    OMBRIX::Platform::HttpRequest request;
    request.url = url;
    request.headers = onlineRequestHeaders ("application/zip, application/octet-stream, */*", "community-installer");
    request.stallTimeoutMs = kInstallStallMs;
    request.deadlineMs = kInstallDeadlineMs;
    request.maxBodyBytes = kMaxDownloadBytes;
    request.downloadTo = packageFile;
    return request;
}

// Any state without a case of its own reads as "Idle".
juce::String communityInstallStatusText (int state)
{
    switch (state)
    {
        case installDownloading: return "Downloading";
        case installVerifying: return "Verifying";
        case installInstalling: return "Installing";
        case installInstalled: return "Installed";
        case installDeliveryDisabled: return "Delivery disabled";
        case installDownloadFailed: return "Download failed";
        case installPackageInvalid: return "Package invalid";
        case installUnsupportedClient: return "Unsupported client";
        case installFailed: return "Install failed";
        case installCancelled: return "Cancelled";
        default: return "Idle";
    }
}

// Only declared here, since Impl and the worker refer to each other. Impl may be created or
// destroyed only where the class is complete, as unique_ptr needs its destructor; the constructor
// of CommunityPresetInstaller stands below it for that reason.
class InstallWorker;

// Held by shared_ptr in the installer and by weak_ptr in the workers, so a worker that outlives
// the installer finds it gone instead of using freed memory.
struct CommunityPresetInstaller::Impl
{
    // Raised by each cancel() and install(). A report whose number differs belongs to an earlier
    // install and is dropped.
    juce::int64 generation = 0;
    std::function<void (const CommunityInstallProgress&)> onProgress;
    std::function<void (const CommunityInstallResult&)> onComplete;
    RetiredRequestThreads retired;
    std::unique_ptr<InstallWorker> worker;
};

class InstallWorker final : public OnlineRequestThread
{
public:
    InstallWorker (DetailResponse d, juce::String base, juce::int64 g, std::weak_ptr<CommunityPresetInstaller::Impl> owner)
        : OnlineRequestThread ("OmbrixCommunityPresetInstall"), detail (std::move (d)), apiBase (std::move (base)), generation (g),
          impl (std::move (owner))
    {
    }

    // Called here and not left to the base class: run() uses members of this class, and they are
    // already destroyed when a base destructor runs.
    ~InstallWorker() override { finish (kWorkerJoinMs); }

private:
    void run() override
    {
        OMBRIX::labelCurrentWorkerThread (getThreadName());
        const auto key = communityPackageKey (detail);
        CommunityInstallResult result;
        // Set before the first exit, so every result that is posted names its package, even when
        // the key is refused.
        result.packageKey = key;
        if (key.isEmpty())
        {
            complete (result, installFailed, "Community preset has no stable package id.");
            return;
        }
        if (key.length() > kMaxPackageKeyLength)
        {
            complete (result, installPackageInvalid, "Community package id is longer than 64 characters; nothing was installed.");
            return;
        }
        sweepCommunityInstallLeftovers (juce::RelativeTime::minutes (10));
        progress (installDownloading, key, "Downloading Community package...", 0, 0);

        const auto downloads = OMBRIX::Platform::getPrivateCacheFolder (kCommunityDownloadsFolder);
        if (downloads == juce::File())
        {
            complete (result, installDownloadFailed, "Could not write temporary Community package download.");
            return;
        }
        // A name of its own: a superseded install of the same key may still hold its part file for a moment.
        const auto packageFile = downloads.getNonexistentChildFile (key + "-" + juce::String::toHexString (juce::Time::getHighResolutionTicks()), ".obxshare", false);
        // The download is deleted whatever the outcome, and before the result is posted, so a
        // completion callback never finds it. What gets installed comes from the verified bytes in
        // memory.
        const auto outcome = runSteps (packageFile, key, result);
        packageFile.deleteFile();
        // A worker that was told to stop posts nothing: onComplete is not called for a cancelled
        // install.
        if (! threadShouldExit())
            post (result, outcome);
    }

    /** Download, check and install; fills the result and returns its state. */
    int runSteps (const juce::File& packageFile, const juce::String& key, CommunityInstallResult& result)
    {
        // Fills in state and message and returns the state, so that each exit can be one return
        // statement.
        const auto set = [&result] (int state, const juce::String& message)
        {
            result.state = state;
            result.message = message;
            return state;
        };

        // Only the catalog's digest makes a package trustworthy; a reply header merely travels with it.
        const auto expectedHash = detail.delivery.sha256.trim();
        // Refused before any traffic. verifyCommunityPackage skips its comparison for an empty
        // digest, so this test is what makes the digest compulsory.
        if (expectedHash.isEmpty())
            return set (installPackageInvalid, kChecksumRefused);

        // The slug is preferred and the numeric id stands in when there is none: with slug
        // "soft-pad" the path becomes /presets/soft-pad/download under apiBase.
        auto request = communityDownloadRequest (juce::URL (apiBase + "/presets/" + escapeQueryValue (detail.slug.isNotEmpty() ? detail.slug : juce::String (detail.id)) + "/download"),
                                                 packageFile);
        request.onProgress = [this, key] (juce::int64 done, juce::int64 total)
        { progress (installDownloading, key, "Downloading Community package...", done, total); };
        auto reply = perform (request);
        // Redirects are followed by hand so that each target can be checked against the service's
        // origin before it is requested. Up to three are followed: a fourth arrives with redirects
        // at 3 and is refused, which makes four requests at most.
        for (int redirects = 0; reply.failure == OMBRIX::Platform::HttpFailure::redirect && ! threadShouldExit(); ++redirects)
        {
            const auto target = resolveRedirect (request.url.toString (true), reply.location());
            if (redirects >= kMaxRedirects || ! isSameServiceOrigin (target, apiBase))
                return set (installDownloadFailed, "Community package download was redirected away from the service; nothing was installed.");
            // The request keeps the new address, so a further relative Location is resolved
            // against the server path that sent it. Headers, limits and target file stay the same.
            request.url = juce::URL (target);
            reply = perform (request);
        }
        // Tested before the reply, since a stopped request can look like a failed download.
        if (threadShouldExit())
            return set (installCancelled, "Community install cancelled.");
        if (! reply.hasStatus())
            return set (installDownloadFailed, "Community package download failed. Check connection or server delivery flag.");
        // Comes before the specific failures below, so an error status is reported by its number
        // even if its body could not be stored either.
        if (! isSuccessStatus (reply.status))
            return set (installDownloadFailed, "Community package endpoint returned HTTP " + juce::String (reply.status) + ".");
        if (reply.failure == OMBRIX::Platform::HttpFailure::tooLarge)
            return set (installPackageInvalid, "Downloaded package exceeds the supported size bound.");
        if (reply.failure == OMBRIX::Platform::HttpFailure::fileFailed)
            return set (installDownloadFailed, "Could not write Community package download to disk.");
        if (! reply.succeeded())
            return set (installDownloadFailed, "Community package download failed. Check connection or server delivery flag.");
        // These headers are optional, but any that is present must equal the catalog's digest,
        // repeated ones included. They can only cause a refusal; they do not replace the digest
        // check on the file.
        for (const auto* header : { "X-SHA256", "X-Checksum-SHA256", "SHA256" })
            for (int i = 0; i < reply.headers.size(); ++i)
                if (reply.headers.getAllKeys()[i].equalsIgnoreCase (header) && ! reply.headers.getAllValues()[i].trim().equalsIgnoreCase (expectedHash))
                    return set (installPackageInvalid, kChecksumRefused);
        if (packageFile.getSize() <= 0)
            return set (installDownloadFailed, "Downloaded Community package is empty.");

        const auto size = packageFile.getSize();
        progress (installVerifying, key, "Verifying Community package...", size, size);
        auto check = verifyCommunityPackage (packageFile, detail, expectedHash);
        // The verifier's states 8 and 9 are used directly as install states, so the two sets of
        // numbers must stay in step. A digest mismatch gets the same text as a missing digest.
        if (! check.ok)
            return set (check.state, check.code == "hash_mismatch" ? juce::String (kChecksumRefused) : check.message);
        // The last point where a cancel stops the install. Once installVerified has begun it runs
        // to its end, and run() then merely withholds the result.
        if (threadShouldExit())
            return set (installCancelled, "Community install cancelled.");

        progress (installInstalling, key, "Installing into Community preset cache...", size, size);
        result.sha256 = expectedHash.toLowerCase();
        return installVerified (check, key, result, set);
    }

    /** A Location header made absolute against the address that answered with it. */
    static juce::String resolveRedirect (const juce::String& from, const juce::String& location)
    {
        // Only a path such as "/files/7" is completed. "//host/x" names another host despite its
        // leading slash, so it is returned as it stands for the origin check, like a full address.
        if (location.startsWith ("//") || ! location.startsWithChar ('/'))
            return location;
        const auto origin = from.upToFirstOccurrenceOf ("://", true, false)
                            + from.fromFirstOccurrenceOf ("://", false, false).upToFirstOccurrenceOf ("/", false, false);
        return origin + location;
    }

    // Set is a template parameter because the lambda from runSteps has no type that can be named.
    template <typename Set>
    int installVerified (const CommunityPackageVerification& check, const juce::String& key, CommunityInstallResult& result, const Set& set)
    {
        const auto community = getCommunityPresetsFolder();
        if (const auto made = OMBRIX::Platform::makeFolder (community); made.failed())
            return set (installFailed, "Could not create Community Presets folder: " + made.getErrorMessage());
        const auto folder = communityInstallFolder (key);
        if (folder == juce::File())
            return set (installFailed, "Community package has no stable package identity.");
        result.installFolder = folder;

        // An existing folder is not replaced. If the preset or its metadata is missing, or the
        // recorded digest differs, the install is refused; otherwise it counts as installed
        // already, and nothing is written but a missing state file.
        if (folder.isDirectory())
        {
            const auto recorded = readInstalledPackageSha256 (folder);
            if (! folder.getChildFile ("preset.obxpreset").existsAsFile() || ! folder.getChildFile ("preset.obxpreset.meta.json").existsAsFile()
                || (recorded.isNotEmpty() && ! recorded.equalsIgnoreCase (result.sha256)))
                return set (installFailed, "A different Community package is already installed for this package id. Automatic replacement is deferred.");
            juce::String error;
            if (! folder.getChildFile (kInstallStateFile).existsAsFile() && ! writeCommunityInstallState (folder, detail, key, result.sha256, error))
                return set (installFailed, error);
            result.ok = true;
            return set (installInstalled, "Community preset is already installed.");
        }

        // Placed under the Community folder so that staging and target normally share a file
        // system, without which rename fails. The time in milliseconds keeps attempts for the same
        // key apart.
        const auto staging = community.getChildFile (kCommunityStagingFolder).getChildFile (key + "_" + juce::String (juce::Time::currentTimeMillis()));
        staging.deleteRecursively();
        if (OMBRIX::Platform::makeFolder (staging).failed())
            return set (installFailed, "Could not create Community staging package folder.");

        // The bytes the check inflated and checked are what is written; the package is not read again.
        for (size_t k = 0; k < check.entries.size(); ++k)
            if (! OMBRIX::Platform::writeFileStaged (staging.getChildFile (kCommunityPackageEntries[k]), check.entries[k]).succeeded())
            {
                staging.deleteRecursively();
                return set (installFailed, "Could not extract the verified Community package.");
            }
        juce::String error;
        // Written while still in staging, so the folder appears under its final name together with
        // its state file. On failure the staging folder is removed and the target is untouched.
        if (! writeCommunityInstallState (staging, detail, key, result.sha256, error))
        {
            staging.deleteRecursively();
            return set (installFailed, error);
        }
        // One rename of the whole folder (juce::File::moveFileTo would delete a target first); a folder that
        // appeared meanwhile and is not empty makes it fail rather than be replaced.
        OMBRIX::Platform::syncFolderToDisk (staging);
        if (std::rename (staging.getFullPathName().toRawUTF8(), folder.getFullPathName().toRawUTF8()) != 0)
        {
            staging.deleteRecursively();
            return set (installFailed, "Could not commit Community package into the final cache folder.");
        }
        OMBRIX::Platform::syncFolderToDisk (folder);
        // The rename changes the entries of the parent folder, so that one is synced as well as
        // the installed folder.
        OMBRIX::Platform::syncFolderToDisk (community);
        result.ok = true;
        return set (installInstalled, "Community preset installed.");
    }

    void progress (int state, const juce::String& key, const juce::String& message, juce::int64 done, juce::int64 total)
    {
        CommunityInstallProgress report { state, key, message, done, total };
        // The closure copies what it needs and does not capture this, because it may run after the
        // worker is gone. It returns false when the report was dropped.
        OMBRIX::Platform::postResult ([owner = impl, g = generation, report]
                                      {
                                          const auto state = owner.lock();
                                          if (state == nullptr || state->generation != g || ! state->onProgress)
                                              return false;
                                          state->onProgress (report);
                                          return true; });
    }

    // For the exits of run() that come before runSteps; the others go to post() directly.
    void complete (CommunityInstallResult& result, int state, const juce::String& message)
    {
        result.state = state;
        result.message = message;
        post (result, state);
    }

    void post (CommunityInstallResult result, int state)
    {
        result.state = state;
        // Derived from the state again, so the two cannot disagree in a posted result.
        result.ok = state == installInstalled;
        OMBRIX::Platform::postResult ([owner = impl, g = generation, result]
                                      {
                                          // Besides testing that the installer still exists, the
                                          // locked pointer keeps Impl alive during the callback,
                                          // which may destroy the installer.
                                          const auto shared = owner.lock();
                                          if (shared == nullptr || shared->generation != g || ! shared->onComplete)
                                              return false;
                                          // Without the copy, install() called from the callback
                                          // would assign a new function over the one that is still
                                          // running.
                                          const auto callback = shared->onComplete; // the callback may start another install
                                          callback (result);
                                          return true; });
    }

    // Constant copies, so the thread reads them without a lock whatever the caller does with the
    // originals.
    const DetailResponse detail;
    const juce::String apiBase;
    const juce::int64 generation;
    const std::weak_ptr<CommunityPresetInstaller::Impl> impl;
};

CommunityPresetInstaller::CommunityPresetInstaller()
    : impl (std::make_shared<Impl>())
{
}

CommunityPresetInstaller::~CommunityPresetInstaller()
{
    // Raises the generation and retires the worker, so reports still queued are not delivered.
    cancel();
}

void CommunityPresetInstaller::install (const DetailResponse& detail, const juce::String& apiBaseUrl,
                                        std::function<void (const CommunityInstallProgress&)> onProgress,
                                        std::function<void (const CommunityInstallResult&)> onComplete)
{
    // Must come before the callbacks are replaced and the worker pointer is overwritten. It raises
    // the generation too, so a first install goes from 0 to 1 here and to 2 below, and its worker
    // carries 2.
    cancel();
    impl->onProgress = std::move (onProgress);
    impl->onComplete = std::move (onComplete);
    const auto generation = ++impl->generation;
    impl->worker = std::make_unique<InstallWorker> (detail, normaliseApiBaseUrl (apiBaseUrl), generation, impl);
    // Started last, once callbacks and generation are in place; a report posted right away would
    // otherwise be judged against the old values.
    impl->worker->startThread();
}

void CommunityPresetInstaller::cancel()
{
    // Raised first, which already disowns every report of the current worker, including those
    // posted but not yet run. The worker is then handed to retired instead of being destroyed
    // here, where its destructor would call finish().
    ++impl->generation;
    impl->retired.retire (std::move (impl->worker));
}

bool CommunityPresetInstaller::isWorking() const
{
    // Retired workers count as well, so this can stay true for a while after cancel().
    return (impl->worker != nullptr && impl->worker->isThreadRunning()) || impl->retired.anyRunning();
}
} // namespace ombrix::online
