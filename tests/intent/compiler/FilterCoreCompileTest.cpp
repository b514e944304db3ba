// The FILTER CORE compile: architecture choice, rejections, the linked
// Filter-B forms, what is and is not written, a line that claims only what
// landed, and the headroom a brightness macro needs from init.
#include <gtest/gtest.h>

#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/CompilerTexts.h"
#include "intent/compiler/FilterCoreCompile.h"
#include "intent/compiler/PromptCueTests.h"
#include "intent/compiler/SemanticRouteEvaluation.h"

#include <cmath>

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
// A plan with Filter-A alone, which compiles as "single_stage_safe" with a balance of 0. The tests
// start from it and change just the fields their case is about.
FilterCorePlan plan (const char* modelA = "lp12", float cutoffA = 1000.0f)
{
    FilterCorePlan made;
    made.enabled = true;
    made.filterA.active = true;
    made.filterA.role = "body_containment";
    made.filterA.model = modelA;
    made.filterA.cutoffHz = cutoffA;
    return made;
}

// Takes the plan by value, so the caller's copy stays as it was. Routing, link and strategy are
// left alone; a case that needs them sets them afterwards.
FilterCorePlan withFilterB (FilterCorePlan made, const char* model, const char* role = "articulation")
{
    made.filterB.active = true;
    made.filterB.model = model;
    made.filterB.role = role;
    made.filterB.cutoffHz = 3000.0f;
    return made;
}

// Each instance brings its own seed tree and report, so cases cannot affect each other. The
// compile leaves its results in two places: the plan as finally decided in effective, and the
// stored values in the tree.
struct Compile : OMBRIX::Testing::LayoutWrites
{
    FilterCorePlan effective;

    Compile& run (const FilterCorePlan& input)
    {
        compileFilterCore (writes, input, effective);
        return *this;
    }

    // Tells whether a write was reported, which read() cannot: it returns the seed's value for an
    // untouched parameter as well. The added colon keeps an id from matching a longer one that
    // begins with it.
    bool changed (const juce::String& id) const
    {
        for (const auto& line : report.parameterChanges)
            if (line.startsWith (id + ":"))
                return true;

        return false;
    }
};
} // namespace

// A disabled plan with known models is no error: it is accepted silently and its effective
// strategy becomes "none".
TEST (FilterCoreCompile, ADisabledPlanWritesNothing)
{
    Compile compile;
    auto input = plan();
    input.enabled = false;
    compile.run (input);
    EXPECT_EQ (compile.report.changeCount(), 0);
    EXPECT_TRUE (compile.report.appliedActions.isEmpty() && compile.report.errors.isEmpty());
    EXPECT_EQ (compile.effective.strategyId, "none");
}

TEST (FilterCoreCompile, ArchitectureByFirstMatch)
{
    struct Case
    {
        FilterCorePlan input;
        const char* strategy;
        float balance;
    };

    // This plan also fits the parallel and the linked case, but the cleanup role is matched first.
    // It turns bp12 into hp12, drops both requests and gives the serial form with balance 0.45,
    // where a plain bp12 articulation gets 0.55.
    auto cleanup = withFilterB (plan(), "bp12", "highpass_cleanup");
    cleanup.routing = "parallel";
    cleanup.link = true;
    // Formant would also match "serial_body_formant"; the parallel routing is tested earlier and
    // wins.
    auto parallel = withFilterB (plan(), "formant");
    parallel.routing = "parallel";
    auto colour = withFilterB (plan(), "bp12");
    colour.link = true;
    auto comb = withFilterB (plan(), "comb");
    comb.filterB.drive = 0.9f;
    auto performance = withFilterB (plan(), "notch");
    performance.strategyId = "performance_balance";

    const Case cases[] = {
        { plan(), "single_stage_safe", 0.0f },
        { cleanup, "serial_body_articulation", 0.45f },
        { parallel, "parallel_dual_color", 0.5f },
        { colour, "linked_color_offset", 0.55f },
        { withFilterB (plan(), "phase"), "serial_body_phase", 0.6f },
        { withFilterB (plan(), "formant"), "serial_body_formant", 0.55f },
        { comb, "serial_body_comb", 0.5f },
        { performance, "performance_balance", 0.5f },
        { withFilterB (plan(), "bp12"), "serial_body_articulation", 0.55f },
    };

    // The balance is checked twice, in the effective plan and in the tree, so the plan handed back
    // cannot differ from what was stored.
    for (const auto& c : cases)
    {
        Compile compile;
        compile.run (c.input);
        EXPECT_EQ (compile.effective.strategyId, c.strategy);
        EXPECT_FLOAT_EQ (compile.effective.balance, c.balance) << c.strategy;
        EXPECT_NEAR (*compile.read ("FILTER_BALANCE"), c.balance, 1.0e-6) << c.strategy;
        EXPECT_TRUE (compile.report.errors.isEmpty()) << compile.report.errors.joinIntoString ("\n");
        EXPECT_TRUE (compile.report.appliedActions.contains (texts::kFilterCoreApplied)) << c.strategy;
    }

    // The cleanup case once more, for what its role overrides: both the requested parallel routing
    // and the link are gone from the effective plan and from the tree.
    Compile compile;
    compile.run (cleanup);
    EXPECT_EQ (compile.effective.filterB.model, "hp12");
    EXPECT_FALSE (compile.effective.link);
    EXPECT_EQ (compile.effective.routing, "serial");
    EXPECT_EQ (compile.effective.filterB.cutoffSemantic, "absolute_hz");
    EXPECT_EQ (*compile.read ("FILTER2_TYPE"), 2.0f);
    EXPECT_EQ (*compile.read ("FILTER_ROUTING"), 0.0f);
    EXPECT_EQ (*compile.read ("FILTER_LINK"), 0.0f);

    Compile combed;
    combed.run (comb);
    // The comb's requested drive of 0.9 is cut to 0.62.
    EXPECT_FLOAT_EQ (combed.effective.filterB.drive, 0.62f);
}

// A spread of 70 semitones is asked for above a Filter-A at 1000 Hz. Up to 18 kHz there are only
// 12 x log2 (18) = 50.04, and that is what the effective plan keeps.
TEST (FilterCoreCompile, ABandWindowStoresItsSpreadWithinTheRoom)
{
    auto input = withFilterB (plan ("lp24_ladder", 1000.0f), "hp12", "band_window");
    input.link = true;
    input.filterB.linkedSpreadSemitones = 70.0f;
    input.filterB.resonance = 0.7f;

    Compile compile;
    compile.run (input);

    const auto room = 12.0 * std::log2 (18.0); // 50.04, below the 63.86 the low side allows
    EXPECT_EQ (compile.effective.strategyId, "linked_band_window");
    EXPECT_NEAR (compile.effective.filterB.linkedSpreadSemitones, room, 1.0e-4);
    EXPECT_EQ (compile.effective.filterB.cutoffSemantic, "linked_spread_semitones");
    // Not the frequency of Filter-B, which would be 18 kHz at this spread: while linked, the
    // parameter holds the spread in encoded form.
    EXPECT_NEAR (*compile.read ("FILTER2_CUTOFF"), 6353.0, 2.0);
    // The plan asked for a resonance of 0.7, yet a band window leaves Filter-B's resonance and
    // envelope amount unwritten.
    EXPECT_FALSE (compile.changed ("FILTER2_RESONANCE"));
    EXPECT_FALSE (compile.changed ("FILTER2_ENV_AMOUNT"));
}

TEST (FilterCoreCompile, AColourOffsetIsHeldInsideTheCutoffRange)
{
    auto input = withFilterB (plan ("lp12", 12000.0f), "bp12");
    input.link = true;
    input.filterB.linkedOffsetSemitones = 24.0f; // 48 kHz wanted, 18 kHz possible

    Compile compile;
    compile.run (input);

    // From 12 kHz up to 18 kHz there is room for 12 x log2 (1.5) = 7.02 semitones of the 24
    // requested.
    const auto offset = 12.0 * std::log2 (18000.0 / 12000.0);
    EXPECT_NEAR (compile.effective.filterB.linkedOffsetSemitones, offset, 1.0e-4);
    // The offset is stored on the cutoff scale, with -48 semitones at 20 Hz and +48 at 20 kHz:
    // 7.02 gives 20 x 1000^(55.02 / 96), about 1048.
    EXPECT_NEAR (*compile.read ("FILTER2_CUTOFF"), 20.0 * std::pow (1000.0, (offset + 48.0) / 96.0), 0.05);
    // Unlike the band window, this form does try to write the resonance. Either a change line or a
    // skipped line that names it is proof enough.
    EXPECT_TRUE (compile.changed ("FILTER2_RESONANCE") || compile.report.skippedActions.joinIntoString ("\n").contains ("FILTER2_RESONANCE"));
}

TEST (FilterCoreCompile, RejectionsWriteNothing)
{
    auto linkedFormant = withFilterB (plan(), "formant");
    linkedFormant.link = true;
    auto unknownB = withFilterB (plan(), "zz9");
    // A role made only of spaces counts as no role.
    auto noRole = withFilterB (plan(), "bp12", "  ");
    auto noA = withFilterB (plan(), "bp12");
    noA.filterA.active = false;
    // Model names are checked even when the plan is disabled, so an unknown one is still an error
    // and not a silent "none".
    auto disabledUnknown = plan ("zz1");
    disabledUnknown.enabled = false;

    struct Case
    {
        FilterCorePlan input;
        const char* error;
    };

    const Case cases[] = {
        { linkedFormant, "FILTER CORE plan rejected: Link requested for a model outside the automatic Link domain." },
        { plan ("zz1"), "FILTER CORE plan rejected: Filter-A has unknown model token 'zz1'." },
        { unknownB, "FILTER CORE plan rejected: Filter-B has unknown model token 'zz9'." },
        { noRole, "FILTER CORE plan rejected: active Filter-B requires a meaningful semantic role." },
        { noA, "FILTER CORE plan rejected: enabled plan requires active Filter-A." },
        { disabledUnknown, "FILTER CORE plan rejected: Filter-A has unknown model token 'zz1'." },
    };

    for (const auto& c : cases)
    {
        Compile compile;
        compile.run (c.input);
        // Compares the whole list, so a rejection has to give exactly this one error and stop
        // there.
        EXPECT_EQ (compile.report.errors, juce::StringArray (c.error));
        EXPECT_EQ (compile.report.changeCount(), 0) << c.error;
        EXPECT_FALSE (compile.report.appliedActions.contains (texts::kFilterCoreApplied));
    }
}

TEST (FilterCoreCompile, CutoffClampAndNoCharacterForMorph)
{
    Compile compile;
    // Stored beforehand so that "not written" can be told apart from a write: the plan asks for 2,
    // and the 1 has to survive.
    compile.writes.writeApprovedParameter ("FILTER1_CHARACTER", 1.0f);
    auto input = plan ("morph", 40000.0f);
    input.filterA.character = 2;
    compile.run (input);

    EXPECT_FLOAT_EQ (*compile.read ("FILTER1_CUTOFF"), 18000.0f);
    EXPECT_FLOAT_EQ (*compile.read ("FILTER1_TYPE"), 8.0f);
    EXPECT_FLOAT_EQ (*compile.read ("FILTER1_CHARACTER"), 1.0f);

    // The counterpart: a ladder model does take the character, so the 2 is stored.
    Compile ladder;
    auto withCharacter = plan ("lp24_ladder");
    withCharacter.filterA.character = 2;
    ladder.run (withCharacter);
    EXPECT_FLOAT_EQ (*ladder.read ("FILTER1_CHARACTER"), 2.0f);
}

// The applied line is a claim the gate must back: over a tree that cannot store the values it is not made.
TEST (FilterCoreCompile, RefusedWritesAreNotReportedAsApplied)
{
    const auto catalogue = buildApprovedParameterCatalog();
    PatchCompilerContext context;
    // An index over an invalid tree, so no write has anywhere to land. LayoutWrites always brings
    // a full seed, which is why the parts are put together by hand here.
    IndexedStateTree nowhere { juce::ValueTree() };
    CompileReport report;
    ApprovedWrites writes (catalogue, context, nowhere, report);
    FilterCorePlan effective;

    compileFilterCore (writes, plan(), effective);

    EXPECT_FALSE (report.appliedActions.contains (texts::kFilterCoreApplied));
    // The refusals are gathered into a single warning that names the parameters. The ASSERT also
    // protects the indexing below.
    ASSERT_EQ (report.warnings.size(), 1);
    EXPECT_TRUE (report.warnings[0].startsWith (texts::kFilterCoreWritesRefused));
    EXPECT_TRUE (report.warnings[0].contains ("FILTER1_CUTOFF"));
}

TEST (FilterCoreCompile, BrightnessHeadroomIsMadeOnlyWithinTheSoundFamilysAllowance)
{
    const auto headroom = cutoffForModulationHeadroom (semanticRouteDepthCap (8, 1), 3.1f);
    // One semitone is a factor of about 1.06, so the planned cutoff lies just above the headroom
    // and the smallest useful lowering is a single semitone.
    const auto oneSemitoneAbove = headroom * std::pow (2.0f, 1.0f / 12.0f);

    PerformancePlan performance;
    performance.addMacro (1, "brightness", "BRIGHTNESS", { { "Cutoff1", 0.5f } });

    struct Case
    {
        SoundType type;
        const char* prompt;
        bool lowered;
    };

    const Case cases[] = {
        { SoundType::Pluck, "a round pluck", true },
        { SoundType::Pad, "a round pad", false },     // a semitone is more than a pad may lose
        { SoundType::Riser, "a round riser", false }, // no allowance at all
        { SoundType::Pluck, "a crisp pluck", false }, // the prompt itself asks for brightness
    };

    for (const auto& c : cases)
    {
        Compile compile;
        auto working = plan ("lp12", oneSemitoneAbove);
        const IntentFixture intent = IntentFixture (c.type).prompt (c.prompt);
        ensureBrightnessHeadroom (intent, performance, working, compile.writes, {}, "CreateFromInit");

        // Exact comparison is intended: a lowered plan takes the headroom cutoff itself, not a
        // value close to it.
        EXPECT_EQ (working.filterA.cutoffHz == headroom, c.lowered) << c.prompt;
        EXPECT_EQ (compile.report.changeCount(), 0) << "the check compiles into a copy";

        // Both lists are searched together, so the test does not depend on which one holds the
        // line. Each case must show exactly one of the two messages.
        const auto lines = compile.report.appliedActions.joinIntoString ("\n") + compile.report.skippedActions.joinIntoString ("\n");
        EXPECT_EQ (lines.contains ("lowered planned Filter-A cutoff"), c.lowered) << c.prompt;
        EXPECT_EQ (lines.contains ("would materially alter sound-design intent"), ! c.lowered) << c.prompt;
    }

    // Already below the headroom cutoff: nothing to do.
    Compile compile;
    // An octave below the headroom cutoff the check has nothing to decide, so neither message may
    // appear.
    auto low = plan ("lp12", headroom * 0.5f);
    ensureBrightnessHeadroom (IntentFixture (SoundType::Pluck), performance, low, compile.writes, {}, "CreateFromInit");
    EXPECT_TRUE (compile.report.appliedActions.isEmpty() && compile.report.skippedActions.isEmpty());
}
