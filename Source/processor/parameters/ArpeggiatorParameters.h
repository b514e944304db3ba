/*
    The arpeggiator's six global settings and its sixteen steps of eight
    settings each.
*/
#pragma once

#include "processor/parameters/ChoiceLists.h"
#include "processor/parameters/ParameterList.h"

/** Appends the arpeggiator block: 134 parameters. */
void addArpeggiatorParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
