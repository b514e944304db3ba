/*
    ForgeLiveFaderLook: the look of the Diver Uror view's flat controls (the
    deep bank's sliders, choice buttons and combo boxes, the group tabs and
    the source section's engine box and view buttons): thin tracks, hairline
    chips lit in the owner's slot accent when on, Rajdhani text.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class ForgeLiveFaderLook : public juce::LookAndFeel_V4
{
public:
    /** The owner's slot colour; transparent until set. */
    juce::Colour accent;
    /** The combo boxes' text height. */
    float fontHeight = 14.0f;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    /** The editor's caret: blinks on the editor's activity clock and stands still at rest. */
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;
};
} // namespace OMBRIX::UI
