/*
    The folder of the local Zovodev data log: the session files that the
    intent data logger appends, and beside them the uploader's state file,
    the anonymous id, the prompt-hash salt and the archives of opted-out
    data. It is private to the user (mode 0700), since the lines describe
    what the user asked for and did.

    The log must never grow without bound, whatever a session does: one
    generation line alone holds four full parameter snapshots. A session
    file stops taking lines at kMaxDataLogFileBytes, and the data-log files
    of the folder together stay under kMaxDataLogFolderBytes, the oldest
    sessions dropped first.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
/** The name pattern of the session files, directly in the folder. */
inline constexpr const char* kDataLogFilePattern = "intent_session_*.jsonl";

/** Largest session file, in bytes. */
inline constexpr juce::int64 kMaxDataLogFileBytes = 32 * 1024 * 1024;

/** Largest sum of the session files of the folder, in bytes. */
inline constexpr juce::int64 kMaxDataLogFolderBytes = 256 * 1024 * 1024;

/** $XDG_DATA_HOME/OMBRIX/OMBRIX/IntentDatasets, made private (mode 0700) when needed; an empty File when it cannot
    be made or is not the user's own. */
juce::File getIntentDataFolder();

/** Makes the folder (mode 0700) and its missing parents; false when it is not a folder afterwards or the
    File is empty. */
bool makePrivateFolder (const juce::File& folder);

/** True when the first file's name sorts before the second's by character code. */
bool compareByFileName (const juce::File& a, const juce::File& b);

/** The session files directly in the folder, ascending by file name (oldest session first). */
juce::Array<juce::File> findDataLogFiles (const juce::File& folder);

/** Deletes the oldest session files other than keep until the folder's session files and incomingBytes fit
    under kMaxDataLogFolderBytes. */
void makeRoomForDataLog (const juce::File& folder, const juce::File& keep, juce::int64 incomingBytes);

/** The installation's salt for prompt hashes ("prompt_salt.txt" in the folder, mode 0600), made when missing;
    never leaves the machine. Empty when it cannot be read or written. */
juce::String loadOrCreatePromptSalt (const juce::File& folder);

/** A new random version-4 UUID as 32 lower-case hexadecimal digits. */
juce::String newHexId();
} // namespace ombrix::intent
