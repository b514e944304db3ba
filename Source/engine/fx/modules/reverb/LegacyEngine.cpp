#include "engine/fx/modules/reverb/LegacyEngine.h"

#include "platform/NumericHelpers.h"

namespace Vavavovuz
{
LegacyEngine::LegacyEngine()
{
    parameters.roomSize = 0.5f;
    parameters.damping = 0.5f;
    parameters.wetLevel = 0.33f;
    parameters.dryLevel = 0.4f;
    parameters.width = 1.0f;
    parameters.freezeMode = 0.0f;
    reverb.setParameters (parameters);
}

void LegacyEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    reverb.prepare (spec);
}

void LegacyEngine::reset() noexcept
{
    reverb.reset();
}

void LegacyEngine::setParameters (const ReverbEngineParams& params) noexcept
{
    using OMBRIX::Math::clampUnit;
    parameters.roomSize = clampUnit (params.size);
    parameters.damping = clampUnit (params.tone);
    parameters.wetLevel = clampUnit (params.mix);
    parameters.dryLevel = 0.0f;
    parameters.width = clampUnit (params.width);
    parameters.freezeMode = params.freeze ? 1.0f : 0.0f;
    reverb.setParameters (parameters);
}

void LegacyEngine::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto channels = context.getOutputBlock().getNumChannels();

    if (context.isBypassed || (channels != 1 && channels != 2))
        return;

    reverb.process (context);
}
} // namespace Vavavovuz
