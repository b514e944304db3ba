/*
    Two small looks that draw buttons as hexagons, flat top and bottom with a
    vertex at the left and at the right. Neither reads the theme palettes:
    both take their accent from the thumb colour of the look above the button.

    - HexagonalToggleLookAndFeel: toggle buttons as a hexagon outline that
      fills with the accent when on, with a line icon chosen by the button's
      text ("VA" a zigzag, "WT" a sine period, "FORGE" a V). The Synth page's
      engine toggles use it; the filter page's label toggles derive from it.
    - IconicHexLookAndFeel: ordinary buttons on an accent hexagon with a dark
      arch icon, for the oscillator panel's icon buttons.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The hexagon of a button of this size: inset 2 px, radius half the smaller inner side,
    the first vertex upper left, then clockwise. */
juce::Path makeButtonHexagon (float width, float height);

/** The line icon of an engine button's text inside the box: a saw cycle for "VA", a sine cycle
    for "WT", a V for "FORGE"; empty for any other text. */
juce::Path buildEngineGlyphPath (const juce::String& text, juce::Rectangle<float> box);

/** The accent of a hexagonal button: its parent's thumb colour (#ffff8c00 without a
    parent), at alpha 178. */
juce::Colour hexButtonAccent (const juce::Component& button);

class HexagonalToggleLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HexagonalToggleLookAndFeel() = default;

    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HexagonalToggleLookAndFeel)
};

class IconicHexLookAndFeel : public juce::LookAndFeel_V4
{
public:
    IconicHexLookAndFeel() = default;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconicHexLookAndFeel)
};
} // namespace OMBRIX::UI
