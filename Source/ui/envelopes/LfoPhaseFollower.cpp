/*
 * Steps a shown phase after the published one, taking the short way round the cycle, so that a
 * wrap counts as a small step forward. Each call stores the published phase as the start of the
 * next call's motion.
 */
#include "ui/envelopes/LfoPhaseFollower.h"

#include "ui/envelopes/LfoShapeMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
/** The shortest way round the cycle from one phase to another, -0.5..0.5. */
float cycleDistance (float from, float to) noexcept
{
    // From 0.9 to 0.1, d is -0.8 and rounds to -1, which leaves 0.2 forward.
    const auto d = to - from;
    return d - std::round (d);
}

float intoCycle (float phase) noexcept
{
    // A tiny negative phase can round up to exactly 1 here; that is the cycle's start.
    const auto wrapped = phase - std::floor (phase);
    return wrapped >= 1.0f ? 0.0f : wrapped;
}

/** Closer than this the shown phase simply takes the published one. */
constexpr float kSnapDistance = 1.0e-4f;
} // namespace

float LfoPhaseFollower::follow (float publishedPhase, float liveness, bool resumed) noexcept
{
    const auto published = intoCycle (wrapLfoPhase (publishedPhase));
    liveness = std::isfinite (liveness) ? std::clamp (liveness, 0.0f, 1.0f) : 0.0f;

    if (! started)
    {
        started = true;
        shown = lastPublished = published;
        return shown;
    }

    const auto motion = resumed ? 0.0f : cycleDistance (lastPublished, published);
    lastPublished = published;
    shown = intoCycle (shown + motion * liveness);

    if (liveness >= 1.0f)
    {
        // A gap of 0.5 would give 0.06 and is held to 0.02; one of 0.1 moves by 0.012.
        const auto gap = cycleDistance (shown, published);
        shown = std::abs (gap) < kSnapDistance ? published : intoCycle (shown + std::clamp (gap * kCatchUpShare, -kMaxCatchUp, kMaxCatchUp));
    }

    return shown;
}
} // namespace OMBRIX::UI
