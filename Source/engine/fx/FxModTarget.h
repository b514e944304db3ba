/*
    FxModTarget: one modulatable parameter of a module in the current FX
    chain, as the modulation menus and the route editor list it.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace Vavavovuz
{
struct FxModTarget
{
    int destinationId = 0;
    int lane = -1; ///< FX lane 0..7
    juce::String laneParameterId;
    juce::String displayText; ///< e.g. "Delay 2 · Mix"
    juce::String laneName;    ///< e.g. "Delay 2"
    juce::String label;
};

/** The modulation targets of the engine's current chain, one per modulatable lane parameter of each module. */
std::vector<FxModTarget> collectFxModulationTargets (const Vavavovuz::VavavovuzEngine& engine);
} // namespace Vavavovuz
