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

/** A curve's value at a position 0..1, its points spread evenly; the fallback for an empty list. */
float curveValueAt (const std::vector<float>& points, float position, float fallback);

/** How harsh a table sounds at a position, 0..1; 0 without an available model. */
float harshnessAt (const OMBRIX::Wavetable::WavetableBehaviorModel* model, float position);

/** How far the guard trusts a model, 0..1. */
float guardStrength (const OMBRIX::Wavetable::WavetableBehaviorModel& model);

/** The guarded value of a position, level or FM depth write: pulled towards the table's calm region, or
    scaled down, when the result would be harsher than the prompt allows. Other ids pass unchanged. */
float perceptionGuardValue (const PatchCompilerContext& context, const juce::String& id, float value);

/** The slot written for a requested one within lowest..highest: the requested slot, or a clearly better
    usable rival. The requested slot unchanged without data, models or an intent. */
int chooseTableSlot (const PatchCompilerContext& context, int requested, int lowest, int highest);
} // namespace ombrix::intent
