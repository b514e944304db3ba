/*
    The dual filter section: two filters with the same settings, then the
    link, routing, balance and key tracking shared by both.
*/
#pragma once

#include "engine/AudibleBand.h"
#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** The filter cutoffs' range in Hz: the audible band, step 0.01, skewed by the cutoff law's power. */
constexpr RangeSpec kCutoffRange = RangeSpec::skewed (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 0.01f, 0.45f);

/** Appends the filter block: 16 parameters. */
void addFilterParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
} // namespace OMBRIX::Parameters
