// The perception guard's table choice, on a small fixture document of
// behaviour models read through the document parser (never the shipped
// values, which a new analysis rewrites): the harshness allowance, the keep
// margin, an uncertain request, a rival not yet loaded, no models at all,
// and the gate's line when the guard moves a slot.
#include <gtest/gtest.h>

#include "IntentFixtures.h"
#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/WavetableChoice.h"

using namespace OMBRIX::Wavetable;

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;
using OMBRIX::Wavetable::WavetableBehaviorData;
using OMBRIX::Wavetable::WavetableBehaviorModel;

namespace
{
// The confidence value is used for both the brightness and the overall confidence of the model.
// The loaded flag goes to the catalogue entry alone, so a table can have a full model and still
// count as not loaded.
struct FixtureTable
{
    int slot;
    float roughness, confidence;
    bool loaded;
};

// Brightness is fixed at 0.5 for each fixture table, the same value calmPrompt asks for, so
// brightness adds no distance and roughness is what separates the tables. Features not set here
// keep their defaults.
WavetableBehaviorModel model (const FixtureTable& table)
{
    WavetableBehaviorModel m;
    m.slot = table.slot;
    m.stableId = "fixture.table." + juce::String (table.slot);
    m.analysisVersion = "fixture";
    m.aggregate.brightnessProxy01 = 0.5f;
    m.aggregate.brightnessConfidence01 = table.confidence;
    m.aggregate.confidence01 = table.confidence;
    m.aggregate.roughness01 = table.roughness;
    m.aggregate.available = true;
    return m;
}

/** A view of the fixture tables, all usable, their models read back from a written document. */
std::shared_ptr<const WavetableDataView> viewOf (const std::vector<FixtureTable>& tables, bool withModels = true)
{
    std::vector<WavetableBehaviorModel> models;
    auto view = std::make_shared<WavetableDataView>();

    for (const auto& table : tables)
    {
        models.push_back (model (table));
        WavetableCatalogEntry entry;
        entry.slot = table.slot;
        entry.stableId = models.back().stableId;
        entry.loaded = table.loaded;
        view->entries.push_back (entry);
        // A slot is listed as usable even when its entry is not loaded, which lets the tests offer
        // an unloaded table as a rival.
        view->usableSlots.push_back (table.slot);
    }

    auto store = std::make_shared<WavetableBehaviorData>();
    juce::String error;
    // The models go through the writer and the parser, so the tests depend on the document format
    // as well as on the choice. Without models an empty list is written, which still has to parse.
    // EXPECT is used because a fatal gtest assertion cannot stand in a function that returns a
    // value.
    EXPECT_TRUE (parseWavetableBehaviorData (*store, writeWavetableBehaviorData (withModels ? models : std::vector<WavetableBehaviorModel> {}, "1.0.0"),
                                             &error))
        << error;
    view->behaviour = store;
    return view;
}

/** A calm mid-bright prompt: brightness 0.5, no roughness or flatness asked for, so a table's distance is
    0.42 x its roughness (with full confidence). */
PromptIntent calmPrompt()
{
    return IntentFixture (SoundType::Pad)
        .target (&IntentTargets::brightness, 0.5f)
        .target (&IntentTargets::aggression, 0.0f)
        .target (&IntentTargets::digital, 0.0f)
        .target (&IntentTargets::metallic, 0.0f);
}

float roughnessBetterBy (float requestedRoughness, float margin)
{
    return (0.42f * requestedRoughness - margin) / 0.42f;
}
} // namespace

TEST (WavetableChoice, TheAllowanceFollowsThePromptsWordsAndTargets)
{
    EXPECT_EQ (harshnessAllowance (IntentFixture (SoundType::Pad).prompt ("a harsh pad")), 1.0f);
    // With all four targets at or below the neutral level and no prompt words, nothing raises the
    // allowance, so it stays at 0.
    EXPECT_NEAR (harshnessAllowance (calmPrompt()), 0.0f, 1.0e-6f);
    EXPECT_NEAR (harshnessAllowance (IntentFixture (SoundType::Pad).prompt ("pad")), 0.36f, 1.0e-6f); // aggression 0.5 x 0.72
    EXPECT_NEAR (harshnessAllowance (IntentFixture (SoundType::Pad).prompt ("glitch pad")), 0.88f, 1.0e-6f);
    // Aggression is set to 0 here and in the riser check, so the 0.36 that an untouched aggression
    // target gives a plain pad cannot explain the result.
    EXPECT_NEAR (harshnessAllowance (IntentFixture (SoundType::Keys).prompt ("fm keys").target (&IntentTargets::aggression, 0.0f)),
                 0.68f, 1.0e-6f);
    EXPECT_NEAR (harshnessAllowance (IntentFixture (SoundType::Riser).prompt ("riser").target (&IntentTargets::aggression, 0.0f)), 0.58f, 1.0e-6f);
}

TEST (WavetableChoice, ARivalReplacesTheRequestOnlyWhenClearlyBetter)
{
    struct Case
    {
        const char* what;
        std::vector<FixtureTable> tables;
        int expected;
    };

    const auto rough = 0.5f;
    // Slot 2 is the request in each case. The first two cases place the keep margin between 0.05
    // and 0.1001; the extra 0.0001 keeps float rounding from deciding the second one. In the tie,
    // the request is at distance 0.42 x 0.9 = 0.378 and slots 3 and 4 are both at 0, so the order
    // of the tables decides. The uncertain request stays although its rival is at distance 0.
    const Case cases[] = {
        { "better by 0.05 keeps the request", { { 2, rough, 1.0f, true }, { 3, roughnessBetterBy (rough, 0.05f), 1.0f, true } }, 2 },
        { "better by 0.1 replaces it", { { 2, rough, 1.0f, true }, { 3, roughnessBetterBy (rough, 0.1001f), 1.0f, true } }, 3 },
        { "an uncertain request is kept unscored", { { 2, rough, 0.1f, true }, { 3, 0.0f, 1.0f, true } }, 2 },
        { "a rival no instance has loaded can win", { { 2, rough, 1.0f, true }, { 3, 0.0f, 1.0f, false } }, 3 },
        { "ties keep the earlier rival", { { 2, 0.9f, 1.0f, true }, { 3, 0.0f, 1.0f, true }, { 4, 0.0f, 1.0f, true } }, 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        PatchCompilerContext context;
        context.intent = calmPrompt();
        context.wavetableData = viewOf (c.tables);
        EXPECT_EQ (chooseTableSlot (context, 2, 1, 34), c.expected);
    }

    // With an empty document, and without an intent, the requested slot passes unchanged.
    PatchCompilerContext empty;
    empty.intent = calmPrompt();
    // With models, slot 3 would win here by 0.42 x 0.5 = 0.21. Getting slot 2 back therefore shows
    // that missing models turn the choice off, not that the tables were too close.
    empty.wavetableData = viewOf ({ { 2, rough, 1.0f, true }, { 3, 0.0f, 1.0f, true } }, false);
    EXPECT_EQ (chooseTableSlot (empty, 2, 1, 34), 2);
    PatchCompilerContext noIntent;
    // The models are present this time and the intent is what is missing, so each of the two
    // preconditions is tested alone.
    noIntent.wavetableData = viewOf ({ { 2, rough, 1.0f, true }, { 3, 0.0f, 1.0f, true } });
    EXPECT_EQ (chooseTableSlot (noIntent, 2, 1, 34), 2);
}

TEST (WavetableChoice, TheGateWritesTheGuardedSlotAndSaysSo)
{
    PatchCompilerContext context;
    context.intent = calmPrompt();
    // The rival is better by 0.21, well over the margin, and is not loaded, so the write also
    // covers a move to a table that has yet to be loaded.
    context.wavetableData = viewOf ({ { 2, 0.5f, 1.0f, true }, { 3, 0.0f, 1.0f, false } });
    juce::ValueTree tree ("PARAMS_V2");
    IndexedStateTree state (tree);
    CompileReport report;
    const auto spec = buildApprovedParameterCatalog().find ("OSC1_WT_TABLE");
    ASSERT_TRUE (spec.has_value());

    // The call asks for 2 and still returns true: a slot moved by the guard counts as an applied
    // write, and the tree, the report and the context must then all agree on 3.
    EXPECT_TRUE (applyApprovedWrites (context, state, *spec, 2.0f, report));
    EXPECT_EQ (readParameterFromState (tree, "OSC1_WT_TABLE"), 3.0f);
    EXPECT_TRUE (report.appliedActions.contains ("Perception guard adjusted OSC1_WT_TABLE from 2.000000 to 3.000000."));
    EXPECT_TRUE (context.perceptionGuardAdjusted);
    // The context holds the slot that was written, not the one requested, so code that reads it
    // later sees the table actually in the state.
    EXPECT_EQ (context.osc1TableSlot, 3);
}

TEST (WavetableChoice, TheGuardPullsAHarshPositionAndLevelBackUnlessHarshnessIsAsked)
{
    // One harsh table: every aggregate feature at 1, and a curve calm at its start (calm region 0..0.2).
    WavetableBehaviorModel harsh = model ({ 2, 1.0f, 1.0f, true });
    auto& a = harsh.aggregate;
    a.brightnessProxy01 = a.flatness01 = a.volatility01 = a.zeroCrossDensity01 = a.centroidJitter01 = 1.0f;
    harsh.curve.points = 3;
    // The three points lie at positions 0, 0.5 and 1, so both curves rise from 0 to 1 over the
    // first half and stay at 1 after it.
    harsh.curve.brightness01 = { 0.0f, 1.0f, 1.0f };
    harsh.curve.roughness01 = { 0.0f, 1.0f, 1.0f };
    harsh.curve.calmRegionStart01 = 0.0f;
    harsh.curve.calmRegionEnd01 = 0.2f;
    harsh.curve.curveConfidence01 = 1.0f;
    harsh.curve.authoritative = true;
    ASSERT_TRUE (harsh.isValid());

    auto view = std::make_shared<WavetableDataView>();
    auto store = std::make_shared<WavetableBehaviorData>();
    // This view gets a behaviour document but no catalogue entries or usable slots. The model
    // lookup for slot 2 below works from the document alone.
    ASSERT_TRUE (parseWavetableBehaviorData (*store, OMBRIX::Wavetable::writeWavetableBehaviorData ({ harsh }, "1.0.0"), nullptr));
    view->behaviour = store;

    // Position 0.25 is halfway between the first two points, giving 0.5. The fallback of 9 lies
    // outside the 0 to 1 range of the curve, so it could not be mistaken for a curve value; an
    // empty curve returns it.
    EXPECT_NEAR (curveValueAt (harsh.curve.brightness01, 0.25f, 9.0f), 0.5f, 1.0e-6f);
    EXPECT_EQ (curveValueAt ({}, 0.25f, 9.0f), 9.0f);

    for (const auto* prompt : { "a calm pad", "a harsh pad" })
    {
        SCOPED_TRACE (prompt);
        PatchCompilerContext context;
        context.wavetableData = view;
        context.intent = IntentFixture (SoundType::Pad).prompt (prompt).target (&IntentTargets::aggression, 0.0f);
        // The test calls the guard directly, so the allowance, the model and the position are
        // filled in by hand. The allowance is computed from the intent, which must be set first.
        context.roughnessAllowance = harshnessAllowance (*context.intent);
        context.osc1Model = findBehaviourModelForSlot (context, 2);
        // Position 1 is the harsh end, where both curves read 1.
        context.osc1Position = 1.0f;
        ASSERT_NE (context.osc1Model, nullptr);
        const auto guarded = juce::String (prompt) == "a calm pad";

        // The guarded position of 0.1 is the middle of the calm region 0 to 0.2. The harsh prompt
        // has an allowance of 1, so its position and level pass unchanged.
        EXPECT_NEAR (perceptionGuardValue (context, "OSC1_WT_POSITION", 1.0f), guarded ? 0.1f : 1.0f, 1.0e-5f);
        EXPECT_NEAR (perceptionGuardValue (context, "OSC1_LEVEL", 1.0f), guarded ? 0.56f : 1.0f, 1.0e-5f);
        EXPECT_EQ (perceptionGuardValue (context, "OSC1_LEVEL", 0.0f), 0.0f) << "a level of 0 passes";
        // The guard passes a parameter outside the oscillator's position and level through
        // untouched, for both prompts.
        EXPECT_EQ (perceptionGuardValue (context, "FILTER1_CUTOFF", 900.0f), 900.0f);

        // A position inside the allowance stays: harshness at 0.1 is about 0.53, under the limit of 0.56.
        EXPECT_EQ (perceptionGuardValue (context, "OSC1_WT_POSITION", 0.1f), 0.1f);
    }

    PatchCompilerContext noModels;
    noModels.wavetableData = viewOf ({ { 2, 1.0f, 1.0f, true } }, false);
    // No model and no intent are set here, so the full level comes back as it went in.
    EXPECT_EQ (perceptionGuardValue (noModels, "OSC1_LEVEL", 1.0f), 1.0f);
}

TEST (WavetableChoice, TheShippedDocumentHoldsAModelForEveryBuiltInSlot)
{
    PatchCompilerContext context;
    context.wavetableData = makeBuiltInWavetableDataView();

    // Checks that a model exists for each slot, not what it holds, so a new analysis can change
    // the values without breaking this test.
    for (int slot = 1; slot <= 34; ++slot)
        EXPECT_NE (findBehaviourModelForSlot (context, slot), nullptr) << slot;
}
