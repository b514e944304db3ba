#include "engine/fx/modules/reverb/SideBalance.h"

#include <algorithm>
#include <cmath>

namespace Vavavovuz
{
namespace
{
// Within 6 dB either way: a side that the reverb has left almost empty is not raised without end.
constexpr double kSmallestGain = 0.5, kLargestGain = 2.0;

// Below this power (-200 dBFS) a side is too quiet to weigh: the gains hold.
constexpr double kQuietestPower = 1.0e-20;
} // namespace

void SideBalance::prepare (double sampleRate) noexcept
{
    coefficient = 1.0 - std::exp (-1.0 / (kFollowSeconds * std::max (sampleRate, 1.0)));
    reset();
}

void SideBalance::reset() noexcept
{
    outputLeft = outputRight = dryPowerLeft = dryPowerRight = 0.0;
    gainLeft = gainRight = 1.0f;
    stepLeft = stepRight = 0.0f;
    untilUpdate = releaseRemaining = 0;
}

void SideBalance::updateGains() noexcept
{
    // A sample that was not a number would stay in the followers for good.
    if (! std::isfinite (outputLeft + outputRight + dryPowerLeft + dryPowerRight))
    {
        reset();
        return;
    }

    auto targetLeft = (double) gainLeft, targetRight = (double) gainRight;

    if (outputLeft > kQuietestPower && outputRight > kQuietestPower)
    {
        // What the reverb added to the pair (less, where it cancelled some of the dry signal), shared evenly.
        const auto halfAdded = 0.5 * (outputLeft + outputRight - dryPowerLeft - dryPowerRight);
        targetLeft = std::clamp (std::sqrt (std::max (dryPowerLeft + halfAdded, 0.0) / outputLeft), kSmallestGain, kLargestGain);
        targetRight = std::clamp (std::sqrt (std::max (dryPowerRight + halfAdded, 0.0) / outputRight), kSmallestGain, kLargestGain);
    }

    stepLeft = (float) ((targetLeft - gainLeft) / kUpdateInterval);
    stepRight = (float) ((targetRight - gainRight) / kUpdateInterval);
}
} // namespace Vavavovuz
