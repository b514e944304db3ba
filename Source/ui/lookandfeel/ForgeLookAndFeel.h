/*
    ForgeLookAndFeel: the second look-and-feel family of the editor, beside
    CustomLookAndFeel, for the Forge page, the Reredo Rivoze page, the
    modulation source bar and the synapse panels. It derives from
    LookAndFeel_V4 alone and holds a ForgePagePalette rather than a whole
    skin: it maps that palette onto JUCE's colour ids, draws group components
    as title bands, and uses Rajdhani for text buttons and group titles (and,
    on a light palette, for combo-box text and slider pop-ups, with slider
    text boxes and combo labels in the palette's field colours).

    Components under it are not under a CustomLookAndFeel, so skinPaletteFor
    gives them the default skin. Message thread only.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class ForgeLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Starts on the Forge page's default palette. */
    ForgeLookAndFeel();

    /** Takes the palette and sets the 19 colour ids it drives. */
    void applyPalette (const ForgePagePalette& newPalette);

    /** The palette applied last. */
    const ForgePagePalette& getPalette() const noexcept { return palette; }

    //==============================================================================
    /** "Rajdhani", plain, min(0.7 x the button height, 16). */
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;
    /** The editor's caret: blinks on the editor's activity clock and stands still at rest. */
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;
    /** The tick box and one line of Rajdhani bold beside it, at most 13 px, squeezed to 3/4 of its
        width and then made smaller to fit, but never below the smallest text that reads. */
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    /** JUCE's label; a disabled label's words (a disabled combo box's choice) at half their opacity where that
        reads 3:1 over the box's face or the page, else the nearest shade that does. */
    void drawLabel (juce::Graphics&, juce::Label&) override;
    /** A title band min(h, 25) high with a 1 px separator under it. */
    void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text, const juce::Justification&,
                                    juce::GroupComponent&) override;

private:
    bool isLight() const noexcept { return palette.surface.tone == 1; }

    ForgePagePalette palette;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLookAndFeel)
};
} // namespace OMBRIX::UI
