// What the compiler's tables may write, checked against the instrument and
// the approved catalogue: every id a pass writes is a layout parameter and
// an approved one, every value lands inside the approved range, every
// destination of the allowlist is a layout parameter, and what the analysis
// asks for is known to the capability catalogue, so a recipe of our own is
// never refused by the pre-checks; the analog classics' values are inside
// their ranges before the gate, and every named recipe row writes only
// approved ids. Grows with each pass that lands.
#include <gtest/gtest.h>

#include "CompilerSeeds.h"
#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/AnalogClassicsPass.h"
#include "intent/compiler/AnalogRecipeTables.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/NamedRecipePass.h"
#include "intent/compiler/CompilerStateTree.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/compiler/PatchCompiler.h"
#include "intent/prompt/PromptAnalysis.h"
#include "processor/intent/ApprovedParameterCatalog.h"

#include <set>

using namespace OMBRIX::Parameters;

using namespace ombrix::intent;

namespace
{
// A set, so count (id) gives 1 for a parameter of the layout and 0 for anything else; the checks
// below compare with 1u for that reason. An id listed twice in the specs collapses into one entry
// here.
std::set<juce::String> layoutIds()
{
    std::set<juce::String> ids;

    for (const auto& spec : buildParameterSpecs())
        ids.insert (spec.id);

    return ids;
}

// Sixteen prompts, the empty one included, which must compile into approved writes like the rest.
// With six attempts and four seeds each they make 384 compiles, so a prompt added here costs 24
// more.
const char* const kPrompts[] = { "dark pad", "turn off fx, no arp", "close dry pluck", "liquid metallic bass", "riser",
                                 "no reverb", "chord texture", "dubstep bass", "warm keys with delay", "",
                                 "intimate lead", "acid bass", "warm analog pad", "reese bass", "electric piano",
                                 "supersaw lead" };

/** Every change line of the report names a layout parameter the catalogue approves, holding a value inside
    its approved range; no write was refused for its id. */
void expectApprovedWrites (const CompileReport& report, const juce::ValueTree& state, const std::set<juce::String>& layout,
                           const ApprovedParameterCatalog& catalogue)
{
    // A write refused for its id shows up among the skipped lines, so looking at the change lines
    // alone would miss it.
    for (const auto& line : report.skippedActions)
    {
        EXPECT_FALSE (line.startsWith (texts::kRejectedNonApproved)) << line;
        EXPECT_FALSE (line.startsWith (texts::kRejectedNonApprovedAnalog)) << line;
    }

    for (const auto& line : report.parameterChanges)
    {
        // A change line starts with its id and a colon. If the colon were missing, the whole line
        // would be taken as the id and fail the layout lookup, so a changed line format cannot
        // pass unnoticed.
        const auto id = line.upToFirstOccurrenceOf (":", false, false);
        EXPECT_EQ (layout.count (id), 1u) << line;
        const auto spec = catalogue.find (id);
        // Guards the dereferences below. A failed ASSERT returns from this helper only: the other
        // lines of this report go unchecked, but the caller carries on with its next compile.
        ASSERT_TRUE (spec.has_value()) << line;
        // The value comes from the tree, not from the text of the line. If an id was written
        // twice, both of its lines are checked against the value stored last.
        const auto value = readParameterFromState (state, id);
        ASSERT_TRUE (value.has_value()) << line;
        EXPECT_GE (*value, spec->minimum) << line;
        EXPECT_LE (*value, spec->maximum) << line;
    }
}
} // namespace

TEST (CompilerTablesCrossCheck, EveryWriteIsALayoutParameterInsideItsApprovedRange)
{
    const auto layout = layoutIds();
    const auto catalogue = buildApprovedParameterCatalog();
    const auto capabilities = buildGeneratedCapabilityCatalog();

    // Independent of any prompt: a destination that no compile below happens to reach is still
    // checked here, and a failure names its alias.
    for (const auto& row : semanticDestinations())
        EXPECT_EQ (layout.count (row.parameterId), 1u) << row.alias;

    // Seeds that make every pass write: unbalanced oscillators both ways and every effect on.
    struct Seed
    {
        double osc1, osc2, mix;
    };

    for (const auto* prompt : kPrompts)
    {
        const auto intent = analysePrompt (prompt, {}, {});

        // Attempts run to 5, past the four variations 0 to 3 the classics' tables are walked with
        // below, so attempt numbers beyond that count are covered too.
        for (int attempt = 0; attempt < 6; ++attempt)
        {
            // Two seeds silence one oscillator completely, with the mix at 0 and then at 1; the
            // other two keep both levels above zero but lopsided, by the mix (0.02) or by the
            // level (0.05 against 1).
            for (const auto& [osc1, osc2, mix] : { Seed { 1.0, 1.0, 0.02 }, Seed { 1.0, 0.0, 0.0 }, Seed { 0.0, 1.0, 1.0 }, Seed { 0.05, 1.0, 0.5 } })
            {
                SCOPED_TRACE (juce::String (prompt) + " attempt " + juce::String (attempt) + " osc " + juce::String (osc1) + "/"
                              + juce::String (osc2) + " mix " + juce::String (mix));
                // Built anew for each compile, so no value written by an earlier one can be taken
                // for a write of this one.
                auto seed = OMBRIX::Testing::makeLayoutSeed();
                OMBRIX::Testing::setSeedValue (seed, "OSC1_LEVEL", osc1);
                OMBRIX::Testing::setSeedValue (seed, "OSC2_LEVEL", osc2);
                OMBRIX::Testing::setSeedValue (seed, "MIX", mix);

                // With the effects at 0.5 and the arpeggiator on, a prompt such as "turn off fx,
                // no arp" starts from a state that has something to turn off.
                for (const auto* effect : { "DELAY_MIX", "REVERB_MIX", "CHORUS_MIX", "PHASER_MIX" })
                    OMBRIX::Testing::setSeedValue (seed, effect, 0.5);

                OMBRIX::Testing::setSeedValue (seed, "ARP_ON", 1.0);

                const auto recipe = analyseCandidateIntent (intent, attempt);
                PatchCompilerContext context;
                CompiledPatch patch;
                compilePatch (context, patch, recipe, seed, capabilities, intent);

                // Only these three kinds of error fail the test; a compile may report others and
                // still have its writes checked.
                for (const auto& error : patch.report.errors)
                {
                    EXPECT_FALSE (error.startsWith ("Unknown")) << error;
                    EXPECT_FALSE (error.startsWith ("A2 generic")) << error;
                    EXPECT_FALSE (error.contains ("lost approved parameter authority")) << error;
                }

                expectApprovedWrites (patch.report, patch.state, layout, catalogue);
            }
        }
    }
}

TEST (CompilerTablesCrossCheck, TheAnalogClassicsValuesAreApprovedAndInRange)
{
    const auto layout = layoutIds();
    const auto catalogue = buildApprovedParameterCatalog();

    // Takes the raw table value before any gate has seen it, so a value that a later clamp would
    // pull into range still fails here.
    const auto check = [&] (const char* id, float value, const juce::String& where)
    {
        SCOPED_TRACE (where + " " + id);
        EXPECT_EQ (layout.count (id), 1u);
        const auto spec = catalogue.find (id);
        ASSERT_TRUE (spec.has_value());
        EXPECT_GE (value, spec->minimum);
        EXPECT_LE (value, spec->maximum);
    };

    // The rows are kept by pointer, which needs the accessors to hand out tables that outlive
    // these loops.
    std::vector<const AnalogRow*> rows;
    for (const auto& row : analogVoiceRows())
        rows.push_back (&row);
    for (const auto& row : analogUnisonRows())
        rows.push_back (&row);
    for (const auto& row : analogFxRows())
        rows.push_back (&row);
    for (const auto* row : { &analogMonoGlideRow(), &analogDelayCueRow(), &analogReverbCueRow() })
        rows.push_back (row);

    // The kinds are walked by number, 1 to 9. A kind added beyond 9 is not reached until this
    // bound is raised.
    for (int kind = 1; kind <= 9; ++kind)
    {
        for (int v = 0; v < 4; ++v)
        {
            const auto where = "kind " + juce::String (kind) + " variation " + juce::String (v);

            // A row need not write for every kind and variation; isWritten tells a real value from
            // "leave alone", and the latter must not be held against the range.
            for (const auto* row : rows)
                if (const auto value = row->value ((AnalogRecipeKind) kind, v); isWritten (value))
                    check (row->id, value, where);

            // Targeted entries carry their values in an array with one element per variation, so
            // each needs at least four for v to stay in bounds.
            for (const auto& entry : analogTargetedWrites ((AnalogRecipeKind) kind))
                check (entry.id, entry.values[(size_t) v], where + " targeted");
        }
    }

    // The ids only the pass itself writes: the engine reset and the bundles' derived values.
    for (const auto* id : { "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE", "OSC1_MUTATE_AMOUNT", "OSC2_MUTATE_AMOUNT", "VISUALIZATION_MODE",
                            "DIST_ALGO", "OSC2_UNISON_DETUNE", "OSC2_UNISON_SPREAD", "OSC2_UNISON_DRIFT", "OSC2_UNISON_BLEND",
                            "OSC2_UNISON_PHASE_RAND" })
        check (id, 0.0f, "pass");

    // Each recipe, new and targeted, every variation, with every cue: only approved ids, inside their ranges.
    for (const auto& [type, prompt] : { std::pair { SoundType::Bass, "acid bass" }, { SoundType::Lead, "acid lead" }, { SoundType::Bass, "analog bass" }, { SoundType::Lead, "mono classic lead with echo and reverb" }, { SoundType::Lead, "mono pwm lead with delay and reverb" }, { SoundType::Pad, "pwm pad with echo" }, { SoundType::Pad, "juno pad with reverb and delay" }, { SoundType::Keys, "clean analog keys with echo" }, { SoundType::Lead, "mono detuned analog lead with delay and reverb" } })
    {
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            for (const auto transformLane : { false, true })
            {
                SCOPED_TRACE (juce::String (prompt) + " attempt " + juce::String (attempt) + (transformLane ? " targeted" : ""));
                OMBRIX::Testing::LayoutWrites w;
                CandidateRecipe recipe;
                recipe.requestedAxis = attempt;
                recipe.transformLane = transformLane;
                // The pass must take the prompt. If it declined, the report would hold no change
                // lines and the check after it would pass without having tested anything.
                ASSERT_TRUE (applyAnalogClassics (w.writes, recipe, OMBRIX::Testing::IntentFixture (type).prompt (prompt)));
                expectApprovedWrites (w.report, w.tree, layout, catalogue);
            }
        }
    }
}

TEST (CompilerTablesCrossCheck, EveryNamedRecipeRowWritesApprovedIds)
{
    const auto layout = layoutIds();
    const auto catalogue = buildApprovedParameterCatalog();

    // The type arrives as the plain int a recipe row stores and is cast back for the fixture. The
    // flag picks which of the two recipe passes has to accept the keyword.
    const auto run = [&] (const char* keyword, int type, bool archetype)
    {
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            SCOPED_TRACE (juce::String (keyword) + " attempt " + juce::String (attempt));
            OMBRIX::Testing::LayoutWrites w;
            // Set before the recipe runs, because a row may write a table slot. With no behaviour
            // model in the data, the slot is kept as the row gives it.
            w.context.wavetableData = OMBRIX::Testing::builtInTablesWithoutModels();
            CandidateRecipe recipe;
            recipe.requestedAxis = attempt;
            const PromptIntent intent = OMBRIX::Testing::IntentFixture ((SoundType) type).keywords ({ keyword });
            // A failed ASSERT leaves only this lambda, so the rows after a declined one are still
            // run.
            ASSERT_TRUE (archetype ? applyArchetypeRecipe (w.writes, recipe, intent) : applyInstrumentRecipe (w.writes, recipe, intent));
            EXPECT_TRUE (w.report.errors.isEmpty()) << w.report.errors.joinIntoString ("\n");
            expectApprovedWrites (w.report, w.tree, layout, catalogue);
        }
    };

    for (const auto& row : archetypeRecipes())
        run (row.keyword, row.soundType, true);

    for (const auto& row : instrumentRecipes())
        run (row.keyword, row.soundType, false);
}
