/*
    WavetableSet: a named set of single-cycle frames of 2048 samples, shared by
    pointer between the processor, the catalogue and the voices that play it.
    Band-limited mip levels are built on top of the frames.
*/
#pragma once

#include "engine/wavetable/WavetableConstants.h"

#include <juce_core/juce_core.h>

#include <vector>

class WavetableSet
{
public:
    WavetableSet() = default;

    /** Replaces the frames with a flat list of samples (2048 per frame; a partial frame is dropped) and names the set. */
    void assignFrames (const std::vector<float>& flatFrames, const juce::String& newName);

    /** Number of frames in the set. */
    int getNumFrames() const noexcept { return (int) frames.size(); }

    /** The samples of frame i, 2048 of them; i must be in 0 .. getNumFrames() - 1. */
    const float* getFrame (int index) const noexcept { return frames[(size_t) index].data(); }

    /** The set's display name. */
    const juce::String& getName() const noexcept { return name; }

private:
    std::vector<std::vector<float>> frames;
    juce::String name;

    JUCE_LEAK_DETECTOR (WavetableSet)
};
