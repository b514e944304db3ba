/*
    The lane parameters of the six-band EQ module, one set of 56 per FX lane,
    and the per-slot selectors MOD1_OEQ_DST ... MOD32_OEQ_DST through which a
    modulation slot drives one band setting of an EQ instance (the route's
    lane binding says which lane).
*/
#pragma once

#include "engine/OeqParamSpecs.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends the 448 EQ lane parameters (lane 0 to 7, table order) and then the 32 EQ selectors. */
void addOeqLaneParameters (ParameterSpecList& list);

/** Appends the 448 EQ lane ids and MOD1_OEQ_DST ... MOD32_OEQ_DST, in layout order. */
void appendOeqParameterIds (juce::StringArray& ids);

/** The id of an EQ lane parameter: "vavavovuz_" + lane + "_oeq_" + key. */
juce::String oeqLaneParameterId (int lane, const juce::String& key);
} // namespace OMBRIX::Parameters
