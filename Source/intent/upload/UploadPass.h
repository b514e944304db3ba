/*
    One pass of the dataset uploader over the intent data folder, on a
    worker: while the user takes part it sends each session file's new
    events in batches (at most 500 events and 8 MiB of lines, at most 1 MiB
    compressed) and records each outcome in the state file; while the user
    does not, it sends nothing and, after an opt-out, moves the session
    files into an archive.

    Every path of a pass ends: an event too large to send is skipped and
    recorded, a batch is halved at most twice and then given up, a file is
    complete once nothing sendable is left in it (lines the service does
    not take, such as feedback, never hold it open), and a pass stops after
    the fourth file that made progress. A pass takes a per-user lock on the
    folder, so two processes never send the same events; the one that
    finds it taken tries again a second later.
*/
#pragma once

#include "platform/HttpExchange.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

namespace ombrix::intent
{
struct UploadPassInputs
{
    juce::File folder;
    juce::String endpoint;
    bool participating = false;
    bool purge = false;          ///< archive the session files (only while not participating)
    bool deleteArchives = false; ///< remove the archives of earlier opt-outs
    std::atomic<int>* consecutiveFailures = nullptr;
    /** Runs one exchange: the submitter's, so that a stop can cancel it. False when stopping. */
    std::function<bool (const std::function<void (OMBRIX::Platform::HttpExchange&)>&)> withExchange;
    std::function<bool()> shouldExit;
};

/** How long to wait before the next pass on its own, in milliseconds; 0: until a request. */
struct UploadPassOutcome
{
    int nextWaitMs = 0;
    bool ran = false; ///< false when the folder was missing or another process held it
};

/** The lock file name beside the state file. */
inline constexpr const char* kUploadLockFileName = ".submit.lock";

/** Waits before a pass tries again when another process is passing, in milliseconds. */
inline constexpr int kLockBusyRetryMs = 1000;

UploadPassOutcome runUploadPass (const UploadPassInputs& inputs);

/** Removes the "disabled_archive_*" folders of the data folder; true when none is left. */
bool deleteDataLogArchives (const juce::File& folder);
} // namespace ombrix::intent
