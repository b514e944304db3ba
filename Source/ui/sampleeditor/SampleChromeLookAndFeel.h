/*
    The look of the sample editor's header buttons: chamfered chrome faces
    with a lamp on the toggled one, and Rajdhani captions. A button whose
    property "ombrixStrong" is set lights up while hovered as well.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class SampleChromeLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
};

/** Gives a header button the look (unless it has it), its strong flag and its colours. */
void styleChromeButton (SampleChromeLookAndFeel& look, juce::Component& button, bool strong);
} // namespace OMBRIX::UI
