/*
    UpdaterConfig: what the updater needs to know about the product it checks
    for: its id and name, its release channel and where that channel is
    published, the installed version and the platform it runs on. The
    records below are the values the updater's parts hand each other: the
    remembered state, the status snapshot the editor polls, and the numbers
    of its kinds and error details. They are plain values; nothing here
    reads a file, touches the network or takes a lock.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace tolvaran::updater
{
/** The running system's version, most significant part first (on Linux: the C library's version). */
struct OsVersion
{
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t build = 0;
};

/** Platform kinds a channel document distinguishes. */
enum PlatformKind : int
{
    platformMacOs = 0,
    platformWindows = 1,
    platformLinux = 2
};

struct UpdaterConfig
{
    juce::String productId; ///< key of the coordinator registry, first word of partial-download names
    juce::String displayName;
    juce::String channel;
    juce::String channelDocumentUrl; ///< the only URL a check may start from
    juce::String releasesBaseUrl;    ///< every release URL must lie under it
    juce::String installedVersion;   ///< semantic version of the running product
    int platformKind = platformLinux;
    juce::String arch;
    std::optional<OsVersion> osVersion; ///< filled in on a private copy at every check
    bool allowUnsignedWindowsInstaller = false;
    juce::String filePrefix;             ///< the product's prefix for its files
    bool automaticChecksEnabled = false; ///< the daily check runs only when the user turned it on
};

/** What the updater remembers across runs and processes. */
struct UpdaterState
{
    std::int64_t lastSuccessfulAutomaticCheck = 0; ///< Unix seconds; 0 never
    juce::String skippedVersion;                   ///< "" none
    juce::String notifiedVersion;                  ///< "" none
};

/** The state with the given values merged in: a check time only moves forward, given versions replace the
    stored ones (an empty one clears it), values not given stay. */
UpdaterState mergeUpdaterState (const UpdaterState& stored, std::optional<std::int64_t> checkTime,
                                const std::optional<juce::String>& skippedVersion,
                                const std::optional<juce::String>& notifiedVersion);

/** What the status reports. */
enum UpdateKind : int
{
    kindIdle = 0,
    kindChecking = 1,
    kindNoApplicableRelease = 2,
    kindUpToDate = 3,
    kindUpdateAvailable = 4,
    kindUpdateSkipped = 5,
    kindDownloading = 6,
    kindInstallerReady = 7,
    kindCheckFailed = 8,
    kindDownloadFailed = 9,
    kindInstalledWithdrawnReplaced = 10,
    kindInstalledWithdrawn = 11
};

/** Why a check (kind 8) or a download (kind 9) failed. */
enum UpdaterError : int
{
    errorNone = 0,
    errorNetwork = 1,
    errorTimedOut = 2,
    errorInvalidReleaseData = 3,
    errorUnsupportedSchema = 4,
    errorProductMismatch = 5,
    errorChannelMismatch = 6,
    errorUrlRejected = 7,
    errorInvalidMinimumOs = 8,
    errorOsVersionUnknown = 9,
    errorReleaseNotAcceptable = 10,
    errorUnsafeInstallerName = 11,
    errorSizeMismatch = 12,
    errorChecksumMismatch = 13,
    errorCancelled = 14,
    errorFileWriteFailed = 15,
    errorInstallerNotPlaced = 16
};

/** The snapshot the editor polls. */
struct UpdaterStatus
{
    int kind = kindIdle;
    int detail = errorNone;
    juce::String version;       ///< semver of the current release; "" none
    juce::String notesUrl;      ///< notesUrl of the current release; "" none
    juce::String installerPath; ///< the matching package; meaningful in kind 7 only
    double progress = 0.0;      ///< 0 to 1; 1 in kind 7
    std::uint64_t sequence = 0; ///< +1 with every change of the status or the current release
    bool alert = false;         ///< the outcome is to be shown as an alert
};
} // namespace tolvaran::updater
