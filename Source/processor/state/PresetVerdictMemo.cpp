#include "processor/state/PresetVerdictMemo.h"

namespace ombrix
{
PresetVerdictMemo& PresetVerdictMemo::forProcess()
{
    // Never destroyed: a scan thread still running at exit may yet use it.
    static auto* memo = new PresetVerdictMemo();
    return *memo;
}

PresetVerdict PresetVerdictMemo::verdictFor (const juce::File& file, const Check& check)
{
    const auto path = file.getFullPathName();
    const auto size = file.getSize();
    const auto modifiedMs = file.getLastModificationTime().toMilliseconds();

    {
        const std::lock_guard<std::mutex> guard (mutex);

        if (const auto found = entries.find (path);
            found != entries.end() && found->second.size == size && found->second.modifiedMs == modifiedMs)
            return found->second.verdict;
    }

    // Checked outside the lock, so scans of other files do not wait for this one.
    auto verdict = check (file);

    const std::lock_guard<std::mutex> guard (mutex);
    entries[path] = { size, modifiedMs, verdict };
    return verdict;
}
} // namespace ombrix
