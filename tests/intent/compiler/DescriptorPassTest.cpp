// The Create lane's descriptor pass and voicing: worked cases of the tables
// (cutoffs, unison, acid, the two rounding rules at a tie), the factory
// table slot, FM depth and the unison mode, and whole compiles from init of
// ordinary prompts into complete patches whose report says only what
// happened.
#include <gtest/gtest.h>

#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/DescriptorPass.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/compiler/PatchCompiler.h"
#include "intent/compiler/VoicingTables.h"
#include "intent/prompt/PromptAnalysis.h"

#include <algorithm>

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
std::optional<float> stepValue (const std::vector<VoicingStep>& steps, const char* id)
{
    std::optional<float> value;

    for (const auto& step : steps)
        if (step.id == id)
            value = step.value;

    return value;
}

std::vector<VoicingStep> voice (const PromptIntent& intent, int variation, float recipeWidth = 0.0f)
{
    CandidateRecipe recipe;
    recipe.requestedAxis = variation;
    recipe.width = recipeWidth;
    return voicingSteps (deriveDescriptorValues (recipe, intent), intent);
}

struct Compile
{
    PatchCompilerContext context;
    CompiledPatch patch;

    CompiledPatch& run (const juce::String& prompt, int attempt)
    {
        context.wavetableData = makeBuiltInWavetableDataView();
        const auto intent = analysePrompt (prompt, {}, {});
        const auto recipe = analyseCandidateIntent (intent, attempt);
        return compilePatch (context, patch, recipe, OMBRIX::Testing::makeLayoutSeed(), buildGeneratedCapabilityCatalog(), intent);
    }

    std::optional<float> read (const juce::String& id) const { return readParameterFromState (patch.state, id); }
};
} // namespace

TEST (VoicingTables, WorkedCasesOfTheTables)
{
    const auto bright = [] (SoundType type)
    { return IntentFixture (type).target (&IntentTargets::brightness, 0.5f); };

    EXPECT_FLOAT_EQ (*stepValue (voice (bright (SoundType::Bass), 0), "FILTER1_CUTOFF"), 2700.0f);
    EXPECT_FLOAT_EQ (*stepValue (voice (bright (SoundType::Lead), 0), "FILTER1_CUTOFF"), 3740.0f);

    const auto darkKeys = IntentFixture (SoundType::Keys).target (&IntentTargets::brightness, 0.0f).target (&IntentTargets::warmth, 0.0f);
    EXPECT_FLOAT_EQ (*stepValue (voice (darkKeys, 1), "FILTER1_CUTOFF"), 200.0f);
    EXPECT_FLOAT_EQ (*stepValue (voice (IntentFixture (SoundType::Fx).keywords ({ "laser" }), 1), "FILTER1_CUTOFF"), 6300.0f);

    // Oscillator-1 unison of a bass only above width 0.4; 2 + 4 x 0.41 = 3.64 -> 4.
    const auto wideBass = [] (float width)
    { return IntentFixture (SoundType::Bass).target (&IntentTargets::width, width); };
    EXPECT_FALSE (stepValue (voice (wideBass (0.4f), 0), "OSC1_UNISON_VOICES").has_value());
    EXPECT_EQ (stepValue (voice (wideBass (0.41f), 0), "OSC1_UNISON_VOICES"), 4.0f);

    for (int variation = 0; variation < 4; ++variation)
    {
        const auto acid = voice (IntentFixture (SoundType::Bass).keywords ({ "acid" }), variation);
        EXPECT_EQ (stepValue (acid, "FILTER1_RESONANCE"), 0.42f);
        EXPECT_EQ (stepValue (acid, "GLIDE_TIME"), 30.0f);
    }

    // A pad with no delay, reverb or space cue: the reverb mix is the offset alone, -0.1 left to the gate.
    EXPECT_FLOAT_EQ (*stepValue (voice (IntentFixture (SoundType::Pad), 1), "REVERB_MIX"), -0.1f);

    // The riser places its two routes between its LFO and its effect writes.
    const auto riser = voice (IntentFixture (SoundType::Riser), 0);
    auto routes = 0;
    for (const auto& step : riser)
        routes += step.route.has_value() ? 1 : 0;
    EXPECT_EQ (routes, 2);

    // Every type outside 0..10 voices nothing.
    EXPECT_TRUE (voice (IntentFixture ((SoundType) 11), 0).empty());
}

TEST (VoicingTables, EachTableRoundsByItsOwnRuleBeforeTheGate)
{
    // Width 0.25: oscillator 2's voices 1 + 6 x 0.25 = 2.5 -> 3 (halves away from zero); the gate's own rule
    // takes 2.5 to 2.
    EXPECT_EQ (roundHalfAwayFromZero (2.5f), 3.0f);
    EXPECT_EQ (roundHalfAwayFromZero (-2.5f), -3.0f);
    EXPECT_EQ (juce::roundToInt (2.5f), 2);

    OMBRIX::Testing::LayoutWrites writes;
    CandidateRecipe recipe;
    const PromptIntent intent = IntentFixture (SoundType::Lead).target (&IntentTargets::width, 0.25f);
    PlanGatedWriter writer (writes.writes, recipe, intent);
    applyPromptDescriptorPass (writer);
    const auto& tree = writes.tree;
    EXPECT_EQ (readParameterFromState (tree, "OSC2_UNISON_VOICES"), 3.0f);

    writer.write ("OSC2_UNISON_VOICES", 2.5f);
    EXPECT_EQ (readParameterFromState (tree, "OSC2_UNISON_VOICES"), 2.0f);
}

TEST (DescriptorPass, TableSlotFmAndUnisonMode)
{
    EXPECT_EQ (factoryTableSlot (IntentFixture (SoundType::Keys).keywords ({ "bell" })), 15);
    EXPECT_EQ (factoryTableSlot (IntentFixture (SoundType::Pad).keywords ({ "choir" })), 16);
    EXPECT_EQ (factoryTableSlot (IntentFixture (SoundType::Texture)), 19);
    EXPECT_EQ (factoryTableSlot (IntentFixture (SoundType::Bass).keywords ({ "acid" })), 7);
    EXPECT_EQ (factoryTableSlot (IntentFixture (SoundType::Bass).target (&IntentTargets::aggression, 0.46f)), 10);
    EXPECT_EQ (factoryTableSlot (IntentFixture (SoundType::Fx)), 34);
    EXPECT_EQ (factoryTableSlot (IntentFixture (SoundType::Fx).keywords ({ "zap" })), 3);

    EXPECT_FLOAT_EQ (descriptorFmDepth (IntentFixture (SoundType::Bass), 1.0f, 1.0f, 0.0f), 1.7f);
    EXPECT_FLOAT_EQ (descriptorFmDepth (IntentFixture (SoundType::Keys).keywords ({ "bell" }), 0.0f, 0.4f, 0.0f), 1.5f);
    const PromptIntent lessFm = IntentFixture (SoundType::Keys).prompt ("bell, less fm").keywords ({ "bell" });
    EXPECT_FLOAT_EQ (descriptorFmDepth (lessFm, 1.0f, 1.0f, 1.0f), 0.0f);

    const auto pass = [] (const PromptIntent& intent, std::function<void (const juce::ValueTree&)> check)
    {
        OMBRIX::Testing::LayoutWrites writes;
        CandidateRecipe recipe;
        PlanGatedWriter writer (writes.writes, recipe, intent);
        applyPromptDescriptorPass (writer);
        check (writes.tree);
    };

    // A metallic digital bass: FM 1.7, oscillator 2 tuned to the root but kept an octave down.
    pass (IntentFixture (SoundType::Bass).target (&IntentTargets::metallic, 1.0f).target (&IntentTargets::digital, 1.0f),
          [] (const juce::ValueTree& tree)
          {
              EXPECT_NEAR (*readParameterFromState (tree, "FM_DEPTH_A_B"), 1.7f, 1.0e-5f);
              EXPECT_EQ (readParameterFromState (tree, "OSC2_FINE"), 0.0f);
              EXPECT_EQ (readParameterFromState (tree, "OSC2_SEMITONE"), -12.0f);
          });

    // Chordal wins over "deep" and "chaotic".
    auto chordal = IntentFixture (SoundType::Pad).keywords ({ "deep", "chaotic" }).intent;
    chordal.polyphony = Polyphony::Chordal;
    pass (chordal, [] (const juce::ValueTree& tree)
          { EXPECT_EQ (readParameterFromState (tree, "OSC1_UNISON_MODE"), 6.0f); });
}

TEST (DescriptorPass, OrdinaryPromptsCompileFromInitIntoFullPatches)
{
    // The analog prompts are the analog classics' (no summary, no overlay); the others the descriptor pass's,
    // a named archetype written over it.
    struct Case
    {
        const char* prompt;
        std::vector<const char*> lines; ///< the starts of applied lines the report holds
    };

    const Case cases[] = {
        { "warm analog pad", { "R2-l Analog Classics adapter applied: analogEngineUsed=true; analogRecipeId=juno_style_analog_pad_va;" } },
        { "acid bass", { "R2-l Analog Classics adapter applied: analogEngineUsed=true; analogRecipeId=acid_bass_va;" } },
        { "glass bell", { "Prompt summary: glass bell", "R3.4 P0 grammar overlay applied: params=" } },
        { "riser", { "Prompt summary: riser" } },
        { "dub delay pad", { "Prompt summary: dub delay pad" } },
        { "reese bass", { "Prompt summary: reese bass", "Archetype recipe applied: reese_bass (variation " } },
    };

    for (const auto& [prompt, lines] : cases)
    {
        SCOPED_TRACE (prompt);
        juce::StringArray changeSets;

        for (int attempt = 0; attempt < 4; ++attempt)
        {
            Compile c;
            const auto& patch = c.run (prompt, attempt);
            const auto& report = patch.report;
            EXPECT_TRUE (patch.compiled) << report.errors.joinIntoString ("\n");
            EXPECT_GE (report.changeCount(), juce::String (prompt) == "riser" ? 8 : 12) << report.skippedActions.joinIntoString ("\n");

            for (const auto* start : lines)
            {
                EXPECT_TRUE (std::any_of (report.appliedActions.begin(), report.appliedActions.end(), [start] (const juce::String& line)
                                          { return line.startsWith (start); }))
                    << start;
            }

            changeSets.addIfNotAlreadyThere (report.parameterChanges.joinIntoString ("\n"));

            // Each claimed route is in the tree with all three values; a skipped one left no applied line.
            for (const auto& line : report.appliedActions)
            {
                if (! line.startsWith (texts::kModRouteApplied))
                    continue;

                const auto slot = line.fromFirstOccurrenceOf (" in MOD", false, false).getIntValue();
                ASSERT_GE (slot, 1);
                EXPECT_GE (std::abs (*c.read ("MOD" + juce::String (slot) + "_SRC")), 0.5f) << line;
                EXPECT_GE (std::abs (*c.read ("MOD" + juce::String (slot) + "_DST")), 0.5f) << line;
                EXPECT_GT (std::abs (*c.read ("MOD" + juce::String (slot) + "_DEPTH")), 0.0f) << line;
            }
        }

        if (juce::String (prompt) != "riser")
        {
            EXPECT_EQ (changeSets.size(), 4) << "the four attempts differ";
        }
    }

    // The riser's plan leaves modulation out of its families: both routes are reported incomplete and are
    // absent from the tree, with no applied line.
    Compile riser;
    const auto& report = riser.run ("riser", 0).report;
    EXPECT_TRUE (report.skippedActions.joinIntoString ("\n").contains ("Incomplete mod route riser_lfo_to_cutoff_p0 in MOD1"));
    EXPECT_FALSE (report.appliedActions.joinIntoString ("\n").contains (texts::kModRouteApplied));
    EXPECT_EQ (riser.read ("MOD1_SRC"), 0.0f);
    EXPECT_EQ (riser.read ("MOD2_DST"), 0.0f);

    Compile glass;
    const auto& glassReport = glass.run ("glass bell", 0).report;
    // The bell table is asked for; the perception guard may move it to a clearly better fitting table, and
    // then says so.
    const auto table = (int) *glass.read ("OSC1_WT_TABLE");
    if (table != 15)
    {
        EXPECT_TRUE (glassReport.appliedActions.contains ("Perception guard adjusted OSC1_WT_TABLE from 15.000000 to " + juce::String (table)
                                                          + ".000000."));
    }

    // A second run of the same attempt writes the same.
    Compile again;
    Compile first;
    EXPECT_EQ (first.run ("acid bass", 2).report.parameterChanges, again.run ("acid bass", 2).report.parameterChanges);
}
