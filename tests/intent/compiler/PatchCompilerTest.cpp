// The compile frame: its pre-checks in order, the identity stamp (no prompt
// text, a time that keeps its point), the clone that leaves the seed alone,
// the suppressor pre-pass and the scripted main writer through the gate,
// the oscillator body balance, the write-count floors and the verdict.
#include <gtest/gtest.h>

#include "CompilerSeeds.h"
#include "IntentFixtures.h"
#include "intent/compiler/CompilerStateTree.h"
#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/PatchCompiler.h"
#include "processor/intent/ApprovedParameterCatalog.h"
#include "processor/state/PresetMetadata.h"
#include "support/DecimalCommaLocale.h"

#include <regex>

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
/** Nine ordinary writes, enough for any floor but a texture's. */
ScriptedMainWriter nineWrites()
{
    // The order counts: the floor cases cut this list from the end to get a given number of
    // changes. Each value must also differ from the seed's, since a floor counts changes and not
    // writes.
    ScriptedMainWriter writer;

    // The first element names its type because bare braces alone give the compiler nothing to
    // deduce the list's type from; the others then convert to it.
    for (const auto& [id, value] : { std::pair { "ATTACK", 0.02f }, { "DECAY", 0.4f }, { "SUSTAIN", 0.6f }, { "RELEASE", 0.5f }, { "FILTER1_CUTOFF", 3000.0f }, { "FILTER1_RESONANCE", 0.3f }, { "DELAY_MIX", 0.2f }, { "REVERB_MIX", 0.3f }, { "REVERB_SIZE", 0.7f } })
        writer.writes.push_back ({ id, value });

    return writer;
}

// Holds everything one compile takes, so a case alters a member and then calls run(). The patch is
// a member too: references taken from a result stay valid as long as this object, but a second run
// writes over them.
struct Compile
{
    PatchCompilerContext context;
    CompiledPatch patch;
    CandidateRecipe recipe;
    juce::ValueTree seed = OMBRIX::Testing::makeLayoutSeed();
    PromptIntent intent = IntentFixture (SoundType::Pad).prompt ("warm pad");

    Compile()
    {
        // On this axis a pad made from init needs 8 changes; SafeCore would ask for 9.
        recipe.variationAxis = VariationAxis::HarmonicBody;

        // Balanced oscillators, so the body pass writes nothing unless a case unbalances them.
        OMBRIX::Testing::setSeedValue (seed, "OSC1_LEVEL", 1.0);
        OMBRIX::Testing::setSeedValue (seed, "OSC2_LEVEL", 1.0);
        OMBRIX::Testing::setSeedValue (seed, "MIX", 0.5);
    }

    // The default is an empty script, so whatever changes then comes from the frame's own passes.
    // Calling compilePatch without a writer is different: it runs the main pass that picks named
    // recipes.
    CompiledPatch& run (const ScriptedMainWriter& writer = {})
    {
        return compilePatch (context, patch, recipe, seed, buildGeneratedCapabilityCatalog(), intent, writer);
    }

    // Reads the compiled clone and not the seed. An id the state lacks gives nullopt.
    std::optional<float> read (const char* id) const { return readParameterFromState (patch.state, id); }
};
} // namespace

TEST (PatchCompiler, PreChecksRunInOrderAndStopBeforeAnyWrite)
{
    // Everything is wrong at once, because the checks collect their errors instead of stopping at
    // the first; the order of the list is then the order of the checks.
    Compile c;
    c.recipe.schemaVersion = "2.0.0";
    c.seed = {};
    // The first id is known once its spaces and letter case are set aside, so it adds no error;
    // the second is unknown.
    c.recipe.requestedCapabilities = { " LFO_Basic ", "warp_drive" };
    for (const auto& [engine, alias] : { std::pair { "Forge", "no_such_breed" }, // another letter case: not a Forge layer
                                         { "forge", "glassy_motion" },
                                         { "forge", "no_such_breed" } })
    {
        RecipeLayer layer;
        layer.engine = engine;
        layer.forgeAlias = alias;
        c.recipe.layers.add (layer);
    }
    // One known and one unknown alias, so a single route error is expected.
    c.recipe.modRouteAliases = { "motion_to_filter_cutoff", "motion_to_nowhere" };

    // Nine good writes are on offer, so an empty change list shows that the checks stopped the
    // compile before the writer.
    c.run (nineWrites());
    // One unknown capability gives two lines, its own and the summary after it. The layers give
    // one: "Forge" is passed over for its capital letter and glassy_motion is known.
    EXPECT_EQ (c.patch.report.errors, juce::StringArray ({ "Unsupported recipe schema version: 2.0.0",
                                                           "Seed state is required for the Phase 2 APVTS compiler slice.",
                                                           "Unknown generated capability: warp_drive", "Capability resolution failed.",
                                                           "Unknown Forge alias: no_such_breed", "Unknown modulation route alias: motion_to_nowhere" }));
    EXPECT_FALSE (c.patch.compiled);
    EXPECT_FALSE (c.patch.report.passed);
    // A failed check leaves no clone at all, unlike a candidate that changed nothing, whose state
    // is kept.
    EXPECT_FALSE (c.patch.state.isValid());
    EXPECT_TRUE (c.patch.report.parameterChanges.isEmpty());
    EXPECT_EQ (c.patch.generation.compilerVersion, "patch-compiler-0.5.0") << "stamped before the checks";
}

TEST (PatchCompiler, TheStampNamesTheGeneratorAndCarriesNoPromptText)
{
    // "current_state" and an empty reference name no preset, so the list of source presets stays
    // empty for them; another name is listed as it stands.
    for (const auto& [reference, listed] : { std::pair { "current_state", false }, { "", false }, { "Dusty Keys", true } })
    {
        SCOPED_TRACE (reference);
        Compile c;
        // Both the text and the hash are supplied, so the empty stamp fields below show that they
        // were held back and not merely absent.
        c.intent.redactedPrompt = "my secret project pad";
        c.intent.promptHash = "sha256:0123";
        c.recipe.seedReference = reference;
        const auto& generation = c.run().generation;

        EXPECT_EQ (generation.system, "OmbrixIntentEngine");
        EXPECT_EQ (generation.generatorVersion, "intent-engine-0.5.0");
        EXPECT_EQ (generation.intentSchemaVersion, "1.0.0");
        EXPECT_EQ (generation.recipeSchemaVersion, "1.0.0");
        EXPECT_EQ (generation.compilerVersion, "patch-compiler-0.5.0");
        EXPECT_EQ (generation.sourcePresetIds, listed ? juce::StringArray (reference) : juce::StringArray());
        EXPECT_EQ (generation.sourcePromptHash, "");
        EXPECT_EQ (generation.sourcePromptRedacted, "");

        // The side-car written from the stamp holds neither the prompt nor its hash.
        ombrix::PresetInfo info;
        info.name = "Generated";
        info.generated = generation;
        const auto sideCar = ombrix::presetMetadataJson (info);
        EXPECT_FALSE (sideCar.contains ("secret"));
        EXPECT_FALSE (sideCar.contains ("sha256:0123"));
        // The time from the stamp is found in the side-car, which proves that the stamp got there
        // and gives the two absences above their meaning.
        EXPECT_TRUE (sideCar.contains (generation.createdUtc));
    }

    // Set after the loop, so the cases above run in the usual locale. Under this one a number
    // formatted by locale would end in "30,123", which the pattern refuses because it wants a
    // point and three digits.
    OMBRIX::Testing::ScopedGlobalLocale comma (OMBRIX::Testing::decimalCommaLocale());
    Compile c;
    const auto stamp = c.run().generation.createdUtc;
    EXPECT_TRUE (std::regex_match (stamp.toStdString(), std::regex (R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d))"))) << stamp;
}

TEST (PatchCompiler, TheBodyPassKeepsBothOscillatorsAudible)
{
    // The ratio is kept as text because it is compared inside report lines, which print it with
    // four decimals.
    struct Case
    {
        float osc1, osc2, mix;
        std::vector<const char*> changes; ///< the body pass's change lines, in order
        const char* ratio;
    };

    // The ratio is the weaker oscillator's share over the stronger's, oscillator 1 weighted by 1 -
    // MIX and oscillator 2 by MIX. At MIX 0.1 it is 0.1 / 0.9 = 0.11, below 0.35, so MIX goes to
    // 0.35 / 1.35 = 0.259259; from the other side it goes to 1 / 1.35 = 0.740741. With MIX at 0.5
    // the weak level is raised instead. A silent oscillator 2 with MIX at 0 needs both steps,
    // level first.
    const Case cases[] = {
        { 1.0f, 1.0f, 0.1f, { "MIX: 0.100000 -> 0.259259" }, "0.3500" },
        { 1.0f, 0.2f, 0.5f, { "OSC2_LEVEL: 0.200000 -> 0.350000" }, "0.3500" },
        { 0.1f, 1.0f, 0.5f, { "OSC1_LEVEL: 0.100000 -> 0.350000" }, "0.3500" },
        { 1.0f, 0.0f, 0.0f, { "OSC2_LEVEL: 0.000000 -> 1.000000", "MIX: 0.000000 -> 0.259259" }, "0.3500" },
        { 1.0f, 1.0f, 0.9f, { "MIX: 0.900000 -> 0.740741" }, "0.3500" },
        { 1.0f, 1.0f, 0.5f, {}, "1.0000" },
        { 0.0f, 0.0f, 0.5f, {}, "1.0000" }, // both silent: nothing to balance
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.osc1) + " " + juce::String (c.osc2) + " " + juce::String (c.mix));
        Compile compile;
        OMBRIX::Testing::setSeedValue (compile.seed, "OSC1_LEVEL", c.osc1);
        OMBRIX::Testing::setSeedValue (compile.seed, "OSC2_LEVEL", c.osc2);
        OMBRIX::Testing::setSeedValue (compile.seed, "MIX", c.mix);
        const auto& report = compile.run().report;

        juce::StringArray expected;
        for (const auto* line : c.changes)
            expected.add (line);

        // The whole list is compared, so an extra write by any pass fails the case as much as a
        // missing one.
        EXPECT_EQ (report.parameterChanges, expected);
        // The body pass's verdict is its last line; only the performance pass's summary follows it.
        const auto& applied = report.appliedActions;
        // An assert and not an expect, because the lines below index from the end and need two
        // entries.
        ASSERT_GE (applied.size(), 2);
        EXPECT_TRUE (applied[applied.size() - 1].startsWith ("Applied atomic native-effectiveness"));
        EXPECT_EQ (applied[applied.size() - 2], "A2 oscillator body classifier=GENERIC_CREATE_DUAL_BODY; direct-body ratio=" + juce::String (c.ratio) + ".");
        // The classifier line is there in every case, but the correction line just when something
        // was changed.
        EXPECT_EQ (report.appliedActions.contains ("A2 GENERIC_CREATE_DUAL_BODY correction applied; direct-body ratio=" + juce::String (c.ratio) + "."),
                   ! c.changes.empty());
    }

    // A variation of the current sound owns its balance. The same levels with MIX at 0 would be
    // raised to 0.259259 in a patch made from init.
    Compile donor;
    donor.recipe.seedMode = "VariationOfCurrent";
    OMBRIX::Testing::setSeedValue (donor.seed, "MIX", 0.0);
    EXPECT_TRUE (donor.run().report.appliedActions.contains ("A2 oscillator body classifier=DONOR_OWNED; donor oscillator asymmetry preserved."));
    EXPECT_EQ (donor.read ("MIX"), 0.0f);

    // A named recipe keeps its own oscillator levels, however unbalanced.
    Compile named;
    OMBRIX::Testing::setSeedValue (named.seed, "MIX", 0.0);
    // No keywords are given, so the recipe has to be found from the prompt's wording.
    named.intent = IntentFixture (SoundType::Pad).prompt ("warm analog pad");
    // Called without a writer, since run() would pass an empty script in place of the pass that
    // applies the named recipe.
    compilePatch (named.context, named.patch, named.recipe, named.seed, buildGeneratedCapabilityCatalog(), named.intent);
    EXPECT_TRUE (named.patch.report.appliedActions.contains (
        "A2 oscillator body classifier=NAMED_OSCILLATOR_AUTHORITY; Analog Classics oscillator levels preserved."));
    EXPECT_EQ (named.read ("MIX"), 0.0f);
}

TEST (PatchCompiler, FloorsAndTheVerdictOnTheChangeCount)
{
    struct Case
    {
        const char* seedMode;
        SoundType type;
        VariationAxis axis;
        bool transform;
        int floor;
    };

    // A texture needs 12 whatever the seed mode or axis. SafeCore lifts a patch made from init
    // from 8 to 9 but leaves a retrieval at 5. The transform lane comes before all of these: even
    // a texture then needs a single change.
    const Case cases[] = {
        { "CreateFromInit", SoundType::Pad, VariationAxis::HarmonicBody, false, 8 },
        { "VariationOfCurrent", SoundType::Pad, VariationAxis::HarmonicBody, false, 5 },
        { "RetrievalSeed", SoundType::Texture, VariationAxis::HarmonicBody, false, 12 },
        { "CreateFromInit", SoundType::Pad, VariationAxis::SafeCore, false, 9 },
        { "RetrievalSeed", SoundType::Pad, VariationAxis::SafeCore, false, 5 },
        { "CreateFromInit", SoundType::Texture, VariationAxis::SafeCore, false, 12 },
        { "VariationOfCurrent", SoundType::Texture, VariationAxis::SafeCore, true, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.seedMode) + " " + soundTypeName (c.type) + " " + variationAxisName (c.axis));
        Compile compile;
        compile.recipe.seedMode = c.seedMode;
        compile.recipe.variationAxis = c.axis;
        compile.recipe.transformLane = c.transform;
        compile.intent.soundType = c.type;
        EXPECT_EQ (writeCountFloor (compile.recipe, compile.intent), c.floor);

        // One change short of the floor fails with the floor named; the floor itself compiles.
        auto writer = nineWrites();
        // Nine writes are all there are, so a floor of 12 cannot be reached and both attempts
        // fail. A floor of 8 is tried with 7 writes, which fails, and then with 8, which compiles.
        writer.writes.resize ((size_t) std::min (c.floor, 9));
        const auto enough = c.floor <= 9;

        // A floor of 1 has no short attempt here: zero changes give an error of their own, checked
        // in the last loop.
        if (c.floor > 1)
        {
            auto shortWriter = writer;
            shortWriter.writes.resize ((size_t) std::min (c.floor, 9) - 1);
            const auto& report = compile.run (shortWriter).report;
            EXPECT_FALSE (compile.patch.compiled);
            EXPECT_EQ (report.errors.strings.getLast(), "Candidate changed fewer than " + juce::String (c.floor) + " approved APVTS parameters for seed mode "
                                                            + c.seedMode + ".");
        }

        // Compiles into the same patch as the short attempt, so that attempt's failure must not
        // carry over into this verdict.
        const auto& report = compile.run (writer).report;
        EXPECT_EQ (compile.patch.compiled, enough);
        EXPECT_EQ (report.passed, enough);
        // The traceability note belongs to a candidate that passed; a failed one must not have it.
        EXPECT_EQ (report.skippedActions.contains (texts::kTraceabilityKept), enough);
    }

    // An empty script on a balanced seed changes nothing. The lane decides which error is given,
    // and it stands alone: the floor's message is not added to it.
    for (const auto transform : { true, false })
    {
        Compile nothing;
        nothing.recipe.transformLane = transform;
        const auto& report = nothing.run().report;
        EXPECT_EQ (report.zeroChangeTransform, transform);
        EXPECT_EQ (report.errors, juce::StringArray (transform ? texts::kZeroChangeTransform : texts::kNoOpCandidate));
        EXPECT_FALSE (nothing.patch.compiled);
        EXPECT_TRUE (nothing.patch.state.isValid()) << "the clone is kept for validation to read";
    }
}

TEST (PatchCompiler, AnAttemptWritesOnlyThroughTheGateOnACloneInOneWalk)
{
    Compile c;
    c.intent = IntentFixture (SoundType::Lead).prompt ("a dry lead").keywords ({ "dry" });
    // A delay in the seed gives the suppressor something to silence, and makes the clone differ
    // from the seed.
    OMBRIX::Testing::setSeedValue (c.seed, "DELAY_MIX", 0.4);
    // Kept as text because a copied ValueTree is a second handle on the same data and would change
    // along with the seed.
    const auto seedBefore = c.seed.toXmlString();

    auto writer = nineWrites();
    // Two writes the gate has to handle: an id outside the approved list, and a cutoff far beyond
    // its range. The cutoff was already written as 3000, so the 20000 read below comes from this
    // later write.
    writer.writes.push_back ({ "OSC1_SECRET", 1.0f });
    writer.writes.push_back ({ "FILTER1_CUTOFF", 1.0e9f });

    // The counter runs on across compiles, so the difference is what counts. A second walk would
    // mean that some pass had built an index of its own.
    const auto walksBefore = IndexedStateTree::fullWalkCount();
    const auto& report = c.run (writer).report;
    EXPECT_EQ (IndexedStateTree::fullWalkCount(), walksBefore + 1) << "one index for the whole compile";
    EXPECT_EQ (c.seed.toXmlString(), seedBefore) << "the seed is never written";

    EXPECT_TRUE (report.appliedActions[0].startsWith ("Cloned intent seed APVTS state. Seed mode=CreateFromInit; seed source=unset; "
                                                      "loadedPatchIndependent=true."));
    EXPECT_EQ (report.appliedActions[1], "CreateFromInit uses the generated init template and does not fall back to the loaded patch.");
    // The third line is already the suppressor's write, so the effects are silent before the
    // scripted writes begin.
    EXPECT_TRUE (report.appliedActions[2].startsWith ("Set approved APVTS parameter DELAY_MIX: 0.400000 -> 0.000000"));
    EXPECT_TRUE (report.appliedActions.contains ("Absolute suppressor pre-pass applied before ordinary Zovodev writes: delay_mix=0, "
                                                 "reverb_mix=0/reverb_bypass=1, chorus_mix=0/phaser_mix=0."));

    // The scripted writes: the dry prompt keeps the effects silent, the gate refuses and clamps.
    EXPECT_EQ (c.read ("DELAY_MIX"), 0.0f);
    // The script asked for 0.3 after the pre-pass had set 0, so the gate has to hold the
    // suppression for later writes as well.
    EXPECT_EQ (c.read ("REVERB_MIX"), 0.0f);
    EXPECT_TRUE (report.skippedActions.contains ("Suppressed reverb parameter by dry/no-reverb/no-space intent: REVERB_SIZE"));
    EXPECT_TRUE (report.skippedActions.contains ("Rejected non-approved parameter ID: OSC1_SECRET"));
    EXPECT_EQ (c.read ("FILTER1_CUTOFF"), 20000.0f);
    // A refused id must not appear in the state either, not even as a new node.
    EXPECT_EQ (c.read ("OSC1_SECRET"), std::nullopt);

    // Run twice, the same lines in the same order and the same tree.
    Compile again;
    again.intent = c.intent;
    // A deep copy, so the two compiles share no tree; the final comparison is therefore by
    // content.
    again.seed = c.seed.createCopy();
    again.run (writer);
    EXPECT_EQ (again.patch.report.appliedActions, report.appliedActions);
    EXPECT_EQ (again.patch.report.skippedActions, report.skippedActions);
    EXPECT_EQ (again.patch.report.parameterChanges, report.parameterChanges);
    EXPECT_TRUE (again.patch.state.isEquivalentTo (c.patch.state));
}

TEST (PatchCompiler, AnAttemptOnTheFullLayoutTakesMillisecondsNotSeconds)
{
    // Unindexed, each read searched 2219 nodes (about 0.2 ms), and an attempt took 0.5 to 2 s. The ceiling is
    // loose for a loaded machine; the benchmark (bench/intent) gives the figure.
    Compile c;
    c.context.wavetableData = makeBuiltInWavetableDataView();
    auto writer = nineWrites();

    // Fills the script up to 60 writes with continuous parameters, each at 37% of its range, so a
    // range of 0 to 1 gives 0.37. Switches and stepped values are left out.
    for (const auto& spec : buildApprovedParameterCatalog())
        if (! spec.discrete && ! spec.toggle && writer.writes.size() < 60)
            writer.writes.push_back ({ spec.id, spec.minimum + (spec.maximum - spec.minimum) * 0.37f });

    // The fastest of five runs is kept, because other load on the machine can add time but not
    // take it away. The start value is above any real run.
    double fastest = 1.0e9;

    for (int run = 0; run < 5; ++run)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        c.run (writer);
        // Validation is part of an attempt, so it is timed with the compile.
        validateCandidate (c.patch, c.recipe, c.seed, buildGeneratedCapabilityCatalog(), false);
        fastest = std::min (fastest, juce::Time::getMillisecondCounterHiRes() - start);
    }

    // Guards the timing: a compile that refused most of its writes would be quick and prove
    // nothing. Ten of the 60 may go uncounted.
    ASSERT_GE (c.patch.report.changeCount(), 50);
    RecordProperty ("attemptMilliseconds", juce::String (fastest, 3).toStdString());
    EXPECT_LT (fastest, 100.0);
}
