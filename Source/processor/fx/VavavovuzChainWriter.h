/*
    Writes "VavavovuzChain" from the FX engine's slot table, so the saved
    chain is the one the engine plays: its order, types, module ids, bypass
    and lanes. A Slot the tree already holds for the same type and lane keeps
    the properties the engine does not know (an EQ instance's id); an EQ
    instance placed on the tree whose module the engine does not hold yet
    keeps its Slot. Message thread, without undo.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace Vavavovuz
{
/** Rewrites the state's "VavavovuzChain" (creating it when absent) from the engine's slot table. */
void writeChainState (juce::ValueTree state, const Vavavovuz::VavavovuzEngine& engine);
} // namespace Vavavovuz
