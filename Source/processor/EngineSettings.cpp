/*
 * Builds the starting engine settings, taking the equaliser defaults from the kOeqParamSpecs
 * table.
 */
#include "processor/EngineSettings.h"

#include "processor/OeqLaneSettings.h"

OeqSettings makeDefaultOeqSettings() noexcept
{
    OeqSettings settings;

    // Goes through storeOeqRowValue, so the table row alone decides which field is set.
    for (int row = 0; row < kNumOeqParamSpecs; ++row)
        OMBRIX::storeOeqRowValue (settings, row, kOeqParamSpecs[(size_t) row].defaultValue);

    return settings;
}

EngineSettings::EngineSettings()
{
    oeqLanes.fill (makeDefaultOeqSettings());

    for (auto& taps : laneDelayTapTimeMultiplier)
        taps.fill (1.0f);

    for (auto& taps : laneDelayTapLevel)
        taps.fill (0.5f);

    // Copies the one delayTapFeedback value into every entry.
    laneDelayTapFeedback.fill (delayTapFeedback);
}

EngineSettings::~EngineSettings() = default;
