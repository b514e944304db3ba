// The generator sub-presets: one list object per recipe, the counts the
// Recipe Book offers, every value landing on a parameter its generator has,
// and a sub-preset leaving the parameters it does not list alone.
#include "ui/forge/GeneratorSubPresets.h"

#include "engine/generators/RecipeFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{
using namespace OMBRIX::UI;

// The table pairs recipe names with the size each sub-preset list must have, and drives the first
// two tests. One name serves as the key twice, for finding the list and for making the generator,
// so it has to match on both sides. The tests go from list sizes, to setting each listed value and
// reading it back, to checking that unlisted parameters keep their values.
const std::pair<const char*, size_t> kRecipes[] = {
    { "Aetheric Glass", 3 },
    { "Crystalline Formant", 3 },
    { "Fractal FM", 3 },
    { "Phase Scatter", 3 },
    { "Granular Hybrid", 3 },
    { "Zovodev Engine", 3 },
    { "Spectral Lattice Resonator", 3 },
    { "Chaos Core", 3 },
    { "AION Morphogenetic Field", 10 },
    { "Bioformant Tensor Organism", 12 },
};

TEST (GeneratorSubPresets, EachRecipeHasOneListOfItsCount)
{
    // Addresses are compared, not contents: the accessor must return the same list on every call,
    // and the lookup by name must reach that very object, so an equal copy would fail.
    EXPECT_EQ (&aethericGlassSubPresets(), &aethericGlassSubPresets());
    EXPECT_EQ (&subPresetsForRecipe ("Chaos Core"), &chaosCoreSubPresets());
    for (const auto& [recipe, count] : kRecipes)
        EXPECT_EQ (subPresetsForRecipe (recipe).size(), count) << recipe;
    // "chaos core" differs from a known name only in case, so names match exactly. An unknown or
    // empty name yields an empty list.
    for (const auto* without : { "Classic Saw", "Spectral Modal", "Harmonic Manifold Engine", "chaos core", "" })
        EXPECT_TRUE (subPresetsForRecipe (without).empty()) << without;
}

TEST (GeneratorSubPresets, EveryValueLandsOnAParameterOfItsGenerator)
{
    for (const auto& [recipe, count] : kRecipes)
        for (const auto& preset : subPresetsForRecipe (recipe))
        {
            // A fresh generator for each preset keeps values set by the previous one from hiding a
            // failure.
            auto generator = OMBRIX::Generators::makeRecognisedRecipe (recipe);
            ASSERT_NE (generator, nullptr) << recipe;
            std::set<int> ids;
            for (const auto& info : generator->getParameters())
                ids.insert (info.id);
            for (const auto& [id, value] : preset.values)
            {
                EXPECT_EQ (ids.count (id), 1u)
                    << recipe << " / " << preset.name << ": no parameter " << id;
                generator->setParameter (id, value);
                // Reading back also catches an id that exists but whose value is clamped or
                // altered by more than 0.0001.
                EXPECT_NEAR (generator->getParameter (id), value, 1.0e-4f)
                    << recipe << " / " << preset.name << " id " << id;
            }
        }
}

TEST (GeneratorSubPresets, APartialSubPresetLeavesTheOtherParametersAlone)
{
    for (const auto* recipe : { "Spectral Lattice Resonator", "Chaos Core" })
    {
        auto generator = OMBRIX::Generators::makeRecognisedRecipe (recipe);
        std::map<int, float> before;
        for (const auto& info : generator->getParameters())
            before[info.id] = generator->getParameter (info.id);

        // front() needs a non-empty list; the table above expects three entries for both recipes.
        const auto& preset = subPresetsForRecipe (recipe).front();
        std::set<int> listed;
        for (const auto& [id, value] : preset.values)
        {
            generator->setParameter (id, value);
            listed.insert (id);
        }
        for (const auto& [id, value] : before)
        {
            if (listed.count (id) == 0)
            {
                // Exact equality is right here, since an untouched float should not move at all.
                EXPECT_EQ (generator->getParameter (id), value) << recipe << " id " << id;
            }
        }
    }
}
} // namespace
