/*
    MandalaVisualizer: the Forge oscillator's frame wrapped around a circle,
    mirrored in six petals, in two trace colours.
*/
#pragma once

#include "ui/visualisers/FrameTrace.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class MandalaVisualizer : public juce::Component
{
public:
    MandalaVisualizer() = default;

    /** Resamples channel 0 to 256 points; an empty buffer is ignored. */
    void pushWaveform (const juce::AudioBuffer<float>& frame);
    int getFramesReceived() const noexcept { return trace.getFramesTaken(); }

    void setColours (juce::Colour first, juce::Colour second);
    juce::Colour getFirstColour() const noexcept { return first; }
    juce::Colour getSecondColour() const noexcept { return second; }

    void paint (juce::Graphics&) override;

private:
    FrameTrace trace { 256 };
    juce::Colour first { 0xff20a0e0 }, second { 0xffd05c00 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MandalaVisualizer)
};
} // namespace OMBRIX::UI
