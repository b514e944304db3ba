/*
 * Converts the animation time passed between two calls into a capped count of ticks.
 */
#include "ui/fx/AnimationTicks.h"

#include "ui/rendering/ActivityClock.h"

namespace Vavavovuz
{
AnimationTicks::AnimationTicks (const OMBRIX::UI::ActivityClock& c, double tick)
    : clock (c), tickMs (juce::jmax (1.0, tick)), lastMs (c.getAnimationMs())
{
}

float AnimationTicks::next() noexcept
{
    const auto now = clock.getAnimationMs();
    const auto step = juce::jlimit (0.0, OMBRIX::UI::ActivityClock::kLongestStepMs, now - lastMs);
    // Stores the full time, so whatever the cap cut off is dropped rather than carried into later
    // frames.
    lastMs = now;
    return (float) (step / tickMs);
}
} // namespace Vavavovuz
