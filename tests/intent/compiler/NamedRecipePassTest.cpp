// The named archetype and instrument recipes: which row a prompt's keywords
// pick (archetypes first, in table order), the first attempt's plain table
// slots, the unit conversions through their worked cases, the plan's FX
// ownership and a dry prompt, and a row's unset values left alone.
#include <gtest/gtest.h>

#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/compiler/NamedRecipePass.h"
#include "intent/compiler/PatchCompiler.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// Applies one recipe pass straight to a layout state, without the compile frame around it, so the
// report holds what the pass itself wrote. Calls on the same run share the state, the report and
// the recipe, so a case that must start from the seed takes a run of its own.
struct RecipeRun
{
    OMBRIX::Testing::LayoutWrites w;
    CandidateRecipe recipe;

    // The table data goes into the context before a recipe is applied, because the rows under test
    // pick oscillator table slots.
    RecipeRun() { w.context.wavetableData = OMBRIX::Testing::builtInTablesWithoutModels(); }

    bool archetype (const PromptIntent& intent, int attempt = 1)
    {
        // The attempt number travels as the requested axis and comes back in the applied line as
        // "variation N". The default is 1 because attempt 0 swaps some table slots for plainer
        // ones.
        recipe.requestedAxis = attempt;
        return applyArchetypeRecipe (w.writes, recipe, intent);
    }

    bool instrument (const PromptIntent& intent, int attempt = 1)
    {
        recipe.requestedAxis = attempt;
        return applyInstrumentRecipe (w.writes, recipe, intent);
    }

    // An id that cannot be read gives -999, which matches no expectation here, so the case fails
    // on a comparison and the test runs on.
    float read (const char* id) const { return w.read (id).value_or (-999.0f); }

    // Tells a written value from one the seed already held, which read() cannot do.
    bool changed (const char* id) const
    {
        // A change line has the form "ID: before -> after". The colon belongs to the match:
        // without it, asking for FILTER1_ENV would also find FILTER1_ENV_AMOUNT.
        for (const auto& line : w.report.parameterChanges)
            if (line.startsWith (juce::String (id) + ":"))
                return true;

        return false;
    }
};

PromptIntent named (SoundType type, const juce::StringArray& keywords)
{
    // The fixture is a temporary and converts to a reference to its own intent, so the result has
    // to be returned by value; a reference would outlive what it points to. The prompt text stays
    // unset, leaving the type and keywords to pick the row.
    return IntentFixture (type).keywords (keywords);
}
} // namespace

TEST (NamedRecipes, ArchetypesAreTriedFirstInTableOrder)
{
    // Both keywords held: the compile writes the archetype alone.
    const auto intent = named (SoundType::Bass, { "electric_piano", "reese_bass" });
    // Each finder looks in its own table, so the same intent matches a row in both. The instrument
    // keyword is listed first on purpose: the order of the keywords must not decide which pass
    // wins.
    EXPECT_STREQ (findArchetypeRecipe (intent)->keyword, "reese_bass");
    EXPECT_STREQ (findInstrumentRecipe (intent)->keyword, "electric_piano");

    PatchCompilerContext context;
    context.wavetableData = OMBRIX::Testing::builtInTablesWithoutModels();
    CompiledPatch patch;
    // With no writer passed, the compile runs its own main pass, which is where the named recipes
    // are chosen. The intent is analysed for attempt 0, hence "variation 0" below.
    compilePatch (context, patch, analyseCandidateIntent (intent, 0), OMBRIX::Testing::makeLayoutSeed(), buildGeneratedCapabilityCatalog(), intent);
    const auto applied = patch.report.appliedActions.joinIntoString ("\n");
    EXPECT_TRUE (applied.contains ("Archetype recipe applied: reese_bass (variation 0)."));
    // The intent also matches an instrument row, so this line's absence shows that an applied
    // archetype keeps the instrument pass out.
    EXPECT_FALSE (applied.contains (texts::kInstrumentApplied));
    EXPECT_TRUE (applied.contains ("A2 oscillator body classifier=NAMED_OSCILLATOR_AUTHORITY"));
    EXPECT_TRUE (patch.compiled) << patch.report.errors.joinIntoString ("\n");

    // The keyword match ignores case; no keyword, no row and no write.
    EXPECT_STREQ (findArchetypeRecipe (named (SoundType::Lead, { "SUPERSAW_LEAD" }))->keyword, "supersaw_lead");
    RecipeRun none;
    // "reese" is just a part of "reese_bass", and "piano" below a part of "electric_piano": a
    // keyword has to match whole.
    EXPECT_FALSE (none.archetype (named (SoundType::Bass, { "reese" })));
    EXPECT_FALSE (none.instrument (named (SoundType::Bass, { "piano" })));
    EXPECT_EQ (none.w.report.changeCount(), 0);
    EXPECT_TRUE (none.w.report.appliedActions.isEmpty());
}

TEST (NamedRecipes, TheFirstAttemptKeepsToThePlainTables)
{
    struct Case
    {
        int slot1, slot2, attempt, expected1, expected2;
    };

    // At attempt 0 slots such as 2, 3 and 6 stay, while 23 becomes 2 and 14, 15 and 17 become 1,
    // so 6/14 gives 6/1. From attempt 1 the row's own slots come through unchanged.
    const Case cases[] = {
        { 23, 2, 0, 2, 2 },
        { 23, 2, 1, 23, 2 },
        { 23, 2, 4, 23, 2 },
        { 6, 14, 0, 6, 1 },
        { 15, 17, 0, 1, 1 },
        { 3, 6, 0, 3, 6 },
        { 15, 17, 3, 15, 17 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (recipeTableSlots (c.slot1, c.slot2, c.attempt), std::pair (c.expected1, c.expected2))
            << c.slot1 << "/" << c.slot2 << " attempt " << c.attempt;

    // The same row at two attempts: oscillator 1 moves from table 2 to 23, while the second table
    // and the voice count stay as they are.
    for (const auto& [attempt, osc1] : { std::pair { 0, 2.0f }, { 1, 23.0f } })
    {
        RecipeRun run;
        ASSERT_TRUE (run.archetype (named (SoundType::Lead, { "supersaw_lead" }), attempt));
        EXPECT_EQ (run.read ("OSC1_WT_TABLE"), osc1);
        EXPECT_EQ (run.read ("OSC2_WT_TABLE"), 2.0f);
        EXPECT_EQ (run.read ("OSC1_UNISON_VOICES"), 7.0f);
        EXPECT_TRUE (run.w.report.appliedActions.contains ("Archetype recipe applied: supersaw_lead (variation " + juce::String (attempt) + ")."));
    }
}

TEST (NamedRecipes, RowsInTheParametersUnits)
{
    RecipeRun acid;
    // Seeded with a value of its own, so that a row without a sub level can be seen to leave it.
    OMBRIX::Testing::setSeedValue (acid.w.tree, "SUB_LEVEL", 0.33);
    ASSERT_TRUE (acid.archetype (named (SoundType::Bass, { "acid_303_bass" })));
    EXPECT_NEAR (acid.read ("FILTER1_CUTOFF"), 2772.0f, 1.0e-3f);     // 180 + 4800 x 0.54
    EXPECT_NEAR (acid.read ("FILTER1_ENV_AMOUNT"), 3072.0f, 1.0e-3f); // 6400 x 0.48
    EXPECT_NEAR (acid.read ("GLIDE_TIME"), 18.0f, 1.0e-4f);           // 180 x 0.1
    EXPECT_NEAR (acid.read ("DELAY_MIX"), 0.08f, 1.0e-6f);
    EXPECT_EQ (acid.read ("OSC1_WARP_MODE"), 7.0f);
    EXPECT_NEAR (acid.read ("OSC2_WARP_AMOUNT"), 0.18f, 1.0e-6f);
    EXPECT_NEAR (acid.read ("SUB_LEVEL"), 0.33f, 1.0e-6f) << "an unset value is left alone";
    EXPECT_FALSE (acid.changed ("FM_DEPTH_A_B"));

    RecipeRun piano;
    ASSERT_TRUE (piano.instrument (named (SoundType::Keys, { "electric_piano" })));
    // The scale differs from the acid row's: the fraction 0.56 would give 180 + 4800 x 0.56 = 2868
    // there, and gives 3992 here.
    EXPECT_NEAR (piano.read ("FILTER1_CUTOFF"), 3992.0f, 1.0e-3f); // 520 + 6200 x 0.56
    EXPECT_EQ (piano.read ("OSC1_WARP_AMOUNT"), 0.0f);
    EXPECT_TRUE (piano.w.report.appliedActions.contains ("Instrument recipe applied: electric_piano (variation 1)."));

    // FM from the amount, oscillator 2 back on the root; a formant row brings warp mode 6; an arp row the arp.
    RecipeRun fm;
    ASSERT_TRUE (fm.archetype (named (SoundType::Bass, { "fm_bass" })));
    EXPECT_NEAR (fm.read ("FM_DEPTH_A_B"), 2.17f, 1.0e-5f); // 1 + 2.6 x 0.45
    EXPECT_EQ (fm.read ("OSC2_FINE"), 0.0f);

    RecipeRun choir;
    ASSERT_TRUE (choir.archetype (named (SoundType::Pad, { "choir_pad" })));
    EXPECT_EQ (choir.read ("OSC2_WARP_MODE"), 6.0f);
    EXPECT_NEAR (choir.read ("OSC1_WARP_AMOUNT"), 0.28f, 1.0e-6f);

    RecipeRun arp;
    ASSERT_TRUE (arp.archetype (named (SoundType::Arp, { "psy_arp" })));
    EXPECT_EQ (arp.read ("ARP_ON"), 1.0f);
}

TEST (NamedRecipes, ThePlanAndTheDryWordingKeepTheirEffects)
{
    // A planned delay keeps DELAY_ for the FX overlay: the recipe leaves it alone.
    RecipeRun planned;
    // A delay style in the plan is enough to claim the delay parameters. The filter check below
    // shows that the rest of the row was still applied.
    planned.recipe.plan.fxPlan.delayStyle = "dub";
    ASSERT_TRUE (planned.archetype (named (SoundType::Bass, { "acid_303_bass" })));
    EXPECT_FALSE (planned.changed ("DELAY_MIX"));
    EXPECT_TRUE (planned.changed ("FILTER1_CUTOFF"));

    // A dry prompt: the recipe's reverb send goes silent.
    RecipeRun dry;
    // Starts at 0.5, so the 0 read below has to come from a write. The same row without the "dry"
    // keyword gives 0.34.
    OMBRIX::Testing::setSeedValue (dry.w.tree, "REVERB_MIX", 0.5);
    ASSERT_TRUE (dry.archetype (named (SoundType::Pad, { "glass_pad", "dry" })));
    EXPECT_EQ (dry.read ("REVERB_MIX"), 0.0f);
    RecipeRun wet;
    ASSERT_TRUE (wet.archetype (named (SoundType::Pad, { "glass_pad" })));
    EXPECT_NEAR (wet.read ("REVERB_MIX"), 0.34f, 1.0e-6f);
}
