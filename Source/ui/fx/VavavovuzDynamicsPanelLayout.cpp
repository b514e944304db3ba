/*
 * Places the panel's controls and works out the card rectangles that the paint code reads later.
 * layoutContent sets the header buttons and the visibility of the controls, then hands the
 * remaining area to the compact or the expanded layout. Both set the top row, reserve the bottom
 * for cards and give the visualizer what lies between. Knobs end up in layoutKnobCell, in the
 * expanded layout by way of layoutCardRow. Widths and heights are taken from a running remainder
 * and clamped, so a small panel shrinks its controls instead of giving them negative sizes.
 */
#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/modulation/ModulatableKnob.h"

namespace Vavavovuz
{
namespace
{
void setCaptionFont (juce::Label& label, float size)
{
    label.setFont (orbitronFont (size, true));
    // Lets long captions squeeze to 48 percent of their width before they are cut short.
    label.setMinimumHorizontalScale (0.48f);
}

/** Takes min(remaining, limit) of the width left, from x on; advances both. */
int take (int& x, int& remaining, int limit)
{
    // With 50 left and a limit of 74 this gives 50 and leaves 0, so later calls give 0: the
    // controls at the end of a row are the first to shrink.
    const int w = juce::jmin (remaining, limit);
    x += w;
    remaining -= w;
    return w;
}
} // namespace

void VavavovuzDynamicsPanel::layoutContent()
{
    // A height of 400 gives a header of 28, a body of 360 and y0 of 34, which leaves 6 pixels free
    // above and below the body.
    const int W = getWidth(), H = getHeight();
    const int headerH = juce::jmin (H, 28);
    const int cw = juce::jmax (W - 16, 0);
    int bodyH = juce::jmax (H - headerH - 12, 0);
    int y0 = headerH + 6;
    // Leaves before anything is touched: bounds, visibility and card rectangles stay as the last
    // layout set them.
    if (cw == 0 || bodyH == 0 || visualizer == nullptr)
        return;

    const bool narrow = W < 340;
    const int size = expanded ? 25 : (narrow ? 17 : 19);
    const int gap = expanded ? 7 : (narrow ? 4 : 5);
    const int offset = expanded ? 24 : (narrow ? 16 : 15);
    // top and band repeat the position and height that bannerRect() uses for the painted banner;
    // change them together or the buttons leave its middle.
    const int top = expanded ? 10 : 7;
    const int band = expanded ? 50 : (narrow ? 36 : 40);
    // Centres the buttons in the banner: expanded (50 - 25) / 2 + 10 = 22, compact and not narrow
    // (40 - 19) / 2 + 7 = 17.
    const int by = (band - size) / 2 + top;
    // Set from right to left, as each button takes its place from the left edge of the one before.
    removeButton.setBounds (W - offset - size, by, size, size);
    focusButton.setBounds (removeButton.getX() - gap - size, by, size, size);
    bypassButton.setBounds (focusButton.getX() - gap - size, by, size, size);
    titleLabel.setVisible (false);

    visualizer->setExpanded (expanded);
    refreshAutoMakeupButton();
    syncSegmentedControls();
    // Each layout fills its own rectangles alone, so those of the other one are cleared here.
    cardRects = {};
    systemRect = {};
    compactCardRect = {};

    const int extra = expanded ? 30 : 20;
    // The extra space under the header is given up when it would leave 120 or less. Compact, a
    // body of 141 becomes 121, while one of 140 stays whole.
    if (bodyH > extra + 120)
    {
        y0 += extra;
        bodyH -= extra;
    }

    // These three knobs and the mode choice show in both layouts; the groups that follow depend on
    // expanded.
    for (auto k : { thresh, amount, mix })
    {
        knobs[(size_t) k]->setVisible (true);
        knobCaptions[(size_t) k].setVisible (true);
    }
    choiceCaptions[modeChoice].setVisible (true);
    segmentControls[modeChoice].setVisible (true);
    for (auto k : { drive, ratio, attack, release, output, knee, scHpf, ceiling, makeup })
    {
        knobs[(size_t) k]->setVisible (expanded);
        knobCaptions[(size_t) k].setVisible (expanded);
    }
    for (auto& label : valueLabels)
        label.setVisible (expanded);
    for (auto c : { detectorChoice, bandChoice, clipChoice, qualityChoice })
    {
        choiceCaptions[(size_t) c].setVisible (expanded);
        segmentControls[(size_t) c].setVisible (expanded);
    }
    autoMakeupButton.setVisible (expanded);
    // The segmented controls stand in for the boxes in both layouts.
    for (auto& box : choiceBoxes)
        box.setVisible (false);

    if (expanded)
        layoutExpanded (y0, cw, bodyH);
    else
        layoutCompact (y0, cw, bodyH);
}

// Works from both ends: the mode row at the top, the knob card at the bottom, and the visualizer
// in what is left.
void VavavovuzDynamicsPanel::layoutCompact (int y0, int cw, int bodyH)
{
    const int w2 = juce::jmax (cw - 10, 0);
    const int segH = juce::jmin (bodyH, 21);
    const int rest = bodyH - segH;
    const int capW = juce::jmin (w2, 39);
    const int h1 = juce::jmax (segH - 2, 0);
    choiceCaptions[modeChoice].setBounds (13, y0 + 2, capW, h1);
    segmentControls[modeChoice].setBounds (capW + 13, y0 + 1, juce::jmax (w2 - capW, 0), h1);

    const int g = juce::jmin (rest, 2);
    const int top = y0 + segH + g;
    const int r = rest - g;
    // The card takes 23.5 percent of the rest, between 88 and 102, but no more than there is: 400
    // gives 94, 300 gives 88, 60 gives 60. At 400 the visualizer is then 400 - 94 - 4 = 302 high.
    const int cardH = juce::jmin (r, juce::jlimit (88, 102, juce::roundToInt (0.235 * r)));
    compactCardRect = { 15, top + r - cardH + 1, juce::jmax (w2 - 4, 0), juce::jmax (cardH - 2, 0) };
    visualizer->setBounds (14, top + 2, juce::jmax (w2 - 2, 0), juce::jmax (r - cardH - 4, 0));

    for (auto k : { thresh, amount, mix })
        setCaptionFont (knobCaptions[(size_t) k], 8.7f);

    const auto c = compactCardRect;
    const int avail = juce::jmax (c.getWidth() - 24, 0);
    const int ih = juce::jmax (c.getHeight() - 10, 0);
    // Up to 17 pixels at the top of the card are kept for the title that drawSectionCard paints;
    // the knobs start below it.
    const int t = juce::jmin (ih, 17);
    const int rowY = c.getY() + 5 + t;
    const int rowH = juce::jmax (ih - t, 0);
    // The last cell takes the remainder of the division, so no pixel is lost. With 200 available,
    // two cells of 62 and one of 64 follow, each after its 4 pixel gap.
    const int third = avail / 3;
    const int a2 = juce::jmin (avail - third, third);
    layoutKnobCell (thresh, { 29, rowY, juce::jmax (third - 4, 0), rowH }, false, 66);
    layoutKnobCell (amount, { 29 + third, rowY, juce::jmax (a2 - 4, 0), rowH }, false, 66);
    layoutKnobCell (mix, { 29 + third + a2, rowY, juce::jmax (avail - third - a2 - 4, 0), rowH }, false, 66);
}

void VavavovuzDynamicsPanel::layoutExpanded (int y0, int cw, int bodyH)
{
    const int w3 = juce::jmax (cw - 20, 0);
    const int b8 = juce::jmax (bodyH - 8, 0);
    const int segRow = juce::jmin (b8, 32);
    const int rest = b8 - segRow;
    const int capH = juce::jmax (segRow - 6, 0);
    const int segH = juce::jmax (capH - 2, 0);
    // The wider segments need 962 pixels in all, gaps included, and the narrower ones 814. Below
    // 814 the band control at the end of the row starts to shrink.
    const bool wide = w3 >= 1040;

    {
        int x = 18, remaining = w3;
        const auto place = [&] (juce::Component& c, int limit, bool caption)
        {
            // Kept before the call, since take moves x on to the next control.
            const int at = x;
            const int w = take (x, remaining, limit);
            c.setBounds (at, caption ? y0 + 13 : y0 + 8, w, caption ? capH : segH);
        };
        place (choiceCaptions[modeChoice], 48, true);
        place (segmentControls[modeChoice], wide ? 292 : 230, false);
        take (x, remaining, 14);
        place (choiceCaptions[detectorChoice], 74, true);
        place (segmentControls[detectorChoice], wide ? 218 : 176, false);
        take (x, remaining, 14);
        place (choiceCaptions[bandChoice], 88, true);
        place (segmentControls[bandChoice], wide ? 214 : 170, false);
    }

    const int g = juce::jmin (rest, 6);
    const int top = y0 + segRow + 4 + g;
    const int r = rest - g;
    // Shares the height between system strip, cards and visualizer. When the visualizer would get
    // less than b, the cards give way, down to 108. With r = 380 the strip is 32, a is 112 and b
    // is 242; 236 is left, so a becomes max (106, 108) = 108.
    int sysH = juce::jlimit (32, 40, r / 16);
    int a = juce::jlimit (112, 132, juce::roundToInt (0.182 * r));
    const int b = juce::jlimit (242, 360, juce::roundToInt (0.47 * r));
    if (r - a - sysH < b)
        a = juce::jmax (r - b - sysH, 108);
    // The lower limits above can exceed a very small r, so the strip is cut to it before the rest
    // is placed upwards from the bottom.
    sysH = juce::jmin (r, sysH);
    systemRect = { 18, top + r - sysH + 1, w3, juce::jmax (sysH - 2, 0) };
    const int r2 = r - sysH - juce::jmin (r - sysH, 4);
    const int cardsH = juce::jmin (r2, a);
    const int cardsTop = top + r2 - cardsH;
    visualizer->setBounds (20, top + 1, juce::jmax (w3 - 4, 0), juce::jmax (r2 - cardsH - juce::jmin (r2 - cardsH, 4) - 2, 0));

    for (auto k : { thresh, ratio, amount, mix, drive, output, makeup })
        setCaptionFont (knobCaptions[(size_t) k], 8.2f);
    setCaptionFont (knobCaptions[ceiling], 7.8f);
    setCaptionFont (knobCaptions[attack], 8.0f);
    setCaptionFont (knobCaptions[release], 7.0f);
    setCaptionFont (knobCaptions[knee], 8.0f);
    setCaptionFont (knobCaptions[scHpf], 8.0f);

    const int cardsW = juce::jmax (w3 - 4, 0);
    const int cardH = juce::jmax (cardsH - 4, 0);
    // Three gaps of 10 lie between the four cards. With cardsW of 1030 the inner width is 1000,
    // split into 400, 220 and 190, and the last card takes the remaining 190.
    const int inner = cardsW - 30;
    const int widths[] = { juce::roundToInt (0.40 * inner), juce::roundToInt (0.22 * inner), juce::roundToInt (0.19 * inner), 0 };
    const int lastWidth = juce::jmax (inner - widths[0] - widths[1] - widths[2], 120);
    int x = 20, remaining = cardsW;
    for (size_t i = 0; i < 4; ++i)
    {
        const int at = x;
        const int w = take (x, remaining, i == 3 ? lastWidth : widths[i]);
        cardRects[i] = { at, cardsTop + 2, w, cardH };
        take (x, remaining, 10);
    }
    // The groups follow the order of the titles in drawSectionCards; moving a group means moving
    // its title too.
    layoutCardRow (cardRects[0], { thresh, ratio, amount, mix, ceiling });
    layoutCardRow (cardRects[1], { attack, release, knee });
    layoutCardRow (cardRects[2], { drive, scHpf });
    layoutCardRow (cardRects[3], { output, makeup });

    const auto s = systemRect;
    int avail = juce::jmax (s.getWidth() - 24, 0);
    const int rowH = juce::jmax (s.getHeight() - 12, 0);
    int sx = s.getX() + 12;
    // Reserves the left end of the strip for the caption painted there by drawSectionCards, which
    // is no component.
    take (sx, avail, 70);
    const auto strip = [&] (juce::Component& c, int limit, bool caption)
    {
        const int at = sx;
        const int w = take (sx, avail, limit);
        c.setBounds (at, caption ? s.getY() + 10 : s.getY() + 7, w, caption ? rowH : juce::jmax (rowH - 2, 0));
    };
    strip (choiceCaptions[clipChoice], 40, true);
    strip (segmentControls[clipChoice], 178, false);
    take (sx, avail, 12);
    strip (autoMakeupButton, 142, false);
    // The items so far take 442 pixels, so the quality choice appears once the strip is wider than
    // 24 + 442 + 70 = 536. Just above that it is squeezed.
    if (avail > 70)
    {
        take (sx, avail, 12);
        strip (choiceCaptions[qualityChoice], 56, true);
        strip (segmentControls[qualityChoice], 150, false);
    }
    else
    {
        // Empty bounds take the pair off the strip; otherwise it would keep its place from an
        // earlier, wider layout.
        choiceCaptions[qualityChoice].setBounds ({});
        segmentControls[qualityChoice].setBounds ({});
    }
}

void VavavovuzDynamicsPanel::layoutCardRow (juce::Rectangle<int> card, std::initializer_list<Knob> cells)
{
    const int x = card.getX() + 14, w = card.getWidth() - 28;
    const int tb = juce::jmin (juce::jmax (card.getHeight() - 12, 0), 19);
    const int y = card.getY() + 6 + tb;
    const int h = juce::jmax (card.getHeight() - 12, 0) - tb;
    // Also guards the division below against an empty list. The knobs keep their old bounds in
    // this case.
    if (cells.size() == 0 || w <= 0 || h <= 0)
        return;
    const int cellW = w / (int) cells.size();
    int cx = x, remaining = w;
    size_t index = 0;
    for (const auto k : cells)
    {
        const bool last = ++index == cells.size();
        // The last cell absorbs the rounding: five cells in 403 pixels get 80 each and the last
        // gets 83.
        const int width = last ? remaining : juce::jmin (remaining, cellW);
        layoutKnobCell (k, { cx + 1, y, juce::jmax (width - 2, 0), h }, true, 68);
        cx += width;
        remaining -= width;
    }
}

// Stacks caption, knob and optional value in one cell, with the knob kept square and no larger
// than largest. A cell without area empties the bounds of all three, so none stays behind at an
// old place.
void VavavovuzDynamicsPanel::layoutKnobCell (Knob k, juce::Rectangle<int> cell, bool withValue, int largest)
{
    auto& knob = *knobs[(size_t) k];
    auto& caption = knobCaptions[(size_t) k];
    auto& value = valueLabels[(size_t) k];
    const int x = cell.getX(), y = cell.getY(), w = cell.getWidth(), h = cell.getHeight();
    if (w <= 0 || h <= 0)
    {
        knob.setBounds ({});
        caption.setBounds ({});
        value.setBounds ({});
        return;
    }
    const int captionH = juce::jmin (h, 12);
    caption.setBounds (x, y, w, captionH);
    int rest = h - captionH;
    int valueH = 0;
    if (withValue)
    {
        valueH = juce::jmin (rest, 11);
        value.setBounds (x, y + h - valueH, w, valueH);
    }
    const int knobTop = y + captionH + 1;
    // Leaves a pixel between caption and knob, and another above the value if there is one. A cell
    // 90 high with a value gives 90 - 12 - 11 - 2 = 65.
    const int kh = juce::jmax (0, rest - valueH - 1 - (withValue ? 1 : 0));
    const int bw = juce::jmax (w - 4, 0);
    const int size = juce::jmin (kh, bw, largest);
    // Centred across the cell and set slightly below the middle of any spare height: a knob of 66
    // in 77 pixels moves down by 6.
    if (size >= 1)
        knob.setBounds (x + 2 + bw / 2 - size / 2, knobTop + juce::roundToInt (0.52 * (kh - size)), size, size);
    else
        knob.setBounds (x + 2, knobTop, bw, kh);
}
} // namespace Vavavovuz
