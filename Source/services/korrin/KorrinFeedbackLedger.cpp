/*
 * Remembers, in one JSON file, which signals and which rating were given to each artifact. The
 * root object maps an artifact id to an entry with a "signals" array and an optional "rating".
 * Queries load the file afresh and take no lock, while record() reads, changes and rewrites it
 * under a thread lock and a file lock, so that concurrent writers do not lose each other's
 * entries.
 */
#include "services/korrin/KorrinFeedbackLedger.h"

#include "platform/BoundedFileRead.h"
#include "platform/JsonWriter.h"
#include "platform/StagedFileWrite.h"
#include "platform/UntrustedDocuments.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace ombrix::korrin
{
namespace
{
// One lock serves all ledger objects in the process, so writers to different files also wait for
// each other. It is timed so that record() can give up at its deadline.
std::timed_mutex& processLedgerLock()
{
    static std::timed_mutex lock;
    return lock;
}

/** An exclusive flock on "<ledger>.lock", polled until the deadline; released when destroyed. */
class LedgerFileLock
{
public:
    LedgerFileLock (const juce::File& ledger, std::chrono::steady_clock::time_point deadline)
    {
        const auto path = ledger.getFullPathName() + ".lock";
        // The lock has its own file because record() rewrites the ledger itself. O_NOFOLLOW
        // refuses a symbolic link at this path, and O_CLOEXEC keeps a started program from
        // inheriting the descriptor and with it the lock.
        fd = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        while (::flock (fd, LOCK_EX | LOCK_NB) != 0)
        {
            // Only a lock held elsewhere or an interrupting signal is worth another try; other
            // errors end the wait at once.
            if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            {
                ::close (fd);
                // Keeps the destructor from closing the same descriptor twice.
                fd = -1;
                return;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        held = true;
    }

    // The lock file stays on disk: if it were deleted, one process could lock a new file while
    // another still held the old one.
    ~LedgerFileLock()
    {
        if (fd >= 0)
            ::close (fd); // releases the flock
    }

    bool isHeld() const noexcept { return held; }

private:
    int fd = -1;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (LedgerFileLock)
};

// An Identifier must not be empty, so callers rule out an empty id first.
juce::var entryOf (const juce::var& ledger, const juce::String& artifactId)
{
    if (auto* object = ledger.getDynamicObject())
        return object->getProperty (juce::Identifier (artifactId));
    return {};
}
} // namespace

// Falls back to a new empty object on any failure, so the result always holds an object; record()
// uses its pointer unchecked.
juce::var KorrinFeedbackLedger::load() const
{
    juce::String text;
    juce::var parsed;
    if (file != juce::File() && OMBRIX::Platform::readTextFileWithinLimit (file, kMaxLedgerBytes, text).wasOk()
        && OMBRIX::Platform::parseUntrustedJson (text, parsed).wasOk() && parsed.getDynamicObject() != nullptr)
        return parsed;
    return juce::var (new juce::DynamicObject());
}

bool KorrinFeedbackLedger::hasSignal (const juce::String& artifactId, const juce::String& signal) const
{
    if (artifactId.isEmpty())
        return false;
    const auto signals = entryOf (load(), artifactId)["signals"];
    if (auto* array = signals.getArray())
        for (const auto& entry : *array)
            if (entry.isString() && entry.toString() == signal)
                return true;
    return false;
}

int KorrinFeedbackLedger::ratingFor (const juce::String& artifactId) const
{
    if (artifactId.isEmpty())
        return 0;
    const auto entry = entryOf (load(), artifactId);
    if (auto* object = entry.getDynamicObject(); object != nullptr && object->hasProperty ("rating"))
    {
        const auto rating = object->getProperty ("rating");
        // The value is limited before the cast, since converting a double beyond the range of int
        // is undefined. A stored 4.7 gives 4; a rating stored as text gives 0, the same as none.
        if (rating.isInt() || rating.isInt64() || rating.isDouble())
            return (int) juce::jlimit (-1000000.0, 1000000.0, static_cast<double> (rating));
    }
    return 0;
}

bool KorrinFeedbackLedger::record (const juce::String& artifactId, const juce::String& signal, int rating)
{
    // The id names a member, never a path; an empty one names nothing.
    if (artifactId.isEmpty() || file == juce::File())
        return false;

    // Both locks share this deadline, so time spent waiting for the first is taken from the
    // second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (kLockTimeoutMs);
    std::unique_lock<std::timed_mutex> threads (processLedgerLock(), deadline);
    // The folder must exist before the lock file can be created in it.
    if (! threads.owns_lock() || ! file.getParentDirectory().createDirectory())
        return false;
    LedgerFileLock processes (file, deadline);
    if (! processes.isHeld())
        return false;

    // Loaded only now that both locks are held; an earlier copy could miss another writer's entry
    // and erase it on writing.
    auto ledger = load();
    auto* root = ledger.getDynamicObject();
    auto entry = root->getProperty (juce::Identifier (artifactId));
    if (entry.getDynamicObject() == nullptr)
    {
        entry = juce::var (new juce::DynamicObject());
        root->setProperty (juce::Identifier (artifactId), entry);
    }
    // Objects and arrays in a var are shared, not copied, so changes made through these pointers
    // reach the ledger written below.
    auto* fields = entry.getDynamicObject();
    auto signals = fields->getProperty ("signals");
    if (! signals.isArray())
    {
        signals = juce::var (juce::Array<juce::var>());
        fields->setProperty ("signals", signals);
    }
    auto* list = signals.getArray();
    if (! list->contains (juce::var (signal)))
        list->add (signal);
    // A rating outside 1 to 5 leaves the stored one alone: recording 4 and then a second signal
    // with 0 keeps both signals and the 4.
    if (rating >= 1 && rating <= 5)
        fields->setProperty ("rating", rating);

    const auto text = OMBRIX::Platform::toMultiLineJson (ledger);
    return OMBRIX::Platform::writeFileStaged (file, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8())).succeeded();
}
} // namespace ombrix::korrin
