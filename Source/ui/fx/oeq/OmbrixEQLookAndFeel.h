/*
    OmbrixEQVisuals::LookAndFeel: the look of the six-band EQ panel's
    controls. The panel makes it its own look, so every child uses it; each
    control picks its style by component properties: "oeqRole" (buttons:
    "rail", "shell", "segment", "switch", "status", "arrow"; combo boxes:
    any, "type" adding the band-type icon), "oeqCompact", "oeqBand",
    "oeqBandOn", "oeqAccent" and "oeqNA". A control without a role keeps
    the shared look. Every rotary slider is the EQ knob. Colours come from
    the skin's EQ colour set, so applyTheme recolours it.
*/
#pragma once

#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/OeqColourSet.h"

namespace Vavavovuz::OmbrixEQVisuals
{
class LookAndFeel : public OMBRIX::UI::CustomLookAndFeel
{
public:
    LookAndFeel();

    /** The EQ colours of the current skin. */
    OMBRIX::UI::OeqColourSet colours() const noexcept { return OMBRIX::UI::OeqColourSet::of (getSkinPalette()); }

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& background, bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle, float endAngle,
                           juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
};

/** The role property of a component; empty when absent. */
juce::String roleOf (const juce::Component& component);
} // namespace Vavavovuz::OmbrixEQVisuals
