/*
 * Turns an analysed prompt and an attempt index into one candidate recipe. A riser is first folded
 * into the effect type; then the axis is chosen, the plan is built for that axis, and the
 * variation name is read from the plan. The prompt's targets are clamped once and shared by the
 * sends, the drive and the voicing. The voicing reads the sends and the glide back from the
 * recipe, so both must be stored before it runs. The tag lists are filled last. Nothing is held
 * between calls.
 */
#include "intent/compiler/IntentAnalysisStage.h"

#include "intent/compiler/PromptClassification.h"
#include "intent/compiler/PromptCueVocabularies.h"
#include "platform/NumericHelpers.h"
#include "processor/state/PresetInfo.h"

#include <array>
#include <cmath>

namespace ombrix::intent
{
namespace
{
using OMBRIX::Math::clampUnitSaturating;

// Labels shown at the front of the variation name. SafeCore shares the default, so a value outside
// the listed axes also reads "Safe Core".
juce::String axisLabel (VariationAxis axis)
{
    switch (axis)
    {
        case VariationAxis::HarmonicBody: return "Richer Body";
        case VariationAxis::MotionMatrix: return "Living Motion";
        case VariationAxis::FXDepth: return "Polished Space";
        case VariationAxis::PerformanceShape: return "Playable Shape";
        case VariationAxis::ExperimentalEdge: return "Character Edge";
        case VariationAxis::SafeCore:
        default: return "Safe Core";
    }
}

// The whole number nearest the value, halves to even.
int roundHalfEven (float value)
{
    // nearbyint follows the current rounding mode, which is to nearest even by default: 8.5
    // becomes 8 and 5.5 becomes 6. A plain cast would cut the fraction off instead.
    return (int) std::nearbyint (value);
}

void addCapability (CandidateRecipe& recipe, const char* capability)
{
    // Several steps may ask for the same capability; the list keeps one entry, at the place where
    // it was first added.
    recipe.requestedCapabilities.addIfNotAlreadyThere (capability);
}

// Unison of the types that switch it on with width: voices and detune above the threshold, else the others.
void wideUnison (CandidateRecipe& recipe, bool wide, int wideVoices, float wideDetune, int narrowVoices, float narrowDetune)
{
    // Voices and detune are picked by the same flag, so a narrow sound with one voice never keeps
    // the detune meant for the wide one.
    recipe.unisonVoices = wide ? wideVoices : narrowVoices;
    recipe.unisonDetune = wide ? wideDetune : narrowDetune;
}

// The voicing, shapes and capabilities of the effective sound type; the type word for the display name.
juce::String applySoundTypeVoicing (CandidateRecipe& recipe, const PromptIntent& intent, SoundType type, float w, float mv, float su)
{
    // Reads the voice count back from the recipe, so it must be called after wideUnison. A narrow
    // result of one voice then requests no unison capability.
    const auto unisonWhenWide = [&recipe]
    {
        if (recipe.unisonVoices > 1)
            addCapability (recipe, "advanced_unison");
    };

    // Each case sets mono, unison and the three shape tags, and returns the word for the display
    // name. A type that is not listed is voiced as a texture.
    switch (type)
    {
        case SoundType::Bass:
            recipe.mono = true;
            recipe.unisonVoices = 1;
            recipe.unisonDetune = 0.0f;
            // The glide stored earlier is a floor that this can only raise. "glide" or "sliding"
            // has already stored 110 ms, which stays; "neuro" alone gives 85 ms, and with none of
            // these words a bass gets 20 ms.
            recipe.glideMs = std::max (recipe.glideMs, intent.hasKeyword ("neuro") || intent.hasKeyword ("glide") ? 85.0f : 20.0f);
            recipe.ampShape = "bass_punch";
            recipe.articulation = "bass_snap";
            recipe.spaceShape = "dry_weight";
            return intent.targets.aggression > 0.45f ? "Neuro Bass" : "Bass";

        case SoundType::Lead:
            // A lead is monophonic unless the prompt says "poly".
            recipe.mono = ! intent.hasKeyword ("poly");
            wideUnison (recipe, w > 0.55f, 3, 0.09f, 1, 0.0f);
            recipe.glideMs = std::max (recipe.glideMs, intent.hasKeyword ("legato") ? 65.0f : 20.0f);
            recipe.ampShape = su > 0.62f ? "lead_sustain" : "lead_short";
            recipe.articulation = "lead_bite";
            // Tests the send, not the wetness. With a factor of 0.58 the limit of 0.12 is passed
            // at a wetness of about 0.21, and "no-reverb" always gives "lead_dry".
            recipe.spaceShape = recipe.reverbSend > 0.12f ? "lead_space" : "lead_dry";
            unisonWhenWide();
            return "Lead";

        case SoundType::Pad:
            recipe.mono = false;
            // Width 0 gives 4 voices and width 1 gives 10; at 0.75 the sum is 8.5, which rounds to
            // 8. The count is never below 4, so the unison capability is requested without a test.
            recipe.unisonVoices = roundHalfEven (4.0f + 6.0f * w);
            recipe.unisonDetune = 0.08f + 0.16f * w;
            recipe.ampShape = "pad_slow";
            recipe.articulation = mv > 0.4f ? "slow_sweep" : "gentle_swell";
            recipe.spaceShape = "wide_soft_spatial";
            addCapability (recipe, "advanced_unison");
            return intent.hasKeyword ("cinematic") ? "Cinematic Pad" : "Pad";

        case SoundType::Pluck:
            recipe.mono = true;
            wideUnison (recipe, w > 0.65f, 3, 0.06f, 1, 0.0f);
            recipe.ampShape = "short_pluck";
            recipe.articulation = "snappy_decay";
            // The delay send is 0.42 of the wetness, so "delay_pluck" needs a wetness above
            // roughly 0.29.
            recipe.spaceShape = recipe.delaySend > 0.12f ? "delay_pluck" : "tight_pluck";
            unisonWhenWide();
            return intent.hasKeyword ("acid") ? "Acid Pluck" : "Pluck";

        case SoundType::Keys:
            recipe.mono = false;
            wideUnison (recipe, w > 0.6f, 3, 0.06f, 1, 0.0f);
            recipe.ampShape = "soft_keys";
            recipe.articulation = "keys_soft";
            recipe.spaceShape = recipe.reverbSend > 0.14f ? "keys_room" : "keys_dry";
            unisonWhenWide();
            return "Keys";

        case SoundType::Arp:
            recipe.mono = false;
            wideUnison (recipe, w > 0.58f, 3, 0.06f, 1, 0.0f);
            recipe.ampShape = "arp_tick";
            recipe.articulation = "arp_snap";
            recipe.spaceShape = "tempo_delay";
            addCapability (recipe, "arp_basic");
            unisonWhenWide();
            return "Arp";

        case SoundType::Drone:
            recipe.mono = false;
            // Runs from 3 voices at width 0 to 8 at width 1; width 0.5 gives 5.5, rounded to 6.
            recipe.unisonVoices = roundHalfEven (3.0f + 5.0f * w);
            recipe.unisonDetune = 0.04f + 0.1f * w;
            recipe.ampShape = "drone_long";
            recipe.articulation = mv > 0.25f ? "slow_sweep" : "none";
            recipe.spaceShape = "deep_space";
            addCapability (recipe, "advanced_unison");
            return "Drone";

        case SoundType::Fx:
        // analyseCandidateIntent passes a riser in as Fx; the label here gives a direct call with
        // Riser the same voicing.
        case SoundType::Riser:
            recipe.mono = true;
            wideUnison (recipe, w > 0.6f, 3, 0.12f, 1, 0.0f);
            recipe.ampShape = intent.hasKeyword ("impact") ? "fx_hit" : "fx_sweep";
            recipe.articulation = "fx_motion";
            recipe.spaceShape = "fx_space";
            unisonWhenWide();
            return "FX";

        case SoundType::Stab:
            recipe.mono = false;
            // Even the narrow stab has two voices, so the unison capability below needs no test.
            wideUnison (recipe, w > 0.55f, 4, 0.08f, 2, 0.03f);
            recipe.ampShape = "chord_stab";
            recipe.articulation = "stab_snap";
            recipe.spaceShape = recipe.reverbSend > 0.16f ? "stab_space" : "tight_stab";
            addCapability (recipe, "advanced_unison");
            return "Stab";

        case SoundType::Texture:
        default:
            recipe.mono = false;
            // Runs from 2 voices at width 0 to 7 at width 1; width 0.5 gives 4.5, rounded to 4.
            recipe.unisonVoices = roundHalfEven (2.0f + 5.0f * w);
            recipe.unisonDetune = 0.05f + 0.12f * w;
            recipe.ampShape = "texture_slow";
            recipe.articulation = mv > 0.3f ? "slow_sweep" : "soft_static";
            recipe.spaceShape = "textural_space";
            addCapability (recipe, "advanced_unison");
            return "Texture";
    }
}

// Builds the single oscillator layer from the raw targets; only the movement arrives clamped.
RecipeLayer layerFor (const PromptIntent& intent, SoundType type, float mv)
{
    const auto& t = intent.targets;
    RecipeLayer layer;
    layer.engine = "wavetable";
    layer.layerLevel = type == SoundType::Bass ? 0.92f : 0.78f;
    // Digital is weighed first and must be strictly greater. With digital and analog both 0.5 and
    // brightness 0.3 the tag is "analog_dark"; with digital 0.6 it is "digital_bright", however
    // dark the sound.
    layer.timbreTag = t.digital > t.analog ? "digital_bright" : t.brightness < 0.42f ? "analog_dark"
                                                                                     : "analog_warm";
    layer.formantMode = t.formant > 0.3f ? "formant_shift" : "";
    layer.spectralMode = t.metallic > 0.25f || t.digital > 0.3f || mv > 0.6f ? "spectral_character" : "";
    return layer;
}

// Takes the list by value because the tags are made unique in place; the caller's list, which may
// belong to the const intent, stays as it was.
juce::StringArray uniqueTags (juce::StringArray tags)
{
    uniqueTagsInOrder (tags);
    return tags;
}
} // namespace

// The cues only matter for bass, lead and texture. For a texture, motion cues are not consulted;
// other types get FXDepth whatever the prompt says.
VariationAxis fallbackAxisForType (const PromptIntent& intent, SoundType type)
{
    switch (type)
    {
        case SoundType::Bass:
            return hasAggressionCue (intent) || hasMotionCue (intent) ? VariationAxis::ExperimentalEdge : VariationAxis::PerformanceShape;
        case SoundType::Lead:
            return hasMotionCue (intent) || wantsDryOrClose (intent) ? VariationAxis::MotionMatrix : VariationAxis::FXDepth;
        case SoundType::Texture:
            return hasAggressionCue (intent) ? VariationAxis::ExperimentalEdge : VariationAxis::FXDepth;
        default:
            return VariationAxis::FXDepth;
    }
}

VariationAxis chooseVariationAxis (const PromptIntent& intent, SoundType type, int attemptIndex)
{
    const auto attempt = std::max (0, attemptIndex);

    // Past the four scheduled attempts the sound type no longer matters: attempt 4 takes axis
    // index 4, 5 takes 5, and 6 wraps round to 0.
    if (attempt >= 4)
        return (VariationAxis) (attempt % kNumVariationAxes);

    using A = VariationAxis;
    // Left without initial values, so every branch of the switch, the default included, has to
    // assign all four entries before the lookup below.
    std::array<VariationAxis, 4> schedule;

    switch (type)
    {
        case SoundType::Bass: schedule = { A::SafeCore, A::HarmonicBody, A::MotionMatrix, fallbackAxisForType (intent, type) }; break;
        case SoundType::Lead: schedule = { A::SafeCore, A::HarmonicBody, A::PerformanceShape, fallbackAxisForType (intent, type) }; break;
        case SoundType::Pad:
        case SoundType::Drone: schedule = { A::SafeCore, A::HarmonicBody, A::MotionMatrix, A::FXDepth }; break;
        case SoundType::Pluck:
        case SoundType::Keys: schedule = { A::SafeCore, A::PerformanceShape, A::HarmonicBody, A::FXDepth }; break;
        case SoundType::Arp: schedule = { A::SafeCore, A::PerformanceShape, A::MotionMatrix, A::FXDepth }; break;
        case SoundType::Fx:
        case SoundType::Riser: schedule = { A::SafeCore, A::FXDepth, A::MotionMatrix, A::ExperimentalEdge }; break;
        case SoundType::Stab: schedule = { A::SafeCore, A::HarmonicBody, A::PerformanceShape, A::FXDepth }; break;
        case SoundType::Texture:
        // Passes Texture rather than type, so that an unlisted type also gets the texture's cue
        // test instead of the general FXDepth.
        default: schedule = { A::SafeCore, A::HarmonicBody, A::MotionMatrix, fallbackAxisForType (intent, SoundType::Texture) }; break;
    }

    return schedule[(size_t) attempt];
}

// The first part of the plan that is set wins, with modulation ahead of delay, reverb and the
// rest. A plan with the family "liquid" and a delay style gives "Living Motion / liquid motion",
// and the delay goes unmentioned.
juce::String buildVariationName (const juce::String& label, const CandidatePlan& plan)
{
    juce::String focus;

    if (plan.modPlan.routeFamily != "none")
        focus = plan.modPlan.routeFamily + " motion";
    else if (plan.fxPlan.delayStyle != "none")
        focus = plan.fxPlan.delayStyle + " delay";
    else if (plan.fxPlan.reverbStyle != "none")
        focus = plan.fxPlan.reverbStyle + " reverb";
    else if (plan.fxPlan.modulationStyle != "none")
        focus = plan.fxPlan.modulationStyle;
    else if (plan.textureFamily != "general" && plan.textureFamily != "Texture")
        focus = plan.textureFamily;
    else if (! plan.primaryParamFamilies.isEmpty())
        focus = plan.primaryParamFamilies[0];

    return focus.isEmpty() ? label : label + " / " + focus;
}

void normaliseFilterSlotModel (FilterSlotPlan& slot)
{
    if (slot.active && filterModelTokenIndex (slot.model) < 0)
        slot.model = "lp12";
}

CandidateRecipe analyseCandidateIntent (const PromptIntent& intent, int attemptIndex)
{
    CandidateRecipe recipe;
    recipe.seedMode = "CreateFromInit";
    recipe.seedSourceName = "unset";
    recipe.loadedPatchIndependent = true;
    // Keeps the index as it was passed in. An index of -1 is recorded as -1, though its axis is
    // chosen as for attempt 0.
    recipe.requestedAxis = attemptIndex;
    recipe.redactedPrompt = intent.redactedPrompt;
    recipe.descriptors = intent.descriptors;
    recipe.canonicalIntents = intent.canonicalIntents;

    // A riser is made as an effect sound from here on.
    const auto type = intent.soundType == SoundType::Riser ? SoundType::Fx : intent.soundType;

    // Asks the intent's own type, because the local type already says Fx for a riser.
    if (intent.soundType == SoundType::Riser)
        recipe.routingNote = "Riser routed to FX because Phase 2C only writes the approved APVTS parameter slice.";
    else if (intent.soundType == SoundType::Texture)
        recipe.routingNote = "Texture routed to Texture/Drone-safe APVTS mapping; no sample or Vavavovuz generation is used.";

    recipe.recipeClass = soundTypeName (type);
    // The order matters: the plan is built for the axis, and the name is made from the axis and
    // the plan.
    recipe.variationAxis = chooseVariationAxis (intent, type, attemptIndex);
    recipe.plan = buildCandidatePlan (intent, type, recipe.variationAxis);
    normaliseFilterSlotModel (recipe.plan.filterCorePlan.filterA);
    normaliseFilterSlotModel (recipe.plan.filterCorePlan.filterB);
    recipe.variationName = buildVariationName (axisLabel (recipe.variationAxis), recipe.plan);

    const auto& t = intent.targets;
    const auto w = clampUnitSaturating (t.width), wet = clampUnitSaturating (t.wetness), mv = clampUnitSaturating (t.movement);
    const auto ag = clampUnitSaturating (t.aggression), su = clampUnitSaturating (t.sustain);

    recipe.width = w;
    recipe.movement = mv;
    recipe.drive = ag * 0.55f;
    // A wetness of 0.5 gives a delay send of 0.21 and a reverb send of 0.29. The exclusion words
    // force an exact zero, which also keeps the voicing on its dry shape tags where it tests a
    // send.
    recipe.delaySend = intent.hasKeyword ("no-delay") ? 0.0f : clampUnitSaturating (wet * 0.42f);
    recipe.reverbSend = intent.hasKeyword ("no-reverb") ? 0.0f : clampUnitSaturating (wet * 0.58f);
    // A starting value: the bass and lead voicings may raise it, the other types keep it as it is.
    recipe.glideMs = intent.hasKeyword ("glide") || intent.hasKeyword ("sliding") ? 110.0f : 0.0f;
    recipe.controlHints = intent.descriptorLabels;

    if (mv > 0.55f)
    {
        addCapability (recipe, "lfo_basic");
        recipe.modRouteAliases.add ("motion_to_wavetable_position");
        recipe.modRouteAliases.add ("motion_to_filter_cutoff");
    }

    // The test is on the aggression, not on the scaled drive. Aggression 0.2 still stores a drive
    // of 0.11 but does not request the capability.
    if (ag > 0.25f)
        addCapability (recipe, "filter_drive");

    const auto layer = layerFor (intent, type, mv);
    const auto typeWord = applySoundTypeVoicing (recipe, intent, type, w, mv, su);
    recipe.displayName = recipe.variationName + " " + typeWord + " Intent Candidate";
    // The voicings give between 1 and 10 voices for a width in the unit range; the limit holds the
    // recipe to 1 to 16 if a formula changes.
    recipe.unisonVoices = juce::jlimit (1, 16, recipe.unisonVoices);
    recipe.layers.add (layer);

    // A copy, so that appending the other two lists does not touch the intent.
    juce::StringArray character (intent.descriptors);
    character.addArray (intent.performanceDescriptors);
    character.addArray (intent.fxDescriptors);

    // Uses the effective type, so a riser carries the effect sound's type tag.
    recipe.typeTags = uniqueTags ({ soundTypeName (type) });
    recipe.characterTags = uniqueTags (character);
    recipe.genreTags = uniqueTags (intent.genreContext);
    recipe.engineTags = uniqueTags ({ layer.engine });
    recipe.freeformTags = uniqueTags ({ "generated", "Phase2C" });
    return recipe;
}
} // namespace ombrix::intent
