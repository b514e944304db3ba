/*
    MasterLevel: the output's master gain from the MASTER_LEVEL parameter in
    dB. A change moves the gain along a short linear ramp instead of stepping
    at a block edge, so automating the master never clicks; -100 dB and
    below is silence. Audio thread only.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Processor
{
class MasterLevel
{
public:
    /** Length of the gain ramp, in seconds. */
    static constexpr double kRampSeconds = 0.02;

    /** Linear gain of a level in dB: 0 at -100 dB or below (and for NaN), else 10^(dB / 20). */
    static float gainForDecibels (float decibels) noexcept;

    /** Sets the rate and jumps to the level given, so the first block after preparing has no fade. */
    void prepare (double sampleRate, float decibels) noexcept;

    /** Applies the level to samples 0..n-1 of every channel, ramping from the previous level. A block the
        caller knows to be all zeros (bufferIsSilent) stays as it is, while the ramp moves on as over any block. */
    void process (juce::AudioBuffer<float>& buffer, int numSamples, float decibels, bool bufferIsSilent = false) noexcept;

private:
    // The gain of the level last asked for: the level mostly holds from block to block.
    float gainOf (float decibels) noexcept;

    juce::LinearSmoothedValue<float> gain { 1.0f };
    float lastDecibels = 0.0f, lastGain = 1.0f;
};
} // namespace OMBRIX::Processor
