/*
    GenesisDataSubmitter: uploads Zovodev usage data, in the background,
    when the user takes part.

    The processor owns one, made by startDatasetUploader with the
    participation flag of the UI settings file: constructed idle, the flag
    set, started once. Uploads come in rare bursts, so they run as jobs on
    the process's shared workers rather than on a thread of the submitter's
    own; shutdown drops what waits and gives a running upload the stop
    time-out. Queue handling and the upload itself grow here; until then
    there is no job to queue.
*/
#pragma once

#include "platform/SharedWorkers.h"
#include "processor/BackgroundServices.h"

#include <atomic>
#include <memory>

namespace ombrix::intent
{
class GenesisDataSubmitter : public OMBRIX::BackgroundService
{
public:
    GenesisDataSubmitter();
    ~GenesisDataSubmitter() override;

    /** Replaces the participation flag; switching it off marks the pending queue for purging. */
    void setParticipationEnabled (bool shouldParticipate);

    /** Joins the shared workers the first time it is called; later calls do nothing. Message thread. */
    void startIfNeeded();

    /** Stops: resets the retry delay, drops waiting uploads and waits up to the stop time-out for a
        running one. Message thread. */
    void shutdown();

    /** True while the participation flag is set. */
    bool isParticipationEnabled() const noexcept { return participationEnabled.load(); }

    /** True between a start and the shutdown. */
    bool isRunning() const noexcept { return workers != nullptr; }

    /** Time a running upload is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 750;

private:
    std::atomic<bool> participationEnabled { false };
    std::atomic<bool> purgePending { false };
    std::atomic<int> retryDelayMs { -1 };
    std::unique_ptr<OMBRIX::SharedWorkers> workers; ///< message thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenesisDataSubmitter)
};
} // namespace ombrix::intent
