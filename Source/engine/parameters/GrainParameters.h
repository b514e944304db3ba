/*
    The parameters of the granular (ZEROZIZODA) sample engine of each main
    oscillator, and the per-slot selectors MOD1_GRAIN_DST ... MOD32_GRAIN_DST
    through which a modulation slot drives one of the grain settings.
*/
#pragma once

#include "engine/parameters/ParameterSpec.h"

#include <array>

namespace OMBRIX::Parameters
{
/** Number of grain parameters per oscillator. */
constexpr int kNumGrainParametersPerOscillator = 14;

/** Appends the 28 grain parameters (oscillator 1 first) and then the 32 grain selectors. */
void addGrainParameters (ParameterSpecList& list);

/** The 14 grain parameter ids of oscillator 1 or 2, in creation order. */
std::array<juce::String, kNumGrainParametersPerOscillator> grainParameterIds (int oscillator);

/** The 19-entry grain destination list: "Off", then the nine continuous settings of each oscillator. */
juce::StringArray makeGrainDestinationNames();
} // namespace OMBRIX::Parameters
