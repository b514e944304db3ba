/*
 * Keeps the uploader's memory as a plain struct that is read from and written to one JSON line.
 * load fills a state from the folder, recordAttempt changes it in memory, and save writes what
 * toText makes of it. Nothing reaches the disk until save is called. The anonymous id is stored
 * apart from the state and goes through the same staged write.
 */
#include "intent/upload/SubmitterState.h"

#include "intent/datalog/IntentDataFolder.h"
#include "platform/IsoTimestamp.h"
#include "platform/JsonWriter.h"
#include "platform/StagedFileWrite.h"
#include "platform/UntrustedDocuments.h"

namespace ombrix::intent
{
namespace
{
juce::String now()
{
    return OMBRIX::Platform::isoTimestamp (juce::Time::getCurrentTime());
}

bool writeText (const juce::File& file, const juce::String& text)
{
    // The byte count leaves out the terminating null, so none ends up in the file.
    return OMBRIX::Platform::writeFileStaged (file, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()))
        .succeeded();
}

// The returned var takes over the new object; nothing can return in between, so no holding var is
// needed. The keys must match those that load reads.
juce::var progressObject (const FileProgress& progress)
{
    auto* entry = new juce::DynamicObject();
    entry->setProperty ("lastSeqUploaded", progress.lastSeqUploaded);
    entry->setProperty ("completed", progress.completed);
    entry->setProperty ("lastUploadedOffset", progress.lastUploadedOffset);
    entry->setProperty ("lastSeenSize", progress.lastSeenSize);
    entry->setProperty ("lastSeenMtimeMs", progress.lastSeenMtimeMs);
    entry->setProperty ("lastSeenSeq", progress.lastSeenSeq);
    entry->setProperty ("lastSuccessfulBatchId", progress.lastSuccessfulBatchId);
    return juce::var (entry);
}
} // namespace

// Used for the 64-bit fields: an offset of 5000000000 is past the range of int and would not
// survive the cast used for the sequence numbers.
juce::int64 readInt64Property (const juce::var& object, const juce::Identifier& key)
{
    if (! object.hasProperty (key))
        return 0;
    return object[key].toString().trim().getLargeIntValue();
}

SubmitterState SubmitterState::load (const juce::File& folder)
{
    SubmitterState state;
    const auto file = folder.getChildFile (kSubmitterStateFileName);
    if (! file.existsAsFile())
        return state;

    juce::var parsed;
    if (OMBRIX::Platform::parseUntrustedJson (file.loadFileAsString(), parsed).failed() || ! parsed.isObject())
        return state;

    // updatedAt is not read back, so it is empty in a loaded state until recordAttempt sets it. A
    // missing key gives a void var, which reads as an empty text, 0 or false.
    state.lastAttemptAt = parsed["lastAttemptAt"].toString();
    state.lastStatus = parsed["lastStatus"].toString();
    state.endpoint = parsed["endpoint"].toString();
    state.lastResponseCode = parsed["lastResponseCode"].toString();
    state.lastFailureStatus = parsed["lastFailureStatus"].toString();
    state.pendingQueueAction = parsed["pendingQueueAction"].toString();
    state.filesSeen = static_cast<int> (parsed["filesSeen"]);
    state.nextRetryMs = static_cast<int> (parsed["nextRetryMs"]);
    state.pendingQueuePurged = static_cast<bool> (parsed["pendingQueuePurged"]);
    // Taking part is the user's explicit choice; a state that does not say so is not one.
    state.participationEnabled = parsed.hasProperty ("participationEnabled") && static_cast<bool> (parsed["participationEnabled"]);

    // The read above replaces the member's default with an empty text when the key is missing, so
    // the default is put back here.
    if (state.lastStatus.isEmpty())
        state.lastStatus = "idle_no_files";

    if (auto* files = parsed["files"].getDynamicObject())
    {
        for (const auto& member : files->getProperties())
        {
            // One malformed entry is skipped by itself; that file then has no progress on record,
            // and the others keep theirs.
            if (! member.value.isObject())
                continue;

            FileProgress progress;
            progress.lastSeqUploaded = static_cast<int> (member.value["lastSeqUploaded"]);
            progress.lastSeenSeq = static_cast<int> (member.value["lastSeenSeq"]);
            progress.completed = static_cast<bool> (member.value["completed"]);
            progress.lastUploadedOffset = readInt64Property (member.value, "lastUploadedOffset");
            progress.lastSeenSize = readInt64Property (member.value, "lastSeenSize");
            progress.lastSeenMtimeMs = readInt64Property (member.value, "lastSeenMtimeMs");
            progress.lastSuccessfulBatchId = member.value["lastSuccessfulBatchId"].toString();
            state.files[member.name.toString()] = progress;
        }
    }

    return state;
}

juce::String SubmitterState::toText() const
{
    auto* object = new juce::DynamicObject();
    const juce::var held (object);
    object->setProperty ("schema", "ombrix.genesis.submitter.state");
    object->setProperty ("schemaVersion", "1.0.0");
    // A state that was loaded and saved without an attempt gets the current time; after
    // recordAttempt, the time of the attempt is written.
    object->setProperty ("updatedAt", updatedAt.isEmpty() ? now() : updatedAt);
    object->setProperty ("lastAttemptAt", lastAttemptAt);
    object->setProperty ("lastStatus", lastStatus.isEmpty() ? juce::String ("idle_no_files") : lastStatus);
    object->setProperty ("endpoint", endpoint);
    object->setProperty ("filesSeen", filesSeen);
    object->setProperty ("nextRetryMs", nextRetryMs);
    object->setProperty ("participationEnabled", participationEnabled);
    object->setProperty ("pendingQueuePurged", pendingQueuePurged);
    // An empty action is written as "none" and so comes back from load as "none", not as empty.
    object->setProperty ("pendingQueueAction", pendingQueueAction.isEmpty() ? juce::String ("none") : pendingQueueAction);
    // Leaving out an empty text loses nothing, because load reads the missing key as empty again.
    if (lastResponseCode.isNotEmpty())
        object->setProperty ("lastResponseCode", lastResponseCode);
    if (lastFailureStatus.isNotEmpty())
        object->setProperty ("lastFailureStatus", lastFailureStatus);

    auto* fileMap = new juce::DynamicObject();
    // The map is sorted by name, so the files are added in the same order however they were
    // recorded.
    for (const auto& [name, progress] : files)
        fileMap->setProperty (name, progressObject (progress));
    object->setProperty ("files", juce::var (fileMap));

    return OMBRIX::Platform::toSingleLineJson (held) + "\r\n";
}

bool SubmitterState::save (const juce::File& folder) const
{
    return writeText (folder.getChildFile (kSubmitterStateFileName), toText());
}

// Leaves the per-file progress, the participation flag and the queue fields as they are, so a
// caller that moved a file forward updates its entry itself.
void SubmitterState::recordAttempt (const juce::String& status, const juce::String& attemptEndpoint, int seen,
                                    int retryMs, const juce::String& responseCode, const juce::String& failureStatus)
{
    updatedAt = now();
    // Copied from the line above and not taken from the clock again, so the two times are equal.
    lastAttemptAt = updatedAt;
    lastStatus = status;
    endpoint = attemptEndpoint;
    filesSeen = seen;
    nextRetryMs = retryMs;
    lastResponseCode = responseCode;
    lastFailureStatus = failureStatus;
}

juce::String loadOrCreateAnonId (const juce::File& folder)
{
    const auto file = folder.getChildFile ("anon_id.txt");
    // A file with only white space counts as empty and leads to a new id.
    const auto existing = file.existsAsFile() ? file.loadFileAsString().trim() : juce::String();
    if (existing.isNotEmpty())
        return existing;

    const auto id = newHexId();
    // The CR LF is not part of the id: trimming removes it on the next read, so a stored id reads
    // back exactly as it was first returned.
    writeText (file, id + "\r\n");
    return id;
}
} // namespace ombrix::intent
