/*
    The parameters of the eight global LFOs, six per LFO.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends LFO1 to LFO8: 48 parameters. */
void addLfoParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
} // namespace OMBRIX::Parameters
