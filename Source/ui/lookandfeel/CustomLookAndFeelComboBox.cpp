// The shared look's combo box: a machined frame around a recessed text well
// with a value slot, a separate arrow zone with a chevron, and a glow that
// follows hover, press and focus (eased by OmbrixDropdown, instant for any
// other combo box). The selected text itself is the box's label.
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/controls/OmbrixDropdown.h"

#include <algorithm>

namespace OMBRIX::UI
{
namespace
{
juce::Rectangle<float> sized (float x, float y, float w, float h) noexcept
{
    return { x, y, std::max (0.0f, w), std::max (0.0f, h) };
}

/** The width of the arrow zone of a box of height h. */
int arrowZoneWidth (float h) noexcept
{
    // A 30 px box gives 30 * 0.3 + 10 = 19; a 24 px one gives 17.2, rounded to 17, so the floor of
    // 18 applies. Both the label's placement and the painted zone take their width from here, so a
    // change moves the two together.
    return std::max (18, juce::roundToInt (h * 0.3f + 10.0f));
}

void strokeRounded (juce::Graphics& g, juce::Rectangle<float> r, float corner, float thickness)
{
    // Corners come in as differences such as Ri - k * 0.3f; one that falls below zero is drawn as
    // a square corner.
    g.drawRoundedRectangle (r, std::max (0.0f, corner), thickness);
}

void drawComboGloss (juce::Graphics& g, juce::Rectangle<float> r, float corner, float amount, float offset, juce::Colour colour)
{
    // Below this the strongest stop, 0.16 of the amount, is far less than one step of an 8-bit
    // alpha. A disabled box ends here too, since its amount is multiplied by zero.
    if (amount <= 0.001f)
        return;

    // Keeps the upper 45% of the well: 9 px of a 20 px height.
    const auto top = r.withHeight (r.getHeight() - std::min (r.getHeight(), 0.55f * r.getHeight()));
    // In a 100 x 20 well the strip becomes 88 px wide and 5 px high. The shift comes after the
    // inset, and the intersection with the well less 1 px stops a shifted strip from running over
    // the rim.
    const auto gloss = top.reduced (0.06f * r.getWidth(), 0.1f * r.getHeight()).translated (offset, 0.0f).getIntersection (r.reduced (1.0f));
    if (gloss.isEmpty())
        return;

    juce::ColourGradient gradient (colour.withAlpha (amount * 0.16f), gloss.getX(), gloss.getY(), juce::Colours::transparentBlack,
                                   gloss.getX(), gloss.getBottom(), false);
    // The alpha falls from 0.16 to 0.05 of the amount before the halfway point, so the light
    // gathers at the strip's top edge instead of fading evenly.
    gradient.addColour (0.45, colour.withAlpha (amount * 0.05f));
    g.setGradientFill (gradient);
    g.fillRoundedRectangle (gloss, std::max (0.0f, corner * 0.65f));
}

void drawComboChevron (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour colour, float amount, bool down)
{
    // The shorter side sets the scale, so the chevron keeps its proportions in any zone. A zone of
    // 19 x 24.6 px gives d = 19, hence a mark about 12.9 px wide and 7.6 px high.
    const auto d = std::min (r.getWidth(), r.getHeight());
    const auto cx = r.getCentreX(), cy = r.getCentreY();
    juce::Path chevron;
    chevron.startNewSubPath (cx - 0.34f * d, cy - 0.2f * d);
    chevron.lineTo (cx, cy + 0.2f * d);
    chevron.lineTo (cx + 0.34f * d, cy - 0.2f * d);

    const juce::PathStrokeType stroke (std::max (1.0f, d * 0.08f), juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // Order matters: the dark copy below and the light copy above go first, and the coloured
    // stroke then covers all but their edges. That leaves a cut-in look. While the box is held
    // down the shadow drops further, from 0.35 to 0.55 px.
    g.setColour (juce::Colours::black.withAlpha (amount * 0.55f));
    g.strokePath (chevron, stroke, down ? juce::AffineTransform::translation (0.1f, 0.55f) : juce::AffineTransform::translation (0.0f, 0.35f));
    g.setColour (juce::Colours::white.withAlpha (amount * 0.35f));
    g.strokePath (chevron, stroke, juce::AffineTransform::translation (0.0f, -0.3f));
    g.setColour (colour.withAlpha (amount * 0.9f));
    g.strokePath (chevron, stroke);
}

/** The colours of a combo box's body, text well and value slot. */
struct ComboSurface
{
    // Top and bottom run diagonally over the whole box, while the well and slot pairs run straight
    // down. drawComboBox uses body itself for the arrow zone alone.
    juce::Colour body, top, bottom, wellTop, wellBottom, slotTop, slotBottom;
};

/** From the skin on a light theme; on a dark one from the base background with a trace of the accent. A
    disabled box's body, top and bottom are at 0.6 of their alpha. */
ComboSurface comboSurfaceOf (bool light, const SkinPalette& skin, const ThemeBasePalette& basePalette, juce::Colour accentC, bool enabled)
{
    const auto black = juce::Colours::black;
    const auto white = juce::Colours::white;
    // drawComboBox paints with these colours and the placeholder's contrast is worked out against
    // them, so a change here reaches both.
    ComboSurface c;
    if (light)
    {
        c.body = skin.surface.panelRaised;
        c.top = c.body.interpolatedWith (white, 0.16f);
        c.bottom = skin.surface.panel;
        c.wellTop = skin.controls.fieldBackground;
        c.wellBottom = skin.surface.panel;
        c.slotTop = skin.controls.fieldBackground;
        c.slotBottom = skin.surface.panel;
    }
    else
    {
        const auto& bg = basePalette.background;
        // The accent keeps its hue but only a fifth of its saturation (0.8 becomes 0.16), so the
        // 2% mixed into the body tints it without colouring it.
        const auto muted = juce::Colour::fromHSV (accentC.getHue(), std::min (1.0f, accentC.getSaturation() * 0.2f), accentC.getBrightness(),
                                                  accentC.getFloatAlpha());
        // Must be set first: the sheen and well colours below are lighter or darker shades of it.
        c.body = bg.interpolatedWith (black, 0.38f).interpolatedWith (muted, 0.02f);
        c.top = c.body.brighter (0.1f);
        c.bottom = c.body.darker (0.12f);
        c.wellTop = c.body.darker (0.05f);
        c.wellBottom = c.body.brighter (0.02f);
        // The slot starts from the background, not from the body, and is darkened much further,
        // which makes it the deepest layer.
        c.slotTop = bg.darker (0.5f).interpolatedWith (accentC, 0.04f);
        c.slotBottom = bg.darker (0.6f).interpolatedWith (accentC, 0.02f);
    }
    if (! enabled)
    {
        // Comes after the wells are derived. Done earlier, the dark theme's wells would inherit
        // the reduced alpha from the body.
        c.body = c.body.withMultipliedAlpha (0.6f);
        c.top = c.top.withMultipliedAlpha (0.6f);
        c.bottom = c.bottom.withMultipliedAlpha (0.6f);
    }
    return c;
}
} // namespace

juce::Font CustomLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    // The kerning factor is a share of the font height, so 0.06 adds about 0.84 px between letters
    // at 14 px.
    auto font = ombrix::makeRajdhaniFont (14.0f);
    font.setExtraKerningFactor (0.06f);
    return font;
}

void CustomLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto h = std::max (1, box.getHeight());
    // For a box of 120 x 30 the left margin is round (6.6) = 7 and the arrow zone 19, which leaves
    // the label 120 - 19 - 7 = 94 px.
    const auto left = std::max (6, juce::roundToInt ((float) h * 0.22f));
    const auto zone = arrowZoneWidth ((float) h);

    label.setBounds (left, 0, box.getWidth() - zone - left, h);
    label.setFont (getComboBoxFont (box));
    if (label.getJustificationType() != juce::Justification::centredLeft)
        label.setJustificationType (juce::Justification::centredLeft);
    // Lets clicks fall through to the box, which would otherwise not open when its text is
    // clicked.
    label.setInterceptsMouseClicks (false, false);
    // Set here, where the look places its label: a change of look makes the box a new one.
    if (const auto narrowest = (float) box.getProperties().getWithDefault ("ombrixNarrowestText", 0.0f); narrowest > 0.0f)
    {
        // A scale above zero also switches drawLabel from cutting the text with an ellipsis to
        // narrowing it first. The 2 px side borders, against JUCE's default of 5, give the words
        // more room before that.
        label.setMinimumHorizontalScale (narrowest);
        label.setBorderSize ({ 1, 2, 1, 2 });
    }

    // The selected text reads on the well in every theme: the skin's strong panel text, unless the
    // box was given a text colour of its own (a transparent one hides the text).
    const bool ownColour = box.isColourSpecified (juce::ComboBox::textColourId);
    const bool textHidden = ownColour && box.findColour (juce::ComboBox::textColourId).getAlpha() == 0;
    // Set on the label itself, so drawLabel finds a colour of the label's own and prefers it to
    // the look's default.
    label.setColour (juce::Label::textColourId, ownColour ? box.findColour (juce::ComboBox::textColourId) : skin.surface.textStrong);
    if (textHidden || isLightSkin())
    {
        // drawLabel fills the label's background and draws its outline; both must vanish here or
        // they would cover the well painted under the text.
        label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    }
}

void CustomLookAndFeel::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    // The placeholder is what a player reads to know what the box is for: it reads wherever the box's
    // gradients lie under it (half JUCE's opacity read 1.9 to 4.1:1 over the dark wells).
    const auto window = basePalette.background.withAlpha ((juce::uint8) 255);
    const auto s = comboSurfaceOf (isLightSkin(), skin, basePalette, accentOfSkin(), box.isEnabled());
    // Contrast needs solid grounds, so each surface colour, which may be translucent, is first
    // laid over the opaque window colour. Both ends of the body and well gradients count, because
    // the words may cross any of them. A disabled box is held to the large-text limit instead.
    const auto colour = readableOver (findColour (juce::ComboBox::textColourId).withMultipliedAlpha (0.5f),
                                      { window.overlaidWith (s.top), window.overlaidWith (s.bottom), window.overlaidWith (s.wellTop),
                                        window.overlaidWith (s.wellBottom) },
                                      box.isEnabled() ? kReadableContrast : kLargeTextContrast);
    g.setColour (colour);
    const auto font = label.getLookAndFeel().getLabelFont (label);
    g.setFont (font);
    const auto textArea = getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // The line count is the whole number of font heights that fit, and at least one: a 28 px area
    // with a 14 px font allows two lines, a 20 px area one.
    g.drawFittedText (box.getTextWhenNothingSelected(), textArea, label.getJustificationType(),
                      juce::jmax (1, (int) ((float) textArea.getHeight() / font.getHeight())), label.getMinimumHorizontalScale());
}

void CustomLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int, int, int, int, juce::ComboBox& box)
{
    const auto w = (float) width, h = (float) height;
    // Also keeps the later division of the mouse position by w from meeting zero.
    if (w <= 1.0f || h <= 1.0f)
        return;

    const bool light = isLightSkin();
    // A factor of 1 or 0 multiplied into most highlight and shadow alphas, so a disabled box loses
    // them without separate branches.
    const auto e = box.isEnabled() ? 1.0f : 0.0f;
    float hover, press, focus;
    if (auto* dropdown = dynamic_cast<const OmbrixDropdown*> (&box))
    {
        hover = dropdown->getHoverAmount();
        press = dropdown->getPressAmount();
        focus = dropdown->getFocusAmount();
    }
    else
    {
        // The argument true counts the pointer over child components as well; the focus test below
        // counts the box alone.
        hover = box.isMouseOver (true) ? 1.0f : 0.0f;
        press = isButtonDown ? 1.0f : 0.0f;
        focus = box.hasKeyboardFocus (false) ? 1.0f : 0.0f;
    }
    const auto p = juce::jlimit (0.0f, 1.0f, press);
    // Hover alone gives 0.4, hover with focus 1.0, and all three 1.2, which is limited to 1.
    const auto emphasis = juce::jlimit (0.0f, 1.0f, focus * 0.6f + hover * 0.4f + p * 0.2f) * e;

    // At h = 30 the outer corner is 6.6, the frame 2.7 and the inner corner 3.9, so the two curves
    // stay concentric.
    const auto R = juce::jlimit (3.0f, 10.0f, h * 0.22f);
    const auto t = juce::jlimit (1.0f, 3.5f, h * 0.09f);
    const auto Ri = R - t;
    const auto inner = sized (t, t, w - 2.0f * t, h - 2.0f * t);
    const auto arrowWidth = std::min (inner.getWidth(), (float) arrowZoneWidth (h));
    const auto arrowX = inner.getRight() - arrowWidth;
    // Stops 0.9 px short of the arrow zone, leaving a gap for the separator. If the zone takes the
    // whole inner width this falls left of t, and the minimum below then gives a well of zero
    // width instead of a negative one.
    const auto textRight = t + inner.getWidth() - arrowWidth - 0.9f;
    const auto textX = std::min (t, textRight);
    const juce::Rectangle<float> text (textX, t, textRight - textX, inner.getHeight());

    const auto accentC = accentOfSkin();
    const auto arrowBase = light ? skin.controls.accent : basePalette.text;
    const auto tint = juce::Colours::white.interpolatedWith (accentC, 0.08f);
    const auto black = juce::Colours::black;
    const auto white = juce::Colours::white;

    const auto surface = comboSurfaceOf (light, skin, basePalette, accentC, e > 0.0f);
    const auto &c0 = surface.body, &top = surface.top, &bottom = surface.bottom;
    const auto &wellTop = surface.wellTop, &wellBottom = surface.wellBottom, &slotTop = surface.slotTop, &slotBottom = surface.slotBottom;

    // 1-3: body, outer sheen, inner edge.
    g.setGradientFill (juce::ColourGradient (top, 0.0f, 0.0f, bottom, w, h, false));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, R);
    g.setColour (white.withAlpha (e * 0.06f));
    strokeRounded (g, sized (0.55f, 0.55f, w - 1.1f, h - 1.1f), R, 1.0f);
    const auto d = t * 0.55f + 0.9f;
    g.setColour (black.withAlpha (e * 0.4f));
    strokeRounded (g, sized (d, d, w - 2.0f * d, h - 2.0f * d), R - t * 0.18f, 1.0f);

    // 4-6: the text well, its shadow and its rim.
    g.setGradientFill (juce::ColourGradient (wellTop.interpolatedWith (black, p * 0.15f), text.getX(), t,
                                             wellBottom.interpolatedWith (black, p * 0.05f), text.getX(), t + inner.getHeight(), false));
    g.fillRoundedRectangle (text, std::max (0.0f, Ri));
    // Three nested strokes, inset by 0.6, 1.6 and 2.6 px with alphas of 0.22, 0.147 and 0.073,
    // stand in for a soft inner shadow.
    for (int i = 0; i < 3; ++i)
    {
        const auto k = (float) i + 0.6f;
        g.setColour (black.withAlpha ((1.0f - (float) i / 3.0f) * e * 0.22f));
        strokeRounded (g, sized (text.getX() + k, t + k, text.getWidth() - 2.0f * k, inner.getHeight() - 2.0f * k), Ri - k * 0.3f, 1.0f);
    }
    g.setColour (tint.withAlpha (e * 0.03f));
    strokeRounded (g, sized (text.getX() + 0.8f, t + 0.8f, text.getWidth() - 1.6f, inner.getHeight() - 1.6f), Ri - 0.4f, 1.0f);

    // 7-10: the value slot.
    const auto s = juce::jlimit (2.0f, 5.0f, h * 0.12f);
    // The intersection keeps at least 2 px on every side: on a low box s = 2 would give only 1.44
    // px above and below.
    const auto slot = text.reduced (s, 0.72f * s).getIntersection (text.reduced (2.0f));
    const auto Rs = std::max (2.0f, std::min (R, Ri * 0.7f));
    g.setGradientFill (juce::ColourGradient (slotTop, slot.getX(), slot.getY(), slotBottom, slot.getX(), slot.getBottom(), false));
    g.fillRoundedRectangle (slot, Rs);
    g.setColour (black.withAlpha (e * 0.5f));
    strokeRounded (g, sized (slot.getX() + 0.6f, slot.getY() + 0.6f, slot.getWidth() - 1.2f, slot.getHeight() - 1.2f), Rs - 0.25f, 1.0f);
    if (emphasis > 0.001f)
    {
        g.setColour (accentC.withAlpha (emphasis * 0.08f));
        g.fillRoundedRectangle (slot, Rs);
    }
    g.setColour (white.withAlpha (e * 0.012f));
    for (int i = 1; i <= 4; ++i)
    {
        const auto y = slot.getY() + (float) i * slot.getHeight() / 5.0f;
        g.drawLine (slot.getX() + 3.0f, y, slot.getRight() - 3.0f, y, 0.5f);
    }

    // 11-12: the arrow zone and its separator.
    g.setGradientFill (juce::ColourGradient (c0.brighter (0.02f).interpolatedWith (black, p * 0.1f), arrowX, t,
                                             c0.darker (0.08f).interpolatedWith (black, p * 0.1f), arrowX, t + inner.getHeight(), false));
    g.fillRoundedRectangle (arrowX, t, arrowWidth, inner.getHeight(), std::max (0.0f, Ri));
    // A dark line and a faint light one exactly 1 px to its right read as a groove. Neither is
    // scaled by e, so the separator stays on a disabled box.
    g.setColour (black.withAlpha (0.6f));
    g.drawLine (arrowX - 0.45f, t + 1.0f, arrowX - 0.45f, t + inner.getHeight() - 1.0f, 1.0f);
    g.setColour (white.withAlpha ((juce::uint8) 10));
    g.drawLine (arrowX + 0.55f, t + 1.0f, arrowX + 0.55f, t + inner.getHeight() - 1.0f, 1.0f);

    // 13-14: gloss over the well and the glow line beside the arrow.
    const auto mouseX = juce::jlimit (0.0f, 1.0f, (float) box.getMouseXYRelative().x / w);
    // The gloss leans towards the pointer: with a 100 px well and the pointer at the right edge it
    // shifts 0.5 * 100 * 0.08 = 4 px. The position is read while painting, so it moves only when
    // the box repaints.
    drawComboGloss (g, text, Ri, (hover * 0.35f + focus * 0.3f) * e, (mouseX - 0.5f) * text.getWidth() * 0.08f, tint);
    if (emphasis > 0.001f)
    {
        // A faint 3 px line under a brighter 0.8 px line at the same place makes the glow.
        g.setColour (accentC.withAlpha (emphasis * 0.06f));
        g.drawLine (arrowX + 2.5f, t + 3.0f, arrowX + 2.5f, t + inner.getHeight() - 3.0f, 3.0f);
        g.setColour (accentC.withAlpha (emphasis * 0.25f));
        g.drawLine (arrowX + 2.5f, t + 3.0f, arrowX + 2.5f, t + inner.getHeight() - 3.0f, 0.8f);
    }

    // 15: the chevron.
    auto arrowColour = e > 0.0f ? arrowBase.interpolatedWith (white, 0.1f) : arrowBase.withAlpha ((juce::uint8) 51);
    if (emphasis > 0.1f)
        arrowColour = arrowColour.interpolatedWith (accentC, juce::jlimit (0.0f, 1.0f, emphasis * 0.3f));
    // The strength is 0.5 at rest, 0.7 under the pointer and 1.0 when also fully pressed.
    drawComboChevron (g, { arrowX, t, arrowWidth, inner.getHeight() }, arrowColour, juce::jlimit (0.0f, 1.0f, hover * 0.2f + 0.5f + p * 0.3f) * e,
                      isButtonDown);

    // 16-17: the outer rim and the base line.
    juce::ColourGradient rim (white.withAlpha ((hover * 0.12f + 0.08f) * e), 0.0f, 0.0f, black.withAlpha (e * 0.4f), w, h, false);
    if (emphasis > 0.01f)
    {
        // A stop at 0.0 replaces the gradient's white starting colour instead of adding a second
        // one, so the accent takes over the top-left corner of the rim.
        rim.addColour (0.0, accentC.withAlpha (emphasis * 0.5f));
        rim.addColour (0.3, accentC.withAlpha (emphasis * 0.1f));
    }
    g.setGradientFill (rim);
    strokeRounded (g, sized (0.5f, 0.5f, w - 1.0f, h - 1.0f), R, 1.1f);
    g.setColour (black.withAlpha (e * 0.2f));
    g.drawLine (2.0f, h - 1.0f, w - 2.0f, h - 1.0f, 1.0f);
}
} // namespace OMBRIX::UI
