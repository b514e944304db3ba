/*
    VaWaveformDisplay: the virtual-analog oscillator's base waveform (0 saw,
    1 square, 2 sine, 3 triangle) drawn over two cycles.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
struct VaWaveformColours
{
    juce::Colour trace { 0xffd05c00 };
    juce::Colour glow { juce::Colour (0xffd05c00).withAlpha ((juce::uint8) 90) };
    juce::Colour accent { juce::Colour (0xff20a0e0).withAlpha ((juce::uint8) 128) };
    juce::Colour background { juce::Colour (0xff10122a).darker (0.2f) };
    juce::Colour secondTrace { 0xffd05c00 };
};

class VaWaveformDisplay : public juce::Component
{
public:
    VaWaveformDisplay() = default;

    void setWaveShape (int shape);
    int getWaveShape() const noexcept { return shape; }

    void setColours (const VaWaveformColours& newColours);
    const VaWaveformColours& getColours() const noexcept { return colours; }

    void paint (juce::Graphics&) override;

private:
    int shape = 0;
    VaWaveformColours colours;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaWaveformDisplay)
};
} // namespace OMBRIX::UI
