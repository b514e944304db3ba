#include "intent/GenesisDataSubmitter.h"

namespace ombrix::intent
{
GenesisDataSubmitter::GenesisDataSubmitter() = default;

GenesisDataSubmitter::~GenesisDataSubmitter()
{
    shutdown();
}

void GenesisDataSubmitter::setParticipationEnabled (bool shouldParticipate)
{
    const auto wasEnabled = participationEnabled.exchange (shouldParticipate);

    if (wasEnabled && ! shouldParticipate)
        purgePending.store (true);

    retryDelayMs.store (-1);
}

void GenesisDataSubmitter::startIfNeeded()
{
    if (workers == nullptr)
        workers = std::make_unique<OMBRIX::SharedWorkers> (1);
}

void GenesisDataSubmitter::shutdown()
{
    retryDelayMs.store (-1);

    if (workers != nullptr)
        workers->stop (kStopTimeoutMs);

    workers.reset();
}
} // namespace ombrix::intent

std::unique_ptr<OMBRIX::BackgroundService> OMBRIX::startDatasetUploader (bool participate)
{
    auto submitter = std::make_unique<ombrix::intent::GenesisDataSubmitter>();
    submitter->setParticipationEnabled (participate);
    submitter->startIfNeeded();
    return submitter;
}
