/*
    The arpeggiator's six global settings and its sixteen steps of eight
    settings each.
*/
#pragma once

#include "engine/parameters/ChoiceLists.h"
#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** Appends the arpeggiator block: 134 parameters. */
void addArpeggiatorParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
} // namespace OMBRIX::Parameters
