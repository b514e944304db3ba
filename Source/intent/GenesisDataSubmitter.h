/*
    GenesisDataSubmitter: the background thread that uploads Zovodev usage
    data when the user takes part.

    The processor owns one, made by startDatasetUploader with the
    participation flag of the UI settings file: constructed idle, the flag
    set, the thread started once. The thread sleeps on its wake-up event and
    checks for exit at least every 50 ms, so shutdown is quick. Queue
    handling and the upload itself grow here; until then the thread has no
    pending work.
*/
#pragma once

#include "platform/WorkerThreads.h"
#include "processor/BackgroundServices.h"

#include <atomic>

namespace ombrix::intent
{
class GenesisDataSubmitter : public OMBRIX::BackgroundService,
                             private OMBRIX::WorkerThread
{
public:
    GenesisDataSubmitter();
    ~GenesisDataSubmitter() override;

    /** Replaces the participation flag; switching it off marks the pending queue for purging. */
    void setParticipationEnabled (bool shouldParticipate);

    /** Starts the thread at low priority the first time it is called; later calls do nothing. */
    void startIfNeeded();

    /** Stops the thread: resets the retry delay, wakes it, and waits up to the stop time-out. */
    void shutdown();

    /** True while the participation flag is set. */
    bool isParticipationEnabled() const noexcept { return participationEnabled.load(); }

    /** True while the submitter's thread runs. */
    bool isRunning() const { return isThreadRunning(); }

    /** Time the thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 750;

private:
    std::atomic<bool> participationEnabled { false };
    std::atomic<bool> purgePending { false };
    std::atomic<bool> started { false };
    std::atomic<int> retryDelayMs { -1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenesisDataSubmitter)
};
} // namespace ombrix::intent
