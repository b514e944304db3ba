/*
 * Scales a buffer by a gain given in decibels, gliding to a new level over a short ramp. prepare()
 * sets the starting level, and process() then retargets the ramp once per block.
 */
#include "processor/MasterLevel.h"

#include <cmath>

namespace OMBRIX::Processor
{
float MasterLevel::gainForDecibels (float decibels) noexcept
{
    return decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

float MasterLevel::gainOf (float decibels) noexcept
{
    // Saves the pow() call while the level holds. NaN never equals itself, so it is recomputed
    // each time and gives 0.
    if (decibels != lastDecibels)
    {
        lastDecibels = decibels;
        lastGain = gainForDecibels (decibels);
    }

    return lastGain;
}

void MasterLevel::prepare (double sampleRate, float decibels) noexcept
{
    gain.reset (sampleRate > 0.0 ? sampleRate : 44100.0, kRampSeconds);
    gain.setCurrentAndTargetValue (gainOf (decibels));
}

void MasterLevel::process (juce::AudioBuffer<float>& buffer, int numSamples, float decibels, bool bufferIsSilent) noexcept
{
    gain.setTargetValue (gainOf (decibels));

    // A settled gain needs one multiplication per sample, and none at unity.
    if (! gain.isSmoothing())
    {
        const auto level = gain.getTargetValue();

        if (level != 1.0f && ! bufferIsSilent)
            buffer.applyGain (0, numSamples, level);

        return;
    }

    if (bufferIsSilent)
    {
        gain.skip (numSamples);
        return;
    }

    // Every channel follows the same ramp: step a copy of the smoother per channel.
    const auto start = gain;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto ramp = start;
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < numSamples; ++i)
            samples[i] *= ramp.getNextValue();
    }

    // The copies left the member at the block's start, so it is moved on once, whatever the
    // channel count.
    gain.skip (numSamples);
}
} // namespace OMBRIX::Processor
