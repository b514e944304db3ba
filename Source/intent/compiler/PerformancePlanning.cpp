/*
 * Chooses a fixed set of macros for the variation axis and adjusts some depths and destinations to
 * the intent, the sound type and the filter plan. The choices go through addMacro, which limits
 * the depths and counts the routes, and the macro count is taken once at the end. The result is
 * only a request: no macro or route in it is marked as applied.
 */
#include "intent/compiler/PerformancePlanning.h"

#include "intent/compiler/PromptCueVocabularies.h"
#include "intent/prompt/PromptText.h"
#include "platform/NumericHelpers.h"

namespace ombrix::intent
{
PerformancePlan buildPerformancePlan (const PromptIntent& intent, SoundType type, VariationAxis axis, const FilterCorePlan& filterCorePlan)
{
    using OMBRIX::Math::clampUnitSaturating;

    PerformancePlan plan;
    // Spaces become underscores, so an axis name of the form "A B" ends in "a_b".
    plan.strategyId = "performance_" + lowerCasePromptText (variationAxisName (axis)).replaceCharacter (' ', '_');

    // Aggression adds at most 0.1 to a depth: at full aggression the BITE macro below asks for
    // 0.22 on Resonance1 and 0.2 on Filter1Drive.
    const auto a = 0.1f * clampUnitSaturating (intent.targets.aggression);
    const auto mv = clampUnitSaturating (intent.targets.movement);
    const auto wet = clampUnitSaturating (intent.targets.wetness);
    const auto bass = type == SoundType::Bass;
    const auto twoStage = filterCorePlan.filterB.active;
    // Matters only together with twoStage, where it picks the sign of the FilterBalance depth.
    const auto parallel = filterCorePlan.routing == "parallel";

    switch (axis)
    {
        case VariationAxis::HarmonicBody:
            plan.addMacro (1, "body", "BODY", { { "SubLevel", bass ? 0.24f : 0.14f }, { "Filter1Drive", 0.1f } });

            // With a second stage active, macro 2 moves the balance between the stages and this
            // axis offers no BRIGHTNESS; without one there is nothing to balance, so it opens the
            // cutoff instead.
            if (twoStage)
                plan.addMacro (2, "topology", "TOPOLOGY", { { "FilterBalance", parallel ? 0.2f : -0.18f } });
            else
                plan.addMacro (2, "brightness", "BRIGHTNESS", { { "Cutoff1", 0.18f } });

            plan.addMacro (3, "air", "AIR", { { "NoiseLevel", 0.12f } });
            break;

        case VariationAxis::MotionMatrix:
            // Movement deepens the wavetable route from 0.18 to 0.26; the LFO rate depth stays
            // fixed.
            plan.addMacro (1, "motion", "MOTION", { { "WT1Position", 0.18f + 0.08f * mv }, { "LFO1_Rate", 0.1f } });
            plan.addMacro (2, "brightness", "BRIGHTNESS", { { "Cutoff1", 0.18f } });
            plan.addMacro (3, "body", "BODY", { { "SubLevel", 0.14f } });
            plan.addMacro (4, "level", "LEVEL", { { "Osc1Level", 0.12f } });
            break;

        case VariationAxis::FXDepth:
            // A prompt that asks for a dry or close sound gets no macro on reverb, delay or
            // distortion, even on this axis.
            if (wantsDryOrClose (intent))
            {
                plan.addMacro (1, "brightness", "BRIGHTNESS", { { "Cutoff1", 0.18f } });
                plan.addMacro (2, "body", "BODY", { { "SubLevel", 0.12f } });
                plan.addMacro (3, "air", "AIR", { { "NoiseLevel", 0.1f } });
            }
            else
            {
                // Wetness raises the reverb mix depth from 0.14 to 0.24.
                plan.addMacro (1, "space", "SPACE", { { "ReverbMix", 0.14f + 0.1f * wet }, { "ReverbWidth", 0.14f } });
                plan.addMacro (2, "echo", "ECHO", { { "DelayMix", 0.14f }, { "DelayFeedback", 0.12f } });
                plan.addMacro (3, "drive", "DRIVE", { { "DistMix", 0.12f }, { "DistDrive", 0.14f } });
            }
            break;

        case VariationAxis::PerformanceShape:
            plan.addMacro (1, "brightness", "BRIGHTNESS", { { "Cutoff1", 0.24f } });
            plan.addMacro (2, "bite", "BITE", { { "Resonance1", 0.12f + a }, { "Filter1Drive", 0.1f + a } });

            if (twoStage)
                plan.addMacro (3, "topology", "TOPOLOGY", { { "FilterBalance", parallel ? 0.18f : -0.16f } });
            else
                plan.addMacro (3, "body", "BODY", { { "SubLevel", 0.14f } });

            // On a single-stage plan SubLevel is reached by both BODY and WEIGHT; the Osc1Level
            // route is what sets WEIGHT apart.
            plan.addMacro (4, "weight", "WEIGHT", { { "SubLevel", 0.12f }, { "Osc1Level", 0.1f } });
            plan.addMacro (5, "air", "AIR", { { "NoiseLevel", 0.1f } });
            break;

        case VariationAxis::ExperimentalEdge:
            plan.addMacro (1, "edge", "EDGE", { { "Filter1Drive", 0.18f + a }, { "DistDrive", 0.16f } });
            plan.addMacro (2, "tension", "TENSION", { { "Resonance1", std::min (0.14f + a, 0.28f) } });

            // Filter2Drive belongs to the second stage, so it is planned only while that stage is
            // active.
            if (twoStage)
                plan.addMacro (3, "character", "CHARACTER", { { "Filter2Drive", 0.16f } });
            else
                plan.addMacro (3, "brightness", "BRIGHTNESS", { { "Cutoff1", 0.18f } });

            plan.addMacro (4, "texture", "TEXTURE", { { "NoiseLevel", 0.12f } });
            break;

        // Shares its branch with the default, so an axis value without a case of its own still
        // gets these two macros.
        case VariationAxis::SafeCore:
        default:
            plan.addMacro (1, "brightness", "BRIGHTNESS", { { "Cutoff1", 0.22f } });
            plan.addMacro (2, "body", "BODY", { { "SubLevel", bass ? 0.2f : 0.12f } });
            break;
    }

    // Counts the macros that addMacro kept, so it has to follow the switch.
    plan.macrosRequested = plan.macros.size();
    return plan;
}
} // namespace ombrix::intent
