/*
    The generator sub-presets of the Forge's procedural recipes: named
    parameter settings a parent's generator takes in one step, in the
    generator's own units and by its parameter ids. A sub-preset sets only
    the parameters it lists, in its order (the Chaos Core's attractor model
    goes first, so the drive lands on the chosen model). Each list is built
    once, on first use from any thread, and never changes.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace OMBRIX::UI
{
struct GeneratorSubPresetValue
{
    int id = 0;         ///< the generator's parameter id
    float value = 0.0f; ///< in the parameter's own units
};

struct GeneratorSubPreset
{
    juce::String name;
    std::vector<GeneratorSubPresetValue> values;
};

using GeneratorSubPresetList = std::vector<GeneratorSubPreset>;

/** The sub-presets of "Aetheric Glass". */
const GeneratorSubPresetList& aethericGlassSubPresets();

/** The sub-presets of "Crystalline Formant". */
const GeneratorSubPresetList& crystallineFormantSubPresets();

/** The sub-presets of "Fractal FM". */
const GeneratorSubPresetList& fractalFmSubPresets();

/** The sub-presets of "Phase Scatter". */
const GeneratorSubPresetList& phaseScatterSubPresets();

/** The sub-presets of "Granular Hybrid". */
const GeneratorSubPresetList& granularHybridSubPresets();

/** The sub-presets of "Zovodev Engine". */
const GeneratorSubPresetList& genesisEngineSubPresets();

/** The sub-presets of "Spectral Lattice Resonator". */
const GeneratorSubPresetList& spectralLatticeSubPresets();

/** The sub-presets of "Chaos Core". */
const GeneratorSubPresetList& chaosCoreSubPresets();

/** The sub-presets of "AION Morphogenetic Field". */
const GeneratorSubPresetList& aionFieldSubPresets();

/** The sub-presets of "Bioformant Tensor Organism". */
const GeneratorSubPresetList& bioformantSubPresets();

/** The sub-presets of the recipe of that display name; an empty list for a recipe without. */
const GeneratorSubPresetList& subPresetsForRecipe (const juce::String& recipe);
} // namespace OMBRIX::UI
