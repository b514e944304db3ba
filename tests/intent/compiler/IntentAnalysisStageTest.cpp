// The compiler's analysis stage: the attempt schedule of variation axes,
// the riser made an effect sound, the per-type voicing with its rounding,
// the sends, glide, layer and tags, and the names built from the plan.
#include <gtest/gtest.h>

#include "IntentFixtures.h"
#include "intent/compiler/IntentAnalysisStage.h"
#include "platform/JsonWriter.h"

using namespace ombrix::intent;
using OMBRIX::Testing::IntentFixture;

TEST (IntentAnalysisStage, ANewRecipeHoldsItsDefaults)
{
    const CandidateRecipe recipe;
    EXPECT_EQ (recipe.schemaVersion, "1.0.0");
    EXPECT_EQ (recipe.seedMode, "CreateFromInit");
    EXPECT_EQ (recipe.seedSourceName, "unset");
    EXPECT_TRUE (recipe.loadedPatchIndependent);
    EXPECT_EQ (recipe.unisonVoices, 1);
    EXPECT_TRUE (recipe.layers.isEmpty());
    EXPECT_EQ (recipe.ampShape, "organ_flat");
    EXPECT_EQ (recipe.articulation, "none");
}

TEST (IntentAnalysisStage, EachAttemptTakesTheAxisOfItsSoundTypesSchedule)
{
    using A = VariationAxis;
    // One row per sound type, one column per attempt from 0 to 3. Every row opens with SafeCore,
    // so the first attempt is the cautious one whatever the type.
    const std::vector<std::pair<SoundType, std::array<A, 4>>> schedules {
        { SoundType::Bass, { A::SafeCore, A::HarmonicBody, A::MotionMatrix, A::PerformanceShape } },
        { SoundType::Lead, { A::SafeCore, A::HarmonicBody, A::PerformanceShape, A::FXDepth } },
        { SoundType::Pad, { A::SafeCore, A::HarmonicBody, A::MotionMatrix, A::FXDepth } },
        { SoundType::Drone, { A::SafeCore, A::HarmonicBody, A::MotionMatrix, A::FXDepth } },
        { SoundType::Pluck, { A::SafeCore, A::PerformanceShape, A::HarmonicBody, A::FXDepth } },
        { SoundType::Keys, { A::SafeCore, A::PerformanceShape, A::HarmonicBody, A::FXDepth } },
        { SoundType::Arp, { A::SafeCore, A::PerformanceShape, A::MotionMatrix, A::FXDepth } },
        { SoundType::Fx, { A::SafeCore, A::FXDepth, A::MotionMatrix, A::ExperimentalEdge } },
        { SoundType::Riser, { A::SafeCore, A::FXDepth, A::MotionMatrix, A::ExperimentalEdge } },
        { SoundType::Texture, { A::SafeCore, A::HarmonicBody, A::MotionMatrix, A::FXDepth } },
        { SoundType::Stab, { A::SafeCore, A::HarmonicBody, A::PerformanceShape, A::FXDepth } },
    };

    for (const auto& [type, axes] : schedules)
    {
        // No keyword or target is set, because cues can change the fourth column for a bass, a
        // lead or a texture.
        const IntentFixture intent (type);
        for (int attempt = 0; attempt < 4; ++attempt)
            EXPECT_EQ (analyseCandidateIntent (intent, attempt).variationAxis, axes[(size_t) attempt]) << soundTypeName (type) << " " << attempt;

        // From the fifth attempt on, the axis index modulo 6, whatever the type.
        const std::array<A, 4> later { A::PerformanceShape, A::ExperimentalEdge, A::SafeCore, A::HarmonicBody };
        // Attempts 4, 5, 6 and 7 give the indices 4, 5, 0 and 1, so the wrap falls between the
        // second and third entries of the table.
        for (int attempt = 4; attempt < 8; ++attempt)
            EXPECT_EQ (analyseCandidateIntent (intent, attempt).variationAxis, later[(size_t) attempt - 4]) << soundTypeName (type) << " " << attempt;
    }

    // The fourth attempt of a bass, a lead and a texture follows the prompt's cues.
    EXPECT_EQ (chooseVariationAxis (IntentFixture (SoundType::Bass).keywords ({ "moving" }), SoundType::Bass, 3), A::ExperimentalEdge);
    // Aggression 0.6 is enough without any keyword to move the bass from PerformanceShape to
    // ExperimentalEdge.
    EXPECT_EQ (chooseVariationAxis (IntentFixture (SoundType::Bass).target (&IntentTargets::aggression, 0.6f), SoundType::Bass, 3), A::ExperimentalEdge);
    // A dry lead gives up the FXDepth of its row for MotionMatrix.
    EXPECT_EQ (chooseVariationAxis (IntentFixture (SoundType::Lead).keywords ({ "dry" }), SoundType::Lead, 3), A::MotionMatrix);
    EXPECT_EQ (chooseVariationAxis (IntentFixture (SoundType::Texture).keywords ({ "Glitch" }), SoundType::Texture, 3), A::ExperimentalEdge);
    EXPECT_EQ (chooseVariationAxis (IntentFixture (SoundType::Pad), SoundType::Pad, -2), A::SafeCore) << "a negative index counts as the first";
}

TEST (IntentAnalysisStage, OneTableOfRecipes)
{
    // A riser is made as an effect sound.
    {
        const auto recipe = analyseCandidateIntent (IntentFixture (SoundType::Riser), 0);
        // The sound type going in is Riser, but class, shapes and tags all come out as those of an
        // effect, and the routing note records the change.
        EXPECT_EQ (recipe.recipeClass, "fx");
        EXPECT_EQ (recipe.routingNote, "Riser routed to FX because Phase 2C only writes the approved APVTS parameter slice.");
        EXPECT_TRUE (recipe.mono);
        EXPECT_EQ (recipe.ampShape, "fx_sweep");
        EXPECT_EQ (recipe.articulation, "fx_motion");
        EXPECT_EQ (recipe.spaceShape, "fx_space");
        EXPECT_EQ (recipe.typeTags, juce::StringArray ({ "fx" }));
        // The name joins the label of attempt 0's axis, "Safe Core", the focus "fx" and the type
        // name of the effect sound, not of the riser.
        EXPECT_EQ (recipe.displayName, "Safe Core / fx FX Intent Candidate");
    }

    // A pad's unison: round (4 + 6w), halves to even, and 0.08 + 0.16w.
    for (const auto& [width, voices, detune] : { std::tuple { 0.25f, 6, 0.12f }, { 1.0f, 10, 0.24f }, { 0.0f, 4, 0.08f } })
    {
        // Width 0.25 gives 4 + 1.5 = 5.5 voices, rounded to 6, and a detune of 0.08 + 0.04 = 0.12.
        // Rounding halves up would also give 6, so it is the texture's 4.5 below, which must
        // become 4 and not 5, that pins halves to even.
        const auto recipe = analyseCandidateIntent (IntentFixture (SoundType::Pad).target (&IntentTargets::width, width), 0);
        EXPECT_EQ (recipe.unisonVoices, voices) << width;
        EXPECT_FLOAT_EQ (recipe.unisonDetune, detune) << width;
        EXPECT_FALSE (recipe.mono);
        EXPECT_EQ (recipe.requestedCapabilities, juce::StringArray ({ "filter_drive", "advanced_unison" })) << "aggression 0.5 asks for drive first";
    }

    // A texture's round (2 + 5w) at width 0.5 is round (4.5): 4.
    EXPECT_EQ (analyseCandidateIntent (IntentFixture (SoundType::Texture), 0).unisonVoices, 4);

    // Sends: none where the prompt rules it out.
    {
        // Wetness is at 1.0 so that the zero delay send can only come from the keyword. The reverb
        // send stays at 0.58: "no-delay" rules out the delay alone.
        const auto recipe = analyseCandidateIntent (IntentFixture (SoundType::Lead).keywords ({ "no-delay" }).target (&IntentTargets::wetness, 1.0f), 0);
        EXPECT_EQ (recipe.delaySend, 0.0f);
        EXPECT_FLOAT_EQ (recipe.reverbSend, 0.58f);
        EXPECT_EQ (recipe.spaceShape, "lead_space");
    }

    // Glide: 110 asked for, else raised per type (a plain bass 20, a neuro one 85).
    EXPECT_EQ (analyseCandidateIntent (IntentFixture (SoundType::Bass).keywords ({ "glide" }), 0).glideMs, 110.0f);
    EXPECT_EQ (analyseCandidateIntent (IntentFixture (SoundType::Bass), 0).glideMs, 20.0f);
    // The keyword "neuro" raises the glide without asking for one by name, and stays below the 110
    // of an explicit "glide".
    EXPECT_EQ (analyseCandidateIntent (IntentFixture (SoundType::Bass).keywords ({ "neuro" }), 0).glideMs, 85.0f);
    EXPECT_EQ (analyseCandidateIntent (IntentFixture (SoundType::Pad), 0).glideMs, 0.0f);

    // A stab is never a single voice; a narrow lead is.
    EXPECT_EQ (analyseCandidateIntent (IntentFixture (SoundType::Stab), 0).unisonVoices, 2);
    EXPECT_EQ (analyseCandidateIntent (IntentFixture (SoundType::Lead), 0).unisonVoices, 1);
    // With a single voice the lead does not request advanced_unison, which the pads above do.
    EXPECT_EQ (analyseCandidateIntent (IntentFixture (SoundType::Lead), 0).requestedCapabilities, juce::StringArray ({ "filter_drive" }));
}

TEST (IntentAnalysisStage, TheLayerCapabilitiesNamesAndTagsFollowTheIntent)
{
    // The keywords hold a repeat, an empty entry and a second spelling of "dark" on purpose, for
    // the tag check further down.
    auto fixture = IntentFixture (SoundType::Bass).prompt ("growl").keywords ({ "dark", "", "dark", "Dark" });
    fixture.target (&IntentTargets::movement, 0.7f).target (&IntentTargets::aggression, 0.5f).target (&IntentTargets::formant, 0.4f);
    fixture.intent.performanceDescriptors = { "punchy", "dark" };
    fixture.intent.genreContext = { "neuro" };

    // Index 2 is the third attempt, whose axis for a bass is MotionMatrix; the "Living Motion"
    // label below depends on it.
    const auto recipe = analyseCandidateIntent (fixture, 2);
    // The order counts in this comparison: the movement of 0.7 brings lfo_basic first, then the
    // aggression brings filter_drive.
    EXPECT_EQ (recipe.requestedCapabilities, juce::StringArray ({ "lfo_basic", "filter_drive" }));
    EXPECT_EQ (recipe.modRouteAliases, juce::StringArray ({ "motion_to_wavetable_position", "motion_to_filter_cutoff" }));
    // Drive scales with aggression: 0.5 * 0.55 = 0.275.
    EXPECT_FLOAT_EQ (recipe.drive, 0.5f * 0.55f);

    // Has to hold before layers[0] is read.
    ASSERT_EQ (recipe.layers.size(), 1);
    EXPECT_EQ (recipe.layers[0].engine, "wavetable");
    EXPECT_FLOAT_EQ (recipe.layers[0].layerLevel, 0.92f);
    EXPECT_EQ (recipe.layers[0].timbreTag, "analog_warm");
    EXPECT_EQ (recipe.layers[0].formantMode, "formant_shift");
    EXPECT_EQ (recipe.layers[0].spectralMode, "spectral_character") << "movement above 0.6";

    // MotionMatrix on "growl": the neuro route family names the variation.
    EXPECT_EQ (recipe.variationName, "Living Motion / neuro motion");
    EXPECT_EQ (recipe.displayName, "Living Motion / neuro motion Neuro Bass Intent Candidate");

    // "Dark" adds no third tag beside "dark", so repeats are recognised whatever their case, and
    // the "dark" among the performance descriptors is merged with the keyword.
    EXPECT_EQ (recipe.characterTags, juce::StringArray ({ "dark", "punchy" })) << "no repeats, no empty entries";
    EXPECT_EQ (recipe.genreTags, juce::StringArray ({ "neuro" }));
    EXPECT_EQ (recipe.engineTags, juce::StringArray ({ "wavetable" }));
    EXPECT_EQ (recipe.freeformTags, juce::StringArray ({ "generated", "Phase2C" }));

    // Nothing to focus on: the bare label.
    CandidatePlan plain;
    // Neither "general" nor "Texture" says anything specific, so each is left out of the name
    // instead of following the slash.
    plain.textureFamily = "general";
    EXPECT_EQ (buildVariationName ("Safe Core", plain), "Safe Core");
    plain.textureFamily = "Texture";
    EXPECT_EQ (buildVariationName ("Safe Core", plain), "Safe Core");
    // The texture family is still "Texture" here, so the reverb style alone supplies the focus.
    plain.fxPlan.reverbStyle = "plate";
    EXPECT_EQ (buildVariationName ("Polished Space", plain), "Polished Space / plate reverb");

    // Attempts repeat exactly.
    const auto again = analyseCandidateIntent (fixture, 2);
    // Comparing the JSON text covers every field the recipe serialises at once, so a value that
    // varied from run to run would show up here.
    EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (again.toJson()), OMBRIX::Platform::toSingleLineJson (recipe.toJson()));
}

TEST (IntentAnalysisStage, AnUnknownActiveFilterModelBecomesLp12)
{
    // The active flag decides: both slots carry the same unknown model, but only the active one is
    // rewritten. The inactive slot keeps "ladder", so normalising does not lose what was stored in
    // a slot that is not in use.
    FilterSlotPlan active;
    active.active = true;
    active.model = "ladder";
    normaliseFilterSlotModel (active);
    EXPECT_EQ (active.model, "lp12");

    FilterSlotPlan inactive;
    inactive.model = "ladder";
    normaliseFilterSlotModel (inactive);
    EXPECT_EQ (inactive.model, "ladder");
}
