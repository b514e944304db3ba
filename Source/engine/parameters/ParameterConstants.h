/*
    Counts and fixed positions of the host-visible parameter layout. The
    order of the layout is part of the plug-in's interface: hosts, presets and
    the performance page's addressing map rely on it, so these numbers only
    ever grow at the end. The counts of the sound's parts the layout repeats
    (oscillators, LFOs, macros, slots, lanes) are the engine's, in
    engine/EngineConstants.h.
*/
#pragma once

#include "engine/EngineConstants.h"

namespace OMBRIX::Parameters
{
/** Number of parameters in the layout. */
constexpr int kNumLayoutParameters = 2219;

/** Length of the base block (positions 0 to 1598). */
constexpr int kBaseBlockParameterCount = 1599;

/** Length of the prefix that ends with the grain block and its slot selectors. */
constexpr int kGrainPrefixParameterCount = 1659;

/** Length of the prefix that ends with the EQ lane block and its slot selectors. */
constexpr int kOeqPrefixParameterCount = 2139;

/** Number of parameter ids the processor listens to. */
constexpr int kNumListenedParameterIds = 2066;
} // namespace OMBRIX::Parameters
