/*
    The state side of an EQ instance: the identity ("oeqInstanceId", 32
    lowercase hex digits of a random version-4 UUID) that ties an EQ's chain
    Slot and ModuleState to the modulation routes aimed at its bands, and
    outlives the engine's module ids, which every chain rebuild renews.

    Pure edits of a state tree (no registry, no analyser); message thread,
    no undo manager.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace Vavavovuz
{
/** A new instance id: a random version-4 UUID as 32 lowercase hex digits, byte 0 first. */
juce::String makeOeqInstanceId();

/** Adds an EQ Slot at the position (clamped into the chain) on a free lane and its ModuleState; the new
    instance id, or empty when the lane is taken or outside 0..7, the chain is full or no free id was found. */
juce::String addOeqInstanceState (juce::ValueTree state, int position, int lane);

/** Aims route index 0..31 at the instance: MOD<n>_OEQ_INSTANCE_ID, then MOD<n>_LANE; false when the
    instance is not exactly once in the state. */
bool setModRouteOeqTarget (juce::ValueTree state, int routeIndex, const juce::String& instanceId);

/** Removes the instance key of every route aimed at it, and the routes' EQ labels; MOD<n>_LANE stays.
    Returns the number of routes. */
int clearModRoutesForOeqInstance (juce::ValueTree state, const juce::String& instanceId);

/** Removes the instance's Slot and ModuleState after clearing its routes. */
bool removeOeqInstanceState (juce::ValueTree state, const juce::String& instanceId, int* clearedRoutes);

/** Moves the instance's Slot to the position and both nodes to the new lane; routes aimed at it follow. */
bool moveOeqInstanceState (juce::ValueTree state, const juce::String& instanceId, int position, int newLane,
                           int* repointedRoutes);

/** True when an EQ route label names an EQ target: its parameter id holds "_oeq_" or its display text
    begins "OMBRIX EQ". */
bool isOeqRouteLabel (const juce::String& parameterId, const juce::String& displayText);
} // namespace Vavavovuz
