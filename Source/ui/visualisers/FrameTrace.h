/*
    FrameTrace: a display frame resampled linearly to a fixed number of
    points, as the oscillator visualisers draw it, with a count of the frames
    taken (what a panel's tick fed the view).
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace OMBRIX::UI
{
class FrameTrace
{
public:
    explicit FrameTrace (int points);

    /** Channel 0 resampled to the trace's points, non-finite samples as 0; an empty buffer is ignored
        (false). */
    bool take (const juce::AudioBuffer<float>& frame);

    const std::vector<float>& getPoints() const noexcept { return points; }
    int getFramesTaken() const noexcept { return framesTaken; }

    /** The trace across the box, +1 at its top and -1 at its bottom. */
    juce::Path toPath (juce::Rectangle<float> box) const;

private:
    std::vector<float> points;
    int framesTaken = 0;
};
} // namespace OMBRIX::UI
