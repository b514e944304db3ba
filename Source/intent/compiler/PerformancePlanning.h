/*
    The performance plan of a candidate: the macros its variation axis
    offers a player (BRIGHTNESS and BODY on the safe core, MOTION on the
    motion axis, SPACE, ECHO and DRIVE on the FX axis, ...), each with the
    routes it turns and their depths, shaped by the sound type, a few targets
    and whether the FILTER CORE plan has a second stage. Pure functions; any
    thread.
*/
#pragma once

#include "intent/compiler/FilterCorePlan.h"
#include "intent/compiler/PerformancePlan.h"
#include "intent/prompt/PromptIntent.h"

namespace ombrix::intent
{
/** The performance plan for the intent, the effective sound type, the axis and the candidate's FILTER CORE
    plan; its strategy is "performance_" and the axis name in lower case. */
PerformancePlan buildPerformancePlan (const PromptIntent& intent, SoundType soundType, VariationAxis axis, const FilterCorePlan& filterCorePlan);
} // namespace ombrix::intent
