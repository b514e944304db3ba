/*
    The naming model between a module type's global FX parameter ids (the
    ids of the sounds from before the FX lanes, and the property names of a
    saved module state) and its lane parameters "vavavovuz_<lane>_<short>_
    <suffix>". Every module in the chain reads the parameters of its own
    lane; these tables say which lane parameter stands for which global id.

    Pure lookups over constant tables, safe on any thread: the lists are
    built once, on first use, and only read afterwards.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Vavavovuz
{
/** One entry of a module type's parameter map. */
struct LaneParamPair
{
    juce::String globalId; ///< e.g. "DELAY_TAP_TIME_3"
    juce::String suffix;   ///< e.g. "tap_time_mult_3"
};

/** The lane-id word of a type name ("Distortion" gives "dist"), empty for any other text. */
juce::String fxModuleShortName (const juce::String& typeName);

/** "vavavovuz_<lane>_<short>_<suffix>", or empty for a lane outside 0..7, an unknown type or an empty suffix. */
juce::String makeLaneParamId (int lane, const juce::String& typeName, const juce::String& suffix);

/** "vavavovuz_<lane>_oeq_<suffix>", or empty for a lane outside 0..7 or an empty suffix. */
juce::String makeOeqLaneParamId (int lane, const juce::String& suffix);

/** The type's (global id, suffix) pairs in map order; an empty list for an unknown type. */
const std::vector<LaneParamPair>& fxModuleParameterMap (const juce::String& typeName);

/** The lane parameter id of a global id of the type in that lane, or empty. */
juce::String laneParamIdForGlobal (int lane, const juce::String& typeName, const juce::String& globalId);

/** The type's lane parameter ids in that lane, in map order; empty for a bad lane or type. */
juce::StringArray listLaneParamIds (const juce::String& typeName, int lane);

/** The type's global ids in the order in which global values are written into a module state;
    empty for OmbrixEQ and any unknown type. */
juce::StringArray globalParamIdsOfType (const juce::String& typeName);
} // namespace Vavavovuz
