// The analog classics: the selector's edge table (cue order, the arp and
// Transform-lane rules), the pass's worked cases (clean drives, mono glide,
// chorus only when it sounds, the targeted "at least", suppression), the
// variation index and the report line, which says what the tree holds.
#include <gtest/gtest.h>

#include "CompilerWrites.h"
#include "IntentFixtures.h"
#include "intent/compiler/AnalogClassicsPass.h"
#include "intent/compiler/AnalogRecipeSelector.h"
#include "intent/compiler/CompilerTexts.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

namespace
{
struct AnalogRun
{
    OMBRIX::Testing::LayoutWrites w;
    CandidateRecipe recipe;
    bool applied = false;

    AnalogRun& run (const PromptIntent& intent, int attempt, bool transformLane = false)
    {
        recipe.requestedAxis = attempt;
        recipe.transformLane = transformLane;
        applied = applyAnalogClassics (w.writes, recipe, intent);
        return *this;
    }

    AnalogRun& run (SoundType type, const char* prompt, int attempt, bool transformLane = false)
    {
        return run (IntentFixture (type).prompt (prompt), attempt, transformLane);
    }

    float read (const char* id) const { return w.read (id).value_or (-999.0f); }

    bool wrote (const char* id) const
    {
        for (const auto& line : w.report.parameterChanges)
            if (line.startsWith (juce::String (id) + ":"))
                return true;

        for (const auto& line : w.report.skippedActions)
            if (line.startsWith (juce::String (texts::kUnchangedParameter) + id + " "))
                return true;

        return false;
    }

    juce::String analogLine() const
    {
        for (const auto& line : w.report.appliedActions)
            if (line.startsWith (texts::kAnalogClassicsApplied))
                return line;

        return {};
    }
};
} // namespace

TEST (AnalogClassics, TheSelectorsEdgeTable)
{
    struct Case
    {
        SoundType type;
        const char* prompt;
        bool transformLane;
        const char* id;
    };

    const Case cases[] = {
        { SoundType::Bass, "juno bass", false, "juno_pad_va" }, // a cue-named recipe beats the sound type
        { SoundType::Pad, "acid pad", false, "acid_bass_va" },
        { SoundType::Keys, "acid juno pwm keys", false, "acid_bass_va" }, // acid beats juno beats pulse
        { SoundType::Lead, "juno pwm lead", false, "juno_pad_va" },
        { SoundType::Lead, "acid", false, "acid_lead_va" },
        { SoundType::Keys, "acid lead keys", false, "acid_lead_va" },
        { SoundType::Arp, "acid lead arp", false, "none" },
        { SoundType::Arp, "acid lead arp", true, "acid_lead_va" },
        { SoundType::Arp, "analog arp", false, "none" },
        { SoundType::Arp, "analog arp", true, "analogize_current_va" },
        { SoundType::Lead, "pwm pad", false, "pwm_pad_va" },
        { SoundType::Pad, "square lead", false, "pwm_pad_va" },
        { SoundType::Lead, "pwm", false, "pwm_lead_va" },
        { SoundType::Bass, "saw lead", false, "mono_analog_bass_va" }, // the sound-type rule first
        { SoundType::Keys, "classic keys", false, "warm_analog_keys_va" },
        { SoundType::Pad, "warm analog", false, "juno_style_analog_pad_va" },
        { SoundType::Lead, "detuned analog", false, "detuned_dual_saw_va" },
        { SoundType::Pluck, "saw lead", false, "classic_saw_lead_va" },
        { SoundType::Pluck, "analog pluck", false, "classic_saw_lead_va" },
        { SoundType::Stab, "analog stab", false, "classic_saw_lead_va" },
        { SoundType::Drone, "analog drone", false, "none" },
        { SoundType::Texture, "analog fx texture", false, "none" },
        { SoundType::Drone, "analog drone", true, "analogize_current_va" },
        { SoundType::Pluck, "analogue pluck", false, "none" }, // whole words only
        { SoundType::Bass, "warm bass", false, "none" },
        { SoundType::Lead, "bright lead", true, "none" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (soundTypeName (c.type)) + " \"" + c.prompt + "\"" + (c.transformLane ? " transform" : ""));
        const auto choice = selectAnalogRecipe (IntentFixture (c.type).prompt (c.prompt), c.transformLane);
        EXPECT_STREQ (choice.recipeId, c.id);
        EXPECT_EQ (choice.kind == AnalogRecipeKind::none, juce::String (c.id) == "none");
    }

    EXPECT_STREQ (selectAnalogRecipe (IntentFixture (SoundType::Pad).prompt ("warm analog"), false).recipeFamily, "juno_pad");
    EXPECT_EQ (analogVariation (4), 0);
    EXPECT_EQ (analogVariation (5), 1);
    EXPECT_EQ (analogVariation (-3), 0);
}

TEST (AnalogClassics, AFullRecipeReportsWhatTheTreeHolds)
{
    AnalogRun acid;
    acid.run (SoundType::Bass, "acid bass", 1);
    ASSERT_TRUE (acid.applied);
    EXPECT_EQ (acid.analogLine(), "R2-l Analog Classics adapter applied: analogEngineUsed=true; analogRecipeId=acid_bass_va; "
                                  "analogRecipeFamily=acid_bass; osc1EngineType=0; osc2EngineType=0; staticWarp=off; variation=2/4.");
    EXPECT_EQ (acid.read ("FILTER1_CUTOFF"), 520.0f);
    EXPECT_EQ (acid.read ("GLIDE_TIME"), 52.0f);
    EXPECT_EQ (acid.read ("DIST_ALGO"), 2.0f) << "the acid recipes replace the bundle's algorithm";
    EXPECT_NEAR (acid.read ("OSC2_UNISON_DRIFT"), 0.03f * 0.86f, 1.0e-6f);
    EXPECT_EQ (acid.read ("VISUALIZATION_MODE"), 3.0f);
    EXPECT_FALSE (acid.wrote ("CHORUS_RATE")) << "no chorus, so no rate or depth";
    EXPECT_EQ (acid.w.report.appliedCapabilities, juce::StringArray ({ texts::kVirtualAnalogCapability }));

    // A second run on the same report does not list the capability twice.
    applyAnalogClassics (acid.w.writes, acid.recipe, IntentFixture (SoundType::Bass).prompt ("acid bass"));
    EXPECT_EQ (acid.w.report.appliedCapabilities.size(), 1);

    // A tree the engine writes cannot reach: the recipe still counts as applied, and the line says the engine
    // is not in use; no capability is claimed.
    OMBRIX::Testing::LayoutWrites lost;
    ombrix::intent::IndexedStateTree nowhere { juce::ValueTree() };
    ApprovedWrites unreachable (lost.catalogue, lost.context, nowhere, lost.report);
    EXPECT_TRUE (applyAnalogClassics (unreachable, acid.recipe, IntentFixture (SoundType::Bass).prompt ("acid bass")));
    EXPECT_TRUE (lost.report.appliedActions.joinIntoString ("\n").contains (
        "analogEngineUsed=false; analogRecipeId=acid_bass_va; analogRecipeFamily=acid_bass; osc1EngineType=absent; osc2EngineType=absent"));
    EXPECT_TRUE (lost.report.appliedCapabilities.isEmpty());

    // No cue: nothing written, nothing reported.
    AnalogRun plain;
    EXPECT_FALSE (plain.run (SoundType::Bass, "warm bass", 0).applied);
    EXPECT_TRUE (plain.w.report.appliedActions.isEmpty());
    EXPECT_EQ (plain.w.report.changeCount(), 0);
}

TEST (AnalogClassics, CueOverridesAndTheEffectsBundle)
{
    // Clean warm keys at attempt 0: the drives 1, 0.02 and 0.04 scaled by 0.35, 0.3 and 0.45.
    AnalogRun keys;
    keys.run (SoundType::Keys, "clean warm analog keys", 0);
    EXPECT_NEAR (keys.read ("DIST_DRIVE"), 0.35f, 1.0e-6f);
    EXPECT_NEAR (keys.read ("DIST_MIX"), 0.006f, 1.0e-6f);
    EXPECT_NEAR (keys.read ("FILTER1_DRIVE"), 0.018f, 1.0e-6f);

    // Mono, pulse width and echo at attempt 2: one voice, the mono glide, the delay cue's send.
    AnalogRun mono;
    mono.run (SoundType::Lead, "mono pwm lead with echo", 2);
    EXPECT_EQ (mono.read ("VOICES"), 1.0f);
    EXPECT_EQ (mono.read ("GLIDE_TIME"), 30.0f);
    EXPECT_NEAR (mono.read ("DELAY_MIX"), 0.1f, 1.0e-6f);

    // Chorus rate and depth only when the chorus sounds.
    AnalogRun pwm;
    pwm.run (SoundType::Lead, "pwm lead", 1);
    EXPECT_NEAR (pwm.read ("CHORUS_MIX"), 0.05f, 1.0e-6f);
    EXPECT_NEAR (pwm.read ("CHORUS_RATE"), 0.24f, 1.0e-6f);
    EXPECT_NEAR (pwm.read ("CHORUS_DEPTH"), 0.38f, 1.0e-6f);

    AnalogRun saw;
    saw.run (SoundType::Lead, "classic lead", 1);
    EXPECT_EQ (saw.read ("CHORUS_MIX"), 0.0f);
    EXPECT_FALSE (saw.wrote ("CHORUS_RATE"));
    EXPECT_FALSE (saw.wrote ("CHORUS_DEPTH"));

    // A dry pad: the table's reverb send goes to the suppressor, which writes it silent; a no-delay pad that
    // still names the delay (its cue holds) gets a silent delay send too.
    AnalogRun dry;
    OMBRIX::Testing::setSeedValue (dry.w.tree, "REVERB_MIX", 0.5);
    dry.run (IntentFixture (SoundType::Pad).prompt ("dry juno pad").keywords ({ "dry" }), 0);
    EXPECT_EQ (dry.read ("REVERB_MIX"), 0.0f);
    AnalogRun noDelay;
    OMBRIX::Testing::setSeedValue (noDelay.w.tree, "DELAY_MIX", 0.5);
    noDelay.run (IntentFixture (SoundType::Pad).prompt ("juno pad, no delay").keywords ({ "no-delay" }), 0);
    EXPECT_EQ (noDelay.read ("DELAY_MIX"), 0.0f);
    AnalogRun wet;
    wet.run (SoundType::Pad, "juno pad", 0);
    EXPECT_NEAR (wet.read ("REVERB_MIX"), 0.12f, 1.0e-6f);
}

TEST (AnalogClassics, TheTargetedTableNeverLowersItsAtLeastValues)
{
    for (const auto& [seedGlide, expected] : { std::pair { 100.0, 100.0f }, { 10.0, 24.0f } })
    {
        SCOPED_TRACE (seedGlide);
        AnalogRun run;
        OMBRIX::Testing::setSeedValue (run.w.tree, "GLIDE_TIME", seedGlide);
        OMBRIX::Testing::setSeedValue (run.w.tree, "FILTER1_CUTOFF", 777.0);
        run.run (SoundType::Bass, "acid bass", 0, true);
        EXPECT_EQ (run.read ("GLIDE_TIME"), expected);
        EXPECT_EQ (run.read ("FILTER1_CUTOFF"), 777.0f) << "the targeted table leaves the rest of the patch alone";
        EXPECT_EQ (run.read ("OSC1_ENGINE_TYPE"), 0.0f);
        EXPECT_TRUE (run.analogLine().endsWith ("; staticWarp=off; transform=targeted; variation=1/4.")) << run.analogLine();
    }
}
