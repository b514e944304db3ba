/*
 * Gives each delay and reverb, the FX lanes' included, a fixed tail from its mix and freeze
 * settings, and returns the longest.
 */
#include "processor/TailLength.h"

#include "engine/EngineSettings.h"

#include <algorithm>

namespace OMBRIX
{
namespace
{
constexpr float kActiveMixThreshold = 0.0005f;
constexpr double kDelayTailSeconds = 20.0;
constexpr double kReverbTailSeconds = 15.0;
constexpr double kFrozenReverbTailSeconds = 30.0;

// Strictly above: a mix of exactly 0.0005, or one that is no number, counts as off.
bool isActive (float mix) noexcept { return mix > kActiveMixThreshold; }

double delayTail (float mix) noexcept { return isActive (mix) ? kDelayTailSeconds : 0.0; }

double reverbTail (float mix, bool frozen) noexcept
{
    // Tested before the freeze, so a frozen reverb that is mixed out adds no tail.
    if (! isActive (mix))
        return 0.0;

    return frozen ? kFrozenReverbTailSeconds : kReverbTailSeconds;
}
} // namespace

double computeTailLengthSeconds (const EngineSettings& settings) noexcept
{
    // The maximum, not the sum: an active delay (20) beside an active frozen reverb (30) gives 30,
    // not 50.
    auto tail = std::max (delayTail (settings.delayMix),
                          reverbTail (settings.reverbMix, settings.reverbFreeze));

    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        tail = std::max (tail, delayTail (settings.laneDelayMix[(size_t) lane]));
        tail = std::max (tail, reverbTail (settings.laneReverbMix[(size_t) lane],
                                           settings.laneReverbFreeze[(size_t) lane]));
    }

    return tail;
}
} // namespace OMBRIX
