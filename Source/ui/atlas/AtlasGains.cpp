/*
 * Turns the policy, layer plan, showcase state and previews into a tint and drawing strengths. The
 * LED and echo gains share canShowWaveformLed as a gate and give 0 as soon as a condition fails.
 * The inputs' pointers are read without a null check, so the caller must set them first.
 */
#include "ui/atlas/AtlasGains.h"

#include "processor/wavetables/AtlasTruthQueries.h"

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
juce::Colour atlasTruthTint (int truthKind, const AtlasMaterial& m) noexcept
{
    if (truthKind == 1)
        return m.inkColour.interpolatedWith (m.traceColour, 0.1f);
    if (truthKind == 2)
        return m.estimateColour.interpolatedWith (m.inkColour, 0.28f);
    return m.emptyColour.interpolatedWith (m.inkColour, 0.32f).withAlpha (0.76f);
}

float atlasSurfaceGain (const AtlasGainInputs& in) noexcept
{
    const auto& policy = *in.policy;
    if (policy.isFamily (AtlasPresentationFamily::EmptyState) || in.truthKind == 0)
        return 0.0f;
    if (! policy.realDetail)
        return 0.42f;
    // Tested before the validity flags, so an estimated preview stays at 0.52 even when its
    // context is valid.
    if (policy.analyticGuard || in.truthKind == 2)
        return 0.52f;
    if (in.displaySourceValid || in.source->contextValid)
        return 1.0f;
    return 0.46f;
}

bool canShowWaveformLed (const AtlasGainInputs& in) noexcept
{
    // The source preview is judged only when the display preview does not validate.
    const auto& shown = in.display->validate() ? *in.display : *in.source;
    return in.policy->emphasisLevel != 0 && isPreviewFrameSelectable (shown);
}

float atlasWaveformLedGain (const AtlasGainInputs& in) noexcept
{
    const auto& policy = *in.policy;
    if (in.plan->ledSuppressed || ! policy.waveformLed || in.truthKind == 0 || ! canShowWaveformLed (in))
        return 0.0f;
    float x = 1.0f;
    if (in.showcase->active)
    {
        if (! in.showcase->ledOn)
            return 0.0f;
        // A motionAmount of 0.5 gives 0.61, which profile 0 lowers to about 0.44 below.
        x = in.showcase->motionAmount * 0.38f + 0.42f;
    }
    if (! policy.depthStage)
        return 0.0f;
    return policy.profile == 0 ? x * 0.72f : x;
}

float atlasWaveformDepthGain (const AtlasGainInputs& in) noexcept
{
    const auto& policy = *in.policy;
    if (in.plan->echoesSuppressed || ! policy.waveformEchoes || in.truthKind == 0 || ! canShowWaveformLed (in))
        return 0.0f;
    if (in.showcase->active && ! in.showcase->ledEchoesOn)
        return 0.0f;
    if (! policy.depthStage)
        return 0.0f;
    // The factors multiply: profile 0 in an active showcase gives about 0.53.
    return (policy.profile == 0 ? 0.74f : 1.0f) * (in.showcase->active ? 0.72f : 1.0f);
}
} // namespace ombrix::ui
