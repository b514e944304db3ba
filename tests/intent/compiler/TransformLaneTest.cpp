// The Transform lane and its writes: the intensity of each attempt, the
// atomic cleanup, relative moves, the positive delay contract, the route
// depth, the zero-change answer, and whole Transform requests on factory
// sounds that move only what they name.
#include <gtest/gtest.h>

#include "CompilerSeeds.h"
#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/CandidateValidation.h"
#include "intent/compiler/PatchCompiler.h"
#include "intent/compiler/TransformLane.h"
#include "intent/compiler/TransformWrites.h"
#include "processor/state/FactoryPresetInstall.h"
#include "processor/state/PresetFile.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;
using OMBRIX::Testing::setSeedValue;

namespace
{
/** A prompt whose targets sit inside every descriptor fallback's band, so only its words move anything. */
IntentFixture neutral (SoundType type, const char* prompt)
{
    IntentFixture fixture (type);
    fixture.prompt (prompt);

    // The loop walks over pointers to members, so a further target is pinned by adding its member
    // here; a target missing from the list keeps the fixture's own value.
    for (auto member : { &IntentTargets::movement, &IntentTargets::noisiness, &IntentTargets::bassEnergy, &IntentTargets::aggression })
        fixture.target (member, 0.3f);

    return fixture;
}

// Holds one seed tree, its writes and the recipe for a lane run. Put the starting values in with
// set before calling run, since the relative moves are measured from what the tree holds; then
// read the tree or the report.
struct Transform : OMBRIX::Testing::LayoutWrites
{
    CandidateRecipe recipe;

    Transform (int attempt = 0)
    {
        recipe.transformLane = true;
        recipe.seedMode = "VariationOfCurrent";
        // The attempt number reaches the lane through requestedAxis, and the variant and the
        // strength follow from it.
        recipe.requestedAxis = attempt;
    }

    Transform& set (const char* id, double value)
    {
        setSeedValue (tree, id, value);
        return *this;
    }

    Transform& run (const PromptIntent& intent)
    {
        compileTransformLane (writes, recipe, intent);
        return *this;
    }

    // Cuts each report line at its first colon to leave the parameter id. Order and repeats are
    // kept, so a comparison with a list also checks the order of the writes and that no id is
    // reported twice.
    juce::StringArray changedIds() const
    {
        juce::StringArray ids;

        for (const auto& line : report.parameterChanges)
            ids.add (line.upToFirstOccurrenceOf (":", false, false));

        return ids;
    }
};
} // namespace

TEST (TransformLane, EachAttemptHasItsVariantAndStrength)
{
    struct Case
    {
        int attempt, variant;
        float scale;
    };

    // The variant is the attempt modulo 4. The scales fit a base per variant (1, 0.82, 1.18, 0.62)
    // times 1 + 0.08 for each full round of four, held at 1.24. Attempt 15 is variant 3 in round
    // 3: 0.62 * 1.24 = 0.7688. Attempt 40 is in round 10 and still gets 1.24.
    const Case cases[] = { { 0, 0, 1.0f }, { 1, 1, 0.82f }, { 2, 2, 1.18f }, { 3, 3, 0.62f }, { 4, 0, 1.08f }, { 15, 3, 0.7688f }, { 14, 2, 1.4632f }, { 40, 0, 1.24f } };

    for (const auto& c : cases)
    {
        const auto intensity = TransformIntensity::forAttempt (c.attempt);
        EXPECT_EQ (intensity.variant, c.variant) << c.attempt;
        EXPECT_NEAR (intensity.scale, c.scale, 1.0e-5) << c.attempt;
    }

    // Attempt 7 is variant 3, and the action line counts variants from one, hence 4/4.
    Transform t (7);
    t.run (neutral (SoundType::Pad, "hmm"));
    EXPECT_EQ (t.report.appliedActions[0], "R2-c Transform lane 4/4 refinement of current sound: hmm");
}

TEST (TransformLane, ARemovalWritesOnlyItsOwnParameters)
{
    Transform t;
    // The delay values start above zero so that removing them counts as a change. The cutoff is
    // set as a witness that must stay put.
    t.set ("DELAY_MIX", 0.4).set ("DELAY_FEEDBACK", 0.5).set ("DELAY_SPREAD", 0.3).set ("FILTER1_CUTOFF", 1000.0);
    // The "bright" keyword would move the cutoff by itself; a removal has to win over it. The
    // spaces around the prompt check that the removal is still recognised.
    t.run (IntentFixture (SoundType::Pad).prompt (" remove delay ").keywords ({ "bright" }));

    EXPECT_EQ (t.changedIds(), juce::StringArray ({ "DELAY_MIX", "DELAY_FEEDBACK", "DELAY_SPREAD" }));
    EXPECT_FLOAT_EQ (*t.read ("DELAY_MIX"), 0.0f);
    EXPECT_FLOAT_EQ (*t.read ("FILTER1_CUTOFF"), 1000.0f);
    EXPECT_EQ (t.report.appliedActions.strings.getLast(),
               "R2-f atomic cleanup emitted only semantic-contract parameters; no unrelated support edits were added.");

    Transform arp;
    arp.set ("ARP_ON", 1.0);
    // The prompt itself asks for more brightness here, and the removal still leaves ARP_ON as the
    // sole change.
    arp.run (IntentFixture (SoundType::Arp).prompt ("no arp and much brighter").keywords ({ "bright" }));
    EXPECT_EQ (arp.changedIds(), juce::StringArray ("ARP_ON"));
}

TEST (TransformLane, BrightMovesTheCutoffRelativeToItsValue)
{
    struct Case
    {
        int attempt;
        const char* prompt;
        float cutoff;
    };

    // From 1000, "brighter" adds 700 at full strength. Attempt 3 has scale 0.62, so it adds 700 *
    // 0.62 = 434 and ends at 1434. "less bright" carries the same keyword, so the direction has to
    // come from the prompt.
    const Case cases[] = { { 0, "brighter", 1700.0f }, { 0, "less bright", 600.0f }, { 3, "brighter", 1434.0f } };

    for (const auto& c : cases)
    {
        Transform t (c.attempt);
        t.set ("FILTER1_CUTOFF", 1000.0);
        t.run (neutral (SoundType::Pad, c.prompt).keywords ({ "bright" }));
        EXPECT_NEAR (*t.read ("FILTER1_CUTOFF"), c.cutoff, 0.01) << c.prompt << " attempt " << c.attempt;
    }
}

TEST (TransformWrites, ThePositiveDelayContractRaisesTheMixAndASecondaryControl)
{
    struct Case
    {
        int attempt;
        double mix;
        float written;
    };

    // From 0.5 the first attempt adds 0.065 and attempt 3 adds 0.035. The two 0.95 rows show a top
    // that depends on the attempt: 0.96 for attempt 0, and 0.9 for attempt 3, which ends below its
    // start.
    const Case cases[] = { { 0, 0.5, 0.565f }, { 3, 0.5, 0.535f }, { 1, 0.1, 0.2f }, { 0, 0.95, 0.96f }, { 3, 0.95, 0.9f } };

    for (const auto& c : cases)
    {
        Transform t;
        t.set ("DELAY_MIX", c.mix);
        // Built directly instead of through run, so the contract is the sole writer. The strength
        // comes from this argument, not from the recipe, which stays at attempt 0.
        TransformWrites writes (t.writes, {}, TransformIntensity::forAttempt (c.attempt));
        writes.positiveDelayContract ("prompt-positive-delay");

        EXPECT_NEAR (*t.read ("DELAY_MIX"), c.written, 1.0e-6) << c.mix << " attempt " << c.attempt;
        EXPECT_GE (t.changedIds().size(), 2) << "the mix and a secondary control";
        EXPECT_EQ (t.report.appliedActions.strings.getLast(),
                   "R2-g positive delay Transform contract materialized DELAY_MIX plus secondary control for prompt-positive-delay.");
    }

    // A mix the contract's write leaves where it was is toggled instead.
    Transform top;
    // 0.96 is where the 0.95 case ends for the same attempt, so the normal write would change
    // nothing. The expected 0.25 shows that the contract still produces an audible difference.
    top.set ("DELAY_MIX", 0.96);
    TransformWrites writes (top.writes, {}, TransformIntensity::forAttempt (0));
    writes.positiveDelayContract ("prompt-positive-delay");
    EXPECT_NEAR (*top.read ("DELAY_MIX"), 0.25f, 1.0e-6);
}

TEST (TransformWrites, RouteDepthFollowsTheStrengthWithinItsBound)
{
    // With the scale of 1.65, 0.16 becomes 0.264. 0.7 would become 1.155, which is past the bound,
    // so 0.7 is written.
    for (const auto& [depth, written] : { std::pair { 0.16f, 0.264f }, std::pair { 0.7f, 0.7f } })
    {
        Transform t;
        t.set ("MOD3_SRC", 1).set ("MOD3_DST", 8);
        TransformIntensity strong;
        // Set by hand, because this is stronger than the scales the attempts above give and drives
        // the second depth over its bound.
        strong.scale = 1.65f;
        TransformWrites writes (t.writes, {}, strong);
        ASSERT_TRUE (writes.modRoute (3, 4, 33, depth, "transform_wavetable_movement"));
        EXPECT_NEAR (*t.read ("MOD1_DEPTH"), written, 1.0e-6) << "slot 3 holds a route: the first empty one is taken";
        EXPECT_TRUE (t.report.appliedActions.contains (
            "Applied complete Zovodev mod route transform_wavetable_movement in MOD1 (R2-c Transform P0 MOD1-8)."));
    }
}

TEST (TransformLane, NothingToChangeIsSaidInWordsAndNotCompiled)
{
    // The padding checks that the warning quotes the trimmed prompt.
    const PromptIntent intent = neutral (SoundType::Pad, "  qwzx  ");
    const char* warning = "I understood \"qwzx\" but found nothing to change on the current sound. Try a direction, e.g. brighter / "
                          "darker, wider, drier, less reverb, more / less movement, less FM, longer.";

    Transform t;
    t.run (intent);
    EXPECT_EQ (t.report.changeCount(), 0);
    EXPECT_TRUE (t.report.zeroChangeTransform);
    EXPECT_EQ (t.report.warnings, juce::StringArray (warning));

    // The same request through the whole compiler: the lane's empty result must leave the patch
    // uncompiled and its warning must survive. Other warnings may stand beside it here, so the
    // check is for containment.
    PatchCompilerContext context;
    CompiledPatch patch;
    compilePatch (context, patch, t.recipe, OMBRIX::Testing::makeLayoutSeed(), buildGeneratedCapabilityCatalog(), intent);
    EXPECT_FALSE (patch.compiled);
    EXPECT_TRUE (patch.report.warnings.contains (warning));
}

// "less reverb, brighter" on factory sounds: the reverb goes down, the cutoff up, and nothing else moves; the
// positive reverb contract that "reverb" alone would trigger does not undo the reduction.
TEST (TransformLane, ARequestOnFactorySoundsMovesOnlyWhatItNames)
{
    // createTempFile picks an unused name without creating anything, so the directory is made
    // separately.
    const auto folder = juce::File::createTempFile ("transform_presets");
    folder.createDirectory();
    const juce::StringArray names { "Warm_Analog_Pad.obxpreset", "Bright_Pluck.obxpreset", "Deep_Reese.obxpreset" };
    // Counts the presets that were found. Without it, a renamed preset would be skipped and the
    // loop would pass with nothing tested.
    int checked = 0;

    for (const auto& file : ombrix::getEmbeddedFactoryPresetFiles())
    {
        if (! names.contains (file.fileName))
            continue;

        // The presets are embedded as bytes while the loader takes a file, so each is written out
        // first.
        const auto copy = folder.getChildFile (file.fileName);
        copy.replaceWithData (file.data, file.size);
        auto seed = ombrix::loadPresetStateTree (copy);
        ASSERT_TRUE (seed.isValid()) << file.fileName;
        // Gives each preset the same reverb to reduce, whatever mix it came with.
        writeParameterToState (seed, "REVERB_MIX", 0.4f);

        const PromptIntent intent = neutral (SoundType::Pad, "less reverb, brighter").keywords ({ "reverb", "bright" });
        CandidateRecipe recipe;
        recipe.transformLane = true;
        recipe.seedMode = "VariationOfCurrent";

        PatchCompilerContext context;
        CompiledPatch patch;
        compilePatch (context, patch, recipe, seed, buildGeneratedCapabilityCatalog(), intent);

        juce::StringArray ids;
        for (const auto& line : patch.report.parameterChanges)
            ids.add (line.upToFirstOccurrenceOf (":", false, false));

        EXPECT_EQ (ids, juce::StringArray ({ "REVERB_MIX", "FILTER1_CUTOFF" })) << file.fileName << "\n"
                                                                                << patch.report.parameterChanges.joinIntoString ("\n");
        EXPECT_LT (*readParameterFromState (patch.state, "REVERB_MIX"), 0.4f) << file.fileName;
        EXPECT_GT (*readParameterFromState (patch.state, "FILTER1_CUTOFF"), *readParameterFromState (seed, "FILTER1_CUTOFF")) << file.fileName;

        // The validator's verdict is compared with the compiler's own flag, so the two must agree
        // on each preset.
        const auto info = validateCandidate (patch, recipe, seed, buildGeneratedCapabilityCatalog(), false);
        EXPECT_EQ (info.passed, patch.compiled) << file.fileName << "\n"
                                                << info.validationErrors.joinIntoString ("\n");

        // A second compile with a fresh context must give the same state. It also shows that the
        // first one left the seed alone: a ValueTree shares its data between copies, so a write
        // into the seed would make this run start from moved values.
        PatchCompilerContext againContext;
        CompiledPatch again;
        compilePatch (againContext, again, recipe, seed, buildGeneratedCapabilityCatalog(), intent);
        EXPECT_EQ (again.state.toXmlString(), patch.state.toXmlString()) << file.fileName;
        ++checked;
    }

    folder.deleteRecursively();
    EXPECT_EQ (checked, 3);
}
