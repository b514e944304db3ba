// Filter display query through a temporary model.
#include "engine/filters/FilterMagnitudeDisplay.h"

#include "engine/filters/DualFilterUnit.h"
#include "engine/filters/FilterConstants.h"
#include "engine/filters/FilterModelFactory.h"

#include <algorithm>
#include <cmath>

namespace OMBRIXFilters
{

namespace
{
// No audio runs through the display's model; the block size and channel count only complete the
// spec that prepare takes.
constexpr juce::uint32 displayBlockSize = 512;
constexpr juce::uint32 displayChannels = 2;
} // namespace

// Index 0 gives the first slot's prefix and every other index the second's, without a range check.
juce::String filterParameterPrefix (int filterIndex)
{
    return filterIndex == 0 ? "FILTER1_" : "FILTER2_";
}

double computeFilterMagnitudeAt (const FilterDisplaySettings& settings,
                                 double frequencyHz,
                                 float cutoffOverrideHz,
                                 double sampleRate)
{
    double magnitude = 1.0;
    computeFilterMagnitudes (settings, &frequencyHz, 1, cutoffOverrideHz, sampleRate, &magnitude);
    return magnitude;
}

// Each call builds and prepares its own model, so a whole curve costs far less in one call than
// point by point. The caller provides room for count magnitudes; a count of 0 or less writes
// nothing.
void computeFilterMagnitudes (const FilterDisplaySettings& settings,
                              const double* frequenciesHz,
                              int count,
                              float cutoffOverrideHz,
                              double sampleRate,
                              double* magnitudes)
{
    if (count <= 0)
        return;

    // The negated comparison also catches a NaN rate, which a plain sampleRate <= 0.0 would let
    // through.
    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate) || settings.type < 0 || settings.type >= kNumFilterTypes)
    {
        std::fill (magnitudes, magnitudes + count, 1.0);
        return;
    }

    // An override of 0 or less selects the settings' own cutoff.
    const auto cutoffHz = cutoffOverrideHz > 0.0f ? cutoffOverrideHz : settings.cutoffHz;
    auto model = createFilterModel (settings.type);
    model->prepare ({ sampleRate, displayBlockSize, displayChannels });
    model->setParameters (cutoffHz, settings.resonance, settings.drive, settings.character, kDisplayKeyFrequencyHz);

    // A voice drives its ladder through a gain stage the model does not hold.
    const auto inputGain = settings.type == lp24Ladder ? (double) DualFilterUnit::ladderDriveSlope (settings.drive, cutoffHz, settings.character) : 1.0;

    // Magnitudes are linear factors, not decibels, so the gain multiplies: 1.5 turns 0.5 into
    // 0.75.
    for (int i = 0; i < count; ++i)
        magnitudes[i] = inputGain * model->magnitudeAt (frequenciesHz[i], sampleRate);
}

} // namespace OMBRIXFilters
