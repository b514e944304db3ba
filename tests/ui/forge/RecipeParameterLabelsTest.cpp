// The inspector's row labels: the hand-written names of a few recipes, the
// names read off a graph key's path, and the report of parameters that
// share one identity.
#include "ui/forge/RecipeParameterLabels.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Generators::ParamInfo;

// Three text rules are checked: how a recipe and a parameter become a row label, which identity a
// parameter goes by, and how clashing identities are reported. This helper supplies the input for
// them, filling in only the id, key and label that the rules are tested on.
ParamInfo parameter (const char* key, const char* label, int id = 0)
{
    ParamInfo p;
    p.id = id;
    p.key = key;
    p.label = label;
    return p;
}

TEST (RecipeParameterLabels, KeysBecomeLabels)
{
    struct Case
    {
        const char* recipe;
        const char* key;
        const char* ownLabel;
        const char* expected;
    };
    // In the two-letter rows a counts as 0 and b as 1, so b.b gives 2 + 1 + 1 = Voice 4. With a
    // third token, as in a.b.c.ratio, each token is named separately instead. A carrier under a
    // drops its Osc A prefix, while one under b keeps Osc B.
    const Case cases[] = {
        { "Metallic Bell", "a.a.ratio", "r", "Bell Fundamental" },
        { "Classic Saw", "a.a.ratio", "r", "Voice 1 Ratio" },
        { "Classic Saw", "a.b.ratio", "r", "Voice 2 Ratio" },
        { "Classic Saw", "b.b.ratio", "r", "Voice 4 Ratio" },
        { "Harmonic Drone", "b.ratio", "r", "Sub Ratio" },
        { "FM Growl", "fm.index", "i", "FM Index" },
        { "Classic Saw", "ratio", "r", "Ratio" },
        { "Classic Saw", "a.pulsewidth", "p", "Osc A PWM" },
        { "Classic Saw", "a.carrier.ratio", "r", "Carrier Ratio" },
        { "Classic Saw", "b.modulator.ratio", "r", "Osc B Modulator Ratio" },
        { "Classic Saw", "b.carrier.ratio", "r", "Osc B Carrier Ratio" },
        { "Classic Saw", "a.b.c.ratio", "r", "Osc A Osc B c Ratio" },
        { "Classic Saw", "x.gain", "Gain", "x Gain" },
        { "Classic Saw", "a.", "Level", "Osc A Level" }, // an empty leaf takes the parameter's label
        { "Classic Saw", "", "Fundamental", "Fundamental" },
        { "metallic bell", "a.a.ratio", "r", "Voice 1 Ratio" }, // recipe names compare exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ (makeParameterLabel (c.recipe, parameter (c.key, c.ownLabel)), juce::String (c.expected)) << c.recipe << " / " << c.key;

    // A key without a hand-written name gives an empty string, even for a recipe that has other
    // names.
    EXPECT_EQ (lookupRecipeParameterLabel ("Metallic Bell", "a.ratio"), "");
    EXPECT_EQ (pathTokenLabel ("A"), "A") << "tokens compare exactly";
}

TEST (RecipeParameterLabels, SharedIdentitiesAreReportedInTextOrder)
{
    // A key wins over the id, so 9 plays no part; only an empty key falls back to the id.
    EXPECT_EQ (forgeParameterIdentity (parameter ("fm.index", "Index", 9)), "fm.index");
    EXPECT_EQ (forgeParameterIdentity (parameter ("", "Seven", 7)), "legacy:7");

    EXPECT_EQ (describeDuplicateParameterIdentities ("Classic Saw", 0, { parameter ("ratio", "R", 1), parameter ("", "S", 2) }), "");

    // The input is deliberately out of order. Groups come out sorted by identity text, a.mix
    // before legacy:3 before z.mix, while names inside a group keep their input order. The three
    // z.mix entries have ids 1, 5 and 7 and still collide, because the shared key alone decides.
    const auto report = describeDuplicateParameterIdentities (
        "Chaos Core", 2,
        { parameter ("", "Drive", 3), parameter ("z.mix", "Mix", 1), parameter ("", "Drive 2", 3), parameter ("a.mix", "M1", 4),
          parameter ("z.mix", "Mix 2", 5), parameter ("a.mix", "M2", 6), parameter ("z.mix", "Mix 3", 7) });
    EXPECT_EQ (report, "ForgePanel duplicate parameter identities hidden | recipe=Chaos Core | corner=2 | collisions="
                       "identity=a.mix x2 names=[M1|M2], identity=legacy:3 x2 names=[Drive|Drive 2], "
                       "identity=z.mix x3 names=[Mix|Mix 2|Mix 3]");
}
} // namespace
