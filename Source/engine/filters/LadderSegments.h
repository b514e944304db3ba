// The segments of a stretch that several LP24 ladders filter in one pass,
// each segment with settings of its own: where each segment starts, and the
// cutoff and resonance each ladder takes from there, as if the stretch were
// filtered segment by segment with new settings before each.
#pragma once

#include "engine/filters/LadderLanes.h"

namespace OMBRIXFilters
{
struct LadderSegments
{
    static constexpr int kMaxSegments = LadderLanes::kMaxRetargets + 1;
    static constexpr int kMaxFilters = LadderLanes::kMaxLanes;

    int count = 0;                              ///< segments in the stretch; 0 or 1: the ladders' own settings hold throughout
    int start[kMaxSegments] {};                 ///< ascending, start[0] == 0
    float cutoffHz[kMaxFilters][kMaxSegments];  ///< per ladder of the call, as its setter takes it
    float resonance[kMaxFilters][kMaxSegments]; ///< per ladder of the call, as its setter takes it

    /** Each ladder's input is first scaled by its gain of the segment, as a drive stage in front of
        it would scale the samples (gain × sample); with one segment or more. */
    bool scalesInput = false;
    float inputGain[kMaxFilters][kMaxSegments]; ///< per ladder of the call, when scalesInput
};
} // namespace OMBRIXFilters
