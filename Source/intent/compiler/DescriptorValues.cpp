/*
 * Condenses a candidate's recipe and prompt intent into one flat set of values, then answers from
 * it how much delay and reverb to plan. The two mix methods read nothing but stored fields, so the
 * set must be filled by deriveDescriptorValues before either is called.
 */
#include "intent/compiler/DescriptorValues.h"

#include "platform/NumericHelpers.h"

#include <cmath>

namespace ombrix::intent
{
namespace
{
float unit (float value)
{
    return OMBRIX::Math::clampUnit (OMBRIX::Math::finiteOrZero (value));
}
} // namespace

float DescriptorValues::plannedDelayMix (float base) const
{
    // Suppression wins over any wish, while a want for space alone is enough to let delay in.
    if (suppression.delay || ! (delayWanted || spaceWanted))
        return 0.0f;

    // With wetness 0.5, base 0.1 and send 0.25 this is 0.11 + 0.1 + 0.1 = 0.31.
    return unit (wetness * 0.22f + base + delaySend * 0.4f);
}

float DescriptorValues::plannedReverbMix (float base) const
{
    if (suppression.reverb || ! (reverbWanted || spaceWanted))
        return 0.0f;

    return unit (wetness * 0.28f + base + reverbSend * 0.42f);
}

DescriptorValues deriveDescriptorValues (const CandidateRecipe& recipe, const PromptIntent& intent)
{
    const auto& t = intent.targets;
    const auto& fx = recipe.plan.fxPlan;
    DescriptorValues d;
    d.ownType = intent.soundType;
    d.type = intent.soundType == SoundType::Riser ? SoundType::Fx : intent.soundType;
    // C++ remainders keep the sign, so the extra + 4 is what holds a negative axis in 0..3: -1
    // gives -1, then 3.
    d.variation = ((recipe.requestedAxis % 4) + 4) % 4;
    d.brightness = unit (t.brightness);
    d.motion = unit (std::max (recipe.movement, t.movement));
    // Half the drive is added, not compared: drive 0.6 and target 0.8 sum to 1.1 and end at 1.
    d.aggression = unit (recipe.drive * 0.5f + t.aggression);
    d.width = unit (std::max (recipe.width, t.width));
    d.wetness = unit (t.wetness);
    d.sustain = unit (t.sustain);
    d.pluckiness = unit (t.pluckiness);
    d.warmth = unit (t.warmth);
    d.digital = unit (t.digital);
    d.metallic = unit (t.metallic);
    d.formant = unit (t.formant);
    d.bassEnergy = t.bassEnergy;
    d.noisiness = t.noisiness;
    d.acid = intent.hasKeyword ("acid");
    d.glideMs = recipe.glideMs;
    d.mono = recipe.mono;
    d.delaySend = recipe.delaySend;
    d.reverbSend = recipe.reverbSend;
    d.suppression = detectCloseDryIntent (intent);
    d.delayWanted = fx.delayStyle != "none";
    d.reverbWanted = fx.reverbStyle != "none";
    d.spaceWanted = fx.explicitFxPrompt || fx.spatialStyle != "none" || intent.hasKeyword ("cinematic") || intent.hasKeyword ("ambient")
                    || intent.hasKeyword ("space") || intent.hasKeyword ("spatial") || intent.hasKeyword ("wide");
    return d;
}

float roundHalfAwayFromZero (float value)
{
    return std::round (value);
}
} // namespace ombrix::intent
