/*
    CustomLookAndFeel: the one look-and-feel through which every editor panel
    draws JUCE's stock widgets. It holds a copy of the active theme's base
    palette and the skin derived from it, maps both onto the JUCE colour ids
    that stock widgets read, and draws labels, sliders and rotary knobs, text
    boxes and editors, tool-tip bubbles, group boxes, toggle buttons, combo
    boxes and popup menus in the system's flat, dark style (with light-skin
    colours where the skin is light). The editor owns one and re-themes it in
    place with applyTheme; panels that restyle private controls hold their
    own (or a derived class's) and re-theme them the same way.

    Panels tune it per control through component properties:
    "ombrixLabelPadPx" (label insets), "ombrixCaption" (a control's caption,
    drawn in the skin's strong panel text), "ombrixTextGround" (what a
    label's or a translucent button's words lie on, where they must read),
    "ombrixDiscreteSteps" and "ombrixQuietDetentCrown" (a stepped knob's
    crown of detent ticks).

    Rotary knob bodies are cached per appearance (KnobLayerCache), so a page
    of knobs costs one blit and a pointer each per paint.

    An instance must outlive every component that uses it: declare it before
    those components and detach them before it goes (JUCE asserts when a look
    in use is deleted). Message thread only.
*/
#pragma once

#include "ui/lookandfeel/KnobLayerCache.h"
#include "ui/lookandfeel/PopupMenuDrawing.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class CustomLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Themes the look with the first base theme of this number (2 read as 0), or with
        "ombrix.black" when no base theme carries it. */
    explicit CustomLookAndFeel (ThemeID id);

    /** Makes the entry the active theme: copies its base palette, rebuilds the skin and sets
        the 27 JUCE colour ids. Notifies no component; callers repaint afterwards. */
    void applyTheme (const ThemeEntry& entry);

    /** The active theme's base colours. */
    const ThemeBasePalette& getBasePalette() const noexcept { return basePalette; }

    /** The skin of the active theme; the reference stays valid and shows the next theme. */
    const SkinPalette& getSkinPalette() const noexcept { return skin; }

    /** True while the active skin is the light one; tested afresh at each use. */
    bool isLightSkin() const noexcept { return skin.isLight(); }

    /** The tool-tip body colour of a skin: its control accent darkened on the light skin,
        #ff111317 on dark ones. */
    static juce::Colour getBubbleBackgroundColour (const SkinPalette& skin);

    /** The cache of knob bodies this look draws from. */
    KnobLayerCache& getKnobLayerCache() noexcept { return knobLayers; }

    //==============================================================================
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    /** JUCE's placing of the words in the button's text colour, or, where the ground is known (an opaque
        face, or the "ombrixTextGround" a button declares), its nearest shade that reads there (a disabled
        button's from half its opacity, at 3:1). */
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    /** JUCE's + and - buttons, which lie on what their slider declares its words lie on
        ("ombrixTextGround"): the slider makes them afresh on every change of look. */
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    /** The editor's caret: blinks on the editor's activity clock and stands still at rest. */
    juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip, const juce::Rectangle<float>& body) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& sectionName) override;
    /** "Rajdhani", height 16, plain. */
    juce::Font getPopupMenuFont() override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW, int buttonH,
                       juce::ComboBox&) override;
    /** "Rajdhani", height 14, plain, extra kerning 0.06. */
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    /** The label fills the well left of the arrow zone. A box whose "ombrixNarrowestText" property is
        above 0 lets its text narrow to that horizontal scale before an ellipsis cuts it, in a label
        with 2 px at either side. */
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    /** The placeholder ("Load...") at half the box's text opacity where that reads over the text well at
        4.5:1 (3:1 while disabled), else the nearest shade of the box's text colour that does. */
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    /** A colour set on the label itself wins over this look's label text colour; a label marked
        "ombrixCaption" takes the skin's strong panel text (surface.textStrong) instead. A label that
        declares the grounds it lies on ("ombrixTextGround") takes the nearest shade of that colour that
        reads over them (4.5:1, 3:1 disabled). */
    void drawLabel (juce::Graphics&, juce::Label&) override;
    /** The label's own border plus its "ombrixLabelPadPx" property (plus 1 px when the
        label has no border of its own), clamped to 0..8 px per side. */
    juce::BorderSize<int> getLabelBorderSize (juce::Label&) override;

    /** A level bar: vertical sliders fill from the position down, horizontal ones from the
        left edge to the position. */
    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    void drawGroupComponentOutline (juce::Graphics&, int width, int height, const juce::String& text, const juce::Justification&,
                                    juce::GroupComponent&) override;

    /** The embedded Rajdhani and Orbitron faces for those families (and "Verdana"). */
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

private:
    MenuPaintStyle menuPaintStyle() const;
    juce::Colour accentOfSkin() const;

    ThemeBasePalette basePalette;
    SkinPalette skin;
    int defaultLabelPadPx = 1; ///< inset added to labels that have no border of their own
    KnobLayerCache knobLayers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeel)
};

/** The tip of a tool-tip bubble as a closed triangle (filled over the body's outline) and
    the open line of its two sides; both empty when there is no tip. */
struct BubbleTipPaths
{
    juce::Path triangle;
    juce::Path sides;
};

/** The tip towards the point from the body B (tip at (0, 0): none; a tip inside B: none).
    Its base is 12 px wide, kept 9 px from the ends of the edge it faces. */
BubbleTipPaths buildBubbleTipPaths (juce::Point<float> tip, juce::Rectangle<float> body);
} // namespace OMBRIX::UI
