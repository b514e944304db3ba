/*
    ZeroPagedAudioBuffer: an AudioBuffer whose samples live in a
    ZeroPageBlock, so that a buffer prepared for the largest block costs no
    memory until something writes it. For the working buffers of the parts a
    voice prepares for every choice the audio thread may switch to (each
    filter type, each oversampling factor): an instance that never plays a
    part keeps its pages untouched.

    setSize replaces the base's and never reallocates on the audio thread:
    it is called in prepare only. Everything else is the AudioBuffer's own;
    clear() writes every sample, so callers that know nothing was written
    leave it out.
*/
#pragma once

#include "platform/ZeroPageBlock.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX
{
class ZeroPagedAudioBuffer : public juce::AudioBuffer<float>
{
public:
    ZeroPagedAudioBuffer() = default;

    /** Message thread: numChannels × numSamples samples, all zero when the size changes (a fresh
        block); the same size keeps the block and its samples. */
    void setSize (int numChannels, int numSamples);

    /** Backs the samples with memory without writing them (ResidentPages), so that the first block
        that writes them takes no page faults; any thread but the audio thread, between two setSizes. */
    void makeResident() const noexcept;

private:
    ZeroPageBlock block;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZeroPagedAudioBuffer)
};
} // namespace OMBRIX
