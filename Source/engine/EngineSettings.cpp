#include "engine/EngineSettings.h"

namespace OMBRIX
{
EngineSettings::EngineSettings()
{
    oeqLanes.fill (makeDefaultOeqSettings());

    for (auto& taps : laneDelayTapTimeMultiplier)
        taps.fill (1.0f);

    for (auto& taps : laneDelayTapLevel)
        taps.fill (0.5f);

    laneDelayTapFeedback.fill (delayTapFeedback);
}

EngineSettings::~EngineSettings() = default;
} // namespace OMBRIX
