/*
 * Stores the FX engine's present modules, in chain order, as one "VavavovuzChain" child of the
 * parameter state, with a "Slot" child per module, replacing whatever chains the state held.
 */
#include "support/FxChainState.h"

#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"

namespace OMBRIX::Testing
{
void writeFxChainToState (TarnwickAudioProcessor& processor)
{
    auto& engine = *processor.getFxRack().getFxEngine();
    juce::ValueTree chain ("VavavovuzChain");
    chain.setProperty ("version", 1, nullptr);

    for (int i = 0; i < engine.getNumModules(); ++i)
    {
        const auto& slot = engine.getSlot (i);
        juce::ValueTree node ("Slot");
        node.setProperty ("type", slot.type, nullptr);
        node.setProperty ("id", slot.id, nullptr);
        node.setProperty ("bypass", slot.bypassed ? 1 : 0, nullptr);
        node.setProperty ("namespaceLane", slot.lane, nullptr);
        chain.appendChild (node, nullptr);
    }

    // Counts down because removing a child shifts the later ones; stale duplicates go too, so
    // exactly one chain remains after the append.
    for (int i = processor.parameters.state.getNumChildren(); --i >= 0;)
        if (processor.parameters.state.getChild (i).hasType ("VavavovuzChain"))
            processor.parameters.state.removeChild (i, nullptr);

    processor.parameters.state.appendChild (chain, nullptr);
}
} // namespace OMBRIX::Testing
