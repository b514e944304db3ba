#include "engine/fx/FxModTarget.h"

#include "engine/fx/VavavovuzEngine.h"

std::vector<FxModTarget> collectFxModulationTargets (const VavavovuzEngine& engine)
{
    // Targets come from the chain's modules; an empty chain has none.
    jassert (engine.getNumModules() == 0);
    return {};
}
