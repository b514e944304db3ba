// The graph of the dynamics visualiser: plate and grid, the spectra and band view of the multiband
// view, the transfer curve of full band, and the threshold marker and ceiling zone over both.
#include "ui/fx/DynamicsVisualizer.h"

#include "ui/fx/DynamicsVisualizerDrawing.h"

#include <cmath>

namespace Vavavovuz
{
using namespace DynamicsDrawing;

namespace
{
/** A trace of 96 spectrum points on -78..+6 dB across the area. */
juce::Point<float> spectrumPoint (juce::Rectangle<float> r, size_t i, float db) noexcept
{
    // A NaN would slip through the clamp and spoil the whole path, so any non-finite reading
    // becomes -180 dB, which lands on the bottom edge like silence.
    const auto value = std::isfinite (db) ? db : -180.0f;
    // Index 95 falls exactly on the right edge. The level is normalised before it is flipped into
    // y, so -36 dB gives (-36 + 78) / 84 = 0.5, half the height, and anything outside the range is
    // pinned to the top or bottom edge.
    return { r.getX() + r.getWidth() * (float) i / 95.0f, r.getBottom() + (r.getY() - r.getBottom()) * juce::jlimit (0.0f, 1.0f, (value + 78.0f) / 84.0f) };
}

/** One part of a trace, clipped to [x0, x1]: its stroke and, when filled, a soft gradient under it. */
void paintTraceSegment (juce::Graphics& g, juce::Rectangle<float> r, const juce::Path& open, const juce::Path* fill, juce::Colour colour,
                        float alpha, float x0, float x1)
{
    // Both ends are held inside the area first, so a crossover at or past an edge yields an empty
    // part. The test below then drops parts under one pixel, and reversed ranges with them.
    x0 = juce::jlimit (r.getX(), r.getRight(), x0);
    x1 = juce::jlimit (r.getX(), r.getRight(), x1);
    if (x1 - x0 < 1.0f)
        return;
    // The clip has to be undone before the next part is painted. Otherwise each band would be cut
    // by the clip of the one before it and vanish.
    juce::Graphics::ScopedSaveState save (g);
    // Both ends are rounded the same way, so two bands that share a crossover meet on one pixel
    // column: a split at 100.4 ends the left part and starts the right part at 100. Top and bottom
    // are rounded outwards instead, to keep edge pixels.
    const auto left = juce::roundToInt (x0);
    const auto top = (int) std::floor (r.getY());
    g.reduceClipRegion (left, top, juce::jmax (1, juce::roundToInt (x1) - left), juce::jmax (1, (int) std::ceil (r.getBottom()) - top));
    if (fill != nullptr)
    {
        g.setGradientFill (juce::ColourGradient (colour.withAlpha (alpha * 0.11f), 0.0f, r.getY(), colour.withAlpha (alpha * 0.035f), 0.0f,
                                                 r.getBottom(), false));
        g.fillPath (*fill);
    }
    // The stroke goes over the fill and shares its clip. A trace without a fill is also drawn
    // thinner, which keeps the input spectrum behind the output.
    g.setColour (colour.withAlpha (alpha));
    g.strokePath (open, juce::PathStrokeType (fill != nullptr ? 1.15f : 0.65f));
}
} // namespace

// Paints the layers that the curves and markers later lie on, from back to front: dark plate,
// minor grid, major grid, labels, 0 dB line, unity line, then a faint tint over the plate. The
// grid is translucent, so changing the order changes how bright the crossings look.
void DynamicsVisualizer::paintGraphPlate (juce::Graphics& g, const Themed& t) const
{
    const auto r = layout.graphArea;
    // The backdrop's image paints the card's margin and cut corners directly on every frame: the
    // plate, labels included, lies clear of them, and is skipped there before it builds its paths.
    const bool x = expanded, labelled = x && r.getWidth() > 430.0f;
    // This must cover all that is painted below, or a partial repaint would leave stale pixels.
    // Labels start up to 28 px left of the graph and reach 6 px above and below their level, so 29
    // and 7 leave one pixel to spare. A new or larger label needs a larger reach.
    const auto reach = labelled ? r.expanded (2.0f).getUnion (r.withLeft (r.getX() - 29.0f).expanded (0.0f, 7.0f)) : r.expanded (2.0f);
    if (r.isEmpty() || ! g.clipRegionIntersects (reach.getSmallestIntegerContainer()))
        return;
    const auto plate = makeChamferedRect (r.expanded (1.0f), x ? 4.0f : 3.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xe6020409), r.getCentreX(), r.getY(), juce::Colour (0xf5090e14), r.getCentreX(),
                                             r.getBottom(), false));
    g.fillPath (plate);

    // In the light skin the lines stop short of the graph's edges. Only the extents and the evenly
    // spaced minor columns use this inset; the level lines still get their position from dbToX and
    // dbToY.
    const auto grid = t.light ? r.reduced (1.5f, 1.0f) : r;
    g.setColour (t.gridMinorOr (Colours::minorGrid).withAlpha (x ? 0.28f : 0.22f));
    // Counting starts at 1 and stops before the last division, so no line falls on an edge: 18
    // divisions draw 17 columns and 10 draw 9. Positions are rounded to whole pixels to keep the
    // one-pixel lines sharp.
    const int divisions = x ? 18 : 10;
    for (int i = 1; i < divisions; ++i)
        g.fillRect ((float) juce::roundToInt (grid.getX() + grid.getWidth() * (float) i / (float) divisions), grid.getY(), 1.0f, grid.getHeight());
    // Expanded, this gives nine rows from -54 to -6 dB; compact, four from -48 to -12. The steps
    // are whole numbers that a float holds exactly, so the loop ends cleanly before 0 dB.
    const auto step = x ? 6.0f : 12.0f;
    for (auto level = -60.0f + step; level < 0.0f; level += step)
        g.fillRect (grid.getX(), (float) juce::roundToInt (dbToY (level)), grid.getWidth(), 1.0f);

    static constexpr float majors[] = { -60.0f, -48.0f, -36.0f, -24.0f, -12.0f, 0.0f };
    // These lines cross at the same levels on both axes, so input and output can be compared on
    // one grid. They are painted over the minor rows that share a level.
    g.setColour (t.gridMajorOr (Colours::majorGrid).withAlpha (x ? 0.56f : 0.46f));
    for (auto level : majors)
    {
        g.fillRect ((float) juce::roundToInt (dbToX (level)), grid.getY(), 1.0f, grid.getHeight());
        g.fillRect (grid.getX(), (float) juce::roundToInt (dbToY (level)), grid.getWidth(), 1.0f);
    }
    if (labelled)
        for (auto level : majors)
        {
            // The text is centred on its line and right-aligned beside the plate. A change to
            // these offsets or heights must be carried into the reach computed at the top.
            const auto y = dbToY (level);
            const auto text = juce::String ((int) level);
            if (t.light)
                drawOrbitronText (g, text, { r.getX() - 27.0f, y - 5.5f, 22.0f, 11.0f }, juce::Justification::centredRight,
                                  t.textPrimary.withAlpha ((juce::uint8) 0xd1), 6.7f, false);
            else
                drawOrbitronText (g, text, { r.getX() - 28.0f, y - 6.0f, 23.0f, 12.0f }, juce::Justification::centredRight,
                                  Colours::dimLabel.withAlpha ((juce::uint8) 0xb8), 8.0f, false);
        }

    const auto y0 = dbToY (0.0f);
    g.setColour (Colours::amber.withAlpha (settings.mode == 4 ? 0.22f : 0.12f));
    g.drawLine (grid.getX(), y0, grid.getRight(), y0, x ? 1.2f : 0.9f);

    juce::Path unity;
    unity.startNewSubPath (grid.getBottomLeft());
    // The axes run from -60 to +6 dB, 66 dB in all, so 0 dB sits 60 / 66, about 0.91, of the way
    // along each. The diagonal where output equals input therefore stops at 0 dB in and 0 dB out,
    // short of the corner.
    unity.lineTo (grid.getX() + grid.getWidth() * 60.0f / 66.0f, grid.getBottom() - grid.getHeight() * 60.0f / 66.0f);
    g.setColour (juce::Colours::white.withAlpha (x ? 0.07f : 0.055f));
    g.strokePath (unity, juce::PathStrokeType (x ? 1.0f : 0.8f));

    // The wash reuses the plate's path so that it follows the cut corners. It comes last and tints
    // the grid along with the background; its alpha of 5 to 13 out of 255 leaves the lines
    // readable.
    g.setGradientFill (juce::ColourGradient (accent().withAlpha ((juce::uint8) 0x05), r.getX(), r.getY(), glow().withAlpha ((juce::uint8) 0x0d),
                                             r.getRight(), r.getBottom(), false));
    g.fillPath (plate);
}

// Builds each spectrum once as a full-width path and colours it per band by clipping, not by
// splitting the points. The curve thus stays continuous across a crossover that falls between two
// of them.
void DynamicsVisualizer::paintSpectrumTraces (juce::Graphics& g, const Themed& t) const
{
    const auto r = layout.graphArea;
    if (r.isEmpty())
        return;
    // Both arrays must hold at least 96 values, since the loop below indexes them without a check.
    const auto& input = DynamicsFrameReadings::inputSpectrumDb (frame);
    const auto& output = DynamicsFrameReadings::outputSpectrumDb (frame);
    juce::Path in, out, outFill;
    for (size_t i = 0; i < 96; ++i)
    {
        const auto a = spectrumPoint (r, i, input[i]);
        const auto b = spectrumPoint (r, i, output[i]);
        if (i == 0)
        {
            in.startNewSubPath (a);
            out.startNewSubPath (b);
            // The fill starts on the bottom edge straight under the first point and then receives
            // that point too, after the branch, which makes its left side vertical. The open path
            // must not get this corner, or the stroke would show it.
            outFill.startNewSubPath (b.x, r.getBottom());
        }
        else
        {
            in.lineTo (a);
            out.lineTo (b);
        }
        outFill.lineTo (b);
    }
    outFill.lineTo (r.getRight(), r.getBottom());
    outFill.closeSubPath();

    // The input goes first, unfilled and over the full width whatever the band mode, so the output
    // lies on top of it.
    paintTraceSegment (g, r, in, nullptr, t.valueTextOr (Colours::dimLabel), 0.22f, r.getX(), r.getRight());
    if (settings.bandMode == 1 || settings.bandMode == 2)
    {
        // Band mode 1 has one boundary, x1, between low and high. Band mode 2 adds x2, and the
        // part between the two takes the mid colour. Other modes draw the output whole in the
        // mode's accent.
        const auto c = crossoverPositions();
        paintTraceSegment (g, r, out, &outFill, Colours::lowBand, 0.62f, r.getX(), c.x1);
        if (settings.bandMode == 2)
            paintTraceSegment (g, r, out, &outFill, Colours::midBand, 0.62f, c.x1, c.x2);
        paintTraceSegment (g, r, out, &outFill, Colours::highBand, 0.62f, settings.bandMode == 2 ? c.x2 : c.x1, r.getRight());
    }
    else
    {
        paintTraceSegment (g, r, out, &outFill, accent(), 0.62f, r.getX(), r.getRight());
    }
}

void DynamicsVisualizer::paintBandView (juce::Graphics& g, const Themed& t) const
{
    const auto r = layout.graphArea;
    // Both conditions count: the view can be multiband while the band mode names neither two nor
    // three bands, and then there are no regions to draw.
    if (! isMultibandView() || r.isEmpty() || (settings.bandMode != 1 && settings.bandMode != 2))
        return;
    const bool x = expanded, three = settings.bandMode == 2;
    const auto c = crossoverPositions();
    // The floor of 0.04 keeps a silent band faintly tinted, so its region can still be told from
    // its neighbours.
    const auto activity = [this] (size_t band)
    { return juce::jlimit (0.04f, 1.0f, frame.bandActivity[band]); };
    paintBandRegion (g, c.low, Colours::lowBand, activity (0), settings.lowTrimDb);
    if (three)
        paintBandRegion (g, c.mid, Colours::midBand, activity (1), settings.midTrimDb);
    // The high band reads index 2 in two-band operation as well; index 1 belongs to the mid band
    // and is passed over. The same holds for the gain reduction given to the handles below.
    paintBandRegion (g, c.high, Colours::highBand, activity (2), settings.highTrimDb);

    if (x)
    {
        static constexpr float grid[] = { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };
        for (auto hz : grid)
        {
            // These lines go over the band regions but under the markers and handles, which would
            // otherwise be crossed by them.
            const auto fx = frequencyToX (hz);
            g.setColour (t.gridMinorOr (Colours::minorGrid).withAlpha ((juce::uint8) 0x57));
            g.drawLine (fx, r.getY(), fx, r.getBottom(), 0.55f);
            // Below 1 kHz the label is the plain number, such as 500. From 1 kHz it is in
            // thousands, with one decimal up to 10 kHz, so 2000 reads 2.0k.
            const auto label = hz >= 1000.0f ? (hz >= 10000.0f ? juce::String (hz / 1000.0f) : juce::String (hz / 1000.0f, 1)) + "k" : juce::String ((int) hz);
            drawOrbitronText (g, label, { fx - 18.0f, r.getBottom() - 14.0f, 36.0f, 11.0f }, juce::Justification::centred,
                              t.valueTextOr (Colours::dimLabel).withAlpha ((juce::uint8) 0xa3), 7.0f, false);
        }
    }

    // With two bands a single marker stands for both crossovers and shows their geometric mean:
    // 200 Hz and 3200 Hz read as the square root of 640000, 800 Hz. findDragTarget reports that
    // marker as LowCrossover, which is why the same target highlights it here.
    const auto firstHz = three ? settings.lowCrossoverHz : splitMeanFrequency (settings.lowCrossoverHz, settings.highCrossoverHz);
    paintCrossoverMarker (g, t, c.x1, three ? "LOW / MID" : "SPLIT", formatFrequency (firstHz), Colours::lowBand, activeTarget == DragTarget::LowCrossover);
    if (three)
        paintCrossoverMarker (g, t, c.x2, "MID / HIGH", formatFrequency (settings.highCrossoverHz), Colours::highBand,
                              activeTarget == DragTarget::HighCrossover);

    // Handles come after the markers, so a knob stays visible where a narrow band brings the two
    // close together.
    paintBandTrimHandle (g, c.low, "LOW", settings.lowTrimDb, DynamicsFrameReadings::bandGainReductionDb (frame, 0), Colours::lowBand, DragTarget::LowTrim);
    if (three)
        paintBandTrimHandle (g, c.mid, "MID", settings.midTrimDb, DynamicsFrameReadings::bandGainReductionDb (frame, 1), Colours::midBand,
                             DragTarget::MidTrim);
    paintBandTrimHandle (g, c.high, "HIGH", settings.highTrimDb, DynamicsFrameReadings::bandGainReductionDb (frame, 2), Colours::highBand,
                         DragTarget::HighTrim);

    g.setColour (accent().withAlpha (x ? 0.22f : 0.16f));
    g.drawRoundedRectangle (r.reduced (x ? 2.0f : 1.4f), x ? 5.0f : 3.0f, x ? 1.1f : 0.8f);
}

void DynamicsVisualizer::paintBandRegion (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, float a, float trim) const
{
    if (area.isEmpty())
        return;
    // Maps trim to a small signed share: -12 dB gives -0.025, 0 dB gives 0.0075 and +12 dB gives
    // 0.04. Only a positive share brightens the top of the region, but either sign moves the wave
    // below, by that fraction of the height.
    const auto h = (juce::jlimit (-12.0f, 12.0f, trim) + 12.0f) * 0.065f / 24.0f - 0.025f;
    g.setGradientFill (juce::ColourGradient (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.035f + 0.065f * a + juce::jmax (h, 0.0f))), 0.0f,
                                             area.getY(), colour.withAlpha (0.09f + 0.115f * a), 0.0f, area.getBottom(), false));
    g.fillRect (area);

    const int n = expanded ? 26 : 12;
    const auto height = area.getHeight();
    // The wave's middle line rises with activity: at the floor of 0.04 it sits about 19% of the
    // height above the bottom, at full activity 46%.
    const auto base = area.getBottom() - (0.28f * a + 0.18f) * height;
    juce::Path wave;
    wave.startNewSubPath (area.getX(), area.getBottom());
    for (int i = 0; i <= n; ++i)
    {
        // A sine of 1.7 cycles across the region, whose swing is 3% of the height times the
        // activity, so a quiet band is nearly flat. Time plays no part: the shape changes only
        // with activity, trim and size.
        const auto y = std::sin (juce::MathConstants<float>::twoPi * 1.7f * (float) i / (float) n) * height * 0.03f * a + base - height * h;
        // Kept between 10 px under the top and 8 px over the bottom, even in a region too short for both.
        const auto clamped = juce::jmin (juce::jmax (y, area.getY() + 10.0f), area.getBottom() - 8.0f);
        wave.lineTo (area.getX() + area.getWidth() * (float) i / (float) n, clamped);
    }
    // The path is closed along the bottom to be filled. The stroke below uses the same path and
    // therefore outlines the sides and the base as well as the wave.
    wave.lineTo (area.getRight(), area.getBottom());
    wave.closeSubPath();
    g.setColour (colour.withAlpha (0.05f + 0.06f * a));
    g.fillPath (wave);
    g.setColour (colour.withAlpha (0.16f + 0.2f * a));
    g.strokePath (wave, juce::PathStrokeType (expanded ? 0.75f : 0.55f));
}

void DynamicsVisualizer::paintCrossoverMarker (juce::Graphics& g, const Themed& t, float x, const juce::String& label, const juce::String& value,
                                               juce::Colour colour, bool active) const
{
    const auto r = layout.graphArea;
    const bool ex = expanded;
    static constexpr float dashes[] = { 6.0f, 4.0f };
    g.setColour (colour.withAlpha (active ? 0.95f : 0.62f));
    // The line and the diamond stay at the true crossover position; only the chip further down is
    // shifted to fit. Near an edge the chip can thus sit off-centre from its line.
    g.drawDashedLine ({ x, r.getY(), x, r.getBottom() }, dashes, 2, active ? 1.55f : 1.0f);

    const auto e = ex ? 8.0f : 5.8f;
    const auto cy = r.getY() + 0.36f * r.getHeight();
    g.setColour (colour.withAlpha (active ? 0.34f : 0.2f));
    g.fillEllipse (x - 1.9f * e, cy - 1.9f * e, 3.8f * e, 3.8f * e);
    juce::Path diamond;
    diamond.addQuadrilateral (x, cy - e, x + e, cy, x, cy + e, x - e, cy);
    g.setColour (colour.withAlpha (active ? 0.96f : 0.78f));
    g.fillPath (diamond);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x57));
    g.strokePath (diamond, juce::PathStrokeType (0.75f));

    const auto w = ex ? 78.0f : 50.0f, h = ex ? 27.0f : 15.0f;
    // The chip's centre keeps half a chip from each edge: a split near the edge keeps its label inside.
    const auto centre = juce::jmin (juce::jmax (x, r.getX() + w / 2.0f), r.getRight() - w / 2.0f);
    // In compact form the chip is 50 px wide, so a split 10 px from the left edge gets its chip
    // centred at 25 px. If the graph were narrower than the chip, the right edge would decide.
    const juce::Rectangle<float> chip (centre - w / 2.0f, r.getY() + (ex ? 20.0f : 10.0f) - h / 2.0f, w, h);
    g.setColour (juce::Colour (0xc7020409));
    g.fillRoundedRectangle (chip, ex ? 4.0f : 3.0f);
    g.setColour (colour.withAlpha (active ? 0.88f : 0.58f));
    g.drawRoundedRectangle (chip, ex ? 4.0f : 3.0f, 0.8f);
    const auto valueColour = t.valueTextOr (Colours::valueText);
    if (ex)
    {
        // The label takes 12 of the 27 px and the value gets the remaining 15. The compact chip is
        // only 15 px high, so it shows the value alone.
        auto rest = chip;
        drawOrbitronText (g, label, rest.removeFromTop (juce::jmin (h, 12.0f)), juce::Justification::centred, colour, 7.0f, true);
        drawOrbitronText (g, value, rest, juce::Justification::centred, valueColour, 8.0f, true);
    }
    else
    {
        drawOrbitronText (g, value, chip.reduced (2.0f, 0.0f), juce::Justification::centred, valueColour, 5.4f, true);
    }
}

void DynamicsVisualizer::paintBandTrimHandle (juce::Graphics& g, juce::Rectangle<float> region, const juce::String& name, float trim,
                                              float reductionDb, juce::Colour colour, DragTarget target) const
{
    // A band this narrow has no room for a knob, track and caption.
    if (region.getWidth() < 16.0f || region.getHeight() <= 0.0f)
        return;
    const bool ex = expanded, active = activeTarget == target;
    const auto r = layout.graphArea;
    const auto cx = region.getCentreX();
    const auto top = region.getY() + (ex ? 18.0f : 10.0f), bottom = region.getBottom() - (ex ? 22.0f : 13.0f);
    const auto clampedTrim = juce::jlimit (-12.0f, 12.0f, trim);
    // +12 dB is the top of the track, -12 dB the bottom and 0 dB the middle. Dragging is relative,
    // at a fixed number of decibels per pixel in applyDrag, so the knob need not stay exactly
    // under the pointer.
    const auto y = bottom + (top - bottom) * (clampedTrim + 12.0f) / 24.0f;
    g.setColour (colour.withAlpha (active ? 0.48f : 0.28f));
    g.drawLine (cx, bottom, cx, top, active ? 1.25f : 0.8f);

    // Reduction arrives as a negative number of decibels and 18 dB fills the bar: -9 gives 0.5.
    // Positive values clamp to zero and non-finite ones count as none. Below about 0.2 dB no bar
    // is drawn.
    const auto gr = juce::jlimit (0.0f, 1.0f, -(std::isfinite (reductionDb) ? reductionDb : 0.0f) / 18.0f);
    if (gr > 0.01f)
    {
        const auto bw = ex ? 5.0f : 3.0f;
        g.setColour (Colours::amber.withAlpha (0.2f + 0.42f * gr));
        // The bar hangs from the top of the track and grows downwards, set to the right of the
        // centre line so the knob doesn't cover it.
        g.fillRoundedRectangle (cx + (ex ? 12.0f : 7.0f) - bw / 2.0f, top, bw, (bottom - top) * gr, 2.0f);
    }

    const auto d = ex ? 5.4f : 4.0f;
    g.setColour (colour.withAlpha (active ? 0.38f : 0.22f));
    g.fillEllipse (cx - 1.9f * d, y - 1.9f * d, 3.8f * d, 3.8f * d);
    g.setColour (colour.withAlpha ((juce::uint8) (active ? 0xff : 0xd6)));
    g.fillEllipse (cx - d, y - d, 2.0f * d, 2.0f * d);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x47));
    g.drawEllipse (cx - d, y - d, 2.0f * d, 2.0f * d, 0.7f);

    const auto w = ex ? 62.0f : 36.0f, h = ex ? 14.0f : 9.0f;
    const juce::Rectangle<float> chip (cx - w / 2.0f, r.getBottom() - (ex ? 8.0f : 5.0f) - h / 2.0f, w, h);
    g.setColour (juce::Colour (0x9e020409));
    g.fillRoundedRectangle (chip, ex ? 3.0f : 2.0f);
    // The text shows the clamped trim, the same value that placed the knob, so the two agree even
    // when the setting lies out of range.
    drawOrbitronText (g, ex ? name + " " + juce::String (clampedTrim, 1) : name, chip.reduced (1.0f, 0.0f), juce::Justification::centred,
                      colour.withAlpha ((juce::uint8) 0xf2), ex ? 7.0f : 5.0f, true);
}

void DynamicsVisualizer::paintTransferCurve (juce::Graphics& g, const Themed& t) const
{
    const auto r = layout.graphArea;
    if (r.isEmpty())
        return;
    const bool ex = expanded;
    // There is one more point than segments, so both ends of the axis are sampled. Expanded, the
    // step is 66 / 128, about 0.52 dB, and i = 64 samples -27 dB.
    const int n = ex ? 128 : 80;
    juce::Path curve, area;
    for (int i = 0; i <= n; ++i)
    {
        const auto in = (float) i / (float) n * 66.0f - 60.0f;
        // The curve comes from transferOutputDb, which also places the knob in
        // paintThresholdMarker and the ticks below, so these stay on the line when the settings
        // change.
        const juce::Point<float> p (dbToX (in), dbToY (transferOutputDb (in)));
        if (i == 0)
        {
            curve.startNewSubPath (p);
            area.startNewSubPath (p.x, r.getBottom());
        }
        else
        {
            curve.lineTo (p);
        }
        area.lineTo (p);
    }
    area.lineTo (r.getRight(), r.getBottom());
    area.closeSubPath();

    // The live reduction, full at 18 dB, and the amount setting control only the strength of the
    // fills; the curve's shape doesn't depend on either value here.
    const auto gr = juce::jlimit (0.0f, 1.0f, -smoothedGainReductionDb / 18.0f);
    const auto l = juce::jlimit (0.0f, 1.0f, settings.amount);
    const auto a = accent(), gl = glow();
    g.setGradientFill (juce::ColourGradient (gl.withAlpha (0.025f + 0.04f * gr), r.getX(), r.getY(), a.withAlpha (0.09f + 0.11f * l), r.getRight(),
                                             r.getBottom(), false));
    g.fillPath (area);

    const auto xt = dbToX (settings.thresholdDb);
    // Shades the input range above the threshold. With 2 px or less to the right of it there is
    // nothing worth shading, and the width passed on stays positive.
    if (r.getRight() - 2.0f > xt)
    {
        g.setGradientFill (juce::ColourGradient (a.withAlpha (0.018f + 0.06f * gr), xt, r.getY(), gl.withAlpha (0.06f + 0.055f * l), r.getRight(),
                                                 r.getBottom(), false));
        g.fillRect (juce::Rectangle<float> (xt, r.getY(), r.getRight() - xt, r.getHeight()));
    }
    if (settings.mode == 2)
    {
        g.setGradientFill (juce::ColourGradient (Colours::amber.withAlpha ((juce::uint8) 0x0b), r.getX(), r.getBottom(),
                                                 Colours::amber.withAlpha ((juce::uint8) 0x03), r.getRight(), r.getY(), false));
        g.fillPath (area);
    }
    else if (settings.mode == 1)
    {
        // Three slanted ticks hover over the curve at the threshold. Expanded, they stand 7 px
        // apart, lean 4 px to the right and end 5 px above the curve, so they don't touch it.
        const auto yk = dbToY (transferOutputDb (settings.thresholdDb));
        g.setColour (juce::Colour (0x6bff3bbd));
        for (auto d : { -1.0f, 0.0f, 1.0f })
            if (ex)
                g.drawLine (xt + 7.0f * d, yk - 18.0f, xt + 7.0f * d + 4.0f, yk - 5.0f, 1.0f);
            else
                g.drawLine (xt + 4.0f * d, yk - 10.0f, xt + 4.0f * d + 2.5f, yk - 3.0f, 0.75f);
    }
    // The line follows every fill so that none of them dulls it; only the operating point is drawn
    // above it.
    strokeWithGlow (g, curve, a, ex ? 2.15f : 1.55f, curveStrokes);

    // The dot marks the smoothed input against the smoothed output. Both are clamped to the axis
    // range, so silence rests the dot in the lower left corner and not outside the graph.
    const juce::Point<float> op (dbToX (juce::jlimit (-60.0f, 6.0f, smoothedInputDb)), dbToY (juce::jlimit (-60.0f, 6.0f, smoothedOutputDb)));
    const auto big = ex ? 7.0f : 4.8f;
    const auto dot = [&g, op] (float radius, juce::Colour c)
    {
        g.setColour (c);
        g.fillEllipse (op.x - radius, op.y - radius, 2.0f * radius, 2.0f * radius);
    };
    // Largest first: each smaller disc covers the middle of the one before, giving a halo, a ring
    // and a bright core.
    dot (0.92f * big, a.withAlpha ((juce::uint8) 0x38));
    dot (0.68f * big, juce::Colours::white.withAlpha ((juce::uint8) 0x4c));
    dot (0.44f * big, t.valueTextOr (Colours::valueText).withAlpha ((juce::uint8) 0xeb));
}

void DynamicsVisualizer::paintThresholdMarker (juce::Graphics& g) const
{
    const auto r = layout.graphArea;
    const bool ex = expanded, active = activeTarget == DragTarget::Threshold;
    const auto a = accent();
    const auto xt = dbToX (settings.thresholdDb);
    // The knob sits where the threshold line meets the transfer curve, at the output level for
    // that input. The whole height can be grabbed, since findDragTarget compares only the
    // horizontal distance for the threshold.
    const auto yk = dbToY (transferOutputDb (settings.thresholdDb));
    static constexpr float dashes[] = { 4.0f, 4.0f };
    g.setColour (a.withAlpha (active ? 0.92f : 0.56f));
    g.drawDashedLine ({ xt, r.getY(), xt, r.getBottom() }, dashes, 2, active ? 1.45f : 1.0f);
    const auto band = ex ? 10.0f : 7.0f;
    g.setColour (a.withAlpha (active ? 0.24f : 0.14f));
    g.fillRoundedRectangle (xt - band / 2.0f, r.getY(), band, r.getHeight(), 0.45f * band);
    const auto c = ex ? 11.0f : 7.2f;
    g.setColour (a.withAlpha (active ? 0.32f : 0.2f));
    g.fillEllipse (xt - c, yk - c, 2.0f * c, 2.0f * c);
    const auto k = 0.42f * c;
    g.setColour (a);
    g.fillEllipse (xt - k, yk - k, 2.0f * k, 2.0f * k);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0x61));
    g.drawEllipse (xt - k, yk - k, 2.0f * k, 2.0f * k, 0.75f);
    if (ex)
        drawOrbitronText (g, "THRESHOLD", { xt - 44.0f, r.getBottom() - 17.0f, 88.0f, 13.0f }, juce::Justification::centred, a, 8.4f, true);
}

void DynamicsVisualizer::paintCeilingZone (juce::Graphics& g) const
{
    const auto r = layout.graphArea;
    const bool ex = expanded, limiting = isLimiting();
    const auto m = limiting ? Colours::red : Colours::amber;
    // Ceiling reduction is negative too, but fills its scale at 12 dB: -6 gives 0.5. It
    // strengthens the zone and the echo lines.
    const auto c = juce::jlimit (0.0f, 1.0f, -smoothedCeilingReductionDb / 12.0f);
    const auto yc = dbToY (settings.ceilingDb);
    // The zone fades from the top edge to nothing at the ceiling line. With the ceiling at or
    // above the top edge there is no height left to fill.
    if (yc > r.getY())
    {
        g.setGradientFill (juce::ColourGradient (m.withAlpha (0.16f * c + (limiting ? 0.09f : 0.032f)), 0.0f, r.getY(), m.withAlpha (0.0f), 0.0f, yc, false));
        g.fillRect (juce::Rectangle<float> (r.getX(), r.getY(), r.getWidth(), yc - r.getY()));
    }
    const int echoes = limiting ? 3 : 2;
    // The first echo lies on the ceiling itself and each further one 1.65 px higher and fainter.
    // Limiting without reduction gives alphas of 0.15, 0.124 and 0.098. The solid line is drawn
    // afterwards to stay crisp.
    for (int i = 0; i < echoes; ++i)
    {
        const auto y = yc - 1.65f * (float) i;
        g.setColour (m.withAlpha (juce::jlimit (0.0f, 1.0f, 0.13f * c + (limiting ? 0.15f : 0.07f) - 0.026f * (float) i)));
        g.drawLine (r.getX(), y, r.getRight(), y, limiting ? 2.0f : 1.25f);
    }
    g.setColour (m.withAlpha (limiting ? 0.98f : 0.62f));
    g.drawLine (r.getX(), yc, r.getRight(), yc, limiting ? 2.25f : 1.45f);

    if (! ex)
        return;
    // The badge is set about centred on the line, but at least 3 px below the top and with its
    // upper edge no lower than 24 px above the bottom. In a graph 200 px high, a line at 100 puts
    // it at 88, one at 10 at 3 and one at 195 at 176.
    const auto by = r.getY() + 3.0f > yc - 12.0f ? r.getY() + 3.0f : juce::jmin (r.getY() + r.getHeight() - 24.0f, yc - 12.0f);
    const juce::Rectangle<float> badge (r.getRight() - 76.0f, by, 72.0f, 23.0f);
    g.setColour (juce::Colour (0xd6020409));
    g.fillRoundedRectangle (badge, 5.0f);
    g.setColour (m.withAlpha (limiting ? 0.9f : 0.64f));
    g.drawRoundedRectangle (badge, 5.0f, 1.0f);
    const auto text = m.withAlpha ((juce::uint8) (limiting ? 0xff : 0xd1));
    auto rows = badge;
    drawOrbitronText (g, "CEILING", rows.removeFromTop (11.5f), juce::Justification::centred, text, 7.8f, true);
    drawOrbitronText (g, juce::String (settings.ceilingDb, 1), rows.removeFromTop (11.5f), juce::Justification::centred, text, 9.2f, true);
}
} // namespace Vavavovuz
