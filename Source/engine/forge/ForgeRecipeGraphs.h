/*
    The generator graph behind each Forge recipe name. The Forge generation
    thread builds one per corner per render (and the Mutate driver does the
    same when it re-renders a Forge table), then applies the corner's tweaks
    to the root. The 23 recipe names are compared exactly, case and spaces
    included; any other name, the empty one among them, builds the Classic
    Saw graph, so a corner the user left empty or a name from a damaged file
    still renders a saw. (makeGeneratorForRecipe builds the same graphs but
    falls back to a sine, which the donor engines use to tell an unknown
    name.)
*/
#pragma once

#include "engine/generators/IGenerator.h"

#include <memory>

namespace OMBRIX::Forge
{
/** A new generator graph for the recipe, owned by the caller; never null. */
std::unique_ptr<OMBRIX::Generators::IGenerator> createRecipeGenerator (const juce::String& recipeName);
} // namespace OMBRIX::Forge
