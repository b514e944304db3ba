/*
    GenesisDataSubmitter: uploads the local Zovodev data log, in the
    background, while the user takes part, and nothing at all before the
    user opts in.

    The process keeps one (acquireDatasetUploader), however many plug-in
    instances it holds: the data folder is per user, so one uploader per
    instance would send each batch several times and a few slow uploads
    would fill the shared worker pool that every instance loads through.
    Each pass is a job on the process's shared workers, at most one at a
    time; the waits between passes (a retry, a file still being written)
    are due times that the process's ticker turns into jobs. Nothing of
    this exists until the first request after an opt-in (or an opt-out,
    which archives the data): no worker, no ticker, no file.

    Stopping cancels the upload in flight rather than waiting out its
    deadline, so it returns within kStopTimeoutMs and kills nothing.
    Calls come from the message thread; passes run on a worker.
*/
#pragma once

#include "platform/SharedTicker.h"
#include "platform/SharedWorkers.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <mutex>

namespace ombrix::intent
{
class GenesisDataSubmitter
{
public:
    /** An idle uploader over the intent data folder. */
    GenesisDataSubmitter();

    /** An idle uploader over the given folder. */
    explicit GenesisDataSubmitter (const juce::File& dataFolder);

    ~GenesisDataSubmitter();

    /** Replaces the participation flag; turning it off marks the data for archiving. A pass follows when
        participating or archiving. */
    void setParticipationEnabled (bool shouldParticipate);

    /** Starts a pass at once (or right after the running one) while there is something to do. */
    void requestUploadPass();

    /** Archives the session files at the next pass that does not take part, which starts at once. */
    void requestPurge();

    /** Removes the archives of earlier opt-outs at the next pass, which starts at once. */
    void requestArchiveDeletion();

    /** The service address the upload endpoint lies below (empty: none, nothing is sent). */
    void setServiceAddress (const juce::String& address);

    /** Cancels the upload in flight, drops waiting passes and waits at most kStopTimeoutMs for the running one.
        Nothing runs afterwards. */
    void shutdown();

    bool isParticipationEnabled() const noexcept;

    /** True once a pass has been asked for, until the shutdown. */
    bool isRunning() const;

    /** Passes that have run to their end. */
    int getNumPassesRun() const noexcept;

    /** Longest a stop takes, in milliseconds. */
    static constexpr int kStopTimeoutMs = 2000;

private:
    /** What a pass touches; a pass holds it, so one that outlives a stop's time-out never reaches a destroyed
        submitter. */
    struct Core;

    void requestPassNow();
    void queuePass();
    static void runPass (const std::shared_ptr<Core>& core);
    /** The ticker's step: queues the pass that is due. */
    int tick();

    const std::shared_ptr<Core> core;

    mutable std::mutex lifecycleLock; ///< guards workers and ticker
    std::unique_ptr<OMBRIX::SharedWorkers> workers;
    std::unique_ptr<OMBRIX::SharedTicker::Registration> ticker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenesisDataSubmitter)
};

/** The process's uploader, made on the first call; the last holder's release shuts it down. */
std::shared_ptr<GenesisDataSubmitter> acquireDatasetUploader();
} // namespace ombrix::intent
