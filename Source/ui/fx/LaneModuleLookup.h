/*
    The running module of a panel's own lane. Each lane holds at most one
    module, so a panel that reads the rings of the module of its lane is that
    ring's only consumer: two panels of one type each see their own module,
    and a panel whose lane is unknown (outside 0..7) reads none. Message
    thread only, where the engine's slot table lives and retired modules are
    deleted.
*/
#pragma once

#include "engine/fx/VavavovuzEngine.h"

namespace Vavavovuz
{
/** The module of the slot with this type name and lane when it is a Module; null without a chain, for a
    lane outside 0..7 or when no such slot exists. */
template <typename Module>
Module* findModuleOnLane (const Vavavovuz::VavavovuzEngine* chain, const juce::String& typeName, int lane)
{
    if (chain == nullptr || lane < 0 || lane >= Vavavovuz::VavavovuzEngine::kMaxModules)
        return nullptr;
    for (int i = 0; i < chain->getNumModules(); ++i)
        if (const auto& slot = chain->getSlot (i); slot.lane == lane && slot.type == typeName)
            return dynamic_cast<Module*> (slot.module);
    return nullptr;
}
} // namespace Vavavovuz
