/*
 * Paints the page's header and the note context: note selector, note map and write strip. The
 * boxes that do not depend on the note form one pass, which has to come first because the texts,
 * key bars and write strip are painted over its card. The second pass counts the notes with locks
 * once, shares that number between selector and map, and returns the area the map's pulse touches.
 * Positions are mostly given in design units that the layout turns into screen rectangles, and s
 * scales strokes and insets to match.
 */
#include "ui/notedna/NoteDnaNoteContextDrawing.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
// Goes through fromUTF8 because juce::String's plain char constructor expects ASCII.
const juce::String middleDot = juce::String::fromUTF8 ("\xc2\xb7");

void drawEmblem (juce::Graphics& g, const NoteDnaPagePainter& painter, juce::Rectangle<float> square)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto centre = square.getCentre();
    const auto radius = 0.48f * square.getWidth();
    juce::Path hexagon;
    for (int k = 0; k < 6; ++k)
    {
        // Starting at -90 degrees puts the first corner at the top. The y axis points down, so 60
        // degree steps run clockwise and the second corner, at -30 degrees, is the upper right
        // one.
        const auto angle = juce::degreesToRadians (-90.0f + 60.0f * (float) k);
        const juce::Point<float> vertex { centre.x + radius * std::cos (angle), centre.y + radius * std::sin (angle) };
        if (k == 0)
            hexagon.startNewSubPath (vertex);
        else
            hexagon.lineTo (vertex);
    }
    hexagon.closeSubPath();

    g.setColour (scaledAlpha (c.overlay, c.pick (0.58f, 0.2f)));
    // The shadow is the same outline moved down 1.5 units. It is drawn first so that the fill and
    // the gold outline lie over it.
    g.strokePath (hexagon, juce::PathStrokeType (3.2f * s), juce::AffineTransform::translation (0.0f, 1.5f * s));
    g.setGradientFill (juce::ColourGradient (withAlphaOf (c.gold, c.pick (0.16f, 0.1f)), square.getTopLeft(),
                                             c.amber.withAlpha ((juce::uint8) (c.light ? 9 : 18)), square.getBottomRight(), false));
    g.fillPath (hexagon);
    g.setColour (c.gold.withAlpha ((juce::uint8) 240));
    g.strokePath (hexagon, juce::PathStrokeType (1.9f * s));
    g.setColour (withAlphaOf (c.amber, c.pick (0.25f, 0.18f)));
    // The scale is given the centre as its pivot; without it the inner hexagon would also shift
    // towards the origin.
    g.strokePath (hexagon, juce::PathStrokeType (0.7f * s), juce::AffineTransform::scale (0.86f, 0.86f, centre.x, centre.y));

    const auto side = square.getWidth();
    // The size of the note glyph's area. In a 40 unit square at s = 1 it is 21 by 25 and starts at
    // 9.5 and 7.5, which leaves equal margins left and right and equal margins above and below.
    const auto P = side - 19.0f * s, R = side - 15.0f * s;
    const auto gx = square.getX() + 9.5f * s, gy = square.getY() + 7.5f * s;
    const juce::Rectangle<float> head { gx + 0.1f * P, gy + 0.62f * R, 0.46f * P, 0.29f * R };
    // The stem's right edge lands at about 0.551 P, just inside the head's at 0.56 P, and its foot
    // at 0.78 R, just below the head's middle at 0.765 R, so the two join without a gap. The
    // minimum of 1.4 units keeps it visible in a small emblem.
    const juce::Rectangle<float> stem { head.getX() + 0.3358f * P, gy + 0.11f * R, juce::jmax (0.115f * P, 1.4f * s), 0.6695f * R };
    juce::Path glyph;
    glyph.addEllipse (head);
    glyph.addRectangle (stem);
    juce::Path flag;
    // Starts inside the stem and not at its edge, so no seam shows between stem and flag.
    flag.startNewSubPath (stem.getX() + 0.18f * stem.getWidth(), gy + 0.11f * R);
    flag.lineTo (stem.getRight(), gy + 0.11f * R);
    flag.cubicTo (gx + 0.8f * P, gy + 0.13f * R, gx + 0.94f * P, gy + 0.27f * R, gx + 0.86f * P, gy + 0.43f * R);
    flag.cubicTo (gx + 0.79f * P, gy + 0.35f * R, gx + 0.69f * P, gy + 0.31f * R, stem.getX() + 0.4f * stem.getWidth(), gy + 0.29f * R);
    flag.closeSubPath();
    glyph.addPath (flag);
    g.setColour (c.gold.withAlpha ((juce::uint8) 250));
    // Head, stem and flag are filled as one path, so their translucent gold is not laid on twice
    // where they overlap.
    g.fillPath (glyph);
}

void drawNoteSelectorBox (juce::Graphics& g, const NoteDnaPagePainter& painter, juce::Rectangle<float> box)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    g.setColour (scaledAlpha (c.overlay, c.pick (0.34f, 0.12f)));
    g.fillRoundedRectangle (box.translated (0.0f, 1.3f), 5.5f);
    fillVertical (g, box, 5.0f, c.surface4.interpolatedWith (c.surface2, c.pick (0.12f, 0.3f)),
                  c.surface4.interpolatedWith (c.overlay, c.pick (0.15f, 0.02f)));
    outline (g, box, 0.5f, 5.0f, scaledAlpha (c.line1, c.pick (0.58f, 0.82f)), 0.85f);
    g.setColour (scaledAlpha (c.line3, c.pick (0.36f, 0.44f)));
    g.drawLine (box.getX() + 7.0f * s, box.getY() + 1.0f, box.getRight() - 7.0f * s, box.getY() + 1.0f, 0.7f);
}

void drawNoteSelector (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout, const NoteDnaNoteContext& context,
                       int notesWithDna)
{
    const auto& c = painter.colours;
    // Both arrows depend on whether any note has locks, not on the current one; a single such note
    // is enough to pass true.
    painter.drawArrowButton (g, layout.previousArrow(), -1, notesWithDna > 0);
    painter.drawArrowButton (g, layout.nextArrow(), 1, notesWithDna > 0);
    painter.drawText (g, context.noteName, layout.designToScreen (82, 86, 128, 36), 24.5f, withAlphaOf (c.chromeText, 0.99f),
                      juce::Justification::centred);
    // Reads for example "3 / 16 LOCKS", the dot, then "MIDI 60". The 16 is written out here and
    // has to follow NoteDnaLockList::kMaxLocks if that changes.
    painter.drawText (g, juce::String (context.lockCount) + " / 16 LOCKS  " + middleDot + "  MIDI " + juce::String (context.note),
                      layout.designToScreen (82, 123, 128, 20), 9.2f, withAlphaOf (c.chromeTextSoft, 0.76f), juce::Justification::centred);
}

void drawNoteMapBox (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto map = layout.noteMap;
    g.setColour (scaledAlpha (c.surface2, c.pick (0.74f, 0.62f)));
    g.fillRoundedRectangle (map, 5.0f);
    outline (g, map, 0.5f, 5.0f, scaledAlpha (c.line1, c.pick (0.38f, 0.62f)), 0.7f);
    painter.drawText (g, "NOTE MAP", layout.designToScreen (291, 84, 100, 13), 8.8f, withAlphaOf (c.chromeTextMuted, 0.78f),
                      juce::Justification::centredLeft);

    const auto strip = layout.keyStrip();
    g.setColour (scaledAlpha (c.surface4, c.pick (0.34f, 0.24f)));
    g.fillRoundedRectangle (strip, 2.0f);
    outline (g, strip, 0.5f, 2.0f, scaledAlpha (c.line1, c.pick (0.2f, 0.32f)), 0.55f);
    g.setColour (scaledAlpha (c.whiteText, c.pick (0.09f, 0.07f)));
    const auto middle = std::round (strip.getCentreY());
    g.drawLine (strip.getX() + s, middle, strip.getRight() - s, middle, 1.0f);
}

// Draws the 128 notes from left to right and returns the current note's halo. With a note outside
// 0 to 127 no key is gold and the returned area stays empty.
juce::Rectangle<float> drawNoteMap (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                    const NoteDnaNoteContext& context, int notesWithDna)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    painter.drawText (g, juce::String (notesWithDna) + " / 128 NOTES WITH DNA", layout.designToScreen (750, 84, 151, 13), 8.8f,
                      withAlphaOf (c.chromeTextMuted, 0.78f), juce::Justification::centredRight);

    const auto strip = layout.keyStrip();
    const auto cell = strip.getWidth() / 128.0f;
    // Leaves a 0.35 pixel gap between bars but never goes below one pixel. A strip 640 wide has
    // cells of 5 and bars of 4.65; at 128 wide the cell is 1 and the bar stays 1, without a gap.
    const auto bar = juce::jmax (cell - 0.35f, 1.0f);
    const auto h = strip.getHeight();
    const auto p = context.pulse;
    juce::Rectangle<float> pulseArea;
    const auto octaveColour = scaledAlpha (c.whiteText, c.pick (0.042f, 0.032f));
    const auto lineTop = strip.getY() + 3.0f * s, lineBottom = strip.getBottom() - 3.0f * s;
    for (int i = 0; i < 128; ++i)
    {
        const auto x = strip.getX() + (float) i * cell;
        // Marks every twelfth note from 0, the Cs in MIDI numbering. The second test skips the
        // lines when the strip is no taller than the two 3 unit insets.
        if (i % 12 == 0 && lineBottom > lineTop)
        {
            g.setColour (octaveColour);
            g.fillRect (std::round (x), lineTop, 1.0f, lineBottom - lineTop);
        }
        // The current note is tested before the locks, so it is gold even when it has some. Its
        // halo spreads over the neighbouring cells, and because the loop runs upwards, the bars of
        // higher notes are painted on top of it.
        if (i == context.note)
        {
            const auto gold = c.gold.interpolatedWith (c.line3, c.pick (0.06f + 0.07f * p, 0.02f + 0.03f * p));
            // The halo reaches 1.8 units sideways and 2.6 units up and down, beyond the key's 0.7
            // and 1.1. Repainting this rectangle therefore covers everything here that changes
            // with the pulse.
            pulseArea = { x - 1.8f * s, strip.getY() - 2.6f * s, bar + 3.6f * s, h + 5.2f * s };
            g.setColour (withAlphaOf (gold, c.pick (0.06f + 0.19f * p, 0.04f + 0.1f * p)));
            g.fillRoundedRectangle (pulseArea, 1.8f * s);
            const juce::Rectangle<float> key { x - 0.7f * s, strip.getY() - 1.1f * s, bar + 1.4f * s, h + 2.2f * s };
            g.setColour (withAlphaOf (gold, c.pick (0.86f + 0.14f * p, 0.88f + 0.1f * p)));
            g.fillRoundedRectangle (key, 1.2f * s);
            outline (g, key, 0.35f * s, s, scaledAlpha (c.line3, c.pick (0.22f, 0.3f)), 0.55f * s);
        }
        else if (context.notesWithLocks != nullptr && context.notesWithLocks->test ((size_t) i))
        {
            g.setColour (withAlphaOf (c.blue, c.pick (0.12f, 0.08f)));
            // A soft blue edge around the bar drawn next, 1 unit wider on each side and 1.4 units
            // taller above and below.
            g.fillRoundedRectangle ({ x - s, strip.getY() + 0.24f * h - 1.4f * s, bar + 2.0f * s, 0.56f * h + 2.8f * s }, 1.2f * s);
            g.setColour (c.blue.withAlpha ((juce::uint8) 209));
            // The bar covers 0.24 to 0.8 of the strip's height, from 12 to 40 in a strip 50 high,
            // so it stays shorter than the current note's full-height key.
            g.fillRoundedRectangle ({ x, strip.getY() + 0.24f * h, bar, 0.56f * h }, 0.8f * s);
        }
    }
    return pulseArea;
}

void drawWriteStrip (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout, int writeState)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto card = layout.writeCard;
    // Every state other than 0 counts as armed, capturing included, so the card, the gold accents
    // and the DISARM label all follow this one flag.
    const auto armed = writeState != 0;
    painter.drawCard (g, card, 6.0f, true, armed);
    if (armed)
    {
        g.setColour (withAlphaOf (c.gold, c.pick (0.1f, 0.06f)));
        g.fillRoundedRectangle (card.reduced (1.5f), 4.5f);
        g.setColour (c.gold.withAlpha ((juce::uint8) 224));
        g.fillRoundedRectangle ({ card.getX() + 4.0f * s, card.getY() + 11.0f * s, 2.4f * s, card.getHeight() - 22.0f * s }, 1.0f);
    }
    painter.drawText (g, "WRITE", layout.designToScreen (947, 90, 88, 20), 16.0f,
                      armed ? withAlphaOf (c.gold, 0.99f) : withAlphaOf (c.chromeText, 0.94f), juce::Justification::centredLeft);
    painter.drawText (g, noteDnaWriteStateText (writeState), layout.designToScreen (947, 113, 150, 22), 8.9f,
                      c.chromeTextMuted.withAlpha ((juce::uint8) 184), juce::Justification::centredLeft, 2, false);
    painter.drawButton (g, layout.designToScreen (1108, 93, 70, 44), armed ? "DISARM" : "ARM", true, armed, false);
}
} // namespace

// Only 0 and 3 have texts of their own. Any other number reads as armed, which agrees with the
// nonzero test in drawWriteStrip.
juce::String noteDnaWriteStateText (int writeState)
{
    switch (writeState)
    {
        case 0: return "Arm, then touch an OMBRIX control";
        case 3: return "Capturing local Lock";
        default: return "Armed" + juce::String::fromUTF8 (" \xc2\xb7 ") + "selected note follows authoring";
    }
}

void drawNoteDnaHeader (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto band = layout.headerBand;
    const auto left = band.getX() + 15.0f * s, right = band.getRight() - 15.0f * s;
    g.setColour (scaledAlpha (c.overlay, c.pick (0.36f, 0.12f)));
    g.drawLine (left, band.getBottom(), right, band.getBottom(), 1.5f * s);
    g.setColour (scaledAlpha (c.sheen, c.pick (0.36f, 0.54f)));
    // The light line sits one pixel above the dark one, and together they make the band's lower
    // edge look raised. It comes second so that it stays visible where the two strokes meet.
    g.drawLine (left, band.getBottom() - 1.0f, right, band.getBottom() - 1.0f, 0.75f * s);

    drawEmblem (g, painter, layout.designToScreen (17, 12, 40, 40));
    painter.drawText (g, "NOTE DNA", layout.designToScreen (69, 7, 250, 34), 28.0f, c.chromeText.withAlpha ((juce::uint8) 250),
                      juce::Justification::centredLeft);
    painter.drawText (g, "PER-NOTE SOUND STATES", layout.designToScreen (70, 39, 280, 17), 11.2f, c.chromeTextSoft.withAlpha ((juce::uint8) 184),
                      juce::Justification::centredLeft);
}

// Draws only what depends on layout and colours and takes no context, so its result holds until
// one of those changes.
void drawNoteDnaNoteContextCard (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout)
{
    painter.drawCard (g, layout.noteContextCard, 7.0f, true, false);
    drawNoteSelectorBox (g, painter, layout.noteSelector);
    drawNoteMapBox (g, painter, layout);
}

juce::Rectangle<float> drawNoteDnaNoteContext (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                               const NoteDnaNoteContext& context)
{
    // A null set counts as no notes, which also passes false to both arrows and leaves the map
    // without blue bars.
    const auto notesWithDna = context.notesWithLocks != nullptr ? (int) context.notesWithLocks->count() : 0;
    drawNoteSelector (g, painter, layout, context, notesWithDna);
    // Only the map returns an area, because neither the selector nor the write strip uses the
    // pulse.
    const auto pulseArea = drawNoteMap (g, painter, layout, context, notesWithDna);
    drawWriteStrip (g, painter, layout, context.writeState);
    return pulseArea;
}
} // namespace OMBRIX::UI
