/*
    The descriptor pass: the main writer of a new-patch candidate that is not
    a named recipe. It reports in plain words what the analysis understood
    (summary, sound type and class, variation, descriptors), then turns the
    intent's descriptor targets and the recipe's voicing values into a
    playable patch: the factory wavetable of both oscillators, an
    oscillator-2 layer with sub, noise and chorus, FM depth, warp and unison
    modes, a reserved LFO-to-cutoff route only when the prompt asks for one
    by name, and the sound type's voicing. Every write goes through the
    plan-gated writer, so the prompt's suppression wording, the plan's
    primary families and its own effects can veto any single write.

    On the compile's thread, once per candidate; no state of its own.
*/
#pragma once

#include "intent/compiler/PlanGatedWriter.h"

namespace ombrix::intent
{
/** The factory table slot both oscillators get: the first matching word rule, else the sound type's rule on
    the unclamped targets (1 is the basic table, 2..34 the factory tables). */
int factoryTableSlot (const PromptIntent& intent);

/** The FM depth the pass writes to FM_DEPTH_A_B, 0..2.6. */
float descriptorFmDepth (const PromptIntent& intent, float metallic, float digital, float aggression);

/** Runs the pass on the writer's candidate tree. */
void applyPromptDescriptorPass (PlanGatedWriter& writer);
} // namespace ombrix::intent
