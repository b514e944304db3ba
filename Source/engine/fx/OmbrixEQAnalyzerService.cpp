#include "engine/fx/OmbrixEQAnalyzerService.h"

#include <cmath>

namespace OMBRIX::DSP
{
OmbrixEQAnalyzerService::OmbrixEQAnalyzerService()
    : OMBRIX::WorkerThread ("OMBRIX EQ Analyzer")
{
    startThread();
}

OmbrixEQAnalyzerService::~OmbrixEQAnalyzerService()
{
    for (auto& slot : slots)
        slot.active.store (false);

    stopWorker (kStopTimeoutMs);
}

void OmbrixEQAnalyzerService::prepare (double newSampleRate)
{
    sampleRate.store (std::isfinite (newSampleRate) && newSampleRate > 1000.0 ? newSampleRate : 44100.0);
    ++generation;

    for (auto& slot : slots)
    {
        // Generation 0 means "never armed", so it is skipped when the counter wraps.
        if (++slot.generation == 0)
            ++slot.generation;

        // A slot is active only once an EQ panel owns it; none does yet.
        slot.active.store (false);
    }

    wake();
}

} // namespace OMBRIX::DSP
