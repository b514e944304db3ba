/*
    UnisonModeStripLookAndFeel: draws the unison mode strip: a pointed bar
    with a recessed well, the seven cells, the hovered cell's outline, the
    selection at its gliding position in a colour blended between its
    neighbours' modes, and the sixteen voice pips.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class UnisonModeStripLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
};
} // namespace OMBRIX::UI
