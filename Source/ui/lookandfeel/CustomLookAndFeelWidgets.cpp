// The shared look's drawing of labels, linear and rotary sliders, slider text
// boxes, text editors, tool-tip bubbles, group boxes, toggle buttons, text
// buttons' words and popup menus. The combo box has a file of its own.
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/EditorCaret.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/StockTextDrawing.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
// Insets taken from a very small component can make a side negative; it becomes 0 here, so the
// rounded shapes below are never given one.
juce::Rectangle<float> sized (float x, float y, float w, float h) noexcept
{
    return { x, y, std::max (0.0f, w), std::max (0.0f, h) };
}
} // namespace

juce::Colour CustomLookAndFeel::getBubbleBackgroundColour (const SkinPalette& palette)
{
    // drawBubble falls back to this when the bubble's own background colour is fully transparent.
    return palette.isLight() ? palette.controls.accent.darker (0.12f) : juce::Colour (0xff111317);
}

juce::Colour CustomLookAndFeel::accentOfSkin() const
{
    // The light and dark themes keep their accent in different palettes, so code that wants the
    // accent should ask here instead of reading either one.
    return isLightSkin() ? skin.controls.accent : basePalette.accent;
}

//==============================================================================
void CustomLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Comes first so the words lie on it. While the label is being edited only the text is left
    // out, since the editor shows its own; the fill and the outline are still drawn.
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (! label.isBeingEdited())
    {
        // A colour set on the label wins, then the caption property picks the skin's strong text,
        // and only then does the look's default apply.
        const bool ownColour = label.isColourSpecified (juce::Label::textColourId);
        const bool caption = label.getProperties().getWithDefault ("ombrixCaption", false);
        auto colour = ownColour ? label.findColour (juce::Label::textColourId)
                      : caption ? skin.surface.textStrong
                                : findColour (juce::Label::textColourId);
        // Where a panel declares what the words lie on, they take the nearest shade that reads there.
        g.setColour (readableOverEach (colour, declaredTextGrounds (label), label.isEnabled() ? kReadableContrast : kLargeTextContrast));
        g.setFont (getLabelFont (label));
        const auto area = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        // A label that allows its text to narrow (JUCE's own minimum horizontal scale) narrows it
        // to fit before an ellipsis cuts it; every other label keeps one line with the ellipsis.
        if (const auto narrowest = label.getMinimumHorizontalScale(); narrowest > 0.0f)
            g.drawFittedText (label.getText(), area, label.getJustificationType(), 1, narrowest);
        else
            g.drawText (label.getText(), area, label.getJustificationType(), true);
    }

    g.setColour (label.findColour (juce::Label::outlineColourId));
    g.drawRect (0, 0, label.getWidth(), label.getHeight(), 1);
}

void CustomLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    // The slider is a filled bar without a thumb, so the position alone decides the picture; the
    // minimum and maximum positions and the style are ignored.
    if (width < 1 || height < 1)
        return;

    const auto bar = juce::Rectangle<int> (x, y, width, height).toFloat();
    g.setColour (basePalette.background.brighter (0.1f));
    g.fillRoundedRectangle (bar, 4.0f);

    g.setColour (slider.findColour (juce::Slider::trackColourId));
    if (slider.isHorizontal())
    {
        // Limiting the position keeps the fill inside the bar even if the slider reports a point
        // beyond its ends.
        const auto right = juce::jlimit (bar.getX(), bar.getRight(), sliderPos);
        g.fillRoundedRectangle (bar.withRight (right), 4.0f);
    }
    else
    {
        // A vertical bar fills from its bottom up to the position. For a bar from y = 10 to 110, a
        // position of 5 gives a full bar and 130 an empty one.
        const auto top = sliderPos < bar.getY() ? bar.getY() : std::min (bar.getBottom(), sliderPos);
        g.fillRoundedRectangle (bar.withTop (top), 4.0f);
    }

    g.setColour (basePalette.background.brighter (0.4f));
    // Drawn last so the outline lies over the edge of the fill.
    g.drawRoundedRectangle (bar, 4.0f, 1.0f);
}

void CustomLookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float sliderPosProportional,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    if (width <= 0 || height <= 0)
        return;
    // The position and size arguments only decide whether there is anything to paint; the knob
    // painter gets the slider itself along with the angles.
    paintRotaryKnob (g, sliderPosProportional, rotaryStartAngle, rotaryEndAngle, slider, knobLayers);
}

juce::Label* CustomLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // JUCE's version makes the label, and the caller owns it; this method only restyles it.
    auto* box = juce::LookAndFeel_V4::createSliderTextBox (slider);
    // An opaque component promises to cover its whole area, because JUCE then skips what lies
    // behind it. drawLabel covers it with the label's background colour, so that colour must have
    // full alpha.
    box->setOpaque (true);
    if (box->getBorderSize() != juce::BorderSize<int> (1))
        box->setBorderSize (juce::BorderSize<int> (1));
    // A dark skin keeps the colours the base class gave the box.
    if (isLightSkin())
    {
        box->setColour (juce::Label::backgroundColourId, skin.controls.fieldBackground);
        box->setColour (juce::Label::textColourId, skin.controls.text);
        box->setColour (juce::Label::outlineColourId, skin.controls.fieldOutline);
    }
    return box;
}

juce::Font CustomLookAndFeel::getSliderPopupFont (juce::Slider& slider)
{
    if (isLightSkin())
        return ombrix::makeRajdhaniFont (13.0f, juce::Font::bold);
    return juce::LookAndFeel_V4::getSliderPopupFont (slider);
}

//==============================================================================
void CustomLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    g.setColour (isLightSkin() ? skin.controls.fieldBackground : basePalette.fieldBackground);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 4.0f);
}

void CustomLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    g.setColour (isLightSkin() ? skin.controls.fieldOutline : basePalette.accent.withAlpha (0.6f));
    // The half-pixel inset centres the 1 px stroke on the pixels inside the edge; on the edge
    // itself half of it would be clipped.
    g.drawRoundedRectangle (sized (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f), 4.0f, 1.0f);
}

//==============================================================================
BubbleTipPaths buildBubbleTipPaths (juce::Point<float> tip, juce::Rectangle<float> b)
{
    // Both paths stay empty when there is no tip to draw: a tip at exactly (0, 0) counts as none,
    // and so does one inside the body. drawBubble tests the triangle for that.
    BubbleTipPaths paths;
    if (tip.isOrigin())
        return paths;

    // 9 = the body's corner (3) plus half the tip's base (6).
    const auto along = [] (float value, float start, float end)
    { return std::max (start + 9.0f, std::min (end - 9.0f, value)); };

    // The base of the tip, 12 px wide, lies on the side the tip points from. For a body from x = 0
    // to 100 and a tip at x = 5 above it, the centre is held at 9, so the base runs from 3 to 15
    // and clears the rounded corner. In a body narrower than 18 px the lower bound wins.
    juce::Point<float> first, second;
    // Above and below are tested before left and right, so a tip off a corner attaches to the top
    // or bottom edge.
    if (tip.y < b.getY())
    {
        const auto cx = along (tip.x, b.getX(), b.getRight());
        // The base sits 1 px inside the body so the triangle's fill overlaps the outline there.
        first = { cx - 6.0f, b.getY() + 1.0f };
        second = { cx + 6.0f, b.getY() + 1.0f };
    }
    else if (tip.y > b.getBottom())
    {
        const auto cx = along (tip.x, b.getX(), b.getRight());
        first = { cx - 6.0f, b.getBottom() - 1.0f };
        second = { cx + 6.0f, b.getBottom() - 1.0f };
    }
    else if (tip.x < b.getX())
    {
        const auto cy = along (tip.y, b.getY(), b.getBottom());
        first = { b.getX() + 1.0f, cy - 6.0f };
        second = { b.getX() + 1.0f, cy + 6.0f };
    }
    else if (tip.x > b.getRight())
    {
        const auto cy = along (tip.y, b.getY(), b.getBottom());
        first = { b.getRight() - 1.0f, cy - 6.0f };
        second = { b.getRight() - 1.0f, cy + 6.0f };
    }
    else
    {
        return paths;
    }

    paths.triangle.addTriangle (tip, first, second);
    // An open path along the two slanted sides. Leaving out the base means no line is stroked
    // between the tip and the body.
    paths.sides.startNewSubPath (first);
    paths.sides.lineTo (tip);
    paths.sides.lineTo (second);
    return paths;
}

void CustomLookAndFeel::drawBubble (juce::Graphics& g, juce::BubbleComponent& bubble, const juce::Point<float>& tip,
                                    const juce::Rectangle<float>& body)
{
    const auto b = sized (body.getX() + 0.5f, body.getY() + 0.5f, body.getWidth() - 1.0f, body.getHeight() - 1.0f);

    auto fill = bubble.findColour (juce::BubbleComponent::backgroundColourId);
    // Full transparency stands for "not chosen", for the fill here and the edge below, and brings
    // in the theme's colour.
    if (fill.getAlpha() == 0)
        fill = getBubbleBackgroundColour (skin);
    auto edge = bubble.findColour (juce::BubbleComponent::outlineColourId);
    if (edge.getAlpha() == 0)
        edge = isLightSkin() ? skin.controls.accent : basePalette.accent.withAlpha (0.72f);

    // Built from the inset rectangle, the same one the body is drawn with, so tip and outline
    // meet.
    const auto tipPaths = buildBubbleTipPaths (tip, b);

    g.setColour (fill);
    g.fillRoundedRectangle (b, 3.0f);
    g.setColour (edge);
    g.drawRoundedRectangle (b, 3.0f, 1.0f);

    if (! tipPaths.triangle.isEmpty())
    {
        // Must follow the body's outline: this fill wipes out the stretch of it under the tip, and
        // the sides are then stroked to join the rest.
        g.setColour (fill);
        g.fillPath (tipPaths.triangle);
        g.setColour (edge);
        g.strokePath (tipPaths.sides, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

//==============================================================================
void CustomLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text,
                                                   const juce::Justification&, juce::GroupComponent&)
{
    const auto font = ombrix::makeRajdhaniFont (14.0f);
    const auto tw = (int) std::ceil (font.getStringWidthFloat (text));
    const auto th = (int) font.getHeight() + 4;
    // Centred across the box and around y = 10, with 10 px spare at each end of the words. A 58 px
    // text in a 200 px box gives a title 78 px wide starting at x = 61, and a height of 18
    // starting at y = 1.
    const juce::Rectangle<int> title (width / 2 - (tw + 20) / 2, 10 - th / 2, tw + 20, th);

    juce::Path frame;
    frame.addRoundedRectangle (sized (1.0f, 1.0f, (float) width - 2.0f, (float) height - 2.0f), 5.0f);
    g.setColour (findColour (juce::GroupComponent::outlineColourId));
    g.strokePath (frame, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The title's patch is filled after the frame is stroked, so the frame does not run behind the
    // words.
    g.setColour (basePalette.background);
    g.fillRect (title);

    // The theme's title colour at its alpha reads below 4.5:1 on some backgrounds: the nearest readable shade.
    g.setColour (readableOn (findColour (juce::GroupComponent::textColourId), basePalette.background));
    g.setFont (font);
    g.drawText (text, title, juce::Justification::centred, true);
}

void CustomLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // With no known ground there is nothing to measure contrast against, so the stock colour is
    // kept. The highlight and pressed flags are not used.
    const auto grounds = knownTextGrounds (button);
    drawButtonWords (g, button, getTextButtonFont (button, button.getHeight()),
                     grounds.isEmpty() ? stockButtonTextColour (button) : readableButtonTextColour (button, grounds));
}

juce::Button* CustomLookAndFeel::createSliderButton (juce::Slider& slider, bool isIncrement)
{
    auto* button = LookAndFeel_V4::createSliderButton (slider, isIncrement);
    // Passes on what the slider declares about the ground under its words, so the button's own
    // text can be judged against it. The value is copied at creation; setting it on the slider
    // later does not reach a button already made.
    if (const auto& ground = slider.getProperties()["ombrixTextGround"]; ! ground.isVoid())
        button->getProperties().set ("ombrixTextGround", ground);
    return button;
}

void CustomLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // The whole component is painted as one rounded button with centred words; no separate tick
    // box is drawn.
    const auto area = sized (0.5f, 0.5f, (float) button.getWidth() - 1.0f, (float) button.getHeight() - 1.0f);
    const auto tick = button.isColourSpecified (juce::ToggleButton::tickColourId) ? button.findColour (juce::ToggleButton::tickColourId)
                                                                                  : basePalette.accent;
    const bool on = button.getToggleState();

    // The text colour below is measured against this same fill, so the words change shade with the
    // state.
    const auto fill = on ? tick.darker (0.3f) : findColour (juce::TextButton::buttonColourId);
    g.setColour (fill);
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (on ? tick : tick.withAlpha (0.2f));
    g.drawRoundedRectangle (area, 4.0f, 1.5f);

    // The tick colour over its own darker shade, or the accent on a raised control, reads below
    // 4.5:1 in most skins: the nearest readable shade of it.
    g.setColour (readableOn (tick, fill));
    // Only the height changes; the typeface is whatever the graphics context holds on entry.
    g.setFont (g.getCurrentFont().withHeight (12.0f));
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
MenuPaintStyle CustomLookAndFeel::menuPaintStyle() const
{
    // The background, items and section headers all take their style from here, so one change
    // keeps a menu consistent.
    const bool light = isLightSkin();
    return { skin.menu, light ? skin.surface.sheenStrong.withMultipliedAlpha (0.86f) : juce::Colours::white.withAlpha ((juce::uint8) 31),
             light ? skin.menu.accent : basePalette.accent, false };
}

void CustomLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    paintMenuBackground (g, width, height, menuPaintStyle());
}

void CustomLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                           const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    // The shortcut text, icon and per-item text colour that JUCE offers are not drawn.
    paintMenuItem (g, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu, text, nullptr, getPopupMenuFont(), menuPaintStyle());
}

void CustomLookAndFeel::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area, const juce::String& sectionName)
{
    paintMenuSectionHeader (g, area, sectionName, menuPaintStyle().accent);
}

juce::Font CustomLookAndFeel::getPopupMenuFont()
{
    // The same font is handed to the item painter above, so rows change with it.
    return ombrix::makeRajdhaniFont (16.0f);
}

juce::CaretComponent* CustomLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    // As with JUCE's own version, the caller takes ownership of the returned caret.
    return makeEditorCaret (keyFocusOwner);
}
} // namespace OMBRIX::UI
