/*
 * Splits the page into two cards and each card into control rectangles by handing out space in a
 * fixed order. Each step takes the smaller of its wish and what earlier steps left, so the order
 * decides which control shrinks first. Heights run from header to visualiser to control rows,
 * widths from the card's edges inwards.
 */
#include "ui/developer/RdLaneLayout.h"

namespace OMBRIX::UI
{
namespace
{
int atLeastZero (int v) noexcept
{
    return juce::jmax (0, v);
}

juce::Rectangle<int> box (int x, int y, int w, int h) noexcept
{
    return { x, y, atLeastZero (w), atLeastZero (h) };
}

/** Takes up to n of what is left. */
struct Budget
{
    int left;
    // A request beyond the rest is cut to the rest, and a negative one takes nothing.
    int take (int n) noexcept
    {
        const auto t = juce::jlimit (0, atLeastZero (left), n);
        left -= t;
        return t;
    }
};
} // namespace

std::array<juce::Rectangle<int>, 2> rdLaneCards (int width, int height)
{
    // A width of 1000 gives cards of 474 px at x 18 and 508, with 18 px margins and a 16 px gap.
    // An odd pixel goes to the right card.
    const auto a = width >= 21 ? width - 20 : 0;
    const auto half = a / 2;
    const auto c = height >= 21 ? atLeastZero (height - 36) : 0;
    return { box (18, 18, half <= 16 ? 0 : half - 16, c), box (half + 18, 18, a - half - 16, c) };
}

RdLaneRects layoutRdLane (juce::Rectangle<int> card, bool light, bool thirdGroupShown)
{
    RdLaneRects out;
    const auto x = card.getX(), y = card.getY(), w = card.getWidth(), h = card.getHeight();
    const auto ix = x + 10, iy = y + 10;
    const auto iw = w < 21 ? 0 : w - 20, ih = h < 21 ? 0 : h - 20;

    // Header: the title on the left, ATLAS at the right end, ORRERY just before it.
    const auto hh = juce::jmin (ih, 22);
    const auto tw = juce::jmin (iw, 176);
    out.title = box (ix, iy, tw, hh);
    const auto aw = atLeastZero (juce::jmin (iw - tw, 78));
    out.atlas = box (ix + iw - aw, iy, aw, hh);
    const auto ow = atLeastZero (juce::jmin (iw - tw - aw, 80));
    out.orrery = box (ix + iw - aw - ow, iy, ow - 2, hh);

    // The visualiser keeps 200 px as long as the card allows; the controls get the rest, at most 122 px.
    const auto g = atLeastZero (juce::jmin (ih - hh, 8));
    // A 600 px card gives 436 px here and 114 to the controls; a 300 px card gives 200 and 50.
    const auto vh = atLeastZero (juce::jmin (ih - hh - g, juce::jmax (h - 164, 200)));
    out.visualiser = box (ix + 2, iy + hh + g + 2, iw - 4, vh - 4);
    const auto cy = iy + hh + g + vh;
    const auto ch = atLeastZero (juce::jmin (ih - hh - g - vh, 122));

    // First row: caption and mode box from the left, the switches packed from the right.
    const auto r = juce::jmin (ch, 24);
    const auto aL = juce::jmin (iw, 60);
    out.algoCaption = box (ix, cy, aL, r);
    const auto e = iw - aL;
    const auto mw = atLeastZero (juce::jmin (e, juce::jmax (e - 216, 128)));
    out.modeBox = box (ix + aL, cy, mw, r);
    // The 216 px held back from the mode box are exactly what the takes below add up to, light or
    // dark. Once the mode box is down to 128 px the row runs short, and MUTATE, taken last,
    // shrinks first.
    Budget row { e - mw };
    row.take (6);
    const auto pad = light ? row.take (28) : 0;
    const auto autoW = row.take (64);
    const auto gapA = row.take (6);
    const auto dnaW = row.take (50);
    const auto gapB = row.take (6);
    const auto mutateW = row.take (light ? 56 : 84);
    const auto autoX = ix + iw - pad - autoW;
    const auto dnaX = autoX - gapA - dnaW;
    out.autoButton = box (autoX, cy, autoW, r);
    out.dna = box (dnaX, cy, dnaW, r);
    out.mutate = box (dnaX - gapB - mutateW, cy, mutateW, r);

    // Second block: a caption row over a knob row.
    const auto g2 = atLeastZero (juce::jmin (ch - r, 8));
    const auto b = atLeastZero (juce::jmin (ch - r - g2, 86));
    const auto k = juce::jmin (b, 14);
    const auto captionY = cy + r + g2, knobY = captionY + k;
    const auto knobH = atLeastZero (juce::jmin (b - k, 72));

    // Integer division leaves a remainder unused at the right: 335 px over four columns gives 83
    // each and 3 spare. The first index places the group in the shared arrays, 0 for the main four
    // and 4 for the third group.
    const auto layColumns = [&] (int startX, int groupW, int count, size_t first)
    {
        const auto column = groupW / count;
        auto left = atLeastZero (groupW);
        auto cx = startX;
        for (size_t i = 0; i < (size_t) count; ++i)
        {
            const auto cw = juce::jmin (left, column);
            out.captions[first + i] = box (cx + 2, captionY, cw - 4, k);
            out.knobs[first + i] = box (cx + 16, knobY + 8, cw - 32, knobH - 16);
            cx += cw;
            left -= cw;
        }
    };
    // An inner width of 600 gives 336 here, then a 10 px gap and 254 for the third group.
    const auto mainW = juce::jmin (iw, juce::jmax ((int) (iw * 0.56), 240));
    layColumns (ix, mainW, 4, 0);
    if (thirdGroupShown)
    {
        const auto g3 = atLeastZero (juce::jmin (iw - mainW, 10));
        layColumns (ix + mainW + g3, atLeastZero (iw - mainW - g3), 3, 4);
    }
    return out;
}
} // namespace OMBRIX::UI
