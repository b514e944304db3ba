/*
    RDOmbrixLookAndFeel: the look of the R&D page's own controls (its view
    buttons, switches, mode boxes, knobs and captions), drawn with the
    page palette of the skin last handed to it.

    One instance serves every R&D page of the process. The pages hold it
    through juce::SharedResourcePointer, so it is made with the first page
    and destroyed with the last, while JUCE is still running, never during
    static initialisation or after JUCE shut down. With two editors on
    different themes the pages draw with the skin copied in last, as the
    pages copy their skin in on every tick and paint. Message thread only.
*/
#pragma once

#include "ui/developer/RdPalette.h"
#include "ui/lookandfeel/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class RDOmbrixLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Starts with the built-in default skin and its colour ids. */
    RDOmbrixLookAndFeel();

    /** Copies the skin in; refreshColours sets the colour ids from it. */
    void setSkin (const SkinPalette& skin) { storedSkin = skin; }
    const SkinPalette& getSkin() const noexcept { return storedSkin; }
    /** Sets the JUCE colour ids of labels, boxes, menus, buttons and sliders from the stored skin. */
    void refreshColours();

    /** Chosen by the label's name: "LaneTitle" bold 15, "SecondaryTitle" bold 9.5, others plain 10.5. */
    juce::Font getLabelFont (juce::Label&) override;
    /** The editor's caret: blinks on the editor's activity clock and stands still at rest. */
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour, bool highlighted,
                               bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool down, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float position, float startAngle, float endAngle,
                           juce::Slider&) override;

private:
    SkinPalette storedSkin;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RDOmbrixLookAndFeel)
};

/** The shared look as the pages hold it. */
using SharedRdLook = juce::SharedResourcePointer<RDOmbrixLookAndFeel>;

/** Centred caption, plain 10, #ff919ba6, taking no clicks. */
void styleRdCaptionLabel (juce::Label& label, const juce::String& text);
/** As the caption, plain 9.5, #ff8a949f. */
void styleRdShortLabel (juce::Label& label, const juce::String& text);
/** A rotary knob without a text box, on the shared look, over 1.18 pi to 2.82 pi. */
void styleRdKnob (juce::Slider& knob, RDOmbrixLookAndFeel& look);
/** A button that does not toggle itself, on the shared look; accent orange or plain grey. */
void styleRdButton (juce::Button& button, RDOmbrixLookAndFeel& look, bool accent);
} // namespace OMBRIX::UI
