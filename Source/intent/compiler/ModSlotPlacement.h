/*
    Places one complete modulation route (source, destination, depth) in the
    32-slot matrix for the Create lane's writers. A new patch takes the
    route's preferred slot; a variation of the loaded patch keeps the user's
    routing, so the route moves to an empty slot of its range, or is dropped
    with a line when the range is full.

    A route is reported as applied only when its source, destination and
    depth all landed in the tree; a route the gate skipped or refused in part
    is reported as incomplete, never as applied.

    Inside one compile, on the compile's thread.
*/
#pragma once

#include "intent/compiler/PlanGatedWriter.h"

namespace ombrix::intent
{
struct GenesisModRoute
{
    int preferredSlot = 1, firstSlot = 1, lastSlot = 8;
    float source = 0.0f, destination = 0.0f, depth = 0.0f;
    juce::String routeName, rangeName;
};

/** The slot the route goes to, or 0 when a VariationOfCurrent generation finds no empty slot in its range. A
    slot is empty when its source and destination are each absent or below 0.5 in magnitude. */
int chooseGenesisModSlot (const GenesisModRoute& route, const juce::String& seedMode, const IndexedStateTree& state);

/** Writes the route through the plan-gated writer; true when all three values landed and the applied line was
    written. */
bool placeGenesisModRoute (PlanGatedWriter& writer, const GenesisModRoute& route);
} // namespace ombrix::intent
