/*
 * Turns a route into three parameter writes, SRC, DST and DEPTH, under one MOD slot number. The
 * slot is settled before anything is written, from the state behind the writer, and 0 stands for
 * no slot. Placement then adds exactly one report line, skipped or applied, and its return value
 * follows that line.
 */
#include "intent/compiler/ModSlotPlacement.h"

#include "intent/compiler/CompilerTexts.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
juce::String slotId (int slot, const char* part)
{
    return "MOD" + juce::String (slot) + "_" + part;
}

// The depth is not consulted: a slot with a depth but neither source nor destination still counts
// as free.
bool slotIsEmpty (const IndexedStateTree& state, int slot)
{
    const auto unused = [&] (const char* part)
    {
        const auto value = state.read (slotId (slot, part));
        // Values are floats, so 0.5 separates 0 from 1 without an exact comparison; a parameter
        // the state lacks counts as unused.
        return ! value.has_value() || std::abs (*value) < 0.5f;
    };

    return unused ("SRC") && unused ("DST");
}
} // namespace

int chooseGenesisModSlot (const GenesisModRoute& route, const juce::String& seedMode, const IndexedStateTree& state)
{
    // Outside a variation the state is never read, so an occupied preferred slot is returned as
    // well.
    if (seedMode != "VariationOfCurrent" || slotIsEmpty (state, route.preferredSlot))
        return route.preferredSlot;

    // The scan ascends, so the lowest free slot wins: with range 1..8, preferred slot 3 taken and
    // 1 and 2 in use, the route goes to 4 if that is empty.
    for (auto slot = route.firstSlot; slot <= route.lastSlot; ++slot)
        if (slot != route.preferredSlot && slotIsEmpty (state, slot))
            return slot;

    return 0;
}

bool placeGenesisModRoute (PlanGatedWriter& writer, const GenesisModRoute& route)
{
    auto& report = writer.getReport();
    const auto slot = chooseGenesisModSlot (route, writer.getRecipe().seedMode, writer.getWrites().getState());

    if (slot == 0)
    {
        report.skippedActions.add (texts::kModRouteNoEmptySlot + route.routeName + " because VariationOfCurrent has no empty " + route.rangeName
                                   + " slot.");
        return false;
    }

    // Each write is made even when an earlier one did not land, so the tree holds what the gate allowed.
    const auto source = landed (writer.write (slotId (slot, "SRC"), route.source));
    const auto destination = landed (writer.write (slotId (slot, "DST"), route.destination));
    const auto depth = landed (writer.write (slotId (slot, "DEPTH"), route.depth));
    const auto where = " in MOD" + juce::String (slot) + " (" + route.rangeName + ")";

    // Nothing is rolled back here: a source that landed stays in the slot even when the depth did
    // not.
    if (! (source && destination && depth))
    {
        report.skippedActions.add (texts::kModRouteIncomplete + route.routeName + where + ": source, destination and depth did not all land.");
        return false;
    }

    report.appliedActions.add (texts::kModRouteApplied + route.routeName + where
                               + (slot == route.preferredSlot ? juce::String (".") : juce::String (" after empty-slot remap.")));
    return true;
}
} // namespace ombrix::intent
