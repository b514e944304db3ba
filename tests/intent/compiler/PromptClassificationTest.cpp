// Classification of an analysed prompt into a candidate plan: specificity,
// the dry and chorus suppressions, the effect styles and what they switch,
// the texture family and the families each axis puts first.
#include <gtest/gtest.h>

#include "IntentFixtures.h"
#include "intent/compiler/PromptClassification.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;
using Strings = juce::StringArray;

// A word counts 0.06 up to eight words and a keyword 0.09 up to seven. Strong cues in the
// keywords, the polyphony and the targets add their own amounts.
TEST (PromptClassification, SpecificityCountsWordsKeywordsAndStrongCues)
{
    auto oneWord = IntentFixture (SoundType::Bass).prompt ("bass").keywords ({ "generated" });
    // The keyword "generated" adds nothing, or the result would be 0.15: it does not describe the
    // sound.
    EXPECT_FLOAT_EQ (promptSpecificity (oneWord), 0.06f);

    // Two blanks make an empty token; keywords beyond seven and words beyond eight do not count.
    EXPECT_FLOAT_EQ (promptSpecificity (IntentFixture (SoundType::Bass).prompt ("dark  pad")), 0.18f);
    // Ten words, of which eight count: 8 times 0.06 is 0.48.
    EXPECT_FLOAT_EQ (promptSpecificity (IntentFixture (SoundType::Bass).prompt ("a b c d e f g h i j")), 0.48f);
    // Nine keywords, of which seven count: 7 times 0.09 is 0.63.
    EXPECT_FLOAT_EQ (promptSpecificity (IntentFixture (SoundType::Bass).keywords ({ "a", "b", "c", "d", "e", "f", "g", "h", "i" })), 0.63f);
    // The sound type alone says nothing specific.
    EXPECT_FLOAT_EQ (promptSpecificity (IntentFixture (SoundType::Bass)), 0.0f);

    auto rich = IntentFixture (SoundType::Pad).prompt ("x").keywords ({ "dry" });
    rich.intent.polyphony = Polyphony::Poly;
    rich.target (&IntentTargets::formant, 0.36f);
    // One word and one keyword give the first two terms; the dry cue, the polyphony and the
    // formant target bring the other three, 0.42 in all.
    EXPECT_FLOAT_EQ (promptSpecificity (rich), 0.06f + 0.09f + 0.14f + 0.05f + 0.08f);
}

// The lists are compared whole, so a family named twice or in another order fails.
TEST (PromptClassification, DryAndChorusCuesSuppressTheirFamiliesOnce)
{
    {
        const auto plan = buildCandidatePlan (IntentFixture (SoundType::Pad).keywords ({ "dry" }), SoundType::Pad, VariationAxis::SafeCore);
        // A dry sound loses the chorus as well as delay and reverb, so both families go, although
        // the prompt names no effect.
        EXPECT_EQ (plan.suppressedFamilies, Strings ({ "wet_fx", "mod_fx" }));
        EXPECT_EQ (plan.fxPlan.suppressed, Strings ({ "delay", "reverb", "chorus" }));
        EXPECT_EQ (plan.fxPlan.delayStyle, "none");
        EXPECT_EQ (plan.fxPlan.reverbStyle, "none");
        EXPECT_EQ (plan.fxPlan.spatialStyle, "none");
        // Only a lower bound, since the keyword itself adds to the amount for the cue.
        EXPECT_GE (plan.promptSpecificity01, 0.14f);
        EXPECT_EQ (plan.bodyOverlays, Strings ({ "dry_forward" }));
    }
    {
        const auto plan = buildCandidatePlan (IntentFixture (SoundType::Pad).keywords ({ "no-reverb" }), SoundType::Pad, VariationAxis::SafeCore);
        EXPECT_EQ (plan.suppressedFamilies, Strings ({ "wet_fx" }));
        // Only the reverb is listed, yet the whole wet family is suppressed and the delay style
        // below stays at none.
        EXPECT_EQ (plan.fxPlan.suppressed, Strings ({ "reverb" }));
        EXPECT_EQ (plan.fxPlan.delayStyle, "none") << "the cue holds";
    }
    {
        const auto plan = buildCandidatePlan (IntentFixture (SoundType::Lead).prompt ("close echo"), SoundType::Lead, VariationAxis::SafeCore);
        EXPECT_TRUE (plan.suppressedFamilies.isEmpty());
        EXPECT_TRUE (plan.fxPlan.suppressed.isEmpty());
        // Asking for an echo has the opposite effect: nothing is suppressed, a delay style is
        // chosen, and the effect counts as explicit, which opens the secondary controls outside
        // the FX axis too.
        EXPECT_EQ (plan.fxPlan.delayStyle, "slapback");
        EXPECT_TRUE (plan.fxPlan.explicitFxPrompt);
        EXPECT_FALSE (plan.fxPlan.secondaryControlsDeferred);
        EXPECT_EQ (plan.fxPlan.spatialStyle, "none");
    }
    {
        // The prompt contains the word chorus and the keyword forbids it again. The mention must
        // not switch the effect on, and two cues still give one entry.
        const auto plan = buildCandidatePlan (IntentFixture (SoundType::Pad).prompt ("pad without chorus").keywords ({ "no-chorus" }), SoundType::Pad, VariationAxis::SafeCore);
        EXPECT_EQ (plan.suppressedFamilies, Strings ({ "mod_fx" }));
        EXPECT_EQ (plan.fxPlan.suppressed, Strings ({ "chorus" }));
        EXPECT_EQ (plan.fxPlan.modulationStyle, "none");
    }
}

TEST (PromptClassification, EffectStylesFamiliesAndOverlaysFollowTheAxis)
{
    // An effect named in the prompt must survive on every axis, not only on the one about effects.
    for (int axis = 0; axis < kNumVariationAxes; ++axis)
    {
        const auto plan = buildCandidatePlan (IntentFixture (SoundType::Pad).prompt ("lush chorus"), SoundType::Pad, (VariationAxis) axis);
        EXPECT_EQ (plan.fxPlan.modulationStyle, "ensemble");
        EXPECT_TRUE (plan.fxPlan.explicitFxPrompt);
        EXPECT_FALSE (plan.fxPlan.secondaryControlsDeferred);
    }

    // No prompt and no keywords, so whatever is switched on here comes from the axis.
    const auto plainFx = buildCandidatePlan (IntentFixture (SoundType::Lead), SoundType::Lead, VariationAxis::FXDepth);
    EXPECT_FALSE (plainFx.fxPlan.secondaryControlsDeferred) << "the FX axis always opens the secondary controls";
    EXPECT_EQ (plainFx.primaryParamFamilies, Strings ({ "FX_delay", "FX_reverb", "FX_chorus_phaser", "width" }));
    EXPECT_EQ (plainFx.bodyOverlays, Strings ({ "polish_wide" }));
    // The same intent on another axis keeps them closed, which shows that the axis made the
    // difference above.
    EXPECT_TRUE (buildCandidatePlan (IntentFixture (SoundType::Lead), SoundType::Lead, VariationAxis::SafeCore).fxPlan.secondaryControlsDeferred);

    EXPECT_EQ (buildCandidatePlan (IntentFixture (SoundType::Texture).keywords ({ "glitch" }), SoundType::Texture, VariationAxis::SafeCore).textureFamily,
               "granular_spectral_texture");
    // Without the glitch cue a texture gets its general family, and a bass below simply gets the
    // name of its type.
    EXPECT_EQ (buildCandidatePlan (IntentFixture (SoundType::Texture), SoundType::Texture, VariationAxis::SafeCore).textureFamily, "textural_motion");
    EXPECT_EQ (buildCandidatePlan (IntentFixture (SoundType::Bass), SoundType::Bass, VariationAxis::SafeCore).textureFamily, "bass");

    const auto arp = buildCandidatePlan (IntentFixture (SoundType::Arp), SoundType::Arp, VariationAxis::PerformanceShape);
    // The axis gives the first three families and the sound type adds its own at the end; the
    // overlays below follow the same order.
    EXPECT_EQ (arp.primaryParamFamilies, Strings ({ "envelope", "performance", "filter", "arp" }));
    EXPECT_EQ (arp.bodyOverlays, Strings ({ "playable_articulation", "arp_semantic_contract" }));

    // Target values alone, without any words, have to bring in the overlays for weight and edge.
    auto metallic = IntentFixture (SoundType::Pad).target (&IntentTargets::metallic, 0.4f).target (&IntentTargets::bassEnergy, 0.46f);
    const auto body = buildCandidatePlan (metallic, SoundType::Pad, VariationAxis::HarmonicBody);
    EXPECT_EQ (body.primaryParamFamilies, Strings ({ "osc_body", "wavetable", "unison", "filter", "envelope" }));
    EXPECT_EQ (body.bodyOverlays, Strings ({ "body_low_weight", "metallic_edge" }));

    // No word asks for space here; a wetness of 0.43 is enough to choose a spatial style.
    auto wet = IntentFixture (SoundType::Lead).target (&IntentTargets::wetness, 0.43f);
    EXPECT_EQ (buildCandidatePlan (wet, SoundType::Lead, VariationAxis::SafeCore).fxPlan.spatialStyle, "polished_width");
    EXPECT_FLOAT_EQ (buildCandidatePlan (wet, SoundType::Lead, VariationAxis::SafeCore).adaptiveDiversityTarget, 0.78f);
}
