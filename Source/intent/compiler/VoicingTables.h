/*
    The sound-type voicing of a Create candidate: envelope, voice count and
    glide, oscillator-1 unison, the primary filter, the oscillator-1 table
    position with warp and mutation, and the type's share of delay, reverb
    and drive. Each value is a fixed base or a blend of the derived
    descriptor values, plus an offset chosen by the variation index, so a
    prompt's four candidates differ in a controlled way: variation 1 the
    tighter, drier take, variation 2 the longer, wetter, brighter one.

    voicingSteps is pure: the writes in table order (with the riser's two
    modulation routes and the arpeggiator's contract line in place), limits
    applied, values outside a parameter's range left for the approved write
    gate. writeVoicing sends them through the plan-gated writer.
*/
#pragma once

#include "intent/compiler/DescriptorValues.h"
#include "intent/compiler/ModSlotPlacement.h"

#include <optional>
#include <vector>

namespace ombrix::intent
{
/** One step of a voicing: a write, or a route, or an applied line. */
struct VoicingStep
{
    juce::String id;
    float value = 0.0f;
    std::optional<GenesisModRoute> route;
    juce::String appliedLine;
};

/** The first cutoff of a type: 180 + 4800 x (narrow, bass) or 520 + 6200 x (wide), x clamped to 0..1, plus
    120, -320, 700 or 420 by variation. */
float cutoffForBrightness (float brightness, bool wide, int variation);

/** The voicing of the intent's own type (a riser its own, an fx prompt the hard or soft fx); empty for a type
    outside 0..10. The prompt is asked for the words that change a type's voicing ("down", "laser", ...). */
std::vector<VoicingStep> voicingSteps (const DescriptorValues& values, const PromptIntent& intent);

void writeVoicing (PlanGatedWriter& writer, const DescriptorValues& values);
} // namespace ombrix::intent
