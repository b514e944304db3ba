/*
    CommunityPresetInstaller: fetches the share package of one catalog item
    on the worker thread "OmbrixCommunityPresetInstall", checks it
    (verifyCommunityPackage) and installs its three files as one folder of
    the Community presets folder, named by the item's safe package key (at
    most 64 characters). The files are written into a staging folder there
    and moved into place in one folder rename, so a failed install leaves
    nothing half-written, and an existing installation is never replaced.

    A package installs only with the catalog's delivery.sha256; a digest in
    a reply header is a cross-check and never stands in for it. Redirects
    are followed by hand, at most three, and only on the service's own
    origin. What a crash left in "_staging" and in the download folder is
    swept at the start of the next install.

    Progress and the outcome come back on the message thread. A newer
    install or cancel() supersedes the running one: its stream is aborted,
    its thread told to stop and its messages dropped by generation. Neither
    waits; only the destructor joins the workers, with a bound, so that the
    message thread never sits waiting on a download.
*/
#pragma once

#include "platform/HttpExchange.h"
#include "services/online/CatalogRecords.h"

#include <functional>
#include <memory>

namespace ombrix::online
{
/** Installer states; their texts are communityInstallStatusText. */
enum CommunityInstallState
{
    installIdle = 0,
    installDownloading = 1,
    installVerifying = 2,
    installInstalling = 3,
    installInstalled = 4,
    installDeliveryDisabled = 5,
    installDownloadFailed = 7,
    installPackageInvalid = 8,
    installUnsupportedClient = 9,
    installFailed = 10,
    installCancelled = 11
};

/** The GET of a package into its file: ten minutes for the whole download, 30 s of silence, 50 MiB at most. */
OMBRIX::Platform::HttpRequest communityDownloadRequest (const juce::URL& url, const juce::File& packageFile);

/** "Downloading", "Verifying", ... "Cancelled"; "Idle" for any other number. */
juce::String communityInstallStatusText (int state);

struct CommunityInstallProgress
{
    int state = installDownloading;
    juce::String packageKey, message;
    juce::int64 bytesDone = 0, bytesTotal = 0;
};

struct CommunityInstallResult
{
    int state = installFailed;
    bool ok = false;
    juce::String packageKey, message;
    juce::File installFolder;
    juce::String sha256;
};

class CommunityPresetInstaller
{
public:
    CommunityPresetInstaller();
    ~CommunityPresetInstaller();

    /** Supersedes any running install and starts one for the item from "<base>/presets/<key>/download". */
    void install (const DetailResponse& detail, const juce::String& apiBaseUrl,
                  std::function<void (const CommunityInstallProgress&)> onProgress,
                  std::function<void (const CommunityInstallResult&)> onComplete);

    /** Supersedes the running install: nothing more of it is delivered. Returns at once. */
    void cancel();

    /** True while a worker thread runs (a superseded one included). */
    bool isWorking() const;

private:
    friend class InstallWorker;
    struct Impl;
    std::shared_ptr<Impl> impl;

    JUCE_DECLARE_NON_COPYABLE (CommunityPresetInstaller)
};
} // namespace ombrix::online
