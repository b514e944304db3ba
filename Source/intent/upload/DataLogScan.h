/*
    How the dataset uploader reads the session files of the intent data
    folder, which it never changes: the lines and the events they hold with
    the numbers that size a batch, the freshness test, and the archive that
    takes every session file out of the upload's way when the user stops
    taking part.

    File times are read at the file system's own precision: JUCE reads
    whole seconds here, which would let a file written a moment ago look
    more than a second old.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace ombrix::intent
{
/** One parsed line of a session file. */
struct DataLogEvent
{
    juce::String line;         ///< trimmed
    int seq = 0;               ///< 0 when missing
    juce::int64 byteCount = 0; ///< UTF-8 bytes of line, plus 1
    juce::int64 endOffset = 0; ///< the running sum of byteCount up to this event
    bool uploadable = false;   ///< seq above the bound and an event type that is sent
};

/** Largest event line a batch takes, in bytes (byteCount). */
inline constexpr juce::int64 kMaxEventBytes = 524288;

/** The file's lines split at LF, CR LF or CR; a last line without its line end, still being written by
    someone, is left out. Empty for a missing file. */
juce::StringArray readLines (const juce::File& file);

/** The events of the lines, in order; lines that are blank or not JSON objects are none. */
std::vector<DataLogEvent> parseDataLogEvents (const juce::StringArray& lines, int lowerBound);

/** The file's last modification in milliseconds since 1970, at the file system's precision; 0 when unreadable. */
juce::int64 modificationTimeMs (const juce::File& file);

/** True when the file was written less than 750 ms ago. */
bool isFileTooFresh (const juce::File& file);

/** Moves the session files into a new "disabled_archive_<time>" subfolder; true when one moved. */
bool archiveDataLogFiles (const juce::File& folder);
} // namespace ombrix::intent
