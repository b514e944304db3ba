// A heap-allocated AION state with the default parameters (and any overrides), its
// controls read, for tests that drive the pipeline's stages directly.
#pragma once

#include "engine/generators/aion/AionField.h"
#include "engine/generators/aion/AionGenome.h"

#include <memory>
#include <utility>
#include <vector>

namespace OMBRIX::Generators::Aion::AionTestSupport
{
inline std::unique_ptr<AionState> makeState (const std::vector<std::pair<int, float>>& overrides = {})
{
    auto state = std::make_unique<AionState>();
    state->values = keyedDefaults (parameterTable());
    for (const auto& [id, value] : overrides)
        state->values[(size_t) id] = value;
    state->in = readControls (state->values);
    return state;
}

/** Genome, world tables and the world's constants, as the rebuild starts. */
inline std::unique_ptr<AionState> makeDerivedState (const std::vector<std::pair<int, float>>& overrides = {})
{
    auto state = makeState (overrides);
    deriveGenome (*state);
    applyWorldCharacter (*state, state->values[worldTypeId]);
    return state;
}

/** The rebuild's state once the field and the transported envelopes are in place. */
inline std::unique_ptr<AionState> makeFieldState (const std::vector<std::pair<int, float>>& overrides = {})
{
    auto state = makeDerivedState (overrides);
    buildFieldLayers (*state);
    sculptFieldForWorld (*state);
    buildEnvelopePrototypes (*state);
    transportEnvelopes (*state);
    return state;
}

inline std::unique_ptr<AionState> makeBuiltState (const std::vector<std::pair<int, float>>& overrides = {})
{
    auto state = makeState (overrides);
    rebuildAionTables (*state);
    return state;
}
} // namespace OMBRIX::Generators::Aion::AionTestSupport
