/*
 * Builds a first filter plan from the prompt's targets, the sound type and the variation axis. The
 * axis mainly picks the models and whether a second stage takes part, while the targets set the
 * amounts. Filter-A is settled first because the choice of a second stage and its link depend on
 * Filter-A's model; normalising comes last and makes the whole plan consistent.
 */
#include "intent/compiler/FilterPlanning.h"

#include "intent/compiler/PromptCueVocabularies.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
using OMBRIX::Math::clampUnitSaturating;

// The rounding the plan's whole numbers take: to the nearest, halves to even.
int roundHalfEven (float value)
{
    // nearbyint follows the current rounding mode, so 2.5 gives 2 and 3.5 gives 4 as long as that
    // mode is the default.
    return (int) std::nearbyint (value);
}

juce::String filterARole (SoundType type)
{
    switch (type)
    {
        case SoundType::Bass: return "body_containment";
        case SoundType::Pad:
        case SoundType::Drone: return "harmonic_body";
        case SoundType::Pluck: return "attack_shape";
        case SoundType::Arp: return "spectral_gate";
        default: return "primary_tone";
    }
}

// rawDigital arrives as the target holds it, while the other amounts are already clamped: full
// warmth of 1 still loses to a digital value of 1.2 and gives "sem".
juce::String filterAModel (VariationAxis axis, bool bass, float warmth, float rawDigital, float movement, float formant,
                           float metallic, float aggression)
{
    switch (axis)
    {
        case VariationAxis::HarmonicBody: return warmth >= rawDigital ? "lp24_ladder" : "sem";
        case VariationAxis::MotionMatrix: return movement >= 0.58f ? "morph" : "lp12";
        case VariationAxis::FXDepth: return "lp12";
        case VariationAxis::PerformanceShape: return bass ? "lp24_ladder" : "lp12";
        case VariationAxis::ExperimentalEdge:
            // The first match wins: formant 0.6 beats metallic 0.9.
            return formant > 0.52f ? "formant" : metallic > 0.52f ? "phase"
                                             : aggression > 0.62f ? "varislope_lpf"
                                                                  : "sem";
        case VariationAxis::SafeCore:
        default: return bass || warmth >= 0.56f ? "lp24_ladder" : "lp12";
    }
}
} // namespace

// Compares exactly, without trimming or folding case, so it expects a token as the table spells
// it.
bool isLinkableFilterModel (const juce::String& model)
{
    return juce::StringArray { "lp24_ladder", "lp12", "hp12", "bp12", "notch", "peak", "morph", "sem", "varislope_lpf" }.contains (model);
}

FilterCorePlan buildFilterCorePlan (const PromptIntent& intent, SoundType type, VariationAxis axis)
{
    const auto& t = intent.targets;
    const auto br = clampUnitSaturating (t.brightness), mv = clampUnitSaturating (t.movement), be = clampUnitSaturating (t.bassEnergy);
    const auto ag = clampUnitSaturating (t.aggression), wa = clampUnitSaturating (t.warmth), pl = clampUnitSaturating (t.pluckiness);
    const auto me = clampUnitSaturating (t.metallic), fo = clampUnitSaturating (t.formant);
    const auto bass = type == SoundType::Bass;

    FilterCorePlan plan;
    plan.enabled = true;

    auto& a = plan.filterA;
    a.active = true;
    a.role = filterARole (type);
    a.model = filterAModel (axis, bass, wa, t.digital, mv, fo, me, ag);

    const auto b = juce::jlimit (0.02f, 0.98f, br);
    // The exponent holds the middle of the range down: brightness 0.5 gives about 6650 Hz where a
    // straight line would give about 9050. The limit on b makes the darkest result about 157 Hz.
    a.cutoffHz = juce::jlimit (25.0f, 18000.0f, (float) (95.0 + 17905.0 * std::pow ((double) b, 1.45)));
    a.resonance = juce::jlimit (0.0f, 0.82f, 0.08f + 0.22f * pl + 0.16f * ag + 0.10f * fo);
    a.drive = juce::jlimit (0.0f, 0.82f, 0.025f + 0.34f * ag + 0.08f * wa);
    // Sustain and pluckiness of 0.5 give 425 + 2150 = 2575; below a brightness of 0.36 that
    // shrinks to about 1597.
    a.envAmount = juce::jlimit (-7000.0f, 7000.0f, (850.0f * t.sustain + 4300.0f * pl) * (br >= 0.36f ? 1.0f : 0.62f));
    // Aggression 0.5 gives 1.1 and so character 1; on ExperimentalEdge it gives 1.9 and so 2.
    a.character = juce::jlimit (0, 3, roundHalfEven (2.2f * ag + (axis == VariationAxis::ExperimentalEdge ? 0.8f : 0.0f)));

    const auto cleanupAsked = promptContainsAny (intent, { "remove rumble", "cut sub rumble", "high-pass cleanup", "high pass cleanup", "remove lows", "thin the lows" });
    const auto aIsLowPass = a.model == "lp24_ladder" || a.model == "lp12";
    // SafeCore and FXDepth get a second stage only when the prompt asks for cleanup. HarmonicBody
    // stays single when a sound other than bass already has the ladder model.
    const auto twoStage = cleanupAsked || axis == VariationAxis::MotionMatrix || axis == VariationAxis::PerformanceShape
                          || axis == VariationAxis::ExperimentalEdge || (axis == VariationAxis::HarmonicBody && (bass || ! aIsLowPass));

    if (! twoStage)
    {
        plan.routing = "serial";
        plan.balance = 0.0f;
        plan.link = false;
        plan.strategyId = "single_stage_safe";
    }
    else
    {
        auto& fb = plan.filterB;
        fb.active = true;
        const auto set = [&fb] (const char* model, const char* role)
        {
            fb.model = model;
            fb.role = role;
        };

        // The first match wins, so a cleanup request overrides the colour any axis would choose.
        // The last three choices are reached by ExperimentalEdge alone, because the other axes
        // have been dealt with by then.
        if (cleanupAsked || (axis == VariationAxis::HarmonicBody && bass && aIsLowPass))
            set ("hp12", "highpass_cleanup");
        else if (axis == VariationAxis::HarmonicBody)
            set ("peak", "secondary_color");
        else if (axis == VariationAxis::MotionMatrix && me > 0.4f)
            set ("sem", "spectral_articulation");
        else if (axis == VariationAxis::MotionMatrix)
            set ("peak", "resonant_edge");
        else if (axis == VariationAxis::PerformanceShape && (bass || type == SoundType::Lead || type == SoundType::Pluck || type == SoundType::Arp))
            set ("hp12", "highpass_cleanup");
        else if (axis == VariationAxis::PerformanceShape)
            set ("sem", "spectral_articulation");
        else if (fo > 0.52f)
            set ("comb", "comb_resonance");
        else if (me > 0.52f)
            set ("phase", "phase_motion");
        else
            set ("sem", "resonant_edge");

        const auto route = [&plan] (const char* routing, float balance, bool link, const char* strategy)
        {
            plan.routing = routing;
            plan.balance = balance;
            plan.link = link;
            plan.strategyId = strategy;
        };

        // The role is tested before the axis, so a cleanup stage stays serial and unlinked even on
        // MotionMatrix, which otherwise runs in parallel.
        if (fb.role == "highpass_cleanup")
            route ("serial", 0.45f, false, "serial_body_articulation");
        else if (axis == VariationAxis::MotionMatrix)
            route ("parallel", 0.5f, false, "parallel_dual_color");
        else if (axis == VariationAxis::HarmonicBody && isLinkableFilterModel (a.model) && isLinkableFilterModel (fb.model))
            route ("serial", 0.55f, true, "linked_color_offset");
        else if (axis == VariationAxis::PerformanceShape)
            route ("serial", 0.5f, false, "performance_balance");
        else if (fb.model == "phase")
            route ("serial", 0.6f, false, "serial_body_phase");
        else if (fb.model == "comb")
            route ("serial", 0.5f, false, "serial_body_comb");
        else
            route ("serial", 0.55f, false, "serial_body_articulation");

        fb.resonance = juce::jlimit (0.0f, 0.72f, 0.08f + 0.18f * ag + 0.12f * me);
        // Over the full brightness range the comb formula runs from 0.41 to 0.59, inside the
        // limits that the compile step also applies to a serial comb.
        fb.drive = fb.model == "comb" ? juce::jlimit (0.38f, 0.62f, 0.5f + 0.18f * (br - 0.5f))
                                      : juce::jlimit (0.0f, 0.72f, 0.02f + 0.26f * ag);
        // Movement of 0.35 is the neutral point: 0 gives -840 and 1 gives 1560.
        fb.envAmount = juce::jlimit (-5000.0f, 5000.0f, 2400.0f * (mv - 0.35f));
        fb.character = juce::jlimit (0, 3, roundHalfEven (2.0f * me + 0.8f * ag));

        if (plan.link)
        {
            fb.cutoffSemantic = "linked_offset_semitones";
            // Half brightness keeps both cutoffs together; 0.75 puts Filter-B 3 semitones above
            // Filter-A.
            fb.linkedOffsetSemitones = juce::jlimit (-12.0f, 12.0f, 12.0f * (br - 0.5f));
            fb.envAmount = 0.0f;
        }
        else
        {
            fb.cutoffSemantic = "absolute_hz";
            // More bass energy lowers the cleanup cutoff to spare the low end: 685 Hz at 0 and 35
            // Hz at 1. For the other models, brightness and metallic of 0.5 give 500 + 4500 + 1100
            // = 6100 Hz.
            fb.cutoffHz = juce::jlimit (25.0f, 18000.0f, fb.model == "hp12" ? 35.0f + 650.0f * (1.0f - be) : 500.0f + 9000.0f * br + 2200.0f * me);
        }
    }

    plan.keytrack = bass ? 0.82f : (type == SoundType::Pad || type == SoundType::Drone) ? 0.72f
                                                                                        : 1.0f;
    plan.normalise();
    return plan;
}
} // namespace ombrix::intent
