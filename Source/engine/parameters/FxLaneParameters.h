/*
    The FX lane parameters: for each of the eight FX lanes a complete set of
    settings of the ten lane-capable classic kinds, whether or not a module
    occupies the lane, so hosts always see the same parameters. A module in
    lane L reads the parameters whose ids carry L.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Number of lane parameters per FX lane. */
constexpr int kNumFxLaneParametersPerLane = 129;

/** Appends lanes 0 to 7: 1032 parameters. */
void addFxLaneParameters (ParameterSpecList& list, const SharedChoiceLists& lists);

/** The 129 lane keys of one lane in creation order ("dist_algo" ... "dyn_quality"). */
juce::StringArray fxLaneParameterKeys();

/** The id of a lane parameter: "vavavovuz_" + lane + "_" + key. */
juce::String fxLaneParameterId (int lane, const juce::String& key);
} // namespace OMBRIX::Parameters
