/*
    Downloading the offered release package into the user's downloads
    folder. The package is untrusted until it is checked: it streams into a
    hidden partial file (created exclusively, mode 0600, locked while it is
    written), may never grow past the size the channel gave, and takes its
    final name only when its size and SHA-256 digest match the channel's.
    It is then placed without replacing anything already there: under the
    package's own name, else the first free numbered one, and a matching
    package found under one of those names is reported instead. Nothing
    downloaded is ever opened, unpacked, made executable or run here; the
    user is shown the folder.

    Partial files that a crash left behind are removed by the next download
    once they are a day old and no process holds their lock.
*/
#pragma once

#include "services/updater/ReleaseChannelDocument.h"
#include "services/updater/UpdaterEnvironment.h"

#include <functional>

namespace tolvaran::updater
{
struct DownloadOutcome
{
    int error = errorNone;
    juce::File package; ///< the matching package, when error is 0
};

/** Runs the whole download of release on the calling worker; onProgress gets the fraction received. */
DownloadOutcome downloadReleasePackage (const UpdaterConfig& config, const UpdaterEnvironment& environment,
                                        const std::atomic<bool>& cancelRequested, const ReleaseManifest& release,
                                        const std::function<void (double)>& onProgress);

/** True for an existing file whose size and SHA-256 digest are the release's. */
bool verifyInstallerFile (const juce::File& file, const ReleaseManifest& release);

/** Deletes this product's partial files in folder last written over 24 hours before nowSeconds that no
    process holds locked. Returns how many went. */
int removeStalePartFiles (const juce::File& folder, const juce::String& productId, std::int64_t nowSeconds);

/** Moves source to target unless target exists (never replacing it); false when it exists or the move failed. */
bool moveWithoutReplacing (const juce::File& source, const juce::File& target);
} // namespace tolvaran::updater
