/*
    The parameter table: the specs of the instrument's 2219 host parameters
    in their one fixed order. The order is part of the plug-in's interface
    (hosts, presets and the performance page's addressing map rely on it):
    positions 0 to 1598 form the base block, then come three feature blocks,
    each made of the feature's parameters and the matching per-slot
    modulation selectors (grain, EQ lanes, Diver Uror). Anything new is
    appended after the last block.

    Everything else that lists parameters is made from these rows: the
    processor's layout and its snapshot bindings, the Note DNA catalogue,
    the approved catalogue's ranges and the route texts' ranges. The table
    is built once per process on first use and is read-only afterwards, so
    any thread may read it.
*/
#pragma once

#include "engine/parameters/ParameterSpec.h"

namespace OMBRIX::Parameters
{
/** The specs of the full layout in creation order; every call yields the same specs. */
ParameterSpecList buildParameterSpecs();

/** The table, built on first use. */
const ParameterSpecList& parameterTable();

/** The row with this id, or null. */
const ParameterSpec* findParameterSpec (const juce::String& parameterId);

/** The row of the parameter a main destination moves, or null (FX-lane destinations move one per lane). */
const ParameterSpec* findParameterMovedBy (int destinationId);
} // namespace OMBRIX::Parameters
