/*
    PresetVerdictMemo: the verdicts of validating preset files, remembered
    for as long as each file stays as it was (the same size and modification
    time).

    Every instance starts by scanning the preset library, and nearly all of
    that scan is reading and validating preset files that an instance before
    it in the same process already checked: a host opening a project with
    many instances parsed the whole factory library once per instance, and
    the parser's shared string pool made those scans and any state restore
    running meanwhile wait on one another. With the memo only the first scan
    reads an unchanged file; the others take its verdict. A file whose size
    or modification time differs is checked again.

    Scan threads only (never the audio thread); one mutex guards the table.
    The process's memo lives until the process ends.
*/
#pragma once

#include "processor/state/PresetInfo.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <map>
#include <mutex>

namespace ombrix
{
/** The outcome of validating one preset file. */
struct PresetVerdict
{
    PresetValidationState state = PresetValidationState::Unchecked;
    juce::String message; ///< empty when the file is valid
};

class PresetVerdictMemo
{
public:
    using Check = std::function<PresetVerdict (const juce::File&)>;

    PresetVerdictMemo() = default;

    /** The memo the preset scans of this process share. */
    static PresetVerdictMemo& forProcess();

    /** The remembered verdict of the file when it is unchanged since, else check's verdict, remembered. */
    PresetVerdict verdictFor (const juce::File& file, const Check& check);

private:
    struct Entry
    {
        juce::int64 size = 0;
        juce::int64 modifiedMs = 0;
        PresetVerdict verdict;
    };

    std::mutex mutex;
    std::map<juce::String, Entry> entries; ///< by full path

    JUCE_DECLARE_NON_COPYABLE (PresetVerdictMemo)
};
} // namespace ombrix
