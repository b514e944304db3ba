/*
    Builds the instrument's complete host-visible parameter list: 2219
    parameters in one fixed order. The order is part of the plug-in's
    interface (hosts, presets and the performance page's addressing map rely
    on it): positions 0 to 1598 form the base block, then come three feature
    blocks, each made of the feature's parameters and the matching per-slot
    modulation selectors (grain, EQ lanes, Diver Uror). Anything new is
    appended after the last block.
*/
#pragma once

#include "processor/parameters/ParameterList.h"

/** The specs of the full layout in creation order; every call yields the same specs. */
ParameterSpecList buildParameterSpecs();

/** New parameters of the full layout in creation order; every call yields the same parameters. */
ParameterList buildParameterList();
