/*
    VoiceRamps: the voice's ramped oscillator and mixer values, each a linear
    juce::SmoothedValue, with the cache the render core reads per sample.

    The block render and the per-segment modulation set targets; the render
    core refreshes the cache once per call and then advances only the values
    that were ramping, so the common case (nothing moving) costs one load per
    value and sample. Warp and DNA Flux amounts have no ramp: a new target
    takes effect at once.
*/
#pragma once

#include "engine/voice/VoiceConstants.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace OMBRIX::Voice
{
/** The ramped values; those before numTimedRamps ramp over 5 ms at the internal rate. */
enum RampId : int
{
    pitchA,
    pitchB,
    fineA,
    fineB,
    positionA,
    positionB,
    pulseWidthA,
    pulseWidthB,
    fmAmount,
    detuneA,
    spreadA,
    blendA,
    phaseRandomA,
    driftA,
    detuneB,
    spreadB,
    blendB,
    phaseRandomB,
    driftB,
    mix,
    subLevel,
    noiseLevel,
    noiseColour,
    sampleGainA,
    sampleGainB,
    levelA,
    levelB,
    deltaRatio,
    deltaFeedback,
    deltaLevel,
    deltaAmount,
    syncAmount,
    depthAB,
    depthBA,
    depthDA,
    depthDB,
    numTimedRamps,
    warpA = numTimedRamps,
    warpB,
    fluxA,
    fluxB,
    numRamps
};

/** Values the render core reads at their target, never per sample: the unison settings (their
    layouts take a change at once), the FM amount, the sample gains and the sync amount. */
constexpr bool isReadAtTarget (int id) noexcept
{
    return id == fmAmount || (id >= detuneA && id <= driftB) || id == sampleGainA || id == sampleGainB || id == syncAmount;
}

class VoiceRamps
{
public:
    /** Ramp length floor(0.005 × rate) samples for the timed values, 0 for the rest; every value lands on its target. */
    void resetLengths (double sampleRate) noexcept
    {
        for (int i = 0; i < numRamps; ++i)
            values[(size_t) i].reset (sampleRate, i < numTimedRamps ? kParameterRampSeconds : 0.0);

        refreshCache();
    }

    /** Sets a value's target (non-finite targets are ignored). */
    void setTarget (RampId id, float target) noexcept
    {
        if (std::isfinite (target))
            values[(size_t) id].setTargetValue (target);
    }

    /** Sets a value's target and current value at once. */
    void setNow (RampId id, float value) noexcept
    {
        if (std::isfinite (value))
            values[(size_t) id].setCurrentAndTargetValue (value);
    }

    /** The target of a value. */
    float getTarget (RampId id) const noexcept { return values[(size_t) id].getTargetValue(); }

    /** True when the value was ramping at the last cache refresh and has not landed since. */
    bool isRamping (RampId id) const noexcept { return ramping[(size_t) id]; }

    /** The current value without advancing. */
    float getCurrent (RampId id) const noexcept { return values[(size_t) id].getCurrentValue(); }

    /** Copies every current value and ramping flag into the cache. */
    void refreshCache() noexcept
    {
        anyRamping = false;

        for (size_t i = 0; i < (size_t) numRamps; ++i)
        {
            cache[i] = values[i].getCurrentValue();
            ramping[i] = values[i].isSmoothing();
            anyRamping = anyRamping || (ramping[i] && ! isReadAtTarget ((int) i));
        }
    }

    /** True when any value the render core advances per sample was ramping at the last cache
        refresh; when false, next() returns the cache for every such value. */
    bool isAnyRamping() const noexcept { return anyRamping; }

    /** True when a value the render core advances per sample is ramping now (not as of the last
        cache refresh): while false, every later sample reads the same values. */
    bool isAnyMovingNow() const noexcept
    {
        for (int i = 0; i < numRamps; ++i)
            if (values[(size_t) i].isSmoothing() && ! isReadAtTarget (i))
                return true;

        return false;
    }

    /** The next per-sample value: the cached value when it was not ramping, else one ramp step. */
    float next (RampId id) noexcept
    {
        const auto i = (size_t) id;

        if (! ramping[i])
            return cache[i];

        const auto value = values[i].getNextValue();

        if (! values[i].isSmoothing())
        {
            cache[i] = value;
            ramping[i] = false;
        }

        return value;
    }

private:
    std::array<juce::SmoothedValue<float>, numRamps> values;
    std::array<float, numRamps> cache {};
    std::array<bool, numRamps> ramping {};
    bool anyRamping = false;
};
} // namespace OMBRIX::Voice
