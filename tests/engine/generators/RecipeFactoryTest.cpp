// The recipe factory and the makers: the classic graphs by name, every generator display
// name, the sine fallback, what the mixers and FM indices do across the morph, and the
// seam that fractional ratios leave in a frame, and mutations that stay within the ranges.
#include "GeneratorTestSupport.h"

#include "engine/generators/ForgeParentTables.h"
#include "engine/generators/GeneratorMakers.h"
#include "engine/generators/RecipeFactory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::renderOne;

TEST (RecipeFactoryTest, ClassicRecipesBuildTheirGraphs)
{
    const std::pair<const char*, const char*> recipes[] = {
        { "Classic Saw", "Saw" },
        { "Digital Aggression", "Sine (FM)" },
        { "Gritty PWM", "Saw + Square" },
        { "FM Growl", "Saw (FM)" },
        { "Vowel Morph", "Saw + Saw" },
        { "Metallic Bell", "Sine + Sine + Sine + Sine" },
        { "Harmonic Drone", "Sine (FM) + Sine" },
        { "Pulse Width Detune", "Square + Square" },
        { "Glassy Pad", "Sine (FM)" },
        { "Dirty Sub", "Square + Sine" },
        { "Buzzy Reed", "Saw (FM)" },
    };

    for (const auto& [recipe, graphName] : recipes)
    {
        auto generator = makeGeneratorForRecipe (recipe);
        EXPECT_EQ (generator->getName(), graphName) << recipe;
        EXPECT_NE (makeRecognisedRecipe (recipe), nullptr) << recipe;
    }
}

TEST (RecipeFactoryTest, UnknownNamesFallBackToASine)
{
    for (const auto* name : { "classic saw", "Classic Saw ", "", "Chaos Core: Lorenz", "Sine" })
    {
        auto generator = makeGeneratorForRecipe (name);
        EXPECT_EQ (generator->getName(), "Sine") << '"' << name << '"';
        EXPECT_EQ (generator->getParameter (Source_Oscillator::kRatioId), 1.0f);
        EXPECT_EQ (makeRecognisedRecipe (name), nullptr) << '"' << name << '"';
    }

    const auto sine = renderOne (*makeGeneratorForRecipe ("nothing"), 0.3f);
    EXPECT_NEAR (sine[512], 1.0f, 1.0e-5f); // one cycle per frame
}

TEST (RecipeFactoryTest, EveryForgeParentNameGivesItsGenerator)
{
    // Classic recipes are named after their graphs, generators after themselves, except
    // the Chaos Core, which names its attractor.
    for (const auto& parent : forgeParentTable())
    {
        const auto name = makeGeneratorForRecipe (parent.displayName)->getName();
        EXPECT_NE (name, "Sine") << parent.displayName;
        if (parent.tier != "classic")
        {
            EXPECT_EQ (name, parent.displayName == "Chaos Core" ? juce::String ("Chaos Core: Lorenz") : parent.displayName);
        }
    }

    // The makers hand out fresh, independent instances.
    auto first = makeChaosCore();
    auto second = makeChaosCore();
    first->setParameter (ChaosCore::chaosId, 0.9f);
    EXPECT_NE (second->getParameter (ChaosCore::chaosId), 0.9f);
}

TEST (RecipeFactoryTest, MixersAndIndicesFollowTheMorph)
{
    Source_Oscillator subSine (Source_Oscillator::sine, 0.5f, 0.5f, 0.5f);
    const auto sub = renderOne (subSine, 0.0f);

    // Harmonic Drone: all sub sine at morph 1; 40 % FM pair and 60 % sub sine at morph 0.
    auto drone = makeGeneratorForRecipe ("Harmonic Drone");
    EXPECT_EQ (renderOne (*drone, 1.0f), sub);
    Combiner_FM pair (TestSupport::makeSine (1.0f), TestSupport::makeSine (1.5f), 2.0f, 4.0f);
    const auto fmPart = renderOne (pair, 0.0f);
    const auto atZero = renderOne (*drone, 0.0f);
    for (size_t i = 0; i < 2048; i += 31)
        ASSERT_NEAR (atZero[i], 0.4f * fmPart[i] + 0.6f * sub[i], 1.0e-5f) << i;

    // Metallic Bell's nested mixers share the morph: the first sine alone at 0, the last at 1.
    auto bell = makeGeneratorForRecipe ("Metallic Bell");
    EXPECT_EQ (renderOne (*bell, 0.0f), renderOne (*TestSupport::makeSine (1.0f), 0.0f));
    EXPECT_EQ (renderOne (*bell, 1.0f), renderOne (*TestSupport::makeSine (8.9f), 0.0f));

    // Glassy Pad's index falls from 3 to 1.
    auto pad = makeGeneratorForRecipe ("Glassy Pad");
    EXPECT_EQ (pad->getParameter (Combiner_FM::kIndexId), 3.0f);
    Combiner_FM falling (TestSupport::makeSine (1.0f), TestSupport::makeSine (4.71f), 3.0f, 1.0f);
    EXPECT_EQ (renderOne (*pad, 0.7f), renderOne (falling, 0.7f));
}

TEST (RecipeFactoryTest, MetallicBellTakesALegacyRatioOnAllFourSines)
{
    auto bell = makeGeneratorForRecipe ("Metallic Bell");
    const auto params = bell->getParameters();
    ASSERT_EQ (params.size(), 4u);
    const float defaults[] = { 1.0f, 2.71f, 5.4f, 8.9f };
    const char* keys[] = { "a.a.ratio", "a.b.ratio", "b.a.ratio", "b.b.ratio" };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ (params[i].id, Source_Oscillator::kRatioId);
        EXPECT_EQ (params[i].key, keys[i]);
        EXPECT_EQ (params[i].defaultValue, defaults[i]); // the recipe's constants are the defaults
    }

    TestSupport::CapturingLogger log;
    bell->setParametersFromSnapshots ({ { Source_Oscillator::kRatioId, {}, 3.0f, 1 } });
    for (const auto* key : keys)
        EXPECT_EQ (bell->getParameter (juce::String (key)), 3.0f) << key;
    EXPECT_EQ (log.lines.size(), 1);
}

//==============================================================================
// A whole number of cycles per frame loops without a seam; a fractional number leaves a
// step or a kink where the frame wraps, or an extra edge next to it. Stored presets name
// these recipes, so their frames stay as they are; this pins that they do.

/** The loop's step and kink at the seam, and the largest of each inside the frame. */
struct SeamMeasure
{
    float seamStep, interiorStep, seamKink, interiorKink;
};

SeamMeasure measureSeam (const std::vector<float>& x)
{
    const auto n = x.size();
    auto at = [&] (size_t i)
    { return x[i % n]; };
    SeamMeasure m { std::abs (x[0] - x[n - 1]), 0.0f,
                    std::max (std::abs ((x[1] - x[0]) - (x[0] - x[n - 1])), std::abs ((x[0] - x[n - 1]) - (x[n - 1] - x[n - 2]))), 0.0f };
    for (size_t i = 2; i + 2 < n; ++i)
    {
        m.interiorStep = std::max (m.interiorStep, std::abs (at (i + 1) - at (i)));
        m.interiorKink = std::max (m.interiorKink, std::abs ((at (i + 1) - at (i)) - (at (i) - at (i - 1))));
    }
    return m;
}

/** Transitions of more than 0.4 between neighbouring samples around the loop, counted once per run. */
int edgeCount (const std::vector<float>& x)
{
    const auto n = x.size();
    auto big = [&] (size_t i)
    { return std::abs (x[(i + 1) % n] - x[i % n]) > 0.4f; };
    int edges = 0;
    for (size_t i = 0; i < n; ++i)
        if (big (i) && ! big (i + n - 1))
            ++edges;
    return edges;
}

TEST (RecipeFactoryTest, FractionalRatiosLeaveASeamWholeRatiosDoNot)
{
    struct StepCase
    {
        const char* recipe;
        float morph;
        bool kink; ///< a slope break rather than a step
    };
    const StepCase seams[] = {
        { "Metallic Bell", 1.0f, false },     // sine 8.9 alone
        { "Glassy Pad", 0.0f, false },        // modulator 4.71 at index 3
        { "Digital Aggression", 1.0f, true }, // modulator 3.5 at index 6
        { "Harmonic Drone", 1.0f, true },     // sine 0.5 alone: half a cycle
        { "Dirty Sub", 1.0f, true },          // sine 0.5 alone
    };
    for (const auto& c : seams)
    {
        const auto m = measureSeam (renderOne (*makeGeneratorForRecipe (c.recipe), c.morph));
        if (c.kink)
            EXPECT_GT (m.seamKink, 5.0f * std::max (m.interiorKink, 1.0e-4f)) << c.recipe;
        else
            EXPECT_GT (m.seamStep, 10.0f * m.interiorStep) << c.recipe;
    }

    // The same measure finds no seam in a whole-ratio frame.
    const auto whole = measureSeam (renderOne (*makeGeneratorForRecipe ("Metallic Bell"), 0.0f));
    EXPECT_LE (whole.seamStep, 1.01f * whole.interiorStep);
    EXPECT_LE (whole.seamKink, 2.0f * whole.interiorKink);

    // A 1.005 detune adds an edge next to the seam: the saw and square frames gain one.
    EXPECT_EQ (edgeCount (renderOne (*makeGeneratorForRecipe ("Classic Saw"), 0.5f)), 1);
    EXPECT_EQ (edgeCount (renderOne (*makeGeneratorForRecipe ("Vowel Morph"), 1.0f)), 2);
    Source_Oscillator square (Source_Oscillator::square, 1.0f, 0.5f, 0.5f);
    EXPECT_EQ (edgeCount (renderOne (square, 0.0f)), 2);
    EXPECT_EQ (edgeCount (renderOne (*makeGeneratorForRecipe ("Pulse Width Detune"), 1.0f)), 3);

    // FM Growl's modulator is half a cycle: its frame bends like the sub sine above.
    EXPECT_EQ (makeGeneratorForRecipe ("FM Growl")->getParameter (juce::String ("modulator.ratio")), 0.5f);
}

TEST (RecipeFactoryTest, MutationKeepsEveryParentsParametersWithinTheirRanges)
{
    // A value pushed past its range is stored in the design as it stands and comes back clamped when the
    // design is loaded: the mutation itself must stay within the range. Mutation is random, so each
    // parent is mutated often at the Forge's full amount and at its default.
    juce::StringArray escapes;
    for (const auto& parent : forgeParentTable())
        for (const auto amount : { 1.0f, 0.25f })
            for (int trial = 0; trial < 40; ++trial)
            {
                auto generator = makeGeneratorForRecipe (parent.displayName);
                generator->mutate (amount);
                for (const auto& p : generator->getParameters())
                {
                    const auto value = p.key.isNotEmpty() ? generator->getParameter (p.key) : generator->getParameter (p.id);
                    const auto slack = 1.0e-4f * std::max (1.0f, p.max - p.min);
                    if (! std::isfinite (value) || value < p.min - slack || value > p.max + slack)
                        escapes.addIfNotAlreadyThere (parent.displayName + " " + (p.key.isNotEmpty() ? p.key : juce::String (p.id)) + " ["
                                                      + juce::String (p.min) + ", " + juce::String (p.max) + "]");
                }
            }
    EXPECT_TRUE (escapes.isEmpty()) << escapes.joinIntoString ("\n");
}
} // namespace
} // namespace OMBRIX::Generators
