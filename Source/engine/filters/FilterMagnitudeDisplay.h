// The filter display query: the magnitude response of one filter, computed from
// a temporary model of the filter's type built from the current parameter
// values, with the drive stage a voice runs in front of a ladder. The processor's computeFilterMagnitudeAt member reads the parameters
// (with filterParameterPrefix) and answers through this function; it runs on the
// message thread and shares nothing with the voices.
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIXFilters
{

/** The parameter values of one filter as the display reads them. */
struct FilterDisplaySettings
{
    int type = 0;              ///< filter type 0..12
    float cutoffHz = 20000.0f; ///< cutoff in Hz
    float resonance = 0.0f;    ///< resonance 0..1
    float drive = 0.0f;        ///< drive 0..1
    int character = 0;         ///< character 0..3
};

/** "FILTER1_" for filter index 0, "FILTER2_" for any other index. */
juce::String filterParameterPrefix (int filterIndex);

/** Linear magnitude at frequencyHz of a filter with these settings, with the
    cutoff replaced by cutoffOverrideHz when that is above 0. Gives 1 (a flat
    line) when the sample rate is not above 0 or the type is outside 0..12.
    Builds, prepares and frees a model on every call: message thread only. */
double computeFilterMagnitudeAt (const FilterDisplaySettings& settings,
                                 double frequencyHz,
                                 float cutoffOverrideHz,
                                 double sampleRate);

/** The same for count frequencies at once, written to magnitudes, through one model built and
    prepared for the whole call: a display curve costs one model, not one per point. */
void computeFilterMagnitudes (const FilterDisplaySettings& settings,
                              const double* frequenciesHz,
                              int count,
                              float cutoffOverrideHz,
                              double sampleRate,
                              double* magnitudes);

} // namespace OMBRIXFilters
