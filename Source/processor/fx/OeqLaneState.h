/*
    An EQ keeps its settings twice in the parameter state tree: in the 56
    lane parameters of its lane (stored, like every parameter, as a "PARAM"
    entry) and in its ModuleState, under the upper-case global keys. A loaded
    state can lack lane entries or hold values outside their ranges, so a
    restore completes the loaded tree before it replaces the live one: every
    EQ lane entry of all eight lanes and every route's EQ destination gets a
    legal value, taken from the entry itself, else from the lane's
    ModuleState, else from the table default.

    Message thread; trees change without an undo manager.
*/
#pragma once

#include "engine/OeqParamSpecs.h"

#include <juce_data_structures/juce_data_structures.h>

namespace Vavavovuz
{
/** The ModuleState of the one EQ instance in that lane, or an invalid tree when the lane has none or the
    chain and module states disagree (two EQ Slots, a Slot without an instance id, no or two ModuleStates). */
juce::ValueTree findOeqModuleStateForLane (const juce::ValueTree& state, int lane);

/** True when the value is legal for the row: a finite number in range, whole (within 1e-6) for a choice or
    a switch. The value as a float, snapped to the whole number for choices and switches, goes to out. */
bool isValidOeqLaneValue (const OMBRIX::OeqParamSpec& spec, const juce::var& value, float& out);

/** The first "PARAM" child whose "id" equals the id, or an invalid tree. */
juce::ValueTree findParamEntry (const juce::ValueTree& tree, const juce::String& id);

/** A legal value for the EQ lane parameter: the tree's property of that name first, then its "PARAM" entry. */
bool readOeqLaneValue (const juce::ValueTree& tree, const juce::String& id, const OMBRIX::OeqParamSpec& spec, float& out);

/** Completes a loaded state tree in place (see the file comment); nothing for an invalid tree. */
void reconcileOeqLaneParams (juce::ValueTree& state);
} // namespace Vavavovuz
