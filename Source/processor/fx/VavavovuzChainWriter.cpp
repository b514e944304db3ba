/*
 * Builds a detached copy of the chain tree in engine order, then puts it into the live tree in one
 * step. Each engine module starts from a copy of the Slot found by type and lane, or from an empty
 * one. Slots that carry an instance id but match no written module are appended behind the
 * engine's modules. Nothing is written when the result equals the present chain.
 */
#include "processor/fx/VavavovuzChainWriter.h"

#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzState.h"

namespace Vavavovuz
{
namespace
{
const juce::Identifier slotType ("Slot");
const juce::Identifier typeProperty ("type");
const juce::Identifier idProperty ("id");
const juce::Identifier bypassProperty ("bypass");
const juce::Identifier laneProperty ("namespaceLane");
const juce::Identifier instanceIdProperty ("oeqInstanceId");

juce::ValueTree findSlot (const juce::ValueTree& chain, const juce::String& type, int lane)
{
    for (const auto& slot : chain)
        if (slot.hasType (slotType) && slot.getProperty (typeProperty).toString() == type
            && (int) slot.getProperty (laneProperty, -1) == lane)
            return slot;

    return {};
}
} // namespace

void writeChainState (juce::ValueTree state, const VavavovuzEngine& engine)
{
    auto chain = getOrCreateStateChild (state, "VavavovuzChain");

    if (! chain.isValid())
        return;

    // The new tree stays detached while findSlot still reads the old one; clearing the live chain
    // first would lose the properties that the copies carry over.
    juce::ValueTree written (chain.getType());
    written.copyPropertiesFrom (chain, nullptr);

    for (int i = 0; i < engine.getNumModules(); ++i)
    {
        const auto& slot = engine.getSlot (i);
        const auto previous = findSlot (chain, slot.type, slot.lane);
        auto node = previous.isValid() ? previous.createCopy() : juce::ValueTree (slotType);
        node.setProperty (typeProperty, slot.type, nullptr);
        node.setProperty (idProperty, slot.id, nullptr);
        node.setProperty (bypassProperty, slot.bypassed ? 1 : 0, nullptr);
        node.setProperty (laneProperty, slot.lane, nullptr);
        written.appendChild (node, nullptr);
    }

    for (const auto& slot : chain)
    {
        const auto type = slot.getProperty (typeProperty).toString();
        const auto lane = (int) slot.getProperty (laneProperty, -1);

        if (slot.hasType (slotType) && slot.hasProperty (instanceIdProperty) && ! findSlot (written, type, lane).isValid())
            written.appendChild (slot.createCopy(), nullptr);
    }

    // Equal trees are left alone, so listeners hear nothing and handles to the present Slots stay
    // attached.
    if (! written.isEquivalentTo (chain))
        chain.copyPropertiesAndChildrenFrom (written, nullptr);
}
} // namespace Vavavovuz
