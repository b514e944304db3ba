/*
    The performance, macro and noise compile: turns the analysis's
    performance plan into the candidate's macro setup, which of the eight
    macros carry which routes, at which depths, in which of the slots
    MOD9..MOD16 and under which labels. On the way it decides whether the
    prompt and the seed justify noise and sub movement, and it refuses any
    macro route that would not be heard, breaks the depth policy or repeats
    another macro. A route too shallow to hear is raised by bisection, within
    the cap, to the smallest depth that is.

    A macro the user has set, labelled or routed differently is never taken:
    the macro moves to the first compatible or free index, and a label the
    user changed is kept. Every write waits until the end, where the whole
    set is checked against the catalogue first, so a refused id leaves no
    partial macro behind.

    The candidate's 32 modulation slots are read once per call: within a call
    the state the macro checks see is the state as the pass began.

    Inside one compile, on the compile's thread, outside the Transform lane.
*/
#pragma once

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/PerformancePlan.h"

namespace ombrix::intent
{
/** Materialises the analysis plan into `compiled`, writing the placed routes and labels into the writer's tree. */
void compilePerformancePlan (ApprovedWrites& writes, const IndexedStateTree& seed, const juce::String& seedMode,
                             const PromptIntent& intent, VariationAxis axis, bool namedRecipe, const PerformancePlan& analysis,
                             const FilterCorePlan& filterCore, PerformancePlan& compiled);
} // namespace ombrix::intent
