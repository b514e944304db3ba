/*
 * Draws buttons, combo boxes, popup menus and rotary knobs from the palette of storedSkin, and
 * offers free functions that style single controls for this look. Colours take two routes:
 * refreshColours() copies some into the look-and-feel's colour table, while most drawing methods
 * build the palette afresh when they paint. A new storedSkin therefore shows in the painted parts
 * at the next repaint, but in the table only after refreshColours(). Colours that the style
 * functions set on a control itself win over the table.
 */
#include "ui/developer/RDOmbrixLookAndFeel.h"

#include "ui/common/EditorCaret.h"
#include "ui/common/Fonts.h"

namespace OMBRIX::UI
{
namespace
{
// Holds the size at zero or more: a button of width 0 asks for -1 and gets an empty rectangle.
juce::Rectangle<float> sized (float x, float y, float w, float h) noexcept
{
    return { x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h) };
}
} // namespace

RDOmbrixLookAndFeel::RDOmbrixLookAndFeel()
{
    refreshColours();
}

void RDOmbrixLookAndFeel::refreshColours()
{
    // The table keeps copies of these colours, so this has to run again whenever storedSkin
    // changes.
    const auto p = buildRdPalette (storedSkin);
    setColour (juce::Label::textColourId, p.titleText);
    setColour (juce::ComboBox::backgroundColourId, p.comboFill);
    setColour (juce::ComboBox::textColourId, p.comboText);
    setColour (juce::ComboBox::outlineColourId, p.comboOutline);
    setColour (juce::PopupMenu::backgroundColourId, p.menuFill);
    setColour (juce::PopupMenu::textColourId, p.menuText);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, p.menuHighlightFill);
    setColour (juce::PopupMenu::highlightedTextColourId, p.menuHighlightText);
    setColour (juce::TextButton::buttonColourId, p.buttonFill);
    setColour (juce::TextButton::textColourOffId, p.buttonText);
    setColour (juce::Slider::thumbColourId, p.knobValue);
}

//==============================================================================
juce::Font RDOmbrixLookAndFeel::getLabelFont (juce::Label& label)
{
    // The page's captions keep one type whatever a label was given, so every lane reads alike.
    const auto& name = label.getName();
    // Tested first, so a name that contains both words gets the 15 point type. The match is
    // case-sensitive, and renaming a label can change its font.
    if (name.contains ("LaneTitle"))
        return juce::Font (15.0f, juce::Font::bold);
    if (name.contains ("SecondaryTitle"))
        return juce::Font (9.5f, juce::Font::bold);
    return juce::Font (10.5f, juce::Font::plain);
}

void RDOmbrixLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& colour,
                                                bool highlighted, bool down)
{
    const auto light = isRdLightSkin (storedSkin);
    const auto p = buildRdPalette (storedSkin);
    auto c = colour;
    // Pressed is tested before highlighted, since a button held down under the mouse is usually
    // both.
    if (down)
        c = c.brighter (light ? 0.035f : 0.1f);
    else if (highlighted)
        c = c.brighter (light ? 0.025f : 0.04f);

    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    // The half-pixel inset centres the one-pixel outline on whole pixels: a button 80 wide gets a
    // rectangle from 0.5 to 79.5, whose stroke covers 0 to 80.
    const auto r = sized (0.5f, 0.5f, w - 1.0f, h - 1.0f);
    g.setColour (c);
    g.fillRoundedRectangle (r, 2.0f);
    g.setColour (light ? p.cardBorder.withAlpha ((juce::uint8) 148) : juce::Colours::white.withAlpha ((juce::uint8) 13));
    g.drawRoundedRectangle (r, 2.0f, 1.0f);
    g.setColour (light ? p.cardShadow.withAlpha ((juce::uint8) 46) : juce::Colours::black.withAlpha ((juce::uint8) 143));
    // Drawn after the outline, so that the dark line lies over its lower edge.
    g.drawLine (0.5f, h - 1.0f, w - 0.5f, h - 1.0f, 1.0f);
}

void RDOmbrixLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The page colours a switched-on button through its off colour, so the toggle state is not read here.
    g.setColour (button.findColour (juce::TextButton::textColourOffId));
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawFittedText (button.getButtonText(), 4, 1, juce::jmax (0, button.getWidth() - 8), juce::jmax (0, button.getHeight() - 2),
                      juce::Justification::centred, 1);
}

//==============================================================================
juce::Font RDOmbrixLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return juce::Font (11.0f, juce::Font::bold);
}

void RDOmbrixLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves room for the arrow zone of drawComboBox(): in a box 120 wide the text ends at 9 + 80
    // = 89, and the zone starts at 97.5.
    label.setBounds (9, 1, juce::jmax (0, box.getWidth() - 40), juce::jmax (0, box.getHeight() - 2));
    label.setFont (juce::Font (11.0f, juce::Font::bold));
    label.setJustificationType (juce::Justification::centredLeft);
}

// The pressed state and the button rectangle that JUCE passes are ignored; the arrow zone is
// worked out from the width alone, so positionComboBoxText() has to be kept in step with it.
void RDOmbrixLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox&)
{
    const auto p = buildRdPalette (storedSkin);
    const auto bw = (float) juce::jmax (width - 1, 0), bh = (float) juce::jmax (height - 1, 0);
    const auto body = juce::Rectangle<float> (0.5f, 0.5f, bw, bh);
    g.setColour (p.comboFill);
    g.fillRoundedRectangle (body, 2.0f);
    g.setColour (p.comboOutline);
    g.drawRoundedRectangle (body, 2.0f, 1.0f);

    // A box narrower than the zone becomes arrow zone over its full width, rather than having the
    // zone start left of the body.
    const auto zw = juce::jmin (bw, 22.0f);
    const auto x = bw + 0.5f - zw;
    g.setColour (p.comboArrowZone);
    g.fillRect (juce::Rectangle<float> (x, 0.5f, zw, bh));
    if (bh > 0.0f)
    {
        g.setColour (p.comboSeparator);
        // The cast moves the separator to a whole pixel, 97 for a zone starting at 97.5, so it is
        // one sharp column instead of two blurred ones.
        g.fillRect (juce::Rectangle<float> ((float) (int) x, 0.5f, 1.0f, bh));
    }

    const auto cx = x + zw * 0.5f, cy = bh * 0.5f + 1.0f;
    juce::Path chevron;
    chevron.startNewSubPath (cx - 4.0f, cy - 2.0f);
    chevron.lineTo (cx, cy + 2.5f);
    chevron.lineTo (cx + 4.0f, cy - 2.0f);
    g.setColour (p.comboArrow);
    g.strokePath (chevron, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

//==============================================================================
void RDOmbrixLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto p = buildRdPalette (storedSkin);
    g.fillAll (p.menuFill);
    g.setColour (isRdLightSkin (storedSkin) ? p.menuOutline : juce::Colours::white.withAlpha ((juce::uint8) 31));
    g.drawRect (0, 0, width, height, 1);
    g.setColour (p.menuAccent);
    // Painted after the border, so that the accent covers its left edge.
    g.fillRect (0, 0, 2, height);
}

// The shortcut text, icon and custom text colour are unnamed and not drawn, so an item that sets
// them looks like a plain one.
void RDOmbrixLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                             bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                             const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto p = buildRdPalette (storedSkin);
    if (isSeparator)
    {
        g.setColour (p.menuOutline);
        // A separator is a single line at the top of its area, and the return below keeps text,
        // tick and arrow off it.
        g.fillRect (area.getX() + 5, area.getY(), area.getWidth() - 10, 1);
        return;
    }
    // The two-pixel inset leaves a gap of four between the highlights of neighbouring items.
    const juce::Rectangle<int> r (area.getX() + 2, area.getY() + 2, juce::jmax (0, area.getWidth() - 4), juce::jmax (0, area.getHeight() - 4));
    // A disabled item under the mouse gets no highlight and keeps the disabled text colour.
    const auto lit = isHighlighted && isActive;
    if (lit)
    {
        g.setColour (p.menuHighlightFill);
        g.fillRoundedRectangle (r.toFloat(), 3.0f);
    }
    const auto textColour = lit ? p.menuHighlightText : (isActive ? p.menuText : p.menuDisabledText);
    g.setFont (ombrix::makeRajdhaniFont (16.0f));
    g.setColour (textColour);
    g.drawFittedText (text, r.getX() + 8, r.getY(), juce::jmax (0, r.getWidth() - 16), r.getHeight(), juce::Justification::centredLeft, 1);
    if (isTicked)
    {
        g.setColour (p.menuAccent);
        // The tick is a bar three pixels wide, which fits in the eight-pixel margin left of the
        // text, so ticked and unticked items line up.
        g.fillRect (r.getX(), r.getY() + 4, 3, juce::jmax (0, r.getHeight() - 8));
    }
    if (hasSubMenu)
    {
        const auto m = (float) juce::jmin (r.getWidth(), 18);
        // Centres the arrow in a zone of up to 18 pixels at the right: with r from 2 to 158, cx is
        // 158 - 18 + 9 = 149.
        const auto cx = (float) r.getX() + (float) r.getWidth() - m + m * 0.5f;
        const auto cy = (float) r.getY() + (float) r.getHeight() * 0.5f;
        juce::Path arrow;
        arrow.addTriangle (cx - 3.0f, cy - 4.0f, cx - 3.0f, cy + 4.0f, cx + 4.0f, cy);
        g.setColour (textColour.withAlpha ((juce::uint8) 217));
        g.fillPath (arrow);
    }
}

//==============================================================================
void RDOmbrixLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position, float start,
                                            float end, juce::Slider&)
{
    const auto p = buildRdPalette (storedSkin);
    // Keeps six pixels free around the knob for the arcs. A 40 × 40 area gives d = 28 and r = 14;
    // the arcs run at radius 15.4 and their stroke reaches 16.4, inside the 20 available.
    const auto d = (float) juce::jmin (width, height) - 12.0f;
    if (d <= 0.0f)
        return;
    const auto r = d * 0.5f;
    const auto cx = (float) x + (float) width * 0.5f, cy = (float) y + (float) height * 0.5f;
    const juce::Rectangle<float> box (cx - r, cy - r, d, d);
    // Angles are in radians, clockwise from twelve o'clock. With the range from styleRdKnob(),
    // position 0.5 gives 2π, straight up.
    const auto angle = start + position * (end - start);
    const juce::PathStrokeType stroke (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    juce::Path track;
    track.addCentredArc (cx, cy, r + 1.4f, r + 1.4f, 0.0f, start, end, true);
    g.setColour (p.knobTrack);
    g.strokePath (track, stroke);
    juce::Path value;
    value.addCentredArc (cx, cy, r + 1.4f, r + 1.4f, 0.0f, start, angle, true);
    g.setColour (p.knobValue);
    g.strokePath (value, stroke);

    g.setColour (p.knobShadow);
    // Has to follow the arcs: the disc reaches r + 1 and so covers their inner edge, which starts
    // at r + 0.4.
    g.fillEllipse (cx - r - 1.0f, cy - r - 1.0f, d + 2.0f, d + 2.0f);
    g.setGradientFill (juce::ColourGradient (p.knobTop, cx, cy - r, p.knobBottom, cx, cy - r + d, false));
    g.fillEllipse (box);
    g.setColour (p.knobRim);
    g.drawEllipse (box, 1.0f);
    g.setColour (p.knobInnerRim);
    g.drawEllipse (box.reduced (1.0f), 1.0f);

    const auto pw = juce::jmax (r * 0.13f, 1.5f);
    juce::Path pointer;
    // Built upright around the origin, then turned and moved to the centre; moving first would
    // swing it round the component's corner. For r = 14 it is 1.82 wide and runs from 9.8 to about
    // 3.4 pixels from the centre. The 1.5 minimum applies below a radius of about 11.5.
    pointer.addRoundedRectangle (-pw * 0.5f, 4.2f - r, pw, r * 0.46f, 0.75f);
    pointer.applyTransform (juce::AffineTransform::rotation (angle).translated (cx, cy));
    g.setColour (p.knobPointer);
    g.fillPath (pointer);

    g.setColour (p.knobInnerRim.withAlpha (isRdLightSkin (storedSkin) ? 0.32f : 0.45f));
    g.drawEllipse (box.expanded (0.5f), 1.0f);
}

//==============================================================================
namespace
{
void styleCaption (juce::Label& label, const juce::String& text, juce::Colour colour, float height)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    // Lets clicks pass through the caption to whatever lies beneath it.
    label.setInterceptsMouseClicks (false, false);
    label.setColour (juce::Label::textColourId, colour);
    // getLabelFont() above does not read this font; it goes by the label's name.
    label.setFont (juce::Font (height, juce::Font::plain));
}

void useLook (juce::Component& component, RDOmbrixLookAndFeel& look)
{
    // getLookAndFeel() also finds a look inherited from a parent, so a control that already gets
    // this one is left alone and no needless look change is sent. The look is not owned by the
    // control and must outlive its use there.
    if (&component.getLookAndFeel() != &look)
        component.setLookAndFeel (&look);
}
} // namespace

void styleRdCaptionLabel (juce::Label& label, const juce::String& text)
{
    styleCaption (label, text, juce::Colour (0xff919ba6), 10.0f);
}

void styleRdShortLabel (juce::Label& label, const juce::String& text)
{
    styleCaption (label, text, juce::Colour (0xff8a949f), 9.5f);
}

void styleRdKnob (juce::Slider& knob, RDOmbrixLookAndFeel& look)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    useLook (knob, look);
    // The sweep is 1.64π, about 295 degrees, and symmetric about twelve o'clock, with the gap at
    // the bottom. The final true stops a drag at either end instead of letting it wrap round.
    knob.setRotaryParameters (juce::MathConstants<float>::pi * 1.18f, juce::MathConstants<float>::pi * 2.82f, true);
}

void styleRdButton (juce::Button& button, RDOmbrixLookAndFeel& look, bool accent)
{
    // A click does not flip the toggle state; code that wants it changed has to set it.
    button.setClickingTogglesState (false);
    useLook (button, look);
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (accent ? 0xff161009 : 0xff0b0f14));
    // This is the colour drawButtonText() reads in either toggle state, so accent decides how the
    // text looks. Both colours are fixed and do not follow storedSkin.
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (accent ? 0xffde7a00 : 0xff96a0ab));
}

juce::CaretComponent* RDOmbrixLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // The caller takes ownership of the caret, as JUCE expects of this method.
    return makeEditorCaret (keyFocusOwner);
}
} // namespace OMBRIX::UI
