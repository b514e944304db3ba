/*
 * Range-checks a telemetry frame, failing it at the first value that is NaN, infinite or outside
 * 0..1.
 */
#include "processor/wavetables/AtlasTelemetryFrame.h"

#include <cmath>

namespace OMBRIX::Processor
{
bool AtlasTelemetryFrame::isValid() const noexcept
{
    for (const auto v : { position, level, warp, mutate, warpDepth, mutateDepth, cutoff, resonance, cutoffMotion, onset,
                          unisonSpread, auxC, auxB, auxA, positionVelocity, positionAcceleration, warpVelocity,
                          mutateVelocity, activity })
        if (! (std::isfinite (v) && v >= 0.0f && v <= 1.0f))
            return false;

    // Only the lower bound is tested: 0 voices fail, 17 pass.
    return unisonVoices > 0;
}
} // namespace OMBRIX::Processor
