// The Forge's recipe graphs: the generator family's graph for every recipe
// name, and a saw (not the family's sine) for every other name.
#include "engine/forge/ForgeRecipeGraphs.h"
#include "engine/generators/ForgeParentTables.h"
#include "engine/generators/RecipeFactory.h"
#include "engine/generators/Source_Oscillator.h"

#include <gtest/gtest.h>

namespace
{
using OMBRIX::Forge::createRecipeGenerator;

std::vector<float> render (OMBRIX::Generators::IGenerator& generator, float morph)
{
    juce::AudioBuffer<float> buffer (1, 2048);
    buffer.clear();
    generator.renderFrame (morph, buffer);
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples() };
}

TEST (ForgeRecipeGraphs, EveryRecipeNameBuildsTheFamilysGraph)
{
    // The Forge parents are the 23 recipes, by the names the Forge page stores.
    ASSERT_EQ (OMBRIX::Generators::forgeParentTable().size(), 23u);

    for (const auto& parent : OMBRIX::Generators::forgeParentTable())
    {
        const auto& name = parent.displayName;
        auto forge = createRecipeGenerator (name);
        auto family = OMBRIX::Generators::makeGeneratorForRecipe (name);
        ASSERT_NE (forge, nullptr) << name;
        EXPECT_EQ (forge->getName(), family->getName()) << name;

        const auto a = forge->getParameterSnapshots(), b = family->getParameterSnapshots();
        ASSERT_EQ (a.size(), b.size()) << name;

        for (size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_EQ (a[i].namePath, b[i].namePath) << name;
            EXPECT_EQ (a[i].value, b[i].value) << name << " " << a[i].namePath;
        }

        // The granular generator scatters its grains at random; every other graph renders alike.
        if (name == "Granular Hybrid")
            continue;

        for (const auto morph : { 0.0f, 0.5f, 1.0f })
            EXPECT_EQ (render (*forge, morph), render (*family, morph)) << name << " at morph " << morph;
    }
}

TEST (ForgeRecipeGraphs, AnyOtherNameBuildsTheClassicSaw)
{
    OMBRIX::Generators::Source_Oscillator saw (OMBRIX::Generators::Source_Oscillator::saw, 1.0f, 0.5f, 0.5f);
    const auto expected = render (saw, 0.4f);

    for (const auto* name : { "", "classic saw", "Classic Saw ", "Sine", "Spectral Modal Generator", "Chaos Core: Lorenz" })
    {
        auto graph = createRecipeGenerator (name);
        ASSERT_NE (graph, nullptr) << '"' << name << '"';
        EXPECT_EQ (graph->getName(), "Saw") << '"' << name << '"';
        EXPECT_EQ (render (*graph, 0.4f), expected) << '"' << name << '"';
    }
}
} // namespace
