/*
 * Prepares the smoothers behind the network's controls and hands them new targets limited to 0..1.
 * The values reach the audio through next(), one step per sample, so a changed setting glides in.
 */
#include "engine/fx/modules/reverb/NetworkControls.h"

#include "platform/NumericHelpers.h"

namespace Vavavovuz
{
void NetworkControls::prepare (double sampleRate) noexcept
{
    const auto setUp = [sampleRate] (juce::SmoothedValue<float>& smoother, double rampSeconds, float start)
    {
        smoother.reset (sampleRate, rampSeconds);
        smoother.setCurrentAndTargetValue (start);
    };

    setUp (size, 0.020, 0.5f);
    setUp (tone, 0.020, 0.5f);
    setUp (lowDecay, 0.025, 0.5f);
    setUp (character, 0.040, 0.0f);
    setUp (freeze, 0.040, 0.0f);
    frozen = false;
    refreshCounter = 0;
}

void NetworkControls::setParameters (const ReverbEngineParams& params) noexcept
{
    // The flag switches at once, stopping modulation and cutting the input, while the freeze value
    // takes its 40 ms ramp to follow.
    if (params.freeze != frozen)
    {
        frozen = params.freeze;
        freeze.setTargetValue (frozen ? 1.0f : 0.0f);
    }

    size.setTargetValue (OMBRIX::Math::clampUnit (params.size));
    tone.setTargetValue (OMBRIX::Math::clampUnit (params.tone));
    lowDecay.setTargetValue (OMBRIX::Math::clampUnit (params.lowDecay));
    character.setTargetValue (OMBRIX::Math::clampUnit (params.character));
    bypassed = params.bypass;
}
} // namespace Vavavovuz
