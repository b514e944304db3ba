/*
    What the dataset uploader remembers between passes, in two small files
    of the intent data folder: ".submit_state.json", the outcome of the
    last attempt and how far each session file has been uploaded, one line
    ended by CR LF; and "anon_id.txt", the installation's anonymous id sent
    with every batch.

    The state file is replaced through a staged file and one rename, never
    deleted first, so a crash or a second process never finds it missing
    and sends everything again. A missing state reads as not taking part:
    nothing is sent on the strength of a file that says nothing.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace ombrix::intent
{
/** One session file's upload progress. */
struct FileProgress
{
    int lastSeqUploaded = 0;
    bool completed = false;
    juce::int64 lastUploadedOffset = 0;
    juce::int64 lastSeenSize = 0;
    juce::int64 lastSeenMtimeMs = 0;
    int lastSeenSeq = 0;
    juce::String lastSuccessfulBatchId;
};

struct SubmitterState
{
    juce::String updatedAt;
    juce::String lastAttemptAt;
    juce::String lastStatus { "idle_no_files" };
    juce::String endpoint;
    juce::String lastResponseCode;
    juce::String lastFailureStatus;
    int filesSeen = 0;
    int nextRetryMs = 0;
    bool participationEnabled = false;
    bool pendingQueuePurged = false;
    juce::String pendingQueueAction;
    std::map<juce::String, FileProgress> files; ///< by file name; juce::String orders by code point

    /** The folder's state file, or the defaults when it is missing or not an object. */
    static SubmitterState load (const juce::File& folder);

    /** Replaces the folder's state file; false leaves the old one in place. */
    bool save (const juce::File& folder) const;

    /** Stamps both times and stores the outcome; empty texts clear the response code and failure status. */
    void recordAttempt (const juce::String& status, const juce::String& attemptEndpoint, int seen, int retryMs,
                        const juce::String& responseCode, const juce::String& failureStatus);

    /** The state file's one line, CR LF ended. */
    juce::String toText() const;
};

/** The name of the state file. */
inline constexpr const char* kSubmitterStateFileName = ".submit_state.json";

/** The anonymous id of the folder ("anon_id.txt", trimmed), made when missing or empty. */
juce::String loadOrCreateAnonId (const juce::File& folder);

/** The property's text read as a decimal integer (leading digits, optional sign); 0 when missing. */
juce::int64 readInt64Property (const juce::var& object, const juce::Identifier& key);
} // namespace ombrix::intent
