/*
 * Takes a release from its manifest to a checked file in the downloads folder.
 * downloadReleasePackage tests the preconditions, clears old partial files, and ends early when
 * the package is already there. Otherwise it streams the body into a randomly named hidden file,
 * whose size and digest are checked before placePackage gives it a visible name. A file counts as
 * the release by its size and digest, not by its name. The work is done on the calling thread, and
 * nothing but the files in the folder is kept between calls.
 */
#include "services/updater/PackageDownload.h"

#include "platform/StagedFileWrite.h"
#include "services/updater/InstallerFileNames.h"
#include "services/updater/ReleaseUrlRules.h"
#include "services/updater/UpdateDecision.h"
#include "services/updater/UpdaterTextRules.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaran::updater
{
namespace
{
constexpr int kMaxRedirects = 3;
// The plain name counts as number 0, so up to 101 names are tried.
constexpr int kMaxNumberedName = 100;
constexpr int kPartNameTries = 16;
constexpr std::int64_t kStaleAgeSeconds = 86400;

// An empty result means that the file could not be opened, so a caller must not take it for a
// digest.
juce::String sha256HexOf (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};
    return juce::SHA256 (in).toHexString().toLowerCase();
}

/** The preconditions, in order; the first that fails ends the download with 10 before any request. */
bool meetsDownloadPreconditions (const UpdaterConfig& config, const juce::File& folder, const ReleaseManifest& release)
{
    // Later steps rely on the size being at least 1: it is the divisor of the progress fraction
    // and the body limit of the request.
    return folder != juce::File() && folder.isDirectory() && isSafeInstallerFileName (release.installerFilename) && ! release.withdrawn
           && release.hasSizeBytes && release.sizeBytes >= 1 && release.sizeBytes <= kMaxPackageBytes && isSha256Hex (release.sha256)
           && meetsSignaturePolicy (release, config) && isPortableFileName (release.installerFilename, config.platformKind)
           && checkArtifactUrl (release.url, config.releasesBaseUrl, release.installerFilename).ok;
}

/** The body into partTarget (through the helper's own locked "<partTarget>.part"), checked before it takes
    that name; 0 or the error. */
int transferToPartFile (const UpdaterConfig& config, const UpdaterEnvironment& environment, const std::atomic<bool>& cancelRequested,
                        const ReleaseManifest& release, const juce::File& partTarget, const std::function<void (double)>& onProgress)
{
    using OMBRIX::Platform::HttpFailure;
    const auto start = environment.monotonicMillis();
    auto current = release.url;
    // Carries the reason of a failed check out of checkDownload. The reply itself only reports
    // fileFailed, which a full disk could cause as well.
    auto checkError = (int) errorNone;

    for (auto redirects = 0;;)
    {
        // Tested at the top of the loop, so the first address and the redirect targets go through
        // the same rule, file name included.
        if (! checkArtifactUrl (current, config.releasesBaseUrl, release.installerFilename).ok)
            return errorUrlRejected;
        OMBRIX::Platform::HttpRequest request;
        request.url = juce::URL (current);
        // A body longer than declared ends as tooLarge, which is reported as a size mismatch just
        // like a body that is cut short.
        request.maxBodyBytes = release.sizeBytes;
        request.downloadTo = partTarget;
        // The callback holds references to release and checkError, so it may only run while this
        // function does.
        request.checkDownload = [&release, &checkError] (const juce::File& part)
        {
            // The size is compared first because that needs no read of the file, while the digest
            // reads all of it.
            if (part.getSize() != release.sizeBytes)
                checkError = errorSizeMismatch;
            else if (sha256HexOf (part).toStdString() != release.sha256.toStdString())
                checkError = errorChecksumMismatch;
            return checkError == errorNone ? juce::Result::ok() : juce::Result::fail ("The package does not match its release.");
        };
        request.onProgress = [&onProgress, size = (double) release.sizeBytes] (juce::int64 done, juce::int64)
        {
            if (onProgress)
                onProgress ((double) done / size);
        };
        OMBRIX::Platform::HttpReply reply;
        if (const auto error = requestWithinBudget (environment, cancelRequested, request, start, environment.limits.downloadBudgetMs,
                                                    environment.limits.downloadStallMs, reply);
            error != errorNone)
            return error;
        switch (reply.failure)
        {
            case HttpFailure::none: break;
            case HttpFailure::redirect:
                // Three redirects are followed; a fourth redirect reply ends the download.
                if (redirects == kMaxRedirects)
                    return errorUrlRejected;
                current = reply.location();
                ++redirects;
                continue;
            case HttpFailure::refusedRequest: return errorUrlRejected;
            case HttpFailure::tooLarge:
            case HttpFailure::truncated: return errorSizeMismatch;
            // When checkError is still errorNone the check raised no objection, so the failure
            // lies with the file itself.
            case HttpFailure::fileFailed: return checkError != errorNone ? checkError : (int) errorFileWriteFailed;
            case HttpFailure::cancelled:
            case HttpFailure::timedOut:
            case HttpFailure::unreachable: return errorNetwork;
        }
        // Only a 200 reply's body goes to the file; any other status leaves nothing to check.
        if (reply.status != 200 || ! partTarget.existsAsFile())
            return errorNetwork;
        return errorNone;
    }
}

/** Places the checked part under the package's name or a numbered one; the placed or matching file, or none. */
juce::File placePackage (const juce::File& folder, const juce::File& part, const ReleaseManifest& release)
{
    for (auto n = 0; n <= kMaxNumberedName; ++n)
    {
        const auto candidate = folder.getChildFile (numberedFileName (release.installerFilename, n));
        // A taken name holds either this very package, in which case the new part is dropped and
        // the existing file reported, or another file, which is left alone while the next number
        // is tried.
        if (candidate.exists() && ! candidate.isDirectory())
        {
            if (verifyInstallerFile (candidate, release))
            {
                part.deleteFile();
                return candidate;
            }
            continue;
        }
        // Another process may have taken the name since the test above, so the move itself has to
        // refuse an existing target. A folder of that name gets as far as this and makes the move
        // fail.
        if (moveWithoutReplacing (part, candidate))
            return candidate;
        // The move may have failed because another download has just placed the same package here,
        // which counts as success.
        if (verifyInstallerFile (candidate, release))
        {
            part.deleteFile();
            return candidate;
        }
    }
    // No name could be used. The part is deleted so that no hidden copy stays in the folder.
    part.deleteFile();
    return {};
}
} // namespace

bool moveWithoutReplacing (const juce::File& source, const juce::File& target)
{
    const auto from = source.getFullPathName().toRawUTF8();
    const auto to = target.getFullPathName().toRawUTF8();
    // RENAME_NOREPLACE makes the kernel test the target and rename in one step, leaving no gap for
    // another process. A target that exists sets EEXIST, which does not lead to the link below.
    auto moved = ::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0;
    // A file system without the flag: a hard link fails on an existing name just as well.
    if (! moved && (errno == EINVAL || errno == ENOSYS) && ::link (from, to) == 0)
    {
        ::unlink (from);
        moved = true;
    }
    if (moved)
        OMBRIX::Platform::syncFolderToDisk (target.getParentDirectory());
    return moved;
}

bool verifyInstallerFile (const juce::File& file, const ReleaseManifest& release)
{
    // A file of another length is turned down here without being read.
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile() || file.getSize() != release.sizeBytes)
        return false;
    const auto digest = sha256HexOf (file);
    return digest.isNotEmpty() && digest.toStdString() == release.sha256.toStdString();
}

int removeStalePartFiles (const juce::File& folder, const juce::String& productId, std::int64_t nowSeconds)
{
    if (folder == juce::File() || ! folder.isDirectory())
        return 0;
    auto removed = 0;
    // With nowSeconds = 200000 the limit is 200000000 - 86400000 = 113600000 ms: a part written at
    // second 113600 stays, one written at 113599 may go.
    const auto limitMs = nowSeconds * 1000 - kStaleAgeSeconds * 1000;
    // The pattern also matches names ending in ".part.part", the file that the transfer writes to
    // before it is renamed.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, ".tolvaran-" + productId + "-*.part"))
    {
        // lstat describes a symbolic link itself, not its target, so a link is no regular file and
        // is passed over.
        const auto path = file.getFullPathName().toRawUTF8();
        struct stat info;
        const auto writtenMs = ::lstat (path, &info) == 0 ? (std::int64_t) info.st_mtime * 1000 : 0;
        if (writtenMs >= limitMs || ! S_ISREG (info.st_mode))
            continue;
        // A download still running (here or in another process) holds its part's lock.
        const auto fd = ::open (path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // LOCK_NB makes a held lock fail at once instead of waiting for that download to end. The
        // file is unlinked while the lock is ours, and closing the descriptor then lets the lock
        // go.
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0 && ::unlink (path) == 0)
            ++removed;
        ::close (fd);
    }
    return removed;
}

DownloadOutcome downloadReleasePackage (const UpdaterConfig& config, const UpdaterEnvironment& environment,
                                        const std::atomic<bool>& cancelRequested, const ReleaseManifest& release,
                                        const std::function<void (double)>& onProgress)
{
    const auto folder = environment.downloadsFolder();
    if (! meetsDownloadPreconditions (config, folder, release))
        return { errorReleaseNotAcceptable, {} };

    removeStalePartFiles (folder, config.productId, environment.wallClockSeconds());

    const auto named = folder.getChildFile (release.installerFilename);
    // Only the plain name is looked at here; numbered copies are compared in placePackage, after
    // the transfer.
    if (verifyInstallerFile (named, release))
        return { errorNone, named };

    juce::File part;
    for (auto tries = 0; tries < kPartNameTries; ++tries)
    {
        part = folder.getChildFile (".tolvaran-" + config.productId + "-" + release.semver + "-" + release.sha256.substring (0, 12) + "-"
                                    + environment.randomToken() + ".part");
        // Both names have to be free, since the body is written under the longer one and then
        // renamed to the other.
        if (! part.exists() && ! part.getSiblingFile (part.getFileName() + ".part").exists())
            break;
    }

    const auto error = transferToPartFile (config, environment, cancelRequested, release, part, onProgress);
    if (error != errorNone)
    {
        // There may be no part at all, for example after a network error; deleteFile accepts a
        // missing file.
        part.deleteFile();
        return { error, {} };
    }
    // placePackage has moved or deleted the part in each of its outcomes, so nothing is left to
    // clean up here.
    if (const auto placed = placePackage (folder, part, release); placed != juce::File())
        return { errorNone, placed };
    return { errorInstallerNotPlaced, {} };
}
} // namespace tolvaran::updater
