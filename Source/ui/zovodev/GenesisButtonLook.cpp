/*
 * Paints a button in layers, from the shadow through the gradient face, outline and accent
 * underline to the icon and text. One painter serves both button kinds, taking their differing
 * numbers from a ButtonLook and the state of one button from a ButtonFace. The icon routine and
 * the text height function are its helpers, and callers can use them alone. Text colour is chosen
 * last, against a recomputed copy of the face, so a change to how the face is drawn must be
 * repeated in that calculation. No state is kept between calls.
 */
#include "ui/zovodev/GenesisButtonLook.h"

#include "ui/common/ColourHelpers.h"

#include <cmath>

namespace ombrix::intent
{
// The values are matched to ButtonLook's fields by position, so a field added or moved there must
// be added or moved in both tables. Here 8, 11.5 and 3 are the smallest icon, the largest icon and
// its top.
const ButtonLook railButtonLook { IconSet::rail, 0.34f, 1.6f, 2.9f, 2.5f, 1.2f, 1.1f, 0.9f, 0.45f, 6.5f,
                                  8.0f, 11.5f, 3.0f, 3.5f, 1.0f, 0.94f, 0.7f, 0.78f, 3.0f };
const ButtonLook materialButtonLook { IconSet::material, 0.36f, 1.7f, 3.0f, 2.6f, 1.3f, 1.2f, 1.0f, 0.5f, 7.0f,
                                      8.0f, 12.0f, 3.5f, 4.5f, 2.0f, 0.92f, 0.72f, 0.8f, 4.0f };

namespace
{
// Joins the points in order; left open, the result is a plain line for stroking, and closed it can
// be filled.
juce::Path polygon (std::initializer_list<juce::Point<float>> points, bool closed)
{
    juce::Path p;
    bool first = true;
    for (auto pt : points)
    {
        if (first)
            p.startNewSubPath (pt);
        else
            p.lineTo (pt);
        first = false;
    }
    if (closed)
        p.closeSubPath();
    return p;
}
} // namespace

void drawGenesisIcon (juce::Graphics& g, juce::Rectangle<float> r, int iconId, juce::Colour colour, IconSet set)
{
    // Set before the early return, so the graphics context takes this colour even when no icon is
    // drawn. Set the colour again before drawing anything else.
    g.setColour (colour);
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f || iconId < 1 || iconId > 10)
        return;

    const auto rail = set == IconSet::rail;
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto cx = r.getCentreX(), cy = r.getCentreY();
    // Strokes are a tenth of the icon's width within limits: a rail icon 8 wide would give 0.8 and
    // is raised to 0.85, while one 11.5 wide gives 1.15.
    const auto t = juce::jlimit (rail ? 0.85f : 0.9f, rail ? 1.25f : 1.35f, 0.1f * w);
    const auto stroke = [&g] (const juce::Path& p, float thickness)
    { g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)); };
    const auto line = [&] (float x1, float y1, float x2, float y2)
    { stroke (polygon ({ { x1, y1 }, { x2, y2 } }, false), t); };
    // The one pixel inset leaves room for half the stroke, at most 0.675, inside the icon's
    // bounds.
    const auto ring = [&]
    {
        juce::Path p;
        p.addEllipse (x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f);
        stroke (p, t);
    };

    switch (iconId)
    {
        case 1:
        {
            juce::Path p;
            p.addPolygon ({ cx, cy }, 6, 0.42f * w, juce::degreesToRadians (-30.0f));
            stroke (p, t);
            line (cx, y + 0.34f * h, cx, y + 0.66f * h);
            line (x + 0.34f * w, cy, x + 0.66f * w, cy);
            break;
        }
        case 2:
            line (x + 1.0f, y + 0.34f * h, x + w - 2.0f, y + 0.34f * h);
            // Arrow heads are 3 pixels long at any size; only their height follows the icon.
            stroke (polygon ({ { x + w - 4.0f, y + 0.17f * h }, { x + w - 1.0f, y + 0.34f * h }, { x + w - 4.0f, y + 0.51f * h } }, false), t);
            line (x + w - 1.0f, y + 0.7f * h, x + 2.0f, y + 0.7f * h);
            stroke (polygon ({ { x + 4.0f, y + 0.53f * h }, { x + 1.0f, y + 0.7f * h }, { x + 4.0f, y + 0.87f * h } }, false), t);
            break;
        case 3:
            for (int i = 0; i < 3; ++i)
            {
                juce::Path p;
                // Bars 0.2 of the height tall start every 0.3, leaving gaps of 0.1. The thinner
                // stroke helps keep those gaps open.
                p.addRoundedRectangle (x + 1.0f, y + 1.0f + (float) i * 0.3f * h, w - 2.0f, 0.2f * h, 1.0f);
                stroke (p, 0.85f * t);
            }
            break;
        // Both ids draw the same four-pointed star.
        case 4:
        case 5:
        {
            juce::Path p;
            p.addStar ({ cx, cy }, 4, 0.15f * w, 0.42f * w, juce::degreesToRadians (45.0f));
            stroke (p, t);
            break;
        }
        case 6:
        {
            juce::Path p;
            // The arc makes a full turn, from -135 to 225 degrees; the filled triangle at its left
            // adds the arrow head.
            p.addCentredArc (cx, cy, 0.36f * w, 0.36f * h, 0.0f, juce::degreesToRadians (-135.0f), juce::degreesToRadians (225.0f), true);
            stroke (p, t);
            g.fillPath (polygon ({ { x + 1.0f, y + 0.38f * h }, { x + 5.0f, y + 0.27f * h }, { x + 4.6f, y + 0.58f * h } }, true));
            break;
        }
        case 7:
        {
            ring();
            const auto dot = rail ? 1.4f : 1.5f;
            g.fillEllipse (cx - dot / 2.0f, y + 2.0f, dot, dot);
            // The stem starts below the dot: on the rail the dot ends at 3.4 and the stem begins
            // at 4.7.
            line (cx, y + (rail ? 4.7f : 5.0f), cx, y + h - 2.0f);
            break;
        }
        case 8:
            ring();
            stroke (polygon ({ { x + 0.23f * w, y + 0.5f * h }, { x + 0.43f * w, y + 0.76f * h }, { x + 0.8f * w, y + 0.25f * h } }, false), t);
            break;
        case 9:
        {
            juce::Path body, label, shutter;
            body.addRoundedRectangle (x + 1.0f, y + 1.0f, w - 2.0f, h - 2.0f, 1.2f);
            stroke (body, t);
            label.addRectangle (x + 0.25f * w, y + 1.5f, 0.48f * w, 0.28f * h);
            stroke (label, 0.8f * t);
            shutter.addRoundedRectangle (x + 0.24f * w, y + 0.58f * h, 0.52f * w, 0.27f * h, 1.0f);
            stroke (shutter, 0.8f * t);
            break;
        }
        case 10:
            line (x + 1.0f, y + 1.0f, x + w - 1.0f, y + h - 1.0f);
            line (x + w - 1.0f, y + 1.0f, x + 1.0f, y + h - 1.0f);
            break;
        default: break;
    }
}

float genesisButtonTextHeight (const ButtonLook& look, ButtonContent content, int height)
{
    // The look's own steps, but never below the smallest size that reads.
    const auto rail = look.icons == IconSet::rail;
    auto size = 9.4f;
    // Rail text steps up above height 28, material text from 32. Without an icon above, a rail
    // button 23 high gets 8.8 and one 24 high gets 9.2, before the minimum below is applied.
    if (content == ButtonContent::iconAboveText)
        size = rail ? (height > 28 ? 8.2f : 7.7f) : (height < 32 ? 8.2f : 8.7f);
    else if (rail)
        size = height - 1 <= 22 ? 8.8f : 9.2f;
    return juce::jmax (OMBRIX::UI::kSmallestTextHeight, size);
}

void paintGenesisButton (juce::Graphics& g, juce::Button& button, const ButtonLook& look, const ButtonFace& face,
                         bool highlighted, bool down)
{
    const auto W = button.getWidth(), H = button.getHeight();
    // The face is one pixel smaller than the button each way, and a button with no face left draws
    // nothing.
    const auto fw = (float) juce::jmax (0, W - 1), fh = (float) juce::jmax (0, H - 1);
    if (fw <= 0.0f || fh <= 0.0f)
        return;

    const auto pal = GenesisPalette::of (&button);
    // Component::isEnabled is false while any parent is disabled.
    const auto op = button.isEnabled() ? 1.0f : look.disabledOpacity;
    // Every layer's opacity passes through here or is multiplied by op, so a disabled button fades
    // as a whole.
    const auto faded = [op] (juce::Colour c, float k = 1.0f)
    { return alphaTimes (c, k * op); };
    // The corner radius is 0.24 of the face height and stops at 6, which a face 25 high reaches.
    const auto c = juce::jmin (6.0f, 0.24f * fh);
    const auto tone = face.accent;

    g.setColour (faded (pal.shadow, 0.58f));
    g.fillRoundedRectangle (0.5f, look.shadowY, fw, fh, c);

    auto top = pal.buttonFace;
    // The selection tint goes on first, then pressed or hovered; pressed wins when both hold. The
    // result is used again below to work out the text's background.
    if (face.selected)
        top = top.interpolatedWith (tone, 0.075f);
    if (down)
        top = top.interpolatedWith (juce::Colours::black, 0.22f);
    else if (highlighted)
        top = top.interpolatedWith (pal.hoverTint, 0.18f);
    g.setGradientFill (juce::ColourGradient (faded (top), 0.5f, 0.5f, faded (pal.panelBottom), 0.5f, fh + 0.5f, false));
    g.fillRoundedRectangle (0.5f, 0.5f, fw, fh, c);

    g.setColour (faded (pal.hairline, face.selected || highlighted ? 1.0f : 0.72f));
    g.drawRoundedRectangle (0.95f, 0.95f, juce::jmax (0.0f, fw - 0.9f), juce::jmax (0.0f, fh - 0.9f), c, 0.9f);
    g.setColour (faded (pal.sheen, 0.78f));
    g.drawLine (5.5f, 1.5f, fw - 4.5f, 1.5f, 0.65f);

    if (face.selected || highlighted)
    {
        // Selected outranks hovered, so hovering over a selected button does not weaken its
        // underline. The wide glow gets 0.16 of the line's opacity and lies beneath it.
        const auto k = face.selected ? 0.74f : 0.48f;
        g.setColour (tone.withAlpha (k * 0.16f * op));
        g.fillRoundedRectangle (5.5f, fh - look.underlineGlowInset, fw - 10.0f, look.underlineGlowHeight, look.underlineGlowCorner);
        g.setColour (tone.withAlpha (k * op));
        g.fillRoundedRectangle (6.5f, fh - look.underlineLineInset, fw - 12.0f, look.underlineLineHeight, look.underlineLineCorner);
    }

    // The words read over the face where they land (at a height of the face's gradient), whatever
    // lies under a faded face; a disabled button's may read fainter, down to the disabled rule. A
    // little above the rule: the gradient changes a few levels across the words.
    const auto ratio = (button.isEnabled() ? OMBRIX::UI::kReadableContrast : OMBRIX::UI::kLargeTextContrast) + 0.1f;
    const auto readableAt = [&] (juce::Colour text, float textCentreY)
    {
        // Finds how far down the gradient the text's centre sits: with a face 30 high and a centre
        // at 15.5, t is 0.5.
        const auto t = juce::jlimit (0.0f, 1.0f, (textCentreY - 0.5f) / fh);
        const auto at = [&] (juce::Colour panel) // the face's gradient as drawn, over its shadow and what lies under it
        {
            // Repeats the paint order above: the panel, its veil, the shadow, then the face. The
            // 0.58 must match the shadow drawn earlier, or the contrast is measured against a
            // colour that is not on screen.
            const auto base = panel.overlaidWith (face.under).overlaidWith (faded (pal.shadow, 0.58f));
            return base.overlaidWith (faded (top)).interpolatedWith (base.overlaidWith (faded (pal.panelBottom)), t);
        };
        // A faded face lets the panel show through, so the text is checked against three panel
        // colours.
        return OMBRIX::UI::readableOver (text, { at (pal.panelTop), at (pal.surfaceDeep), at (pal.panelBottom) }, ratio);
    };
    const auto lit = face.selected || highlighted;
    const auto bright = faded (pal.textBright);
    const auto iconColour = faded (lit ? tone : tone.interpolatedWith (pal.textDim, 0.48f));
    const auto textHeight = genesisButtonTextHeight (look, face.content, H);
    const auto text = button.getButtonText();

    if (face.content == ButtonContent::iconOnly)
    {
        const auto inset = look.iconOnlyInset;
        // With the rail's inset of 6.5, taking 12 off leaves 6 pixels between the icon's box and
        // each side of the face.
        const auto shrink = look.icons == IconSet::rail ? 12.0f : 14.0f;
        drawGenesisIcon (g, { inset, inset, juce::jmax (0.0f, fw - shrink), juce::jmax (0.0f, fh - shrink) },
                         face.iconId, bright, look.icons);
        return;
    }

    // An icon id of 0 falls through to the single-line layout below, though the text keeps the
    // height chosen for iconAboveText.
    if (face.content == ButtonContent::iconAboveText && face.iconId != 0)
    {
        // The icon follows the face height within the look's limits: a rail button 31 high has a
        // face of 30 and an icon of 10.2.
        const auto z = juce::jlimit (look.iconMin, look.iconMax, 0.34f * fh);
        drawGenesisIcon (g, { fw / 2.0f + 0.5f - z / 2.0f, look.iconTop, z, z }, face.iconId, iconColour, look.icons);
        const auto textTop = (int) std::lround (z + look.iconTextGap);
        // In that same button the text starts at round(13.7) = 14, and its box is 31 - 13 - 1 = 17
        // high. Starting the gap half a pixel earlier affects only the height, not the top.
        const auto textBottomGap = (int) std::lround (z + look.iconTextGap - 0.5f);
        // Two lines that would shrink below the smallest size take the button's bottom margin.
        auto textH = juce::jmax (8, H - textBottomGap - (int) look.iconTextBottom);
        if ((float) textH < 2.0f * textHeight)
            textH = juce::jmin ((int) std::ceil (2.0f * textHeight), H - textTop);
        // Must follow the height adjustment, because the colour depends on where the text box
        // finally has its centre.
        g.setColour (readableAt (lit ? bright : faded (pal.textDim, look.dimTextAlpha), (float) textTop + (float) textH / 2.0f));
        g.setFont (juce::Font (textHeight, juce::Font::bold));
        // Allows two lines, and lets the letters narrow to the look's squeeze factor when the
        // words do not fit.
        g.drawFittedText (text, 2, textTop, W - 4, textH, juce::Justification::centred, 2, look.squeezeWithIcon);
        return;
    }

    g.setColour (readableAt (lit ? bright : faded (pal.textDim), (float) H / 2.0f));
    g.setFont (juce::Font (textHeight, juce::Font::bold));
    const auto inset = (int) look.textOnlyInsetX;
    // One line only, with the inset taken from both sides: a rail button 60 wide leaves 54 for the
    // text. The lower bounds of 0 cover buttons smaller than their margins.
    g.drawFittedText (text, inset, 1, juce::jmax (0, W - 2 * inset), juce::jmax (0, H - 2), juce::Justification::centred, 1,
                      look.squeezeTextOnly);
}
} // namespace ombrix::intent
