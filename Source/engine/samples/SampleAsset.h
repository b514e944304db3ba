/*
    SampleAsset: one decoded user sample, shared by pointer between the
    sample asset manager, the processor and the oscillators that play it.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Sampling
{
struct SampleAsset
{
    juce::AudioBuffer<float> audio; ///< mono or stereo, at the file's own rate
    double sampleRate = 44100.0;    ///< Hz
    juce::String sourcePath;
};
} // namespace OMBRIX::Sampling
