/*
 * Replaces a file in a straight run of steps: make the folder, write and flush a uniquely named
 * sibling, let the caller check it, rename it over the target, flush the folder. The first step
 * that fails ends the run with its own StagedWriteOutcome, and once the sibling may exist, each
 * failing branch deletes it before returning. The sweep is separate: it goes by file names and
 * ages alone and knows nothing of writes in progress. Calls share no state but the atomic counter
 * used in the names.
 */
#include "platform/StagedFileWrite.h"
#include "platform/UserFolders.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OMBRIX::Platform
{
namespace
{
constexpr int kReplaceAttempts = 5;
constexpr int kReplaceRetryMs = 100;
const char* const kStagedSuffix = ".tmp";

// Without faults, or with an empty failAt, no step is made to fail, so ordinary callers can leave
// the argument out.
bool injected (const StagedWriteFaults* faults, StagedWriteStep step)
{
    return faults != nullptr && faults->failAt != nullptr && faults->failAt (step);
}

StagedWriteOutcome failure (StagedWriteStep step, const juce::String& message)
{
    return { step, message };
}

// Any thread may stage a file, several instances at once: the name takes the process id and a
// process-wide counter rather than a shared random generator, whose state threads would race on.
// O_EXCL still refuses a name that exists.
juce::File makeStagedSibling (const juce::File& target)
{
    // Relaxed order is enough: fetch_add gives each caller a different number, and no other data
    // is published through the counter.
    static std::atomic<std::uint64_t> serial { 0 };
    // The ticks tell this process from an earlier one that had the same id, since the counter
    // starts again at 0 in each process.
    const auto unique = juce::String::toHexString ((juce::int64)::getpid()) + "-"
                        + juce::String::toHexString ((juce::int64) serial.fetch_add (1, std::memory_order_relaxed)) + "-"
                        + juce::String::toHexString (juce::Time::getHighResolutionTicks());
    const auto name = "." + target.getFileName() + "." + unique + kStagedSuffix;
    // The sibling must share the target's folder, because rename cannot move a file from one file
    // system to another.
    return target.getParentDirectory().getChildFile (name);
}

// Writes every byte and flushes it to the disk; a short write (a full disk)
// or a failed flush is a failure.
bool writeAndSync (const juce::File& staged, const juce::MemoryBlock& bytes)
{
    // The umask narrows 0666, and since the rename puts this new file in the target's place, the
    // target ends up with these permissions, not those of the file it replaces.
    const int fd = ::open (staged.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

    if (fd < 0)
        return false;

    const auto* data = static_cast<const char*> (bytes.getData());
    size_t written = 0;
    bool ok = true;

    // One write may take only part of the bytes: of 10000, a first call may take 4096, and the
    // next starts at offset 4096 with 5904 left. An empty block skips the loop and gives an empty
    // file.
    while (ok && written < bytes.getSize())
    {
        const auto count = ::write (fd, data + written, bytes.getSize() - written);

        if (count < 0 && errno == EINTR)
            continue;

        // Zero counts as a failure too, or the loop could spin without moving on.
        if (count <= 0)
            ok = false;
        else
            written += (size_t) count;
    }

    ok = ok && ::fsync (fd) == 0;
    // close stands first so that the descriptor is released even when ok is already false.
    return ::close (fd) == 0 && ok;
}

bool renameWithRetries (const juce::File& staged, const juce::File& target)
{
    // Sleeps before each try but the first, so a rename that keeps failing holds the calling
    // thread for about 400 ms.
    for (int attempt = 0; attempt < kReplaceAttempts; ++attempt)
    {
        if (attempt > 0)
            juce::Thread::sleep (kReplaceRetryMs);

        if (::rename (staged.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0)
            return true;
    }

    return false;
}
} // namespace

StagedWriteOutcome writeFileStaged (const juce::File& target, const juce::MemoryBlock& bytes,
                                    const StagedFileCheck& check, const StagedWriteFaults* faults)
{
    if (target == juce::File())
        return failure (StagedWriteStep::writeStaged, "No file was named to write.");

    const auto folder = target.getParentDirectory();

    if (injected (faults, StagedWriteStep::createFolder))
        return failure (StagedWriteStep::createFolder, "The folder " + folder.getFullPathName() + " could not be created.");

    // Folders made here stay even when a later step fails.
    if (const auto made = makeFolder (folder); made.failed())
        return failure (StagedWriteStep::createFolder, made.getErrorMessage());

    const auto staged = makeStagedSibling (target);

    if (injected (faults, StagedWriteStep::writeStaged) || ! writeAndSync (staged, bytes))
    {
        staged.deleteFile();
        return failure (StagedWriteStep::writeStaged, "The file " + target.getFullPathName() + " could not be written.");
    }

    // An injected fault enters this block even without a check. The same question then picks the
    // made-up failure instead of calling the empty check, so failAt has to answer alike both
    // times.
    if (check != nullptr || injected (faults, StagedWriteStep::verifyStaged))
    {
        const auto checked = injected (faults, StagedWriteStep::verifyStaged)
                                 ? juce::Result::fail ("The staged file did not pass its check.")
                                 : check (staged);

        if (checked.failed())
        {
            staged.deleteFile();
            return failure (StagedWriteStep::verifyStaged, checked.getErrorMessage());
        }
    }

    if (injected (faults, StagedWriteStep::replaceTarget) || ! renameWithRetries (staged, target))
    {
        staged.deleteFile();
        return failure (StagedWriteStep::replaceTarget, "The file " + target.getFullPathName() + " could not be replaced.");
    }

    // The rename changes the folder's entries, which the file's own fsync does not cover. The
    // target is already replaced by now, so a flush that fails does not change the outcome.
    syncFolderToDisk (folder);
    return {};
}

void syncFolderToDisk (const juce::File& folder)
{
    const int fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd >= 0)
    {
        ::fsync (fd);
        ::close (fd);
    }
}

bool isStagedFileName (const juce::String& fileName, const juce::String& targetNameEnding)
{
    if (! fileName.startsWithChar ('.') || ! fileName.endsWith (kStagedSuffix))
        return false;

    // "." + target name + "." + hex + ".tmp"
    const auto withoutSuffix = fileName.dropLastCharacters ((int) std::strlen (kStagedSuffix));
    const auto lastDot = withoutSuffix.lastIndexOfChar ('.');

    // Needs at least one character between the leading dot and the last one: "..1f.tmp" has its
    // last dot at 1, which leaves no target name, and ".tmp" has none left at all (-1).
    if (lastDot <= 1)
        return false;

    const auto hex = withoutSuffix.substring (lastDot + 1);
    const auto targetName = withoutSuffix.substring (1, lastDot);
    return hex.isNotEmpty() && hex.containsOnly ("0123456789abcdef") && targetName.endsWith (targetNameEnding);
}

int sweepStaleStagedFiles (const juce::File& folder, const juce::String& targetNameEnding, juce::RelativeTime minimumAge)
{
    if (! folder.isDirectory())
        return 0;

    const auto cutOff = juce::Time::getCurrentTime() - minimumAge;
    int removed = 0;

    // deleteFile comes last in the condition, so it runs only on a file that passed both the name
    // and the age test, and a file that cannot be deleted is not counted.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*" + juce::String (kStagedSuffix)))
        if (isStagedFileName (file.getFileName(), targetNameEnding) && file.getLastModificationTime() < cutOff
            && file.deleteFile())
            ++removed;

    return removed;
}
} // namespace OMBRIX::Platform
