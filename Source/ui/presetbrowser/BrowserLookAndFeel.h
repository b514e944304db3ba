/*
    BrowserLookAndFeel: the look the browser overlay sets on itself, so that
    every control inside the browser inherits it. It holds a copy of the
    editor's skin and the BrowserPalette derived from it; panes find that
    palette up their parent chain (browserPaletteFor), so each overlay paints
    in its own editor's theme.

    Role buttons are chosen through the component property
    "ombrixBrowserRole" ("solid", "outline", "ghost", "close") and an
    optional "ombrixBrowserOutline" colour; see BrowserStyling.
*/
#pragma once

#include "ui/presetbrowser/BrowserPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
class BrowserLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BrowserLookAndFeel();

    /** Copies the skin, derives the palette from it and re-sets the colour ids. */
    void applySkin (const OMBRIX::UI::SkinPalette& newSkin);

    const OMBRIX::UI::SkinPalette& getSkin() const noexcept { return skin; }
    const BrowserPalette& getPalette() const noexcept { return palette; }

    //==============================================================================
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height, bool isScrollbarVertical,
                        int thumbStartPosition, int thumbSize, bool isMouseOver, bool isMouseDown) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    juce::Font getLabelFont (juce::Label&) override;
    /** The editor's caret: blinks on the editor's activity clock and stands still at rest. */
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

private:
    void applyBrowserPalette();

    OMBRIX::UI::SkinPalette skin;
    BrowserPalette palette;

    JUCE_DECLARE_NON_COPYABLE (BrowserLookAndFeel)
};

/** The palette of the nearest BrowserLookAndFeel on the component's parent chain, or the dark
    defaults when there is none. Valid while that look lives; take it again after a theme change. */
const BrowserPalette& browserPaletteFor (const juce::Component* component);
} // namespace ombrix
