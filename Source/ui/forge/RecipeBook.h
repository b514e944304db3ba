/*
    The Forge page's Recipe Book: the 23 recipes a parent may breed from, in
    the fixed order the recipe boxes list them (an entry's id is its
    position plus one). Each entry makes a fresh generator at the recipe's
    defaults through the recipe factory, and ten carry generator
    sub-presets. The heavy recipes are the costly engines whose parent
    previews the page paces down.
*/
#pragma once

#include "engine/generators/IGenerator.h"
#include "ui/forge/GeneratorSubPresets.h"

#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::UI
{
struct RecipeBookEntry
{
    /** Display name, also the recipe's name in the Forge state. */
    juce::String name;
    /** A new generator with the recipe's default parameters, owned by the caller. */
    std::function<std::unique_ptr<Generators::IGenerator>()> makeGenerator;
    /** The recipe's generator sub-presets, a copy of its list; empty for most recipes. */
    GeneratorSubPresetList subPresets;
};

/** The 23 entries, "Classic Saw" (id 1) to "Bioformant Tensor Organism" (id 23). */
std::vector<RecipeBookEntry> makeRecipeBook();

/** The Recipe Book ids the four parents start on: "Classic Saw", "Gritty PWM", "Vowel Morph", "FM Growl". */
inline constexpr int kDefaultCornerRecipeIds[4] = { 1, 3, 4, 6 };

/** True for the five engines whose previews tick at 33 ms in live mode (exact, case-sensitive names). */
bool isHeavyForgeRecipe (const RecipeBookEntry& entry);
} // namespace OMBRIX::UI
