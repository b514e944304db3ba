/*
    The table choice of the perception guard: a generated patch should not
    land on a wavetable harsher than its prompt asks for. Each slot's
    measured behaviour model is scored against the prompt's brightness,
    roughness and flatness; a requested slot is kept unless a rival in the
    band fits clearly better (by 0.1 or more), or when its own model is too
    uncertain to compare.

    Rivals are taken from the view's usable slots alone: a built-in or file
    table stays unloaded until it is first played, so asking for loaded
    tables would let a compile's answer depend on what this process happened
    to play before. Selecting the chosen slot loads it.

    Pure functions of the compile context; on the compile's thread.
*/
#pragma once

#include "intent/compiler/CompiledPatch.h"

namespace ombrix::intent
{
/** How much harshness the prompt allows, 0..1 (1: no guarding): the largest of digital, metallic and
    aggression x 0.72, raised by glitch and FM words and for fx and riser types; 1 for "harsh" and its kin. */
float harshnessAllowance (const PromptIntent& intent);

/** How far a table's measured behaviour lies from what the prompt asks for; smaller fits better. */
float behaviourDistance (const PromptIntent& intent, const OMBRIX::Wavetable::WavetableBehaviorModel& model);

/** The slot written for a requested one within lowest..highest: the requested slot, or a clearly better
    usable rival. The requested slot unchanged without data, models or an intent. */
int chooseTableSlot (const PatchCompilerContext& context, int requested, int lowest, int highest);
} // namespace ombrix::intent
