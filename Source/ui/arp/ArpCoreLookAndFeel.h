/*
    The look of the arpeggiator page's own controls: the step grid's pattern
    buttons, the page's power switch, captions and display toggles, and the
    step inspector's captions and footer sliders, all drawn chamfered and
    recessed in the colours of its ArpPalette. Each owner keeps its own
    instance and copies its current palette in before painting
    (setPalette). Component properties choose a variant:
      "arpCoreSmall"        (labels, presence)  small bold caption font
      "arpCorePower"        (toggle buttons)    power switch with a glyph
      "arpCoreQuiet"        (text buttons)      neutral outline, dimmer text
      "arpCoreFooterLinear" (sliders)           footer layout: track over text box
      "arpCoreTextX", "arpCoreTextW" (sliders)  the footer text box's x and width
*/
#pragma once

#include "ui/arp/ArpPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI::ArpCore
{
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();

    /** Takes the palette and sets the slider text-box colours from it. */
    void setPalette (const ArpPalette& newPalette);
    const ArpPalette& getPalette() const noexcept { return palette; }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    juce::Font getLabelFont (juce::Label&) override;
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    /** The editor's caret: blinks on the editor's activity clock and stands still at rest. */
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

private:
    ArpPalette palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
};
} // namespace OMBRIX::UI::ArpCore
