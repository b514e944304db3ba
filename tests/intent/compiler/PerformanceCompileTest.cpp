// The performance compile: noise and sub intake, the balance envelope
// behind a high-pass cleanup, macro identity and choice, adoption, slots,
// redundancy, raising a quiet route, labels, and what reaches the tree.
#include <gtest/gtest.h>

#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/PerformanceCompile.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;
using OMBRIX::Testing::setSeedValue;

namespace
{
// Adds the inputs of one performance compile to the layout's tree, gate and report. A case fills
// plan and sets seed values first, then calls run(), which leaves its outcome in compiled and its
// writes in the tree.
struct Perform : OMBRIX::Testing::LayoutWrites
{
    PromptIntent intent = IntentFixture (SoundType::Lead).prompt ("a lead").intent;
    juce::String mode { "CreateFromInit" };
    FilterCorePlan filterCore;
    PerformancePlan plan, compiled;

    Perform()
    {
        // Half level leaves room for the usual route depth of 0.3 in both directions: 0.2 to 0.8.
        setSeedValue (tree, "OSC2_LEVEL", 0.5);
    }

    // Returns the object so that calls can be chained. Values have to be set before run(), which
    // takes its copy of the seed from the tree.
    Perform& set (const char* id, double value)
    {
        setSeedValue (tree, id, value);
        return *this;
    }

    Perform& run()
    {
        // A deep copy, so the seed keeps the values from before the compile while the passes write
        // to the tree itself.
        const IndexedStateTree seed (tree.createCopy());
        compilePerformancePlan (writes, seed, mode, intent, VariationAxis::SafeCore, false, plan, filterCore, compiled);
        return *this;
    }

    bool applied (const juce::String& line) const { return report.appliedActions.contains (line); }
};

// Gives the first route to that destination in macro order, or null when the compile dropped it.
// The pointer goes into the plan's own arrays, so it holds until the plan is changed.
const MacroRoutePlan* routeTo (const PerformancePlan& compiled, const char* alias)
{
    for (const auto& macro : compiled.macros)
        for (const auto& route : macro.routes)
            if (route.destination == alias)
                return &route;

    return nullptr;
}
} // namespace

TEST (PerformanceCompile, NoMacrosStillSaysSo)
{
    Perform p;
    // The plan is empty, yet the summary line is still expected. The patch compiler's tests count
    // on it as the last applied line.
    p.run();
    EXPECT_EQ (p.compiled.macrosRequested + p.compiled.macrosApplied + p.compiled.routesApplied + p.compiled.routesSkipped, 0);
    EXPECT_EQ (p.report.changeCount(), 0);
    EXPECT_TRUE (p.applied ("Applied atomic native-effectiveness + A1 primary-impact semantic Macro plan using exact 32-destination "
                            "authority and MOD9..16 allocation."));
}

TEST (PerformanceCompile, NoiseAndSubNeedTheirContext)
{
    // An empty reason means that the route is applied at expectedDepth; otherwise it must be
    // dropped for exactly that reason. An empty note is not checked.
    struct Case
    {
        const char* name;
        SoundType type;
        const char* prompt;
        const char* mode;
        double noise;
        const char* alias;
        float depth;
        const char* reason; ///< empty: applied at expectedDepth
        float expectedDepth;
        const char* note;
    };

    // A pitched sound may reach a noise level of 0.12: from 0.05 a depth of 0.3 would end at 0.35,
    // so it is cut to 0.07, and from 0.12 nothing is left and the route goes. A texture may reach
    // 0.20. "Pure noise" lifts the bound and keeps 0.3, while "clean" refuses the route even on a
    // noisy seed.
    const Case cases[] = {
        { "noisy seed, pitched", SoundType::Lead, "a lead", "VariationOfCurrent", 0.05, "NoiseLevel", 0.3f, "", 0.07f,
          "A2 bounded Noise performance endpoint to 0.12." },
        { "seed at the bound", SoundType::Lead, "a lead", "VariationOfCurrent", 0.12, "NoiseLevel", 0.3f, "hidden_noise_endpoint_bound", 0, "" },
        { "texture bound", SoundType::Texture, "a texture", "CreateFromInit", 0.0, "NoiseLevel", 0.3f, "", 0.2f,
          "A2 bounded Noise performance endpoint to 0.20." },
        { "clean", SoundType::Lead, "a clean lead", "VariationOfCurrent", 0.05, "NoiseLevel", 0.3f, "hidden_noise_negative_intent", 0, "" },
        { "no cue from init", SoundType::Lead, "a lead", "CreateFromInit", 0.0, "NoiseLevel", 0.3f, "hidden_noise_context_unproven", 0, "" },
        { "pure noise", SoundType::Lead, "pure noise lead", "CreateFromInit", 0.0, "NoiseLevel", 0.3f, "", 0.3f, "" },
        { "sub for a pad", SoundType::Pad, "a pad", "CreateFromInit", 0.0, "SubLevel", 0.3f, "hidden_sub_context_unproven", 0, "" },
        { "sub for a bass", SoundType::Bass, "a bass", "CreateFromInit", 0.0, "SubLevel", 0.3f, "", 0.3f, "" },
        { "sub asked for", SoundType::Pad, "a pad with weight", "CreateFromInit", 0.0, "SubLevel", 0.3f, "", 0.3f, "" },
    };

    for (const auto& c : cases)
    {
        Perform p;
        p.intent = IntentFixture (c.type).prompt (c.prompt).intent;
        p.mode = c.mode;
        p.set ("NOISE_LEVEL", c.noise).set ("SUB_LEVEL", 0.0);
        // The second route needs no cue from the prompt, so the macro still has something to move
        // when the noise or sub route is refused.
        p.plan.addMacro (1, "texture", "TEXTURE", { { c.alias, c.depth }, { "Osc2Level", 0.3f } });
        p.run();

        const auto* route = routeTo (p.compiled, c.alias);

        if (juce::String (c.reason).isEmpty())
        {
            ASSERT_NE (route, nullptr) << c.name << ": " << p.compiled.skippedReasons.joinIntoString (", ");
            EXPECT_NEAR (route->depth, c.expectedDepth, 1.0e-6) << c.name;
        }
        else
        {
            EXPECT_EQ (route, nullptr) << c.name;
            // The full list is compared, so the companion route must not have been skipped as
            // well.
            EXPECT_EQ (p.compiled.skippedReasons, juce::StringArray (c.reason)) << c.name;
            EXPECT_TRUE (p.report.skippedActions.contains (juce::String ("Performance plan degraded: ") + c.reason)) << c.name;
        }

        if (juce::String (c.note).isNotEmpty())
        {
            EXPECT_TRUE (p.applied (c.note)) << c.name;
        }
    }
}

TEST (PerformanceCompile, ABalanceRouteStaysInsideTheCleanupEnvelope)
{
    Perform p;
    p.filterCore.enabled = true;
    p.filterCore.filterA.active = true;
    p.filterCore.filterB.active = true;
    // The role on filter B is what brings in the envelope. The balance starts at 0.5 and a depth
    // of 0.3 would end at 0.8; the upper end is 0.60, so 0.1 remains.
    p.filterCore.filterB.role = "highpass_cleanup";
    p.set ("FILTER_BALANCE", 0.5);
    p.plan.addMacro (1, "balance", "BALANCE", { { "FilterBalance", 0.3f } });
    p.run();

    ASSERT_NE (routeTo (p.compiled, "FilterBalance"), nullptr) << p.compiled.skippedReasons.joinIntoString (", ");
    EXPECT_NEAR (routeTo (p.compiled, "FilterBalance")->depth, 0.1f, 1.0e-6);
    EXPECT_TRUE (p.applied ("Reduced highpass_cleanup FilterBalance route to legal 0.12..0.60 endpoint envelope."));
}

TEST (PerformanceCompile, MacrosWithoutASafeIdentityAreDropped)
{
    Perform twice;
    // Both macros ask for number 2, and neither wins. Their routes add up to the skipped count, 1
    // + 2 = 3, and nothing is written.
    twice.plan.addMacro (2, "body", "BODY", { { "Osc2Level", 0.3f } });
    twice.plan.addMacro (2, "air", "AIR", { { "SubLevel", -0.3f }, { "Osc1Level", -0.3f } });
    twice.run();
    EXPECT_EQ (twice.compiled.skippedReasons, juce::StringArray ({ "macro_route_conflict", "no_safe_macro_identity" }));
    EXPECT_EQ (twice.compiled.routesSkipped, 3);
    EXPECT_TRUE (twice.compiled.macros.isEmpty());
    EXPECT_EQ (twice.report.changeCount(), 0);

    Perform blank;
    // A label of spaces counts as no label, so the macro is dropped although its route would be
    // usable.
    blank.plan.addMacro (1, "body", "  ", { { "Osc2Level", 0.3f } });
    blank.run();
    EXPECT_EQ (blank.compiled.skippedReasons, juce::StringArray ("no_safe_macro_identity"));
}

TEST (PerformanceCompile, AMacroInUseIsLeftAndAMatchingRouteIsAdopted)
{
    Perform p;
    // Three signs that a macro is taken: a turned knob, a changed label and a route already in a
    // slot. Just the last can be shared, when its destination and depth fit the plan.
    p.set ("MACRO1", 0.5);                                               // the user turned macro 1
    p.tree.setProperty ("MACRO3_LABEL", "MY KNOB", nullptr);             // and renamed macro 3
    p.set ("MOD9_SRC", 17).set ("MOD9_DST", 22).set ("MOD9_DEPTH", 0.3); // macro 2 already moves OSC2_LEVEL
    p.plan.addMacro (1, "body", "BODY", { { "Osc2Level", 0.3f } });
    p.plan.addMacro (3, "air", "AIR", { { "Osc1Level", -0.3f } });
    p.run();

    ASSERT_EQ (p.compiled.macros.size(), 2) << p.compiled.skippedReasons.joinIntoString (", ");
    const auto& body = p.compiled.macros.getReference (0);
    // Macro 1 was asked for, but slot 9 already carries macro 2 to the same destination at the
    // same depth, so the plan moves to macro 2 and takes that route over.
    EXPECT_EQ (body.appliedMacroIndex, 2);
    EXPECT_TRUE (body.macroRemapped);
    EXPECT_EQ (body.ownershipStatus, "compatible_reuse");
    EXPECT_TRUE (body.routes[0].reusedExisting);
    EXPECT_EQ (body.routes[0].appliedSlot, 9);
    EXPECT_TRUE (p.applied ("Performance Macro safely remapped requested 1 -> 2 without degradation."));

    const auto& air = p.compiled.macros.getReference (1);
    EXPECT_EQ (air.appliedMacroIndex, 4) << "macro 1 is turned, 2 taken, 3 renamed: the first compatible one is 4";
    EXPECT_EQ (air.routes[0].appliedSlot, 10);
    EXPECT_FALSE (air.routes[0].reusedExisting);

    // The source number is the macro's plus 15: macro 2 was 17 in slot 9, so macro 4 is 19 here.
    EXPECT_EQ (*p.read ("MOD10_SRC"), 19.0f);
    EXPECT_EQ (*p.read ("MOD10_DST"), 21.0f);
    EXPECT_FLOAT_EQ (*p.read ("MOD10_DEPTH"), -0.3f);
    // The three are the source, destination and depth of slot 10. The two label properties are
    // written too but are not counted as parameter changes.
    EXPECT_EQ (p.report.changeCount(), 3) << "the adopted route writes nothing";
    EXPECT_EQ (p.tree.getProperty ("MACRO2_LABEL").toString(), "BODY");
    EXPECT_EQ (p.tree.getProperty ("MACRO3_LABEL").toString(), "MY KNOB");
    EXPECT_EQ (p.compiled.routesApplied, 2);
}

TEST (PerformanceCompile, FullSlotsAndRepeatedMacrosAreSkipped)
{
    Perform full;

    // Fills all eight slots open to performance routes. Source 1 and destination 8 match nothing
    // in the plan, so no slot can be adopted either.
    for (int slot = 9; slot <= 16; ++slot)
        full.set (("MOD" + juce::String (slot) + "_SRC").toRawUTF8(), 1).set (("MOD" + juce::String (slot) + "_DST").toRawUTF8(), 8);

    full.plan.addMacro (1, "body", "BODY", { { "Osc2Level", 0.3f } });
    full.run();
    EXPECT_EQ (full.compiled.skippedReasons, juce::StringArray ("no_free_performance_route_slot"));
    EXPECT_EQ (full.compiled.macrosApplied, 0);

    Perform repeated;
    repeated.plan.addMacro (1, "body", "BODY", { { "Osc2Level", 0.3f } });
    repeated.plan.addMacro (2, "tone", "TONE", { { "Osc2Level", 0.25f } });
    // Redundant by name: " Body " is "body" once spaces and letter case are set aside, though its
    // route goes elsewhere. The macro above it is redundant by destination.
    repeated.plan.addMacro (3, " Body ", "BODY TOO", { { "Osc1Level", -0.3f } });
    repeated.run();
    EXPECT_EQ (repeated.compiled.macrosApplied, 1);
    // Two macros are dropped for the same reason, which is listed once; the route count below
    // still shows both.
    EXPECT_EQ (repeated.compiled.skippedReasons, juce::StringArray ("performance_redundant_macro"));
    EXPECT_EQ (repeated.compiled.routesSkipped, 2);
}

TEST (PerformanceCompile, AQuietRouteIsRaisedToTheSmallestAudibleDepth)
{
    Perform p;
    // The depth is far too small to hear. It has to grow to 0.08 in size and keep its sign, so it
    // ends near -0.08 and not at +0.08.
    p.plan.addMacro (1, "body", "BODY", { { "Osc2Level", -0.01f } });
    p.run();

    const auto* route = routeTo (p.compiled, "Osc2Level");
    ASSERT_NE (route, nullptr) << p.compiled.skippedReasons.joinIntoString (", ");
    EXPECT_NEAR (route->depth, -0.08f, 1.0e-5);
    // The small allowance is needed because the raised depth is not exactly -0.08: the report
    // prints it as -0.079999.
    EXPECT_LE (route->depth, -0.08f + 1.0e-6f) << "the raised depth is audible";
    EXPECT_TRUE (p.report.appliedActions.joinIntoString ("\n").contains (
        "A1 raised semantic Macro route depth within the frozen R1.2 policy to meet the primary-impact floor: Osc2Level -> -0.079999."))
        << p.report.appliedActions.joinIntoString ("\n");
}
