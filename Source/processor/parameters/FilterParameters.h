/*
    The dual filter section: two filters with the same settings, then the
    link, routing, balance and key tracking shared by both.
*/
#pragma once

#include "processor/parameters/ChoiceLists.h"
#include "processor/parameters/ParameterList.h"

/** Appends the filter block: 16 parameters. */
void addFilterParameters (ParameterSpecList& list, const SharedChoiceLists& lists);
