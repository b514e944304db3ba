/*
 * Turns an analysed prompt, a sound type and a variation axis into a candidate's plan, and scores
 * how specific the prompt is. The score sets the plan's diversity target; dry cues then fill the
 * suppression lists, the effect styles are chosen, and the axis adds its families and overlays.
 * The filter core plan comes before the performance plan, which takes it as input. Steps may name
 * the same family or overlay, since the lists are filled without duplicates.
 */
#include "intent/compiler/PromptClassification.h"

#include "intent/compiler/FilterPlanning.h"
#include "intent/compiler/PerformancePlanning.h"
#include "intent/compiler/PromptCueVocabularies.h"
#include "intent/prompt/PromptText.h"
#include "platform/NumericHelpers.h"

namespace ombrix::intent
{
namespace
{
// Tokens of the redacted prompt: every blank, tab, carriage return or line feed starts a new one.
int tokenCount (const juce::String& text)
{
    // The count starts at 1, so empty text needs its own answer. Runs are not merged: "a b" gives
    // 2, but with two blanks between the letters it gives 3.
    if (text.isEmpty())
        return 0;

    int tokens = 1;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        if (const auto c = p.getAndAdvance(); c == ' ' || c == '\t' || c == '\r' || c == '\n')
            ++tokens;

    return tokens;
}

int keywordCount (const PromptIntent& intent)
{
    int count = 0;

    // A word present in two of these lists counts twice.
    for (const auto* list : { &intent.descriptors, &intent.performanceDescriptors, &intent.fxDescriptors, &intent.genreContext })
        for (const auto& entry : *list)
            if (entry.isNotEmpty() && ! equalsIgnoringPromptCase (entry, "generated"))
                ++count;

    return count;
}

// The test behind each dry suppression: one of the keywords, or the close words of the prompt.
bool dryKeywordOrWords (const PromptIntent& intent, std::initializer_list<const char*> keywords)
{
    return hasAnyKeyword (intent, keywords) || promptContainsAny (intent, { "minimal", "upfront", "no space", "without space" })
           || promptAsksCloseOnly (intent);
}

void addFamilies (juce::StringArray& list, std::initializer_list<const char*> families)
{
    for (const auto* family : families)
        list.addIfNotAlreadyThere (family);
}

void addAxisFamilies (CandidatePlan& plan, const PromptIntent& intent, VariationAxis axis, bool dry)
{
    const auto& t = intent.targets;
    auto& families = plan.primaryParamFamilies;
    auto& overlays = plan.bodyOverlays;

    switch (axis)
    {
        case VariationAxis::HarmonicBody:
            addFamilies (families, { "osc_body", "wavetable", "unison", "filter" });
            overlays.addIfNotAlreadyThere (t.bassEnergy > 0.45f ? "body_low_weight" : "body_air");

            if (t.metallic > 0.35f)
                overlays.addIfNotAlreadyThere ("metallic_edge");
            break;

        case VariationAxis::MotionMatrix:
            addFamilies (families, { "modulation", "wavetable", "filter" });
            overlays.addIfNotAlreadyThere (hasMotionCue (intent) ? "psy_movement" : "motion_slow");
            // Only this axis and ExperimentalEdge build a modulation recipe; the others leave
            // modPlan as it was constructed.
            plan.modPlan.buildModulationRecipe (detectRouteFamily (intent));
            break;

        case VariationAxis::FXDepth:
            addFamilies (families, { "FX_delay", "FX_reverb", "FX_chorus_phaser", "width" });
            overlays.addIfNotAlreadyThere (dry ? "dry_forward" : "polish_wide");

            if (hasAnyKeyword (intent, { "cinematic", "space" }))
                overlays.addIfNotAlreadyThere ("cinematic_space");
            break;

        case VariationAxis::PerformanceShape:
            addFamilies (families, { "envelope", "performance", "filter" });
            overlays.addIfNotAlreadyThere ("playable_articulation");
            break;

        case VariationAxis::ExperimentalEdge:
            addFamilies (families, { "experimental", "distortion", "warp", "modulation" });
            overlays.addIfNotAlreadyThere (hasMotionCue (intent) ? "psy_movement" : "grit_drive");

            if (t.metallic > 0.35f || t.digital > 0.45f)
                overlays.addIfNotAlreadyThere ("metallic_edge");

            plan.modPlan.buildModulationRecipe (detectRouteFamily (intent));
            break;

        case VariationAxis::SafeCore:
        // An axis without its own case gets the SafeCore families. Leaving the list empty would
        // make isInPrimaryFamilies admit every id.
        default:
            addFamilies (families, { "envelope", "filter", "osc_core" });
            overlays.addIfNotAlreadyThere (dry ? "dry_forward" : "minimal_clean");
            break;
    }
}
} // namespace

float promptSpecificity (const PromptIntent& intent)
{
    const auto& t = intent.targets;
    // Five tokens and two keywords give 0.30 + 0.18 = 0.48; a polyphonic prompt then reaches 0.53.
    // Both caps reached give 1.11 before any bonus, hence the clamp at the end.
    auto s = 0.06f * (float) std::min (tokenCount (intent.redactedPrompt), 8) + 0.09f * (float) std::min (keywordCount (intent), 7);

    if (wantsDryOrClose (intent))
        s += 0.14f;

    if (intent.polyphony != Polyphony::Mono)
        s += 0.05f;

    // Added once, however many targets are strong; formant counts from a lower threshold.
    if (t.pluckiness > 0.45f || t.analog > 0.45f || t.digital > 0.45f || t.metallic > 0.45f || t.formant > 0.35f)
        s += 0.08f;

    return OMBRIX::Math::clampUnitSaturating (s);
}

CandidatePlan buildCandidatePlan (const PromptIntent& intent, SoundType type, VariationAxis axis)
{
    CandidatePlan plan;
    const auto specificity = promptSpecificity (intent);
    plan.promptSpecificity01 = specificity;
    // A specificity of 0.5 gives 0.80.
    plan.adaptiveDiversityTarget = juce::jlimit (0.78f, 0.82f, 0.78f + 0.04f * specificity);
    plan.maxMutationPasses = 2;

    if (type == SoundType::Texture)
        plan.textureFamily = hasAnyKeyword (intent, { "granular", "glitch" }) ? "granular_spectral_texture" : "textural_motion";
    else
        plan.textureFamily = soundTypeName (type);

    const auto dry = wantsDryOrClose (intent);
    auto& fx = plan.fxPlan;

    if (dry)
    {
        plan.suppressedFamilies.addIfNotAlreadyThere ("wet_fx");

        // The three keyword lists differ on purpose of scope: "no-delay" appears only in this one
        // and "no-reverb" only in the next.
        if (dryKeywordOrWords (intent, { "no-delay", "dry", "no-space", "less-wet", "minimal", "upfront", "close" }))
            fx.suppressed.addIfNotAlreadyThere ("delay");

        if (dryKeywordOrWords (intent, { "no-reverb", "dry", "no-space", "less-wet", "minimal", "upfront", "close" }))
            fx.suppressed.addIfNotAlreadyThere ("reverb");

        // Narrower than the two tests above: "less-wet", "no-delay" and "no-reverb" are not
        // listed, so none of these keywords suppresses the chorus by itself.
        if (dryKeywordOrWords (intent, { "dry", "no-space", "minimal", "upfront", "close" }))
        {
            plan.suppressedFamilies.addIfNotAlreadyThere ("mod_fx");
            fx.suppressed.addIfNotAlreadyThere ("chorus");
        }
    }

    fx.delayStyle = detectDelayStyle (intent);
    fx.reverbStyle = detectReverbStyle (intent);

    const auto chorusOff = rejectsChorus (intent);

    // Rejection is tested first because a prompt such as "no chorus" also holds the word "chorus".
    // It rules out the phaser style too. A prompt naming both effects gets the phaser, and one
    // naming neither keeps the style FxPlan starts with.
    if (chorusOff)
        fx.modulationStyle = "none";
    else if (promptContainsAny (intent, { "phaser", "phasey", "phase sweep", "swirling phase" }))
        fx.modulationStyle = "phaser";
    else if (promptContainsAny (intent, { "ensemble", "lush chorus", "wide chorus", "chorused", "chorus" }))
        fx.modulationStyle = "ensemble";

    // Applies without a dry cue as well; after one, the entries may already be there and are not
    // doubled.
    if (chorusOff)
    {
        plan.suppressedFamilies.addIfNotAlreadyThere ("mod_fx");
        fx.suppressed.addIfNotAlreadyThere ("chorus");
    }

    fx.explicitFxPrompt = fx.delayStyle != "none" || fx.reverbStyle != "none" || fx.modulationStyle != "none";

    const auto spatialAsked = hasAnyKeyword (intent, { "delay", "echo", "dub", "reverb", "space", "spatial", "wide", "shimmer", "cinematic", "polished" })
                              || intent.targets.wetness > 0.42f || intent.targets.width > 0.62f;
    // Dryness wins over every spatial cue: a dry prompt with a wetness of 0.6 still gets "none".
    fx.spatialStyle = ! dry && spatialAsked ? "polished_width" : "none";

    if (fx.explicitFxPrompt || axis == VariationAxis::FXDepth)
        fx.secondaryControlsDeferred = false;

    addAxisFamilies (plan, intent, axis, dry);

    // The HarmonicBody and FXDepth axes add neither "envelope" nor "performance", and without one
    // of them the family gate would refuse ATTACK, DECAY, SUSTAIN and RELEASE.
    if (type == SoundType::Pad || type == SoundType::Pluck)
        plan.primaryParamFamilies.addIfNotAlreadyThere ("envelope");

    plan.filterCorePlan = buildFilterCorePlan (intent, type, axis);
    plan.performancePlan = buildPerformancePlan (intent, type, axis, plan.filterCorePlan);

    // Follows the intent's own sound type, not the effective type passed in, as
    // PlanGatedWriter::write does for its arp exemption. "performance" lets the ARP_ ids,
    // GLIDE_TIME and VOICES through the family gate.
    if (intent.soundType == SoundType::Arp)
    {
        addFamilies (plan.primaryParamFamilies, { "performance", "arp" });
        plan.bodyOverlays.addIfNotAlreadyThere ("arp_semantic_contract");
    }

    return plan;
}
} // namespace ombrix::intent
