/*
    Where a route to an EQ band, a Diver Uror control or a grain setting
    takes its target: the knob's ring and readout for those targets, whose
    amounts do not follow a destination's display rule. EQ bands move the way
    the EQ module moves them, Diver Uror controls along their own range, and
    grain settings by the grain table's span. Message thread; pure.
*/
#pragma once

#include "ui/modulation/ModulationManager.h"

namespace OMBRIX::UI
{
/** The value of the route's EQ (1..30), Diver Uror (1..48) or grain (1..18) target, tried in that order, after
    the amount moves the base value. An EQ band's result comes back as the EQ module computes it; the others
    are limited to the bounds, and a route with none of the three gives the base value limited to them. */
float modulateRouteTargetValue (const ModulationManager::RouteInfo& route, float baseValue, float amount,
                                float lowerBound, float upperBound);
} // namespace OMBRIX::UI
