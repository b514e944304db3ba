/*
 * Loads and saves the updater's small JSON state. A read checks size, syntax and schema in turn
 * and falls back to default values at the first failure. A write takes the thread mutex, then the
 * file lock, and under both reads the current state, merges the change and replaces the file. Both
 * locks are scoped objects, so an early return releases whatever was taken.
 */
#include "services/updater/UpdaterStateFile.h"

#include "platform/BoundedFileRead.h"
#include "platform/JsonWriter.h"
#include "platform/StagedFileWrite.h"
#include "platform/UntrustedDocuments.h"
#include "platform/UserFolders.h"
#include "services/updater/ReleaseChannelDocument.h"
#include "services/updater/SemanticVersion.h"

#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace tolvaran::updater
{
namespace
{
constexpr int kLockWaitMs = 1000;
constexpr int kMaxStateFileBytes = 64 * 1024;

std::timed_mutex& processWriterMutex()
{
    static std::timed_mutex mutex;
    return mutex;
}

/** The cross-process half of the writer lock: an exclusive flock on the lock file, tried for up to a second. */
class StateFileLock
{
public:
    StateFileLock (const juce::File& lockFile, const std::function<double()>& monotonicMs)
    {
        // O_NOFOLLOW makes the open fail on a symbolic link. O_CLOEXEC keeps the descriptor out of
        // programs the process starts, which would otherwise go on holding the lock after it is
        // closed here.
        fd = ::open (lockFile.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        const auto now = [&monotonicMs]
        { return monotonicMs ? monotonicMs() : juce::Time::getMillisecondCounterHiRes(); };
        const auto until = now() + kLockWaitMs;
        // LOCK_NB makes flock return at once, so the wait can end at the deadline. Any failure,
        // not just a lock held elsewhere, is tried again every 5 ms until then.
        while (::flock (fd, LOCK_EX | LOCK_NB) != 0)
        {
            if (now() >= until)
            {
                ::close (fd);
                // The destructor and isHeld() both go by fd, so -1 marks the failure and prevents
                // a second close.
                fd = -1;
                return;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
    }

    ~StateFileLock()
    {
        if (fd >= 0)
            ::close (fd); // the lock goes with the descriptor
    }

    bool isHeld() const noexcept { return fd >= 0; }

private:
    int fd = -1;

    JUCE_DECLARE_NON_COPYABLE (StateFileLock)
};

// Text that is not a semantic version reads as empty, which costs that one field and leaves the
// rest of the state usable.
juce::String versionOrEmpty (const juce::var& root, const char* key)
{
    const auto text = readStringProperty (root, key);
    return text.isEmpty() || parseSemanticVersion (text).valid ? text : juce::String();
}
} // namespace

juce::File updaterStateFile (const juce::File& stateFolder)
{
    return stateFolder == juce::File() ? juce::File() : stateFolder.getChildFile ("updater-state-v1.json");
}

UpdaterState readUpdaterState (const juce::File& stateFolder)
{
    const auto file = updaterStateFile (stateFolder);
    if (file == juce::File() || ! file.existsAsFile())
        return {};
    juce::String text;
    if (OMBRIX::Platform::readTextFileWithinLimit (file, kMaxStateFileBytes, text).failed())
        return {};
    juce::var root;
    if (OMBRIX::Platform::parseUntrustedJson (text, root).failed() || ! root.isObject())
        return {};
    std::int64_t schema = 0;
    if (! readIntegerProperty (root, "schemaVersion", schema) || schema != 1)
        return {};

    UpdaterState state;
    std::int64_t checkTime = 0;
    // A missing, zero or negative time keeps the default.
    if (readIntegerProperty (root, "lastSuccessfulAutomaticCheck", checkTime) && checkTime > 0)
        state.lastSuccessfulAutomaticCheck = checkTime;
    state.skippedVersion = versionOrEmpty (root, "skippedVersion");
    state.notifiedVersion = versionOrEmpty (root, "notifiedVersion");
    return state;
}

std::optional<UpdaterState> writeUpdaterState (const juce::File& stateFolder, std::optional<std::int64_t> checkTime,
                                               const std::optional<juce::String>& skippedVersion,
                                               const std::optional<juce::String>& notifiedVersion,
                                               const std::function<double()>& monotonicMs)
{
    // The folder must exist before the lock file can be created in it.
    if (stateFolder == juce::File() || OMBRIX::Platform::makeFolder (stateFolder).failed())
        return std::nullopt;

    // Taken before the file lock, so threads of one process queue here and one at a time polls the
    // file. With both waits used up, a call can block for about two seconds.
    std::unique_lock<std::timed_mutex> threads (processWriterMutex(), std::chrono::milliseconds (kLockWaitMs));
    if (! threads.owns_lock())
        return std::nullopt;
    const StateFileLock processes (stateFolder.getChildFile (".updater-state-v1.lock"), monotonicMs);
    if (! processes.isHeld())
        return std::nullopt;

    const auto merged = mergeUpdaterState (readUpdaterState (stateFolder), checkTime, skippedVersion, notifiedVersion);
    // The juce::var made below takes a counted reference to the object and frees it.
    auto* object = new juce::DynamicObject();
    object->setProperty ("schemaVersion", 1);
    // The cast picks one of juce::var's constructors: std::int64_t is long on 64-bit Linux, while
    // juce::int64 is long long.
    object->setProperty ("lastSuccessfulAutomaticCheck", (juce::int64) merged.lastSuccessfulAutomaticCheck);
    object->setProperty ("skippedVersion", merged.skippedVersion);
    object->setProperty ("notifiedVersion", merged.notifiedVersion);
    const auto text = OMBRIX::Platform::toSingleLineJson (juce::var (object));

    juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
    if (! OMBRIX::Platform::writeFileStaged (updaterStateFile (stateFolder), bytes).succeeded())
        return std::nullopt;
    return merged;
}
} // namespace tolvaran::updater
