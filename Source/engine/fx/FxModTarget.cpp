#include "engine/fx/FxModTarget.h"

#include "engine/fx/VavavovuzEngine.h"

namespace Vavavovuz
{
std::vector<FxModTarget> collectFxModulationTargets (const VavavovuzEngine& engine)
{
    // The modules' lane parameters are not listed as targets yet.
    juce::ignoreUnused (engine);
    return {};
}
} // namespace Vavavovuz
