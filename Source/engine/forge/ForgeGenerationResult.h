/*
    ForgeGenerationResult: one Forge render, first as the request that the
    message thread queues for the Forge generator thread, then as the result
    that the thread queues for the processor's timer, which installs its
    table in the oscillators. A request carries the snapshot, the target and
    the Forge epoch it was made in; the result adds the rendered frames and
    the finished table (built on the generator thread, so the timer's install
    does no rendering).
*/
#pragma once

#include "engine/forge/ForgeSnapshot.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Forge
{
/** Forge targets: oscillator 1, oscillator 2, or both. */
enum ForgeTarget : int
{
    forgeTargetOscillator1 = 1,
    forgeTargetOscillator2 = 2,
    forgeTargetBoth = 3
};

/** True when two targets share an oscillator: both in {1, 3} or both in {2, 3}. */
inline bool forgeTargetsOverlap (int a, int b) noexcept
{
    const auto first = [] (int t)
    { return t == forgeTargetOscillator1 || t == forgeTargetBoth; };
    const auto second = [] (int t)
    { return t == forgeTargetOscillator2 || t == forgeTargetBoth; };
    return (first (a) && first (b)) || (second (a) && second (b));
}

/** True when the target names oscillator 1 (1 or 3). */
inline bool forgeTargetIncludesOscillator1 (int target) noexcept
{
    return target == forgeTargetOscillator1 || target == forgeTargetBoth;
}

/** True when the target names oscillator 2 (2 or 3). */
inline bool forgeTargetIncludesOscillator2 (int target) noexcept
{
    return target == forgeTargetOscillator2 || target == forgeTargetBoth;
}

struct ForgeGenerationResult
{
    ForgeSnapshot snapshot;                                 ///< what to render
    int target = forgeTargetOscillator1;                    ///< 1 oscillator 1, 2 oscillator 2, 3 both
    int requestId = 0;                                      ///< the number storeForgeSnapshot returned
    int epoch = 0;                                          ///< the Forge epoch when the request was made
    juce::AudioBuffer<float> frames;                        ///< empty in a request; 1 channel of 256 frames of 2048 in a result
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table; ///< null in a request; the finished table in a result
};
} // namespace OMBRIX::Forge
