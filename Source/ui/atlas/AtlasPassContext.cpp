/*
 * Blends an LFO, telemetry and motion energy into the single 0 to 1 pulse that tints the scan
 * plates.
 */
#include "ui/atlas/AtlasPassContext.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
float atlasSurfacePulse (const AtlasTelemetryFrame& t, const AtlasMotionState& motion) noexcept
{
    const float lfo = 0.5f + 0.5f * std::sin (juce::MathConstants<float>::twoPi * t.lfoPhase[0]);
    const float v = 0.08f * lfo + 0.16f * t.level + 0.2f * t.onset + 0.16f * t.cutoffMotion + 0.2f * t.activity
                    + 0.1f * t.positionVelocity + 0.08f * t.warpVelocity + 0.08f * t.mutateVelocity
                    + 0.12f * motion.energy;
    // std::clamp would pass a NaN through, so a non-finite sum becomes 0 first.
    return std::isfinite (v) ? std::clamp (v, 0.0f, 1.0f) : 0.0f;
}
} // namespace ombrix::ui
