#include "intent/GenesisDataSubmitter.h"

namespace ombrix::intent
{
GenesisDataSubmitter::GenesisDataSubmitter()
    : OMBRIX::WorkerThread ("OmbrixGenesisDataSubmitter")
{
}

GenesisDataSubmitter::~GenesisDataSubmitter()
{
    stopWorker (kStopTimeoutMs);
}

void GenesisDataSubmitter::setParticipationEnabled (bool shouldParticipate)
{
    const auto wasEnabled = participationEnabled.exchange (shouldParticipate);

    if (wasEnabled && ! shouldParticipate)
        purgePending.store (true);

    retryDelayMs.store (-1);
    wake();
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
    wake();
    started.store (false);
    stopWorker (kStopTimeoutMs);
}
} // namespace ombrix::intent

std::unique_ptr<OMBRIX::BackgroundService> OMBRIX::startDatasetUploader (bool participate)
{
    auto submitter = std::make_unique<ombrix::intent::GenesisDataSubmitter>();
    submitter->setParticipationEnabled (participate);
    submitter->startIfNeeded();
    return submitter;
}
