/*
 * Tries the recognised recipes first and builds a saw oscillator when none matches, so the result
 * can be dereferenced without a null check.
 */
#include "engine/forge/ForgeRecipeGraphs.h"

#include "engine/generators/RecipeFactory.h"
#include "engine/generators/Source_Oscillator.h"

namespace OMBRIX::Forge
{
std::unique_ptr<OMBRIX::Generators::IGenerator> createRecipeGenerator (const juce::String& recipeName)
{
    using OMBRIX::Generators::Source_Oscillator;

    if (auto graph = OMBRIX::Generators::makeRecognisedRecipe (recipeName))
        return graph;

    return std::make_unique<Source_Oscillator> (Source_Oscillator::saw, 1.0f, 0.5f, 0.5f);
}
} // namespace OMBRIX::Forge
