/*
    Small state trees with an FX chain as the chain writes it (a
    VavavovuzChain of Slot children, a VavavovuzModuleStates with the active
    ordinals), parameters as root properties, for the tests of the compiler's
    chain view and of the effect routes.
*/
#pragma once

#include "intent/compiler/CompilerStateTree.h"

#include <juce_data_structures/juce_data_structures.h>

#include <initializer_list>
#include <optional>

namespace OMBRIX::Testing
{
struct ChainSlotSpec
{
    const char* type;
    std::optional<int> lane;
    bool bypass = false;
    const char* id = "";
};

/** A state whose root holds the parameters; a chain child only when withChain. */
struct ChainState
{
    juce::ValueTree tree { "PARAMS_V2" };

    ChainState& set (const juce::String& id, double value)
    {
        tree.setProperty (id, value, nullptr);
        return *this;
    }

    ChainState& chain (std::initializer_list<ChainSlotSpec> slots)
    {
        juce::ValueTree chainTree ("VavavovuzChain");

        for (const auto& slot : slots)
        {
            juce::ValueTree child ("Slot");
            child.setProperty ("type", slot.type, nullptr);
            child.setProperty ("id", slot.id, nullptr);
            child.setProperty ("bypass", slot.bypass ? 1 : 0, nullptr);

            if (slot.lane.has_value())
                child.setProperty ("namespaceLane", *slot.lane, nullptr);

            chainTree.appendChild (child, nullptr);
        }

        tree.appendChild (chainTree, nullptr);
        return *this;
    }

    ChainState& activeOrdinal (const juce::String& type, int ordinal)
    {
        auto states = tree.getOrCreateChildWithName ("VavavovuzModuleStates", nullptr);
        states.setProperty ("activeOrdinal_" + type, ordinal, nullptr);
        return *this;
    }

    ombrix::intent::IndexedStateTree indexed() const { return ombrix::intent::IndexedStateTree (tree); }
};
} // namespace OMBRIX::Testing
