/*
    Replacing a file so that it is never seen half-written: the new bytes go
    to a hidden staged file beside the target, are flushed to the disk,
    checked, and only then renamed over the target in one step. A failure at
    any step (a full disk, a check that fails, a rename that is refused)
    removes the staged file and leaves the target exactly as it was.

    Staged files are named "." + the target's name + "." + random hex +
    ".tmp", so a folder scan that lists a file type by its extension never
    lists one. One that a crash left behind is removed by
    sweepStaleStagedFiles at the next start.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace OMBRIX::Platform
{
/** The steps of a staged write, in the order they run. */
enum class StagedWriteStep
{
    none,         ///< nothing failed
    createFolder, ///< the target's folder could not be created
    writeStaged,  ///< the staged file could not be created, written or flushed
    verifyStaged, ///< the caller's check of the staged file failed
    replaceTarget ///< the staged file could not be renamed over the target
};

/** Faults to inject into a staged write, for tests: failAt is asked before each step and makes it fail when it
    returns true, as a full disk or a refused rename would. */
struct StagedWriteFaults
{
    std::function<bool (StagedWriteStep)> failAt;
};

/** What a staged write did: the step that failed (none on success) and a sentence saying why. */
struct StagedWriteOutcome
{
    StagedWriteStep failedStep = StagedWriteStep::none;
    juce::String message;

    bool succeeded() const noexcept { return failedStep == StagedWriteStep::none; }
};

/** Checks a staged file before it replaces the target; returns a failure to stop the write. */
using StagedFileCheck = std::function<juce::Result (const juce::File& stagedFile)>;

/** Writes the bytes to a staged sibling of the target, flushes it to the disk, runs the check (when given),
    renames it over the target (up to five tries 100 ms apart) and flushes the folder. On any failure the
    staged file is removed and the target is untouched. */
StagedWriteOutcome writeFileStaged (const juce::File& target, const juce::MemoryBlock& bytes,
                                    const StagedFileCheck& check = {}, const StagedWriteFaults* faults = nullptr);

/** Flushes a folder's entries to the disk, so that a rename into it survives a crash. */
void syncFolderToDisk (const juce::File& folder);

/** True when the file name is that of a staged file of a target whose name ends with the given text. */
bool isStagedFileName (const juce::String& fileName, const juce::String& targetNameEnding);

/** Removes the staged files in a folder (not its sub-folders) whose target's name ends with the given text and
    that were last written longer ago than the given age, so that a write still running in another instance
    keeps its file. Returns how many were removed. */
int sweepStaleStagedFiles (const juce::File& folder, const juce::String& targetNameEnding,
                           juce::RelativeTime minimumAge = juce::RelativeTime::minutes (10));
} // namespace OMBRIX::Platform
