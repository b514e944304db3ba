/*
 * Draws the EQ panel's buttons, combo boxes, combo box labels and knobs, choosing most styles from
 * the component's role property at paint time. A button is painted in two steps, the box in
 * drawButtonBackground and the words or icon in drawButtonText, so both branch on the same role
 * strings and must change together. A combo box is split likewise: drawComboBox paints the frame,
 * icon and arrow, positionComboBoxText reserves the space between them, and drawLabel writes the
 * text there. Colours are fetched on each call, so no copy has to be refreshed when the skin
 * changes.
 */
#include "ui/fx/oeq/OmbrixEQLookAndFeel.h"

#include "ui/fx/oeq/OeqShapes.h"
#include "ui/fx/oeq/OeqText.h"
#include "ui/lookandfeel/OeqKnobDrawing.h"

namespace Vavavovuz::OmbrixEQVisuals
{
using OMBRIX::UI::OeqColourSet;

namespace
{
// A control also counts as disabled when its parent is, so disabling a container greys the
// controls in it.
bool isEnabledHere (const juce::Component& c)
{
    return c.isEnabled() && (c.getParentComponent() == nullptr || c.getParentComponent()->isEnabled());
}

bool flag (const juce::Component& c, const char* name)
{
    // A missing property reads as false, so a control needs to set just the flags that apply to
    // it.
    return (bool) c.getProperties().getWithDefault (name, false);
}

juce::Rectangle<float> innerOf (const juce::Component& c)
{
    // The half-unit inset puts a one-unit outline exactly on the outermost pixels: a 40 by 20
    // control gives a 39 by 19 rectangle at 0.5, 0.5. The size is held at zero or above for
    // controls not yet laid out.
    return { 0.5f, 0.5f, std::max ((float) c.getWidth() - 1.0f, 0.0f), std::max ((float) c.getHeight() - 1.0f, 0.0f) };
}

juce::Rectangle<float> insetOne (const juce::Component& c)
{
    return { 1.0f, 1.0f, std::max ((float) c.getWidth() - 2.0f, 0.0f), std::max ((float) c.getHeight() - 2.0f, 0.0f) };
}

void centredText (juce::Graphics& g, const juce::String& text, float x, float width, float h, float fontHeight, juce::Colour colour)
{
    // Text is centred on half of h, so h must be the full height of the control.
    drawOeqText (g, text, x, width, h / 2.0f, makeOeqFont (fontHeight, oeqMedium, 0.0f), colour, juce::Justification::centred, 0.86f);
}
} // namespace

juce::String roleOf (const juce::Component& component)
{
    return component.getProperties().getWithDefault ("oeqRole", juce::String()).toString();
}

LookAndFeel::LookAndFeel() : CustomLookAndFeel (OMBRIX::UI::ThemeID (0)) {}

void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background, bool highlighted, bool down)
{
    const auto role = roleOf (button);
    const auto k = colours();
    const auto compact = isOeqCompact (button);
    const auto on = button.getToggleState();
    const auto enabled = isEnabledHere (button);
    const auto inner = innerOf (button);
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();

    if (role == "rail")
    {
        const auto corner = compact ? 3.0f : 4.0f;
        if (on)
            drawOeqAccentBox (g, inner, corner, k, 1.0f);
        else
        {
            g.setColour (highlighted ? k[30] : k[29]);
            g.fillRoundedRectangle (inner, corner);
            g.setColour (k[32]);
            g.drawRoundedRectangle (inner, corner, 1.0f);
        }
    }
    else if (role == "shell")
    {
        const auto corner = compact ? 2.5f : 4.0f;
        const auto accent = flag (button, "oeqAccent");
        if (on)
        {
            g.setColour (k[24]);
            g.fillRoundedRectangle (inner, corner);
        }
        else
        {
            g.setColour (down ? k[30] : k[31]);
            g.fillRoundedRectangle (inner, corner);
            // The wide accent stroke comes before the one-unit outline below, which then stays
            // crisp on top of it.
            if (compact && accent)
            {
                g.setColour (k.scaled (27, 0.6f));
                g.drawRoundedRectangle (inner, corner, 2.0f);
            }
            const auto outline = accent ? k.scaled (24, compact ? 1.0f : 0.85f)
                                        : k.scaled (32, compact ? (highlighted ? 2.4f : 1.9f) : (highlighted ? 1.9f : 1.25f));
            g.setColour (outline);
            g.drawRoundedRectangle (0.75f, 0.75f, w - 1.5f, h - 1.5f, corner, 1.0f);
        }
    }
    else if (role == "segment")
    {
        // The corner follows the height: at 20 units it is 9 when compact, almost a full pill, and
        // 4.4 otherwise. A segment that is neither on nor hovered paints nothing here, so whatever
        // lies behind it shows through.
        const auto corner = (compact ? 0.45f : 0.22f) * h;
        if (on)
            drawOeqAccentBox (g, inner, corner, k, 1.0f);
        else if (highlighted && enabled)
        {
            g.setColour (k.scaled (28, 0.5f));
            g.fillRoundedRectangle (insetOne (button), corner);
        }
    }
    else if (role == "switch")
    {
        // The knob's centre sits h / 2 + 1 from one end. For a 44 by 20 switch the radius is 7.2
        // and the centre is at 33 when on and 11 when off.
        const auto r = 0.36f * h;
        const auto cy = h / 2.0f;
        const auto track = h / 2.0f - 1.0f;
        // A switch that is on but disabled takes the other branch, so its knob rests on the left
        // like one that is off.
        if (on && enabled)
        {
            g.setColour (k.scaled (27, 0.7f));
            g.drawRoundedRectangle (inner, h / 2.0f, 2.4f);
            g.setColour (k[31]);
            g.fillRoundedRectangle (insetOne (button), track);
            g.setColour (k[24]);
            g.drawRoundedRectangle (insetOne (button), track, 1.25f);
            const auto kx = w - h / 2.0f - 1.0f;
            g.setColour (k[27]);
            // This glow is 1.9 times the knob's radius and thus taller than the switch; the
            // component's bounds cut it off.
            g.fillEllipse (kx - 1.9f * r, cy - 1.9f * r, 3.8f * r, 3.8f * r);
            g.setColour (k[36]);
            g.fillEllipse (kx - r, cy - r, 2.0f * r, 2.0f * r);
        }
        else
        {
            g.setColour (k[31]);
            g.fillRoundedRectangle (insetOne (button), track);
            g.setColour (k.scaled (32, enabled ? 1.4f : 0.8f));
            g.drawRoundedRectangle (insetOne (button), track, 1.0f);
            const auto kx = h / 2.0f + 1.0f;
            g.setColour (enabled ? k[22] : k[23]);
            g.fillEllipse (kx - r, cy - r, 2.0f * r, 2.0f * r);
        }
    }
    else if (role == "status")
    {
    }
    else if (role == "arrow")
    {
        // Just the hover plate is painted here; the arrow itself comes from drawButtonText.
        if (highlighted && enabled)
        {
            g.setColour (k[28]);
            g.fillRoundedRectangle (1.5f, 1.5f, w - 3.0f, h - 3.0f, 3.0f);
        }
    }
    else
    {
        // Buttons without a known role get the standard box, coloured by their own buttonColourId
        // and not by the colour passed in. The empty status branch above is needed to keep status
        // buttons from getting that box.
        juce::ignoreUnused (background);
        juce::LookAndFeel_V4::drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, down);
    }
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const auto role = roleOf (button);
    const auto k = colours();
    const auto compact = isOeqCompact (button);
    const auto on = button.getToggleState();
    const auto enabled = isEnabledHere (button);
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();

    if (role == "rail")
    {
        const auto fontHeight = compact ? 8.2f : 12.6f, textBox = compact ? 11.0f : 17.0f, gap = compact ? 2.0f : 4.0f,
                   m = compact ? 2.6f : 3.2f;
        // Centres the text box, gap and dot as one group. At the normal size they take 17 + 4 +
        // 6.4 = 27.4 units, so in a width of 60 the text starts at 16.3 and the dot's centre falls
        // at 40.5.
        const auto u = w / 2.0f - (textBox + gap + 2.0f * m) / 2.0f;
        drawOeqText (g, button.getButtonText(), u, textBox, h / 2.0f, makeOeqFont (fontHeight, oeqMedium, 0.0f),
                     on ? k.readableText (25, { k.accentBoxOnFace(), k.accentBoxOnWell() }) : k.scaled (19, highlighted ? 1.0f : 0.92f), juce::Justification::left, 0.86f);
        // Clamping keeps the colour index between 59 and 64 whatever the property holds; a missing
        // property means band 0.
        const auto band = juce::jlimit (0, 5, (int) button.getProperties().getWithDefault ("oeqBand", 0));
        const auto colour = k[59 + band];
        const juce::Point<float> dot (u + textBox + gap + m, h / 2.0f);
        // A band that is on gets a faint halo and its full colour. One that is off keeps the hue
        // but loses most of its saturation and some brightness.
        if (flag (button, "oeqBandOn"))
        {
            g.setColour (OMBRIX::UI::scaleColourAlpha (colour, 0.28f));
            g.fillEllipse (dot.x - 1.8f * m, dot.y - 1.8f * m, 3.6f * m, 3.6f * m);
            g.setColour (colour);
        }
        else
        {
            g.setColour (colour.withMultipliedSaturation (0.1f).withMultipliedBrightness (0.7f));
        }
        g.fillEllipse (dot.x - m, dot.y - m, 2.0f * m, 2.0f * m);
    }
    else if (role == "shell")
    {
        const auto colour = on ? k[1] : flag (button, "oeqAccent") ? k.readableText (25, { k[31] })
                                    : compact                      ? k[37]
                                                                   : k[20];
        centredText (g, button.getButtonText(), 0.0f, w, h, compact ? 12.5f : 15.5f, colour);
    }
    else if (role == "segment")
    {
        centredText (g, button.getButtonText(), 0.0f, w, h, compact ? 7.4f : 12.0f,
                     ! enabled ? k.readableText (23, { k[31] }, OMBRIX::UI::kLargeTextContrast) : on ? k.readableText (25, { k.accentBoxOnFace(), k.accentBoxOnWell() })
                                                                                                     : k[20]);
    }
    else if (role == "switch")
    {
        const auto text = ! enabled && flag (button, "oeqNA") ? juce::String ("N/A") : juce::String (on ? "ON" : "OFF");
        // The word takes the part of the track the knob leaves free: 0 to w - h when on and
        // enabled, h to w otherwise. In the 44 by 20 switch that is 0 to 24 or 20 to 44. The same
        // combined test in drawButtonBackground places the knob, so the two must agree.
        const auto onAndEnabled = on && enabled;
        // The words lie on the track: the accent's and the disabled grey's nearest shades that read there.
        centredText (g, text, onAndEnabled ? 0.0f : h, w - h, h, compact ? 7.4f : 11.4f,
                     onAndEnabled ? k.readableText (25, { k[31] })
                     : enabled    ? k[22]
                                  : k.readableText (23, { k[31] }, OMBRIX::UI::kLargeTextContrast));
    }
    else if (role == "status")
    {
        // Everything is measured from the right edge: the name ends 40 units before it, the dot is
        // centred at 32 and the word starts at 24. A button 120 wide thus has them at 80, 88 and
        // 96. An unnamed button reads "ANALYZER".
        const auto name = button.getName().isNotEmpty() ? button.getName() : juce::String ("ANALYZER");
        drawOeqText (g, name, 0.0f, w - 40.0f, h / 2.0f, makeOeqFont (11.6f, oeqMedium, 0.06f), k[22], juce::Justification::right, 0.86f);
        const auto ix = w - 32.0f, iy = h / 2.0f;
        if (on)
        {
            g.setColour (k[27]);
            g.fillEllipse (ix - 5.0f, iy - 5.0f, 10.0f, 10.0f);
        }
        g.setColour (on ? k[24] : k[23]);
        g.fillEllipse (ix - 2.6f, iy - 2.6f, 5.2f, 5.2f);
        drawOeqText (g, on ? "ON" : "OFF", w - 24.0f, 24.0f, h / 2.0f, makeOeqFont (11.6f, oeqMedium, 0.0f), on ? k[25] : k[22],
                     juce::Justification::left, 0.86f);
    }
    else if (role == "arrow")
    {
        const auto colour = enabled ? k.scaled (19, highlighted ? 1.0f : 0.85f) : k[23];
        // The button's text is a direction code here and is not shown: "<" gives -1 and any other
        // text gives 1.
        drawOeqArrow (g, { w / 2.0f, h / 2.0f }, compact ? 7.0f : 10.0f, button.getButtonText() == "<" ? -1 : 1, colour,
                      compact ? 1.2f : 1.5f);
    }
    else
        juce::LookAndFeel_V2::drawButtonText (g, button, highlighted, down);
}

void LookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A label belongs to a styled combo box if its parent is one with a role. The cast gives null
    // for other parents and for no parent, and such labels keep the inherited drawing.
    auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent());
    if (box == nullptr || roleOf (*box).isEmpty())
    {
        CustomLookAndFeel::drawLabel (g, label);
        return;
    }
    const auto enabled = isEnabledHere (*box);
    // During editing the text editor shows the text, so drawing it here would double it. For a
    // disabled box flagged as not applicable, drawComboBox writes "N/A" in its place.
    if (label.isBeingEdited() || (! enabled && flag (*box, "oeqNA")))
        return;
    const auto k = colours();
    drawOeqText (g, label.getText(), 0.0f, (float) label.getWidth(), (float) label.getHeight() / 2.0f, label.getFont(),
                 enabled ? k[33] : k.readableText (23, { k[29], k[31] }, OMBRIX::UI::kLargeTextContrast), juce::Justification::left, 0.72f);
}

void LookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool down, int buttonX, int buttonY, int buttonW, int buttonH,
                                juce::ComboBox& box)
{
    const auto role = roleOf (box);
    if (role.isEmpty())
    {
        CustomLookAndFeel::drawComboBox (g, width, height, down, buttonX, buttonY, buttonW, buttonH, box);
        return;
    }
    const auto k = colours();
    const auto compact = isOeqCompact (box);
    const auto enabled = isEnabledHere (box);
    const auto w = (float) width, h = (float) height;
    const auto inner = innerOf (box);
    const auto corner = compact ? 3.0f : 4.0f;

    // Passing true counts hovering over child components too; without it the highlight would
    // vanish while the mouse is over the label inside the box.
    g.setColour (! enabled ? k.scaled (29, 0.7f) : box.isMouseOver (true) ? k[30]
                                                                          : k[29]);
    g.fillRoundedRectangle (inner, corner);
    g.setColour (enabled ? k[32] : k.scaled (32, 0.7f));
    g.drawRoundedRectangle (inner, corner, 1.0f);

    const auto foreground = enabled ? k[19] : k[23];
    const auto thickness = compact ? 1.0f : 1.4f;
    if (role == "type")
    {
        // The icon ends at x = 14 when compact and 36 otherwise, just before the text starts at 15
        // or 43 in positionComboBoxText. Changing one means changing the other.
        const auto area = compact ? juce::Rectangle<float> (3.5f, 3.5f, 10.5f, h - 7.0f) : juce::Rectangle<float> (13.0f, 4.0f, 23.0f, h - 9.0f);
        g.setColour (foreground);
        g.strokePath (makeBandTypeIconPath (box.getSelectedItemIndex(), area),
                      juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    // "N/A" replaces the arrow as well as the label's text, so a box that does not apply shows no
    // sign of a menu.
    if (! enabled && flag (box, "oeqNA"))
        drawOeqText (g, "N/A", compact ? 3.0f : 14.0f, 60.0f, h / 2.0f, makeOeqFont (compact ? 8.5f : 13.5f, oeqMedium, 0.0f), k[23],
                     juce::Justification::left, 0.86f);
    else
        drawOeqArrow (g, { compact ? w - 6.0f : w - 13.0f, h / 2.0f }, compact ? 5.0f : 8.0f, 0, foreground, thickness);
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox& box)
{
    if (roleOf (box).isEmpty())
        return CustomLookAndFeel::getComboBoxFont (box);
    // positionComboBoxText sets this font on the label, and drawLabel reads it back from there.
    return makeOeqFont (isOeqCompact (box) ? 8.5f : 13.5f, oeqMedium, 0.0f);
}

void LookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto role = roleOf (box);
    if (role.isEmpty())
    {
        CustomLookAndFeel::positionComboBoxText (box, label);
        return;
    }
    const auto compact = isOeqCompact (box);
    const int x = role == "type" ? (compact ? 15 : 43) : (compact ? 3 : 7);
    // Keeps 19 units free on the right for the arrow, or 10 when compact. A normal type box 100
    // wide gives the label 100 - 19 - 43 = 38 units; a box too narrow for any text gives zero, not
    // a negative width.
    label.setBounds (x, 0, std::max (box.getWidth() - (compact ? 10 : 19) - x, 0), box.getHeight());
    label.setFont (getComboBoxFont (box));
    if (label.getJustificationType() != juce::Justification::centredLeft)
        label.setJustificationType (juce::Justification::centredLeft);
    if (label.getBorderSize() != juce::BorderSize<int>())
        label.setBorderSize ({});
}

void LookAndFeel::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float position, float startAngle, float endAngle,
                                    juce::Slider& slider)
{
    // The pressed state comes from the slider itself, as this callback receives no such argument.
    const auto disabled = ! isEnabledHere (slider);
    const auto pressed = slider.isMouseButtonDown();
    // The scale is 1 at 76 units, so a 38 by 50 area gives 0.5; using the shorter side keeps the
    // knob's proportions. The x and y arguments are ignored, so the centre is right when the
    // slider's area starts at the component's corner.
    OMBRIX::UI::drawOeqKnob (g, { (float) width / 2.0f, (float) height / 2.0f }, (float) std::min (width, height) / 76.0f, position, startAngle,
                             endAngle, disabled, pressed, colours());
}
} // namespace Vavavovuz::OmbrixEQVisuals
