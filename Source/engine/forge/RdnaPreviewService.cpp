#include "engine/forge/RdnaPreviewService.h"

#include "processor/WorkerThreads.h"

namespace obfl
{
RdnaPreviewService::RdnaPreviewService()
    : juce::Thread ("OMBRIX Diver Uror Preview")
{
    startThread();
}

RdnaPreviewService::~RdnaPreviewService()
{
    signalThreadShouldExit();
    notify();
    stopThread (kStopTimeoutMs);
}

void RdnaPreviewService::run()
{
    OMBRIX::labelCurrentWorkerThread (getThreadName());

    while (! threadShouldExit())
        wait (OMBRIX::kWorkerWakeIntervalMs);
}
} // namespace obfl
