/*
    The updater's state file, "updater-state-v1.json" in the state folder:
    the time of the last automatic check that reached a result, the skipped
    version and the last announced version, shared by every process of the
    product (the standalone program and every host that loads the plug-in).

    Readers take no lock: the file is only ever replaced whole (staged and
    renamed), so a reader sees the old file or the new one. Writers are
    serialised across threads by a process-wide mutex and across processes
    by a flock on a lock file in the user's own state folder (another user
    cannot hold it), each waiting at most a second; under the lock a writer
    reads the file again and merges its change into what it holds, so a
    later check time written meanwhile by another process is never lost.
*/
#pragma once

#include "services/updater/UpdaterConfig.h"

#include <functional>
#include <optional>

namespace tolvaran::updater
{
/** The state file in a state folder. */
juce::File updaterStateFile (const juce::File& stateFolder);

/** The file's values, each judged on its own, or the defaults for a missing, unreadable or foreign file. */
UpdaterState readUpdaterState (const juce::File& stateFolder);

/** Merges the changes into the file's current values under the writer lock and replaces the file. The merged
    state, or nothing when the folder, the lock or the write failed (the file is then as it was). monotonicMs
    times the wait for another process's lock: a monotonic clock in ms, JUCE's high-resolution counter when
    empty. */
std::optional<UpdaterState> writeUpdaterState (const juce::File& stateFolder, std::optional<std::int64_t> checkTime,
                                               const std::optional<juce::String>& skippedVersion,
                                               const std::optional<juce::String>& notifiedVersion,
                                               const std::function<double()>& monotonicMs = {});
} // namespace tolvaran::updater
