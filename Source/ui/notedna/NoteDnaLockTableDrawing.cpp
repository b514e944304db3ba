/*
 * Paints the lock table in two layers: the card and column header first, then title, rows, buttons
 * and scroll bar over them. For the second layer the list supplies the locks, the first visible
 * row and the cell texts, while the layout supplies the rectangles. Each visible lock goes through
 * drawRow, which hands back a halo rectangle when the lock is active, and the caller receives the
 * union of those. Nothing is kept between calls. The column edges 0.43, 0.54, 0.71 and 0.86 appear
 * in both drawColumnHeader and drawRow, and must stay equal for the titles to sit over their
 * cells.
 */
#include "ui/notedna/NoteDnaLockTableDrawing.h"

#include "ui/notedna/NoteDnaLockList.h"
#include "ui/notedna/NoteDnaLockTexts.h"

using namespace OMBRIX::Processor;

namespace OMBRIX::UI
{
namespace
{
void drawRing (juce::Graphics& g, juce::Point<float> centre, float diameter, float thickness, juce::Colour colour)
{
    g.setColour (colour);
    g.drawEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre), thickness);
}

void fillDot (juce::Graphics& g, juce::Point<float> centre, float diameter, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}

void drawColumnHeader (juce::Graphics& g, const NoteDnaPagePainter& painter, juce::Rectangle<float> header)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    g.setColour (scaledAlpha (c.overlay, c.pick (0.28f, 0.1f)));
    g.fillRoundedRectangle (header.translated (0.0f, 1.0f), 3.5f);
    fillVertical (g, header, 3.0f, c.surface4.interpolatedWith (c.surface2, c.pick (0.1f, 0.22f)),
                  c.surface4.interpolatedWith (c.overlay, c.pick (0.12f, 0.01f)));
    outline (g, header, 0.5f, 3.0f, scaledAlpha (c.line1, c.pick (0.55f, 0.84f)), 0.75f);
    g.setColour (scaledAlpha (c.line3, c.pick (0.28f, 0.42f)));
    g.drawLine (header.getX() + 4.0f * s, header.getY() + 1.0f, header.getRight() - 4.0f * s, header.getY() + 1.0f, 0.6f);

    // Six cumulative edges for five titles: column i runs from spans[i] to spans[i + 1] as a
    // fraction of the header's width.
    static const float spans[] = { 0.0f, 0.43f, 0.54f, 0.71f, 0.86f, 1.0f };
    const juce::String titles[] = { "TARGET", "MODE", "VALUE / " + noteDnaDeltaSign(), "EFFECTIVE", "STATE" };
    const auto w = header.getWidth();
    for (int i = 0; i < 5; ++i)
    {
        // Insets the column by 10 units on each side. With a width of 1000 and s = 1, the third
        // title starts at 540 + 10 = 550 and is 170 - 20 = 150 wide.
        const juce::Rectangle<float> column { header.getX() + spans[i] * w + 10.0f * s, header.getY(),
                                              (spans[i + 1] - spans[i]) * w - 20.0f * s, header.getHeight() };
        painter.drawText (g, titles[i], column, 9.2f, withAlphaOf (c.chromeTextMuted, 0.78f),
                          i == 0 ? juce::Justification::centredLeft : juce::Justification::centred);
    }
}

// Fills the row area when the note has no locks. Icon, title and hint are placed downwards from
// the top of the centred box, so they move with it.
void drawEmptyState (juce::Graphics& g, const NoteDnaPagePainter& painter, juce::Rectangle<float> rows, const juce::String& noteName)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto inner = rows.reduced (8.0f * s, 12.0f * s);
    const auto box = inner.withSizeKeepingCentre (0.82f * inner.getWidth(), 0.58f * inner.getHeight());
    g.setColour (scaledAlpha (c.surface4, c.pick (0.52f, 0.38f)));
    g.fillRoundedRectangle (box, 6.0f);
    outline (g, box, 0.5f, 6.0f, scaledAlpha (c.line1, c.pick (0.3f, 0.48f)), 0.7f);
    const juce::Point<float> icon { box.getCentreX(), box.getY() + 34.0f * s };
    drawRing (g, icon, 18.0f * s, 1.4f * s, withAlphaOf (c.amber, 0.54f));
    fillDot (g, icon, 4.6f * s, withAlphaOf (c.amber, 0.54f));
    painter.drawText (g, "NO LOCKS ON " + noteName, { box.getX(), box.getY() + 52.0f * s, box.getWidth(), 31.0f * s }, 16.0f,
                      withAlphaOf (c.chromeText, 0.78f), juce::Justification::centred);
    // The hint gets what is left of the box below 88 units, so its bottom edge is the box's own; a
    // lower box leaves it less height.
    painter.drawText (g, "Add a target below, or arm WRITE and move a supported control.",
                      { box.getX() + 34.0f * s, box.getY() + 88.0f * s, box.getWidth() - 68.0f * s, box.getHeight() - 88.0f * s }, 10.5f,
                      withAlphaOf (c.chromeTextMuted, 0.68f), juce::Justification::centredTop, 2, false);
}

/** Draws one row; returns the pulsing halo of its lamp when it is active. */
juce::Rectangle<float> drawRow (juce::Graphics& g, const NoteDnaPagePainter& painter, juce::Rectangle<float> r, const NoteDnaLockList& list,
                                const NoteDnaLockView& lock, float pulse)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight(), cy = r.getCentreY();
    // Selection is compared by target text and not by index, so the highlight follows the lock
    // when a reload changes its position.
    const auto selected = lock.targetText == list.getSelectedKey();
    const auto hovered = painter.isHovered (r);

    painter.drawCard (g, r, 5.0f, selected || hovered, selected);
    const juce::Rectangle<float> inset { x + 1.2f, y + 1.2f, w - 2.4f, h - 2.4f };
    // The hover wash is left out on a selected row, so it never stacks with the gold fill below.
    if (hovered && ! selected)
    {
        g.setColour (scaledAlpha (c.line3, c.pick (0.08f, 0.12f)));
        g.fillRoundedRectangle (inset, 4.0f);
        outline (g, r, 0.8f, 4.4f, scaledAlpha (c.line1, c.pick (0.7f, 0.88f)), 0.8f);
    }
    if (selected)
    {
        fillDiagonal (g, inset, 4.0f, withAlphaOf (c.gold, c.pick (0.14f, 0.07f)), withAlphaOf (c.amber, c.pick (0.055f, 0.025f)));
        g.setColour (withAlphaOf (c.gold, c.pick (0.22f, 0.13f)));
        g.fillRoundedRectangle ({ x + s, y + 6.0f * s, 7.0f * s, h - 12.0f * s }, 2.2f * s);
        g.setColour (withAlphaOf (c.gold, 0.96f));
        g.fillRoundedRectangle ({ x + 3.1f * s, y + 8.0f * s, 2.4f * s, h - 16.0f * s }, 1.0f);
    }

    const juce::Point<float> icon { x + 26.0f * s, cy };
    // The tested square is 18 units wide because the 16 unit ring has a 1.6 unit stroke centred on
    // its edge, reaching 17.6 units across.
    if (NoteDnaPagePainter::reaches (g, juce::Rectangle<float> (18.0f * s, 18.0f * s).withCentre (icon)))
        drawRing (g, icon, 16.0f * s, 1.6f * s, selected ? withAlphaOf (c.gold, 0.96f) : withAlphaOf (c.whiteText, 0.66f));
    if (NoteDnaPagePainter::reaches (g, juce::Rectangle<float> (18.0f * s, 18.0f * s).withCentre (icon)))
        fillDot (g, icon, 4.6f * s, selected ? withAlphaOf (c.gold, 0.98f) : withAlphaOf (c.whiteText, 0.74f));
    painter.drawText (g, list.nameText (lock), { x + 48.0f * s, y + 5.0f * s, 0.43f * w - 48.0f * s, h - 10.0f * s }, 12.5f,
                      withAlphaOf (c.chromeText, lock.known ? 0.94f : 0.68f), juce::Justification::centredLeft, 2);

    // Centres the 48 unit pill in the MODE column, which is 0.11 of the width. With w = 1000 and s
    // = 1 the spare 62 is halved, so the pill starts at 430 + 31 = 461.
    const juce::Rectangle<float> pill { x + 0.43f * w + (0.11f * w - 48.0f * s) * 0.5f, y + (h - 28.0f * s) * 0.5f, 48.0f * s, 28.0f * s };
    const auto pillOutline = lock.absolute ? withAlphaOf (c.chromeTextSoft, 0.32f) : withAlphaOf (c.amber, 0.68f);
    if (NoteDnaPagePainter::reaches (g, pill))
    {
        g.setColour (lock.absolute ? withAlphaOf (c.surface4, 0.58f) : withAlphaOf (c.amber, c.pick (0.1f, 0.055f)));
        g.fillRoundedRectangle (pill, 3.0f * s);
        outline (g, pill, 0.5f, 3.0f * s, pillOutline, 0.75f * s);
    }
    // The text reuses the outline's hue but replaces its alpha with 230, so the letters read
    // stronger than the border.
    painter.drawText (g, lock.absolute ? "ABS" : "REL", pill, 9.8f, pillOutline.withAlpha ((juce::uint8) 230), juce::Justification::centred);

    // Asked once and outside the reaches tests, because the lamp, the state text and the returned
    // halo need it even when the value cells are skipped.
    const auto active = list.isLockActive (lock);
    const juce::Rectangle<float> valueArea { x + 0.54f * w + 4.0f, y, 0.17f * w - 8.0f, h };
    const juce::Rectangle<float> effectiveArea { x + 0.71f * w + 4.0f, y, 0.15f * w - 8.0f, h };
    // The text is built inside the test, so a row whose cell is not reached does not call
    // valueText; the next cell does the same with effectiveText.
    if (NoteDnaPagePainter::reaches (g, valueArea))
        painter.drawText (g, list.valueText (lock), valueArea, 10.8f, c.chromeText.withAlpha ((juce::uint8) 230), juce::Justification::centred);
    if (NoteDnaPagePainter::reaches (g, effectiveArea))
        painter.drawText (g, list.effectiveText (lock), effectiveArea, 10.8f, withAlphaOf (c.chromeTextSoft, active ? 0.82f : 0.5f),
                          juce::Justification::centred);

    // The unknown test comes first: a lock without a known target is red whatever isLockActive
    // answers. Known locks are green when active and amber otherwise.
    const auto lampColour = ! lock.known ? c.red : active ? c.green
                                                          : c.amber;
    const juce::Rectangle<float> lamp { x + 0.86f * w + 11.0f * s, cy - 3.5f * s, 7.0f * s, 7.0f * s };
    // Three units on each side turn the 7 unit lamp into a 13 unit halo. This rectangle is also
    // what an active row returns, so everything that pulses has to stay inside it.
    const auto halo = lamp.expanded (3.0f * s);
    juce::Rectangle<float> pulseArea;
    // Only this branch uses pulse and sets pulseArea. An inactive lamp looks the same at every
    // pulse value, so its row returns an empty rectangle and asks for no repaint.
    if (active)
    {
        const auto colour = lampColour.interpolatedWith (c.line3, c.pick (0.06f + 0.08f * pulse, 0.02f + 0.035f * pulse));
        // The halo swings far more than the lamp: with pick's first values its alpha goes from
        // 0.075 at pulse 0 to 0.29 at pulse 1, while the lamp goes from 0.8 to 1.
        g.setColour (withAlphaOf (colour, c.pick (0.075f + 0.215f * pulse, 0.045f + 0.135f * pulse)));
        g.fillEllipse (halo);
        pulseArea = halo;
        g.setColour (withAlphaOf (colour, c.pick (0.8f + 0.2f * pulse, 0.84f + 0.15f * pulse)));
        g.fillEllipse (lamp);
        fillDot (g, lamp.getCentre(), 2.7f * s, withAlphaOf (lampColour.interpolatedWith (c.chromeText, c.pick (0.28f, 0.12f)), 0.99f));
    }
    else
    {
        g.setColour (withAlphaOf (lampColour, c.pick (0.11f, 0.07f)));
        g.fillEllipse (halo);
        g.setColour (withAlphaOf (lampColour, lock.known ? 0.68f : 0.78f));
        g.fillEllipse (lamp);
    }
    // Starts 24 units into the STATE column and ends 5 units before the row's right edge, as 0.86w
    // + 24s + 0.14w - 29s is w - 5s.
    painter.drawText (g, list.stateText (lock), { x + 0.86f * w + 24.0f * s, y, 0.14f * w - 29.0f * s, h }, 9.4f,
                      withAlphaOf (lampColour, active ? 0.94f : lock.known ? 0.78f
                                                                           : 0.82f),
                      juce::Justification::centredLeft);

    const auto gripColour = c.chromeTextMuted.withAlpha ((juce::uint8) 148);
    // These are the tops of dots 2 units high, so the centres lie at -5, 0 and +5 units and the
    // grip is symmetric about the row's middle.
    for (const auto top : { cy - 6.0f * s, cy - s, cy + 4.0f * s })
    {
        g.setColour (gripColour);
        g.fillEllipse (x + w - 10.0f * s, top, 2.0f * s, 2.0f * s);
    }
    return pulseArea;
}
} // namespace

void drawNoteDnaLockTableCard (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout)
{
    painter.drawCard (g, layout.lockTableCard, 7.0f, true, false);
    drawColumnHeader (g, painter, layout.columnHeader);
}

// Reads the list as it stands and does not call refresh, so the caller must have loaded the
// current note's locks before painting.
juce::Rectangle<float> drawNoteDnaLockTable (juce::Graphics& g, const NoteDnaPagePainter& painter, const NoteDnaPanelLayout& layout,
                                             const NoteDnaLockList& list, const juce::String& noteName, float pulse)
{
    const auto& c = painter.colours;
    const auto s = painter.s;
    const auto& locks = list.getLocks();
    const auto count = (int) locks.size();
    juce::Rectangle<float> pulseArea;

    painter.drawText (g, noteName + " DIFFERENCES", layout.designToScreen (29, 185, 280, 23), 15.2f, withAlphaOf (c.chromeText, 0.96f),
                      juce::Justification::centredLeft);
    // Only a count of exactly 1 drops the S: 0 reads "0 STORED LOCKS" and 1 reads "1 STORED LOCK".
    painter.drawText (g, juce::String (count) + " STORED LOCK" + (count == 1 ? "" : "S"), layout.designToScreen (600, 187, 185, 18), 9.2f,
                      withAlphaOf (c.chromeTextMuted, 0.74f), juce::Justification::centredRight);

    if (count == 0)
        drawEmptyState (g, painter, layout.lockRows, noteName);
    else
    {
        const auto first = list.getFirstVisibleRow();
        // The end is cut at count so the loop never reads past the vector: with 3 locks and first
        // = 0 it draws three rows. The first row must not be negative, since it indexes locks
        // directly.
        const auto last = juce::jmin (first + NoteDnaPanelLayout::kVisibleRows, count);
        for (int i = first; i < last; ++i)
        {
            // Bounds are asked for by slot on screen and not by lock index: with first = 2, lock 2
            // is drawn in slot 0.
            const auto halo = drawRow (g, painter, layout.lockRowBounds (i - first), list, locks[(size_t) i], pulse);
            // The first halo is taken as it is and later ones are joined to it. The result may
            // also cover inactive rows lying between two active ones.
            if (! halo.isEmpty())
                pulseArea = pulseArea.isEmpty() ? halo : pulseArea.getUnion (halo);
        }
    }

    const auto buttons = layout.tableButtons();
    // The first flag turns false for ADD LOCK once kMaxLocks is reached and for CLEAR NOTE when
    // there are no locks. COPY NOTE and PASTE NOTE pass true at any count.
    painter.drawButton (g, buttons[0], "+ ADD LOCK", count < NoteDnaLockList::kMaxLocks, true, false);
    painter.drawButton (g, buttons[1], "COPY NOTE", true, false, false);
    painter.drawButton (g, buttons[2], "PASTE NOTE", true, false, false);
    painter.drawButton (g, buttons[3], "CLEAR NOTE", count > 0, false, true);

    // Besides hiding a useless bar, this condition keeps count - 5 at 1 or more, so the division
    // for thumbY cannot be by zero. The literal 5s below stand for kVisibleRows and have to change
    // with it.
    if (count > NoteDnaPanelLayout::kVisibleRows)
    {
        const auto rows = layout.lockRows;
        const juce::Rectangle<float> track { rows.getRight() - 4.0f * s, rows.getY(), 2.0f * s, rows.getHeight() };
        g.setColour (scaledAlpha (c.line2, 0.32f));
        g.fillRoundedRectangle (track, 1.0f);
        const auto thumbHeight = track.getHeight() * 5.0f / (float) count;
        // Scales the first row over the free part of the track. With 8 locks and a track 160 high
        // the thumb is 100 high; first = 1 moves it down 20, and first = 3 moves it 60, flush with
        // the bottom.
        const auto thumbY = track.getY() + (float) list.getFirstVisibleRow() / (float) (count - 5) * (track.getHeight() - thumbHeight);
        g.setColour (withAlphaOf (c.amber, 0.64f));
        g.fillRoundedRectangle (track.withY (thumbY).withHeight (thumbHeight), 1.0f);
    }
    return pulseArea;
}
} // namespace OMBRIX::UI
