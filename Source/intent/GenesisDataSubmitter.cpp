#include "intent/GenesisDataSubmitter.h"

#include "processor/WorkerThreads.h"

namespace ombrix::intent
{
GenesisDataSubmitter::GenesisDataSubmitter()
    : juce::Thread ("OmbrixGenesisDataSubmitter")
{
}

GenesisDataSubmitter::~GenesisDataSubmitter()
{
    stopThread (kStopTimeoutMs);
}

void GenesisDataSubmitter::setParticipationEnabled (bool shouldParticipate)
{
    const auto wasEnabled = participationEnabled.exchange (shouldParticipate);

    if (wasEnabled && ! shouldParticipate)
        purgePending.store (true);

    retryDelayMs.store (-1);
    notify();
}

void GenesisDataSubmitter::startIfNeeded()
{
    auto expected = false;

    if (started.compare_exchange_strong (expected, true))
        startThread (juce::Thread::Priority::low);
}

void GenesisDataSubmitter::shutdown()
{
    retryDelayMs.store (-1);
    notify();
    started.store (false);
    signalThreadShouldExit();
    notify();
    stopThread (kStopTimeoutMs);
}

void GenesisDataSubmitter::run()
{
    OMBRIX::labelCurrentWorkerThread (getThreadName());

    while (! threadShouldExit())
    {
        wait (OMBRIX::kWorkerWakeIntervalMs);
    }
}
} // namespace ombrix::intent
