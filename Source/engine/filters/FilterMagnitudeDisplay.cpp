// Filter display query through a temporary model.
#include "engine/filters/FilterMagnitudeDisplay.h"

#include "engine/filters/FilterConstants.h"
#include "engine/filters/FilterModelFactory.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr juce::uint32 displayBlockSize = 512;
constexpr juce::uint32 displayChannels = 2;
} // namespace

juce::String filterParameterPrefix (int filterIndex)
{
    return filterIndex == 0 ? "FILTER1_" : "FILTER2_";
}

double computeFilterMagnitudeAt (const FilterDisplaySettings& settings,
                                 double frequencyHz,
                                 float cutoffOverrideHz,
                                 double sampleRate)
{
    const auto cutoffHz = cutoffOverrideHz > 0.0f ? cutoffOverrideHz : settings.cutoffHz;

    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return 1.0;

    if (settings.type < 0 || settings.type >= kNumFilterTypes)
        return 1.0;

    auto model = createFilterModel (settings.type);
    model->prepare ({ sampleRate, displayBlockSize, displayChannels });
    model->setParameters (cutoffHz, settings.resonance, settings.drive, settings.character, kDisplayKeyFrequencyHz);
    return model->magnitudeAt (frequencyHz, sampleRate);
}

} // namespace OMBRIXFilters
