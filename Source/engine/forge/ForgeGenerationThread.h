/*
    ForgeGenerationThread: the worker thread that breeds Forge wavetables from
    parent recipes off the message thread, "OMBRIX Forge Generator". Its
    results go to the processor's timer as ForgeGenerationResult records. It
    sleeps on its wake-up event until a request arrives; the breeding itself
    grows here.
*/
#pragma once

#include "platform/WorkerThreads.h"

namespace OMBRIX::Forge
{
class ForgeGenerationThread : public OMBRIX::WorkerThread
{
public:
    /** Creates the thread; it does not start it. */
    ForgeGenerationThread();
    ~ForgeGenerationThread() override;

    /** Time the thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 500;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeGenerationThread)
};
} // namespace OMBRIX::Forge
