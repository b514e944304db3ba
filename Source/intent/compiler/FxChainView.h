/*
    A read-only view of the FX chain as a state tree stores it, for the
    question the route evaluation asks of an effect destination: is a module
    of the owning type in the chain, does it process audio, and what value
    would each instance carry once the candidate is previewed over the seed?

    The chain children are read as the FX chain writes them (a
    VavavovuzChain of Slot children, a VavavovuzModuleStates with one
    activeOrdinal_<type> per type and ModuleState children). A state without
    a chain reads as the six-module default chain. Lane parameter ids come
    from the FX chain's own tables (FxLaneParamMaps.h), never from a copy.

    The global FX ids drive only the active instance of a type; the others
    keep their stored values. A candidate that sets a type's global mix where
    the seed has no such module would make previewing insert one: that
    module is modelled as a pending insert on its default lane.

    Pure reads through the compile's indexed trees; type names, ids and
    parameter ids compare exactly. On the compile's thread.
*/
#pragma once

#include "intent/compiler/CompilerStateTree.h"

#include <vector>

namespace ombrix::intent
{
/** One FX chain slot as the compiler sees it. */
struct ChainSlotView
{
    juce::String type;          ///< module type name: "Distortion", "Delay", "Reverb", ...
    juce::String id;            ///< the module id; empty when the chain gives none
    int lane = -1;              ///< 0..7; -1 only for a pending insert of a type outside the default order
    bool bypass = false;        ///< the slot is bypassed
    bool pendingInsert = false; ///< not in the seed chain: the module previewing the candidate would insert

    /** True when the state silences this module (a Delay with mix and feedback at zero, a Reverb with zero mix
        and its bypass on) and the id is one of the parameters the silenced module parks. */
    bool isParkedFor (const juce::String& parameterId, const IndexedStateTree& state) const;
};

/** Distortion, EQ, Delay, Reverb, Chorus and Phaser on lanes 0..5, no ids, none bypassed. */
std::vector<ChainSlotView> defaultChainSlots();

/** The state's chain slots in chain order (slots without a lane 0..7 dropped); the default chain when the
    state has no chain child, none when the chain holds no usable slot. */
std::vector<ChainSlotView> readChainSlots (const IndexedStateTree& state);

/** Which instance of the type, counted from 0 in chain order, the global ids drive; -1 when not stored. */
int activeOrdinalForType (const IndexedStateTree& state, const juce::String& type);

/** The index of the slot of that ordinal among the slots of slot's type; else the first of the type, or -1. */
int slotIndexForOrdinal (const std::vector<ChainSlotView>& slots, const ChainSlotView& slot, int ordinal);

/** The value one instance holds: its lane parameter, else its stored module state, else the global id
    (0 when absent). */
float readSlotParameter (const IndexedStateTree& state, const ChainSlotView& slot, const juce::String& globalId);

/** A Reverb slot whose bypass (its lane's, else the global one) is on; false for every other type. */
bool isReverbSlotBypassed (const IndexedStateTree& state, const ChainSlotView& slot);

/** The state's global values make a Distortion, Delay or Reverb audible; false for every other type. */
bool isModuleAudible (const juce::String& type, const IndexedStateTree& state);

/** The seed's chain, with a pending insert of the type appended when the seed has none and the candidate makes
    it audible. */
std::vector<ChainSlotView> chainWithPendingInsert (const IndexedStateTree& seed, const IndexedStateTree& candidate,
                                                   const juce::String& type);

/** The value instance `index` of `slots` would carry once the candidate is previewed over the seed. */
float effectiveSlotParameter (const IndexedStateTree& seed, const IndexedStateTree& candidate,
                              const std::vector<ChainSlotView>& slots, int index, const juce::String& parameterId);
} // namespace ombrix::intent
