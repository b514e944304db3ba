// Around the dynamics visualiser's graph: the card, the header and footer readouts, the two meters
// with the ceiling-reduction bar, the band strip of the multiband view and the bypass/stall veil.
#include "ui/fx/DynamicsVisualizer.h"

#include "ui/fx/DynamicsVisualizerDrawing.h"

#include <cmath>

namespace Vavavovuz
{
using namespace DynamicsDrawing;

namespace
{
// One chip of the header or footer row. Entries written with three initialisers keep moving at
// false, so the footer's chips and the header's settings count as still without saying so.
struct Readout
{
    juce::String label, value;
    juce::Colour colour;
    bool moving = false; ///< follows the meters rather than the settings
};

/** A header value without unit: "-inf" at -99 dB or lower, "0" within 0.05 of zero. */
juce::String compactDb (float db)
{
    // The negated test also catches NaN, for which every comparison is false, so an undefined
    // level reads "-inf" as well.
    if (! (db > -99.0f))
        return "-inf";
    // Catches values that would round to zero, so -0.04 shows neither a minus sign nor a decimal.
    if (std::abs (db) < 0.05f)
        return "0";
    return juce::String (db, 1);
}

// Rounds to a whole percent without clamping: 0.256 gives "26%" and 1.2 would give "120%".
juce::String percent (float fraction)
{
    return juce::String (juce::roundToInt (fraction * 100.0f)) + "%";
}

/** Whether the clip reaches a chip, its outline and its text. The kept backdrop paints the card's margin
    and cut corners with all of its drawing clipped to them: a chip clear of those is passed over there
    before it builds its paths and lays out its texts. */
bool reaches (const juce::Graphics& g, juce::Rectangle<float> chip)
{
    // The two extra pixels cover the half of the outline that falls outside the chip plus its soft
    // edge, and rounding outwards to whole pixels keeps a chip with fractional coordinates from
    // being missed at its border.
    return g.clipRegionIntersects (chip.expanded (2.0f).getSmallestIntegerContainer());
}

// The range test comes before the table lookup, so an index outside 0 to 2 gives "UNKNOWN" instead
// of reading past the array.
juce::String clipName (int clip)
{
    static const char* const names[] = { "OFF", "SOFT", "HARD" };
    return clip >= 0 && clip <= 2 ? names[clip] : "UNKNOWN";
}
} // namespace

// Builds the card from the back forwards: body, accent ring, outline, inner highlight, graph well
// and the two light lines along the top edge. Each layer covers part of the one before, so the
// order decides what stays visible.
void DynamicsVisualizer::paintCard (juce::Graphics& g, const Themed& t) const
{
    const auto c = layout.cardArea;
    const bool ex = expanded;
    const auto k = ex ? 26.0f : 16.0f;
    const auto outer = makeChamferedRect (c, k);
    // The light skin takes its gradient from the palette and the dark one uses fixed colours. Both
    // run from the top left corner to the bottom right and stay slightly translucent.
    if (t.light)
        g.setGradientFill (juce::ColourGradient (t.frameTop.withAlpha ((juce::uint8) 0xfa), c.getX(), c.getY(), t.frameBottom.withAlpha ((juce::uint8) 0xfe),
                                                 c.getRight(), c.getBottom(), false));
    else
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xfa070f18), c.getX(), c.getY(), juce::Colour (0xfe020409), c.getRight(), c.getBottom(), false));
    g.fillPath (outer);
    // The cast selects the overload that takes alpha as 0 to 255. Calls with a float, such as
    // withAlpha (0.0f) below, take 0 to 1 instead.
    g.setColour (accent().withAlpha ((juce::uint8) 0x1c));
    // The inset is capped at half the width and height, so a tiny card shrinks to nothing instead
    // of turning inside out. The corner cut shrinks along with it, from 26 to 22 when expanded and
    // from 16 to 12 when compact.
    g.strokePath (makeChamferedRect (c.reduced (juce::jmin (3.0f, c.getWidth() / 2.0f), juce::jmin (3.0f, c.getHeight() / 2.0f)), k - 4.0f),
                  juce::PathStrokeType (1.0f));
    g.setColour (t.outlineOr (Colours::chipOutline).withAlpha ((juce::uint8) 0xd1));
    g.strokePath (outer, juce::PathStrokeType (1.35f));
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x0e));
    g.strokePath (makeChamferedRect (c.reduced (1.4f), k - 1.0f), juce::PathStrokeType (0.7f));

    // How far the well extends past the graph area, vertically and horizontally. Compact, the
    // light skin has half the vertical margin of the dark one.
    const auto dv = ex ? 12.0f : (t.light ? 3.5f : 7.0f), dh = ex ? 13.0f : 8.0f;
    const auto well = layout.graphArea.expanded (dh, dv);
    // Painted on every frame where the card's margin and corners are, the well lies clear of them.
    if (g.clipRegionIntersects (well.expanded (1.0f).getSmallestIntegerContainer()))
    {
        const auto backdrop = makeChamferedRect (well, ex ? 12.0f : 8.0f);
        if (t.light)
            g.setGradientFill (juce::ColourGradient (t.wellCentre, well.getX(), well.getY(), t.well, well.getRight(), well.getBottom(), false));
        else
            g.setColour (juce::Colour (0xff02070d));
        g.fillPath (backdrop);
        g.setColour (t.gridMajorOr (Colours::majorGrid).withAlpha ((juce::uint8) 0xb2));
        g.strokePath (backdrop, juce::PathStrokeType (1.0f));
    }

    // Two lines two pixels high share the middle 86 % of the card's width. For a card 400 wide the
    // inset is 28 and the span 344, with the midpoint u at 172 from x0.
    const auto inset = 0.07f * c.getWidth();
    const auto span = juce::jmax (0.0f, c.getWidth() - 2.0f * inset);
    const auto x0 = c.getX() + inset, u = x0 + span / 2.0f;
    // This gradient reaches full strength at the midpoint and holds it beyond. With a span of 344
    // the line is 189 long, so it ends a little past the midpoint at 172.
    g.setGradientFill (juce::ColourGradient (accent().withAlpha (0.0f), x0, 0.0f, accent().withAlpha ((juce::uint8) 0x61), u, 0.0f, false));
    g.fillRect (juce::Rectangle<float> (x0, c.getY() + 2.0f, juce::jmax (0.0f, 0.55f * span), 2.0f));
    // The same choice of red for mode 4 is made for the output meter in paintMeters, so change the
    // two together.
    const auto warm = settings.mode == 4 ? Colours::red : Colours::amber;
    // The second line is transparent at the midpoint and gains strength towards the right. It
    // starts at 52 % of the span, under the tail of the first line, and ends exactly at the span's
    // end because 0.52 and 0.48 add up to 1.
    g.setGradientFill (juce::ColourGradient (warm.withAlpha (0.0f), u, 0.0f, warm.withAlpha ((juce::uint8) 0x61), x0 + span, 0.0f, false));
    g.fillRect (juce::Rectangle<float> (x0 + 0.52f * span, c.getY() + 2.0f, 0.48f * span, 2.0f));
}

// Paints the row in two passes chosen by part. HeaderPart::still draws the chips, labels and
// values taken from settings; HeaderPart::moving draws just the values that follow the meters.
// Both passes run the same layout over all entries, so a value drawn alone lands inside the chip
// from the other pass.
void DynamicsVisualizer::paintHeaderReadouts (juce::Graphics& g, const Themed& t, HeaderPart part) const
{
    const auto h = layout.headerArea;
    if (h.getWidth() <= 0.0f || h.getHeight() <= 0.0f)
        return;
    const bool ex = expanded;
    std::vector<Readout> entries;
    if (ex)
        entries = { { "THR", formatDb (settings.thresholdDb), Colours::orange },
                    { "RATIO", juce::String (settings.ratio, 1) + " : 1", Colours::orange },
                    { "CEIL", formatDb (settings.ceilingDb), Colours::amber },
                    { "IN", formatDb (smoothedInputDb), Colours::cyan, true },
                    { "GR", formatDb (smoothedGainReductionDb), Colours::orange, true },
                    { "OUT", formatDb (smoothedOutputDb), Colours::amber, true } };
    else
        entries = { { "THR", compactDb (settings.thresholdDb), Colours::orange },
                    { "GR", compactDb (smoothedGainReductionDb), Colours::orange, true },
                    { "OUT", compactDb (smoothedOutputDb), Colours::amber, true } };

    const auto gap = ex ? 8.0f : 4.0f, inset = ex ? 16.0f : 5.0f;
    const auto vertical = ex ? 5.0f : (t.light ? 3.0f : 2.0f);
    const auto preferred = ex ? juce::jmax ((h.getWidth() - 40.0f) / 6.0f, 34.0f) : juce::jmax ((h.getWidth() - 8.0f) / 3.0f, 50.0f);
    auto x = h.getX() + inset;
    auto available = juce::jmax (0.0f, h.getWidth() - 2.0f * inset);
    // In the compact light skin the header row moves up by two pixels, while the footer row moves
    // down by two.
    const auto y = h.getY() + vertical - (! ex && t.light ? 2.0f : 0.0f);
    const auto height = juce::jmax (0.0f, h.getHeight() - 2.0f * vertical);
    for (const auto& e : entries)
    {
        // A chip takes its preferred width or whatever room is left, so the row can't run past its
        // right inset. When the room is used up, later chips get width zero.
        const auto cw = juce::jmin (available, preferred);
        const auto lw = juce::jmin (cw, ex ? 38.0f : 23.0f);
        // Tested for each pass, but x and available advance below even when the chip is skipped;
        // otherwise the chips after it would slide left.
        const bool reached = reaches (g, { x, y, cw, height });
        if (part == HeaderPart::still && reached)
        {
            const auto chip = makeChamferedRect ({ x, y, cw, height }, ex ? 7.0f : 5.0f);
            g.setColour (Colours::darkFill.withAlpha (t.light ? 0.92f : 0.86f));
            g.fillPath (chip);
            g.setColour (t.outlineOr (Colours::chipOutline).withAlpha (t.light ? 0.92f : 0.85f));
            g.strokePath (chip, juce::PathStrokeType (0.8f));
            drawOrbitronText (g, e.label, { x + 1.0f, y, juce::jmax (0.0f, lw - 2.0f), height }, juce::Justification::centredRight, e.colour,
                              ex ? 9.2f : (t.light ? 5.8f : 6.2f), true);
        }
        // A value lies clear of its label and of the next chip, so it may come after all of them.
        if (reached && e.moving == (part == HeaderPart::moving))
            drawOrbitronText (g, e.value, { x + lw + 2.0f, y, juce::jmax (0.0f, cw - lw - 4.0f), height }, juce::Justification::centredLeft,
                              t.valueTextOr (Colours::valueText), ex ? 10.2f : (t.light ? 6.0f : 6.6f), true);
        // The gap is capped by the room left after the chip, which keeps available from going
        // negative.
        const auto after = juce::jmin (available - cw, gap);
        x += cw + after;
        available -= cw + after;
    }
}

// Paints both meters and then, on top of the output meter near its right edge, the
// ceiling-reduction bar. The bar has to come last, or the meter's housing could cover it.
void DynamicsVisualizer::paintMeters (juce::Graphics& g, const Themed& t) const
{
    paintMeter (g, t, layout.inputMeterArea, smoothedInputDb, Colours::cyan, "IN", "INPUT");
    paintMeter (g, t, layout.outputMeterArea, smoothedOutputDb, settings.mode == 4 ? Colours::red : Colours::amber, "OUT", "OUTPUT");

    const auto a = layout.outputMeterArea;
    // Reduction counts as negative decibels: -9 dB gives 0.5, -18 dB or lower fills the bar, and
    // zero or a positive value gives 0.
    const auto r = juce::jlimit (0.0f, 1.0f, -smoothedCeilingReductionDb / 18.0f);
    // Leaves out the bar and its frame up to about 0.18 dB of reduction. A NaN fails the
    // comparison too and ends up here.
    if (! (r > 0.01f))
        return;
    const bool ex = expanded;
    const auto margin = ex ? 10.0f : 7.0f, width = ex ? 7.0f : 4.0f, right = ex ? 4.0f : 2.0f;
    const auto ty = a.getY() + margin, th = juce::jmax (0.0f, a.getHeight() - 2.0f * margin);
    const auto bx = a.getRight() - right - width;
    g.setColour (Colours::red.withAlpha ((juce::uint8) 0xf0));
    // The bottom edge stays put and the top rises with r: at 0.5 the fill starts halfway down and
    // is half the track high.
    g.fillRoundedRectangle (bx, ty + (1.0f - r) * th, width, r * th, 2.0f);
    g.setColour (Colours::red.withAlpha ((juce::uint8) 0x38));
    g.drawRoundedRectangle (bx, ty, width, th, 2.0f, 0.7f);
}

// Draws one vertical meter, centred in its area: housing, level fill, scale ticks, a pale line at
// the level and, when expanded, two captions. An empty area draws nothing.
void DynamicsVisualizer::paintMeter (juce::Graphics& g, const Themed& t, juce::Rectangle<float> a, float levelDb, juce::Colour colour,
                                     const juce::String& shortLabel, const juce::String& longLabel) const
{
    if (a.getWidth() <= 0.0f || a.getHeight() <= 0.0f)
        return;
    const bool ex = expanded;
    const auto vertical = ex ? 17.0f : 6.0f, horizontal = ex ? 11.0f : 5.0f, largest = ex ? 10.0f : 7.0f, reach = ex ? 5.0f : 3.0f;
    const auto b = juce::jmax (0.0f, a.getWidth() - 2.0f * horizontal);
    // The bar is 36 % of the inner width, at most largest and at least 5 pixels. A compact area 22
    // wide has an inner width of 12, which gives 4.3 and so is raised to 5.
    const auto m = juce::jmax (5.0f, juce::jmin (0.36f * b, largest));
    const auto o = a.getX() + horizontal + b / 2.0f - m / 2.0f;
    const auto u = juce::jmax (0.0f, a.getHeight() - 2.0f * vertical);
    const auto v = a.getY() + vertical;
    const auto grid = t.gridMajorOr (Colours::majorGrid);

    const juce::Rectangle<float> housing (o - reach, v - 2.0f, juce::jmax (0.0f, 2.0f * reach + m), juce::jmax (0.0f, u + 4.0f));
    g.setColour (juce::Colour (0xbd020409));
    g.fillRoundedRectangle (housing, 3.0f);
    g.setColour (grid.withAlpha ((juce::uint8) 0x4c));
    g.drawRoundedRectangle (housing, 3.0f, 0.65f);

    // NaN and either infinity are shown as an empty meter, which also keeps them out of the
    // coordinates below.
    const auto level = std::isfinite (levelDb) ? levelDb : -60.0f;
    // Maps -60 to +6 dB linearly onto 0 to 1: -27 dB gives 0.5 and 0 dB gives 60 / 66, about 0.91.
    // Levels outside the range stick to its ends.
    const auto q = juce::jlimit (0.0f, 1.0f, (juce::jlimit (-60.0f, 6.0f, level) + 60.0f) / 66.0f);
    // Screen y grows downwards, so a full level puts the top of the fill at v and an empty one at
    // v + u.
    const auto yb = v + (1.0f - q) * u;
    g.setGradientFill (juce::ColourGradient (colour.withAlpha ((juce::uint8) 0x75), 0.0f, yb, colour.withAlpha ((juce::uint8) 0xf0), 0.0f, v + u, false));
    g.fillRoundedRectangle (o, yb, m, juce::jmax (0.0f, v + u - yb), 2.0f);

    g.setColour (grid.withAlpha (ex ? 0.66f : 0.46f));
    // Counts intervals, so the inclusive loop draws one tick more: eleven when expanded, 6.6 dB
    // apart, and eight when compact. Ticks with an even index are longer.
    const int n = ex ? 10 : 7;
    for (int i = 0; i <= n; ++i)
    {
        const auto y = v + u * (float) i / (float) n;
        const auto l = i % 2 == 1 ? 3.0f : 5.0f;
        g.drawLine (o - l, y, o + m + l, y, 0.55f);
    }
    // Without this, an idle meter would show a pale line at its foot; it appears above roughly
    // -58.7 dB.
    if (q > 0.02f)
    {
        const auto y = juce::jlimit (v, v + u, yb);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x33));
        g.drawLine (o - 3.0f, y, o + m + 3.0f, y, 0.8f);
    }
    // The captions are 12 pixels high and fit into the 17 pixel margin above and below the bar.
    // The compact margin of 6 has no room for them.
    if (ex)
    {
        const auto label = t.light ? t.textPrimary.withAlpha ((juce::uint8) 0xd1) : Colours::dimLabel;
        drawOrbitronText (g, shortLabel, { a.getX(), a.getY(), a.getWidth(), 12.0f }, juce::Justification::centred, label, 7.2f, true);
        drawOrbitronText (g, longLabel, { a.getX(), a.getBottom() - 12.0f, a.getWidth(), 12.0f }, juce::Justification::centred, label, 7.2f, true);
    }
}

// Lays out its chips by the header's scheme, but in one pass, since every value here comes from
// the settings and none follows the meters.
void DynamicsVisualizer::paintFooterReadouts (juce::Graphics& g, const Themed& t) const
{
    const auto f = layout.footerArea;
    if (f.getWidth() <= 0.0f || f.getHeight() <= 0.0f)
        return;
    const bool ex = expanded;
    std::vector<Readout> entries;
    if (ex)
        entries = { { "KNEE", juce::String (settings.kneeDb, 1) + " dB", Colours::orange },
                    { "MODE", modeCaption (settings.mode, settings.bandMode), accent() },
                    { "CLIP", clipName (settings.clipMode), Colours::amber },
                    { "AUTO", settings.autoMakeup ? "MAKEUP" : "MANUAL", Colours::cyan },
                    { "MIX", percent (settings.mix), Colours::cyan } };
    else
        entries = { { "KNEE", juce::String (settings.kneeDb, 1), Colours::orange }, { "MIX", percent (settings.mix), Colours::cyan } };

    const auto n = (float) entries.size();
    const auto gap = ex ? 7.0f : 6.0f, horizontal = ex ? 12.0f : 26.0f, vertical = ex ? 2.5f : 1.0f;
    const auto rowWidth = juce::jmax (0.0f, f.getWidth() - 2.0f * horizontal);
    const auto rowHeight = juce::jmax (0.0f, f.getHeight() - 2.0f * vertical);
    const auto y = f.getY() + vertical + (! ex && t.light ? 2.0f : 0.0f);
    // Shares the row equally after taking out the gaps, with a lower limit. In a compact footer
    // 150 wide the row is 98, the share of 46 is raised to 56, and the loop leaves 56 for the
    // first chip and 36 for the second.
    const auto preferred = juce::jmax ((rowWidth - (n - 1.0f) * gap) / n, ex ? 46.0f : 56.0f);
    auto x = f.getX() + horizontal;
    auto available = rowWidth;
    for (const auto& e : entries)
    {
        const auto cw = juce::jmin (available, preferred);
        if (reaches (g, { x, y, cw, rowHeight }))
        {
            const auto chip = makeChamferedRect ({ x, y, cw, rowHeight }, ex ? 6.0f : 5.0f);
            g.setColour (juce::Colour (0xc2020409));
            g.fillPath (chip);
            g.setColour (t.outlineOr (Colours::chipOutline).withAlpha ((juce::uint8) 0x8c));
            g.strokePath (chip, juce::PathStrokeType (0.75f));
            const auto lw = juce::jmin (cw, ex ? 38.0f : 28.0f);
            drawOrbitronText (g, e.label, { x + 1.0f, y, juce::jmax (0.0f, lw - 2.0f), rowHeight }, juce::Justification::centredRight, e.colour,
                              ex ? 7.8f : 5.9f, true);
            drawOrbitronText (g, e.value, { x + lw + 1.0f, y, juce::jmax (0.0f, cw - lw - 2.0f), rowHeight }, juce::Justification::centredLeft,
                              t.valueTextOr (Colours::valueText), ex ? 8.4f : 6.1f, true);
        }
        const auto after = juce::jmin (available - cw, gap);
        x += cw + after;
        available -= cw + after;
    }
}

// Paints the strip's background and then its cells. Band mode 1 is the two-band view and 2 the
// three-band view; any other mode has no strip.
void DynamicsVisualizer::paintBandStrip (juce::Graphics& g, const Themed& t) const
{
    const auto b = layout.bandStripArea;
    if ((settings.bandMode != 1 && settings.bandMode != 2) || b.getWidth() <= 0.0f || b.getHeight() <= 0.0f)
        return;
    const bool ex = expanded, three = settings.bandMode == 2;
    const auto strip = b.reduced (ex ? 11.0f : 6.0f, ex ? 4.0f : 2.0f);
    // Shrinking by the margins can use up a small area, so the size is tested again. A clip that
    // misses the strip skips all of its cells at once.
    if (strip.getWidth() <= 0.0f || strip.getHeight() <= 0.0f || ! reaches (g, strip))
        return;
    const auto path = makeChamferedRect (strip, ex ? 7.0f : 4.0f);
    g.setColour (juce::Colour (0xe0020409));
    g.fillPath (path);
    g.setColour (t.outlineOr (Colours::chipOutline).withAlpha ((juce::uint8) 0xad));
    g.strokePath (path, juce::PathStrokeType (0.85f));

    paintBandStripCell (g, t, 0, "UP/DN", percent (settings.upDownBalance), Colours::balance, DragTarget::UpDownBalance);
    // The two-band view shows one split frequency, the geometric mean of both crossovers: 400 and
    // 4000 Hz give about 1265 Hz, shown as "1.26k". Its cell still belongs to the low crossover's
    // drag target.
    paintBandStripCell (g, t, 1, three ? "LOW/MID" : "SPLIT",
                        formatFrequencyShort (three ? settings.lowCrossoverHz : splitMeanFrequency (settings.lowCrossoverHz, settings.highCrossoverHz)),
                        Colours::lowBand, DragTarget::LowCrossover);
    // Three bands use cells 0 to 5. Two bands leave out 2 and 5 and put the high trim into cell 4,
    // so the indices must keep matching what bandStripCell returns for each view.
    if (three)
        paintBandStripCell (g, t, 2, "MID/HIGH", formatFrequencyShort (settings.highCrossoverHz), Colours::highBand, DragTarget::HighCrossover);
    paintBandStripCell (g, t, 3, "LOW", formatTrim (settings.lowTrimDb), Colours::lowBand, DragTarget::LowTrim);
    if (three)
        paintBandStripCell (g, t, 4, "MID", formatTrim (settings.midTrimDb), Colours::midBand, DragTarget::MidTrim);
    else
        paintBandStripCell (g, t, 4, "HIGH", formatTrim (settings.highTrimDb), Colours::highBand, DragTarget::HighTrim);
    if (three)
        paintBandStripCell (g, t, 5, "HIGH", formatTrim (settings.highTrimDb), Colours::highBand, DragTarget::HighTrim);
}

// Draws one cell with its label above its value. The cell whose target equals activeTarget gets
// stronger fills and a thicker outline.
void DynamicsVisualizer::paintBandStripCell (juce::Graphics& g, const Themed& t, int index, const juce::String& label, const juce::String& value,
                                             juce::Colour colour, DragTarget target) const
{
    const auto cell = bandStripCell (index);
    if (cell.isEmpty())
        return;
    const bool ex = expanded, active = activeTarget == target;
    const auto path = makeChamferedRect (cell, ex ? 5.0f : 3.0f);
    g.setColour (Colours::darkFill.withAlpha (active ? 0.96f : 0.9f));
    g.fillPath (path);
    // The tint goes over the nearly opaque dark fill, so the cell's colour hardly depends on what
    // lies behind the strip.
    g.setColour (colour.withAlpha (active ? 0.3f : 0.18f));
    g.fillPath (path);
    g.setColour (colour.withAlpha (active ? 0.88f : 0.58f));
    g.strokePath (path, juce::PathStrokeType (active ? 1.15f : 0.8f));
    // The label takes its height first and the value gets the remainder, which may be zero in a
    // very low cell.
    const auto lh = juce::jmin (cell.getHeight(), ex ? 13.0f : 8.0f);
    const auto width = juce::jmax (0.0f, cell.getWidth() - 4.0f);
    drawOrbitronText (g, label, { cell.getX() + 2.0f, cell.getY(), width, lh }, juce::Justification::centred, colour.brighter (0.18f), ex ? 7.2f : 5.0f,
                      true);
    drawOrbitronText (g, value, { cell.getX() + 2.0f, cell.getY() + lh, width, juce::jmax (0.0f, cell.getHeight() - lh) }, juce::Justification::centred,
                      t.valueTextOr (Colours::valueText).withAlpha ((juce::uint8) 0xf5), ex ? 8.2f : 5.5f, true);
}

// Dims the whole component while isVeiledAt holds for the current time. Bypass dims more strongly
// and adds a badge; a veil for another reason stays lighter and has no text. It must be painted
// after whatever it is meant to dim.
void DynamicsVisualizer::paintOverlay (juce::Graphics& g, const Themed& t) const
{
    if (! isVeiledAt (juce::Time::getMillisecondCounter()))
        return;
    const bool ex = expanded;
    const auto v = getLocalBounds().toFloat();
    const auto inner = juce::Rectangle<float> (v.getX() + 2.0f, v.getY() + 2.0f, juce::jmax (0.0f, v.getWidth() - 4.0f), juce::jmax (0.0f, v.getHeight() - 4.0f));
    g.setColour (juce::Colours::black.withAlpha (bypassed ? 0.46f : 0.26f));
    g.fillPath (makeChamferedRect (inner, ex ? 22.0f : 14.0f));
    if (! bypassed)
        return;
    // The badge takes 62 % of the width up to 170 pixels: 124 for a component 200 wide, 170 for
    // one 400 wide. Its height is fixed.
    const auto bw = juce::jmin (0.62f * v.getWidth(), 170.0f);
    const auto badge = juce::Rectangle<float> (bw, 32.0f).withCentre (v.getCentre());
    g.setColour (juce::Colour (0xd9020409));
    g.fillRoundedRectangle (badge, 5.0f);
    g.setColour (juce::Colour (0x85ff850d));
    g.drawRoundedRectangle (badge, 5.0f, 0.9f);
    drawOrbitronText (g, "RIVOZ BYPASSED", badge, juce::Justification::centred, t.valueTextOr (Colours::valueText).withAlpha ((juce::uint8) 0xc7), 10.0f,
                      true);
}
} // namespace Vavavovuz
