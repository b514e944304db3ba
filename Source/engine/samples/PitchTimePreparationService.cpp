#include "engine/samples/PitchTimePreparationService.h"

PitchTimePreparationService::PitchTimePreparationService() = default;

PitchTimePreparationService::~PitchTimePreparationService()
{
    {
        const juce::ScopedLock sl (lock);

        for (auto& g : generation)
            ++g;
    }

    pool.removeAllJobs (true, kStopTimeoutMs);
}
