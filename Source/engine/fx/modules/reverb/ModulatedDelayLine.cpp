/*
 * Runs one delay line whose read position follows a gliding length with a sine sweep on top. The
 * owner sets targets at its own pace, then calls read and write once each per sample, read first.
 */
#include "engine/fx/modules/reverb/ModulatedDelayLine.h"

namespace Vavavovuz
{
void ModulatedDelayLine::prepare (double sampleRate, int maximumDelaySamples, double rampSeconds)
{
    line.prepare (1, maximumDelaySamples);
    length.reset (sampleRate, rampSeconds);
    length.setCurrentAndTargetValue (1.0f);
    requestedLength = 1.0f;
    modulatedLength = 1.0f;
}

void ModulatedDelayLine::setLengthTarget (float lengthSamples) noexcept
{
    // Targets arrive at every coefficient refresh; one that has barely moved must not restart the
    // glide.
    if (! juce::approximatelyEqual (lengthSamples, length.getTargetValue()))
        length.setTargetValue (lengthSamples);

    requestedLength = lengthSamples;
}

void ModulatedDelayLine::adoptLength() noexcept
{
    length.setCurrentAndTargetValue (requestedLength);
    modulatedLength = juce::jmax (1.0f, requestedLength);
}

float ModulatedDelayLine::read (float depth, bool frozen, double sampleRate) noexcept
{
    if (! frozen)
    {
        const auto current = length.getNextValue();
        lfoPhase += lfoRate * juce::MathConstants<float>::twoPi / (float) sampleRate;

        if (lfoPhase >= juce::MathConstants<float>::twoPi)
            lfoPhase -= juce::MathConstants<float>::twoPi;

        // With a length of 4000 samples and depth 0.025 the read position swings between 3900 and
        // 4100.
        modulatedLength = juce::jmax (1.0f, current + current * std::sin (lfoPhase) * depth);
    }

    return line.read (0, modulatedLength);
}

void ModulatedDelayLine::reset() noexcept
{
    line.reset();
    // Drops the LFO's offset but keeps its phase, so lines given different phases stay apart.
    modulatedLength = juce::jmax (length.getCurrentValue(), 1.0f);
}
} // namespace Vavavovuz
