/*
    The Prism core's own look: every toggle is a hexagonal tile carrying a
    glyph (eye, star, cycle, DNA) or a short text, chosen by the button's
    component id; glyphs and knobs take the warp cyan in WARP and the Prism
    orange in MUTATE, tinted violet while DNA Flux is live. The panel writes
    the two flags and hands in the theme. Fonts name "Rajdhani" directly:
    a look's default typeface name is never asked on Linux.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class VederIzurLookAndFeel : public juce::LookAndFeel_V4
{
public:
    VederIzurLookAndFeel();

    /** Takes both palettes and sets the look's JUCE colour ids; no repaint. */
    void applyTheme (const ThemeBasePalette& base, const SkinPalette& skin);

    static juce::Colour dnaFluxViolet();
    static constexpr juce::uint32 warpCyan = 0xff3cc8dc, prismOrange = 0xffd86a00;
    static constexpr juce::uint32 warpKnob = 0xff081b2e, mutateKnob = 0xff3a1b00, ink = 0xff0b0f14;

    /** The glyph colour of the current aspect. */
    juce::Colour modeColour() const;
    /** The knob body of the current aspect. */
    juce::Colour knobBody() const;

    int mutateAspect = 0; ///< nonzero while the panel shows MUTATE
    bool dnaMode = false; ///< MUTATE shown with DNA Flux on

    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip, const juce::Rectangle<float>& body) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    juce::Font getPopupMenuFont() override;
    void drawComboBox (juce::Graphics&, int width, int height, bool down, int, int, int, int, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    /** The editor's caret: blinks on the editor's activity clock and stands still at rest. */
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle, float endAngle,
                           juce::Slider&) override;

private:
    void drawDnaGlyph (juce::Graphics&, juce::Rectangle<float> box, bool highlighted, bool down) const;
    void drawEyeGlyph (juce::Graphics&, juce::Rectangle<float> box, bool on) const;
    void drawStarGlyph (juce::Graphics&, juce::Rectangle<float> box, bool highlighted, bool down) const;
    void drawCycleGlyph (juce::Graphics&, juce::Rectangle<float> box) const;

    ThemeBasePalette basePalette {};
    SkinPalette skin;
};
} // namespace OMBRIX::UI
