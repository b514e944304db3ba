/*
 * Builds the list that pairs each recipe name with a way to make its generator and with its
 * sub-presets, and picks out the costly recipes by name. The display name is the shared key: the
 * factory call, the sub-preset lookup and the heavy check each receive or compare that same text.
 * No generator is made while the list is built; that waits until an entry's makeGenerator is
 * called.
 */
#include "ui/forge/RecipeBook.h"

#include "engine/generators/RecipeFactory.h"

namespace OMBRIX::UI
{
std::vector<RecipeBookEntry> makeRecipeBook()
{
    // Ids follow from the position, so the corner default 6 is index 5, "FM Growl"; a name
    // inserted before it would silently move that default to another recipe.
    static const char* const names[] = { "Classic Saw",
                                         "Digital Aggression",
                                         "Gritty PWM",
                                         "Vowel Morph",
                                         "Metallic Bell",
                                         "FM Growl",
                                         "Harmonic Manifold Engine",
                                         "Harmonic Drone",
                                         "Pulse Width Detune",
                                         "Glassy Pad",
                                         "Dirty Sub",
                                         "Buzzy Reed",
                                         "Aetheric Glass",
                                         "Crystalline Formant",
                                         "Fractal FM",
                                         "Phase Scatter",
                                         "Granular Hybrid",
                                         "Spectral Modal",
                                         "Chaos Core",
                                         "Spectral Lattice Resonator",
                                         "Zovodev Engine",
                                         "AION Morphogenetic Field",
                                         "Bioformant Tensor Organism" };
    std::vector<RecipeBookEntry> book;
    book.reserve (std::size (names));
    for (const auto* name : names)
    {
        const juce::String recipe (name);
        // The lambda captures the name by value because it outlives the loop's local string.
        book.push_back ({ recipe, [recipe]
                          { return Generators::makeGeneratorForRecipe (recipe); },
                          subPresetsForRecipe (recipe) });
    }
    return book;
}

bool isHeavyForgeRecipe (const RecipeBookEntry& entry)
{
    // These must repeat the spellings of the list above; a name changed only there would no longer
    // count as heavy.
    for (const auto* heavy :
         { "Spectral Lattice Resonator", "Harmonic Manifold Engine", "Zovodev Engine", "AION Morphogenetic Field", "Bioformant Tensor Organism" })
        if (entry.name == heavy)
            return true;
    return false;
}
} // namespace OMBRIX::UI
