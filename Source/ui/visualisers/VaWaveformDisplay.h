/*
    VaWaveformDisplay: the hexagonal badge of a virtual-analog oscillator's
    base waveform (0 saw, 1 square, 2 sine, 3 triangle) as a glowing glyph;
    any other shape shows the badge alone. The panel replaces its whole
    colour record when the theme changes.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
struct VaWaveformColours
{
    juce::Colour trace { 0xffd05c00 };       ///< the glyph's core stroke
    juce::Colour glow { 0xcce4a471 };        ///< the trace mixed halfway toward white, at alpha 0.8
    juce::Colour accent { 0x8020a0e0 };      ///< the wide halo stroke
    juce::Colour background { 0xff1b1d34 };  ///< the badge's face
    juce::Colour secondTrace { 0xffd05c00 }; ///< the badge's rim
};

class VaWaveformDisplay : public juce::Component
{
public:
    VaWaveformDisplay() = default;

    /** Repaints when it changes. */
    void setWaveShape (int shape);
    int getWaveShape() const noexcept { return shape; }

    void setColours (const VaWaveformColours& newColours);
    const VaWaveformColours& getColours() const noexcept { return colours; }

    /** The glyph of a shape inside a badge centred on c with glyph size g; empty for unknown shapes. */
    static juce::Path makeGlyph (int shape, juce::Point<float> c, float g);

    void paint (juce::Graphics&) override;

private:
    VaWaveformColours colours;
    int shape = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VaWaveformDisplay)
};
} // namespace OMBRIX::UI
