/*
 * Sends the new events of the data log files in a folder as compressed batches, one pass per call,
 * and saves the progress so that a later pass resumes behind it. Under the folder lock, run()
 * loads the state and hands the files one by one to passOverFile, which parses a file and goes on
 * to sendBatches and sendWindow. These functions share the members lines, events and state, so
 * passOverFile has to fill lines and events before sending or settling starts. A FileResult
 * travels back up and decides whether the pass goes on to another file.
 */
#include "intent/upload/UploadPass.h"

#include "intent/datalog/IntentDataFolder.h"
#include "intent/telemetry/TelemetryProjection.h"
#include "intent/upload/DataLogScan.h"
#include "intent/upload/SubmitterState.h"
#include "intent/upload/UploadTransport.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ombrix::intent
{
namespace
{
constexpr int kMaxBatchEvents = 500;
constexpr juce::int64 kMaxBatchBytes = 8388608;
constexpr size_t kMaxPayloadBytes = 1048576;
constexpr int kMaxFilesWithProgressPerPass = 4;
constexpr int kFreshRetryMs = 1000;
constexpr int kMaxHalvings = 2;

/** The folder's lock, held for one pass; InterProcessLock is per process, so this is flock. */
class FolderLock
{
public:
    explicit FolderLock (const juce::File& folder)
        : fd (::open (folder.getChildFile (kUploadLockFileName).getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        // LOCK_NB makes a taken lock fail at once instead of blocking the worker. A lock file that
        // could not be opened counts as not held too.
        held = fd >= 0 && ::flock (fd, LOCK_EX | LOCK_NB) == 0;
    }

    ~FolderLock()
    {
        if (fd >= 0)
            ::close (fd); // releases the lock
    }

    bool isHeld() const noexcept { return held; }

private:
    int fd = -1;
    bool held = false;
    JUCE_DECLARE_NON_COPYABLE (FolderLock)
};

// Expects the count with the current failure already added: 1 gives 10 s, 2 gives 30 s, and from 3
// on the wait stays at 60 s.
int retryDelayFor (int failures)
{
    return failures <= 1 ? 10000 : failures == 2 ? 30000
                                                 : 60000;
}

// What a file or a window means for the pass. On endPass run() returns at once and records nothing
// more, so a status or a wait has to be set before it is returned.
enum class FileResult
{
    nothingSent,
    progressed,
    endPass
};

// Keeps a reference to the inputs, which must outlive it. runUploadPass builds a new object for
// each call, because run() does not reset the flags.
class Pass
{
public:
    explicit Pass (const UploadPassInputs& passInputs) : in (passInputs) {}

    UploadPassOutcome run()
    {
        // Leaves the default outcome: ran is false and no wait is asked for.
        if (! makePrivateFolder (in.folder))
            return outcome;

        const FolderLock lock (in.folder);
        if (! lock.isHeld())
        {
            outcome.nextWaitMs = kLockBusyRetryMs;
            return outcome;
        }
        outcome.ran = true;

        // Comes before runWithoutParticipation, so a pass with both deleteArchives and purge set
        // removes the older archives and keeps the one it then makes.
        if (in.deleteArchives)
            deleteDataLogArchives (in.folder);

        // Loaded only under the lock: a state read earlier could be outdated by another process's
        // pass, and saving it would undo that progress.
        state = SubmitterState::load (in.folder);
        const auto files = findDataLogFiles (in.folder);
        filesFound = files.size();

        if (! in.participating)
        {
            runWithoutParticipation();
            return outcome;
        }

        state.participationEnabled = true;
        state.pendingQueuePurged = false;
        state.pendingQueueAction = "none";
        // try_emplace leaves an existing entry alone, so known progress survives and only new
        // names start from the defaults.
        for (const auto& file : files)
            state.files.try_emplace (file.getFileName());

        if (files.isEmpty())
        {
            record ("idle_no_files");
            return outcome;
        }

        if (in.endpoint.isEmpty())
        {
            record ("ingest_not_configured");
            return outcome;
        }

        // Reached only after the checks above, so a pass without participation, files or an
        // endpoint creates no id.
        anonId = loadOrCreateAnonId (in.folder);
        int filesWithProgress = 0;

        for (const auto& file : files)
        {
            if (in.shouldExit())
                return outcome;

            const auto result = passOverFile (file);
            if (result == FileResult::endPass)
                return outcome;
            // The increment runs only for progressed files, so files that sent nothing do not use
            // up the limit of 4.
            if (result == FileResult::progressed && ++filesWithProgress >= kMaxFilesWithProgressPerPass)
                return outcome;
        }

        // One file put off as too fresh is enough to ask for another pass after 1000 ms, even when
        // other files were sent. The second branch is left for a pass that neither tried a window
        // nor stepped over an oversized event.
        if (someFileTooFresh)
        {
            record ("file_too_fresh_retry_scheduled", kFreshRetryMs);
            outcome.nextWaitMs = kFreshRetryMs;
        }
        else if (! someBatchTried)
        {
            record ("projected_batch_empty");
        }
        return outcome;
    }

private:
    // Saves the whole state along with the attempt, so change an entry first and call this
    // afterwards; the change then reaches the disk in the same step.
    void record (const juce::String& status, int retryMs = 0, const juce::String& code = {}, const juce::String& failure = {})
    {
        state.recordAttempt (status, in.endpoint, filesFound, retryMs, code, failure);
        state.save (in.folder);
    }

    void runWithoutParticipation()
    {
        // The entries are cleared only when archiving returned true. Otherwise they stay, so
        // progress is still known for the files left in the folder.
        const auto archived = in.purge && archiveDataLogFiles (in.folder);
        if (archived)
            state.files.clear();

        state.participationEnabled = false;
        state.pendingQueuePurged = archived;
        state.pendingQueueAction = archived ? "quarantined" : "none";
        if (archived)
            filesFound = 0;
        record ("consent_disabled");
    }

    /** The events that can still be sent: above from, of a type that is sent and small enough. */
    std::vector<const DataLogEvent*> sendableAfter (int from) const
    {
        std::vector<const DataLogEvent*> sendable;
        for (const auto& event : events)
            if (event.uploadable && event.seq > from && event.byteCount <= kMaxEventBytes)
                sendable.push_back (&event);
        return sendable;
    }

    // Unlike sendableAfter, this counts events that are too large as well, because sendBatches
    // still has to step over them and record that.
    bool hasUploadableAfter (int from) const
    {
        return std::any_of (events.begin(), events.end(), [from] (const DataLogEvent& e)
                            { return e.uploadable && e.seq > from; });
    }

    // The caller measures size and time before it reads the lines, so a file that grows during the
    // read compares as changed in the next pass.
    void refreshEntry (FileProgress& entry, juce::int64 size, juce::int64 mtime)
    {
        entry.lastSeenSize = size;
        entry.lastSeenMtimeMs = mtime;
        int highest = 0;
        for (const auto& event : events)
            highest = juce::jmax (highest, event.seq);
        entry.lastSeenSeq = highest;
    }

    // Call it after lastSeqUploaded has moved. With events 1, 2 and 3 ending at 100, 250 and 400
    // and lastSeqUploaded at 2, the offset becomes 250 while event 3 is sendable. Once nothing
    // sendable is left it jumps to the file size, which covers trailing lines that are not sent.
    void settleProgress (FileProgress& entry, juce::int64 size)
    {
        entry.completed = sendableAfter (entry.lastSeqUploaded).empty();
        if (entry.completed)
        {
            entry.lastUploadedOffset = size;
            return;
        }
        for (const auto& event : events)
            if (event.seq <= entry.lastSeqUploaded)
                entry.lastUploadedOffset = juce::jmax (entry.lastUploadedOffset, event.endOffset);
    }

    FileResult passOverFile (const juce::File& file)
    {
        if (isFileTooFresh (file))
        {
            someFileTooFresh = true;
            return FileResult::nothingSent;
        }

        auto& entry = state.files[file.getFileName()];
        const auto size = file.existsAsFile() ? file.getSize() : juce::int64 { 0 };
        const auto mtime = modificationTimeMs (file);
        // An unfinished file is read in each pass, a completed one only when it grew or its time
        // moved forward: completed at 500 bytes and now 620, it is read again.
        const auto changed = ! entry.completed || entry.lastSeenSize < size || entry.lastSeenMtimeMs < mtime;

        if (size <= 0 || ! changed || isFileTooFresh (file))
            return FileResult::nothingSent;

        lines = readLines (file);
        events = parseDataLogEvents (lines, entry.lastSeqUploaded);
        refreshEntry (entry, size, mtime);

        // Nothing was tried here, so the progress is saved without recording an attempt.
        if (! hasUploadableAfter (entry.lastSeqUploaded))
        {
            settleProgress (entry, size);
            state.save (in.folder);
            return FileResult::nothingSent;
        }

        return in.shouldExit() ? FileResult::endPass : sendBatches (file, entry, size);
    }

    // Each turn picks a batch, has it sent and starts again behind the new lastSeqUploaded. Both
    // results that let the loop go on have raised that number, so it comes to an end.
    FileResult sendBatches (const juce::File& file, FileProgress& entry, juce::int64 size)
    {
        bool accepted = false;

        for (;;)
        {
            // An event too large to send is stepped over, never sent inside a window: a batch ends before it.
            std::vector<const DataLogEvent*> chosen;
            juce::int64 bytes = 0;
            for (const auto& event : events)
            {
                if (! event.uploadable || event.seq <= entry.lastSeqUploaded)
                    continue;
                if (event.byteCount > kMaxEventBytes)
                {
                    // With 5 and 7 sendable and 6 too large, the first turn sends 5; the second
                    // steps past 6 and picks 7.
                    if (! chosen.empty())
                        break;
                    someBatchTried = true;
                    entry.lastSeqUploaded = event.seq;
                    record ("backend_rejected", 0, "event_too_large");
                    continue;
                }
                // The byte limit is not applied to the first event, so it cannot leave a batch
                // empty. With 8000000 bytes chosen, an event of 500000 would pass 8388608 and
                // waits for the next turn.
                if (chosen.size() == static_cast<size_t> (kMaxBatchEvents)
                    || (! chosen.empty() && bytes + event.byteCount > kMaxBatchBytes))
                    break;
                chosen.push_back (&event);
                bytes += event.byteCount;
            }

            // Read after the selection, which may have raised it past oversized events.
            const auto from = entry.lastSeqUploaded;
            if (chosen.empty())
            {
                settleProgress (entry, size);
                state.save (in.folder);
                return accepted ? FileResult::progressed : FileResult::nothingSent;
            }
            const auto count = static_cast<int> (chosen.size());
            const auto upTo = chosen.back()->seq;
            const auto& sendable = chosen;

            someBatchTried = true;
            const auto sent = sendWindow (file, entry, sendable, from, upTo, count, size);
            if (sent == FileResult::endPass)
                return FileResult::endPass;
            accepted = accepted || sent == FileResult::progressed;
            if (in.shouldExit())
                return FileResult::endPass;
        }
    }

    /** Sends the window (from, upTo], halving it at most twice; progressed once it is accepted. */
    FileResult sendWindow (const juce::File& file, FileProgress& entry, const std::vector<const DataLogEvent*>& sendable,
                           int from, int upTo, int count, juce::int64 size)
    {
        for (int halvings = 0;; ++halvings)
        {
            // Projected afresh in each turn, because a halved window changes both the selected
            // events and the batch id.
            const auto batch = projectTelemetryBatch (lines, anonId, from, upTo, makeBatchId (file.getFileName(), from, upTo));
            if (! batch.ok || batch.eventCount < 1)
            {
                // Nothing in the window can be sent, now or later: step past it rather than stall every pass on it.
                entry.lastSeqUploaded = upTo;
                settleProgress (entry, size);
                record ("projected_batch_empty");
                return FileResult::nothingSent;
            }

            const auto payload = gzipText (batch.body);
            if (payload.isEmpty())
            {
                record ("projected_batch_empty");
                return FileResult::endPass;
            }

            // An oversized payload is halved before any request is made. A single event cannot be
            // halved, so it is sent as it is.
            bool halve = payload.getSize() > kMaxPayloadBytes && count > 1;
            if (! halve)
            {
                UploadResult result;
                // The function fills result by reference, so it must have finished when
                // withExchange returns true. On false the pass ends without counting a failure.
                if (! in.withExchange ([&] (OMBRIX::Platform::HttpExchange& http)
                                       { result = postTelemetryBatch (http, in.endpoint, payload, batch.eventCount); }))
                    return FileResult::endPass;

                if (result.outcome == UploadOutcome::Accepted)
                {
                    in.consecutiveFailures->store (0);
                    // The order matters: settleProgress reads the new lastSeqUploaded, and record
                    // then saves both.
                    entry.lastSeqUploaded = upTo;
                    entry.lastSuccessfulBatchId = batch.batchId;
                    settleProgress (entry, size);
                    record ("accepted", 0, result.statusText);
                    return FileResult::progressed;
                }
                // Neither counts as a failure nor sets a wait, so no further pass is asked for.
                if (result.outcome == UploadOutcome::IngestDisabled)
                {
                    record ("backend_rejected", 0, result.statusText);
                    return FileResult::endPass;
                }
                // Asked before failures are counted, so an exchange that ended because of a stop
                // does not lengthen the next wait.
                if (in.shouldExit())
                    return FileResult::endPass;
                halve = result.outcome == UploadOutcome::TooLarge && count > 1;
                if (! halve)
                {
                    const auto failures = in.consecutiveFailures->fetch_add (1) + 1;
                    const auto delay = retryDelayFor (failures);
                    // A 200 reply that did not confirm the whole batch lands here too and counts
                    // as backend_rejected; status 0 and codes from 500 up are transport_error.
                    const auto failure = result.statusCode >= 1 && result.statusCode <= 499 ? "backend_rejected" : "transport_error";
                    record ("retry_scheduled", delay, result.statusText, failure);
                    outcome.nextWaitMs = delay;
                    return FileResult::endPass;
                }
            }

            // 500 events shrink to 250 and then to 125; if 125 are still too large, the window is
            // given up. The new end is the number of the last kept event, since the numbers may
            // have gaps.
            const auto kept = juce::jmax (1, count / 2);
            const auto newUpTo = sendable[static_cast<size_t> (juce::jmin (kept, static_cast<int> (sendable.size())) - 1)]->seq;
            if (halvings >= kMaxHalvings || newUpTo <= from || newUpTo == upTo)
            {
                record ("backend_rejected", 0, "payload_too_large");
                return FileResult::endPass;
            }
            upTo = newUpTo;
            count = kept;
        }
    }

    const UploadPassInputs& in;
    UploadPassOutcome outcome;
    SubmitterState state;
    int filesFound = 0;
    juce::String anonId;
    // Both belong to the file being worked on and are replaced when passOverFile reads the next
    // one; the pointers in a batch lead into events.
    juce::StringArray lines;
    std::vector<DataLogEvent> events;
    bool someFileTooFresh = false;
    bool someBatchTried = false;
};
} // namespace

UploadPassOutcome runUploadPass (const UploadPassInputs& inputs)
{
    return Pass (inputs).run();
}

bool deleteDataLogArchives (const juce::File& folder)
{
    // Starts true, so a folder without archives counts as done. The deletion stands left of the
    // &&, so one failure does not keep the remaining archives from being tried.
    bool allGone = true;
    for (const auto& archive : folder.findChildFiles (juce::File::findDirectories, false, "disabled_archive_*",
                                                      juce::File::FollowSymlinks::no))
        allGone = archive.deleteRecursively (false) && allGone;
    return allGone;
}
} // namespace ombrix::intent
