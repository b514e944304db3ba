/*
    WavetableVisualizer: the wavetable oscillator's current frame, resampled
    to 1024 points and drawn as one trace over the display's grid.
*/
#pragma once

#include "ui/visualisers/FrameTrace.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class WavetableVisualizer : public juce::Component
{
public:
    WavetableVisualizer() = default;

    /** An empty buffer is ignored. */
    void pushFrame (const juce::AudioBuffer<float>& frame);
    int getFramesReceived() const noexcept { return trace.getFramesTaken(); }

    void setTraceColours (juce::Colour background, juce::Colour grid, juce::Colour line);

    void paint (juce::Graphics&) override;

private:
    FrameTrace trace { 1024 };
    juce::Colour background { 0xff151820 }, grid { 0x1affffff }, line { 0xffff8c00 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableVisualizer)
};
} // namespace OMBRIX::UI
