/*
    The parameters of the eight global LFOs, six per LFO.
*/
#pragma once

#include "processor/parameters/ChoiceLists.h"
#include "processor/parameters/ParameterList.h"

/** Appends LFO1 to LFO8: 48 parameters. */
void addLfoParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
