#include "engine/wavetable/WavetableSet.h"

void WavetableSet::assignFrames (const std::vector<float>& flatFrames, const juce::String& newName)
{
    const auto frameSize = (size_t) OMBRIX::kWavetableFrameSize;
    const auto numFrames = flatFrames.size() / frameSize;

    frames.clear();
    frames.reserve (numFrames);

    for (size_t i = 0; i < numFrames; ++i)
        frames.emplace_back (flatFrames.begin() + (std::ptrdiff_t) (i * frameSize),
                             flatFrames.begin() + (std::ptrdiff_t) ((i + 1) * frameSize));

    name = newName;
}
