/*
 * Stretches or squeezes a frame of any length over a point count fixed at construction, then draws
 * the stored values as an open line. A refused frame leaves the last trace and the count as they
 * were.
 */
#include "ui/visualisers/FrameTrace.h"

namespace OMBRIX::UI
{
// At least two points, so that the divisions by n - 1 never meet zero.
FrameTrace::FrameTrace (int numPoints) : points ((size_t) juce::jmax (2, numPoints), 0.0f) {}

bool FrameTrace::take (const juce::AudioBuffer<float>& frame)
{
    const auto length = frame.getNumSamples();
    if (frame.getNumChannels() < 1 || length < 1)
        return false;

    const auto* samples = frame.getReadPointer (0);
    const auto last = (float) (length - 1);
    const auto n = points.size();
    for (size_t i = 0; i < n; ++i)
    {
        const auto position = last * (float) i / (float) (n - 1);
        const auto index = (int) position;
        // The last sample has no right neighbour: with 5 samples, position 4 reads index 4 twice.
        const auto next = juce::jmin (index + 1, length - 1);
        const auto value = samples[index] + (samples[next] - samples[index]) * (position - (float) index);
        points[i] = std::isfinite (value) ? juce::jlimit (-1.0f, 1.0f, value) : 0.0f;
    }
    ++framesTaken;
    return true;
}

juce::Path FrameTrace::toPath (juce::Rectangle<float> box) const
{
    juce::Path p;
    const auto n = points.size();
    for (size_t i = 0; i < n; ++i)
    {
        const auto x = box.getX() + box.getWidth() * (float) i / (float) (n - 1);
        const auto y = box.getCentreY() - points[i] * box.getHeight() * 0.5f;
        if (i == 0)
            p.startNewSubPath (x, y);
        else
            p.lineTo (x, y);
    }
    return p;
}
} // namespace OMBRIX::UI
