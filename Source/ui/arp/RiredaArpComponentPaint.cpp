// The step grid's painting. What does not move with the values (cards, the
// grid's well and guides, every column's wells, box outlines and meter
// scale for the focused lane, the footer's STEP FOCUS strip) is a cached
// layer; over it each paint draws the step values, the selection, the
// playhead and the rubber band.
#include "ui/arp/RiredaArpComponent.h"

#include "engine/arp/RiredaArpEngine.h"
#include "ui/arp/ArpDrawing.h"
#include "ui/common/ColourHelpers.h"
#include "ui/arp/ArpFont.h"
#include "ui/arp/ArpLaneMeter.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
using E = ArpPalette::Entry;

// Insets a rectangle where left and top are offsets but horizontal and vertical are the totals
// taken off the width and height, not the right and bottom margins: 9 and 18 leave 9 px on both
// sides. The size stops at 0, so a cell 10 px wide gives an empty rectangle instead of a negative
// width, though its origin still moves.
juce::Rectangle<float> reduced (juce::Rectangle<float> r, float left, float top, float horizontal, float vertical)
{
    return { r.getX() + left, r.getY() + top, juce::jmax (0.0f, r.getWidth() - horizontal), juce::jmax (0.0f, r.getHeight() - vertical) };
}
} // namespace

void RiredaArpComponent::paint (juce::Graphics& g)
{
    const auto P = arpPaletteFor (*this);
    if (P != arpLookAndFeel.getPalette())
        arpLookAndFeel.setPalette (P);

    // The key holds what the still drawing depends on: colours, bounds and focused lane. Any
    // further input paintBackground comes to read has to be added here, or the layer would go on
    // showing a picture made from the old value.
    CachedLayer::Key key;
    key.addColours (P.colours).add (getLocalBounds()).add ((int) focusLane);
    backgroundLayer.paint (g, getLocalBounds(), key, [this, &P] (juce::Graphics& layer)
                           { paintBackground (layer, P); });

    drawStepGrid (g, P);
}

void RiredaArpComponent::paintBackground (juce::Graphics& g, const ArpPalette& P)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto geo = geometry();
    g.setGradientFill (juce::ColourGradient (P[E::surface], w * 0.5f, 0.0f, P[E::surfaceDeep], w * 0.5f, h, false));
    g.fillAll();
    drawArpCard (g, { 0.5f, 0.5f, juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f) }, P, 11.0f, false, false);
    drawArpCard (g, geo.footer(), P, 7.0f, true, false);
    drawFocusStrip (g, P);
    // Without columns the card, the footer and its tabs are already drawn; only the well and the
    // step columns are left out.
    if (geo.numColumns < 1)
        return;
    drawArpWell (g, geo.gridArea(), P, 5.0f);
    g.setColour (alphaTimes (P[E::guide], 0.58f));
    // The test is the same as gridWidth - 2 > 0, so the guides have a positive width. They repeat
    // every 8 px: a gridHeight of 40 gives lines at y 22, 30, 38 and 46, as 54 is no longer below
    // the limit.
    if (geo.gridWidth + 15.0f > 17.0f)
        for (auto y = 22.0f; y < geo.gridHeight + 14.0f; y += 8.0f)
            g.fillRect (17.0f, y, geo.gridWidth - 2.0f, 1.0f);
    for (int i = 0; i < geo.numColumns; ++i)
        drawStepColumnStill (g, P, geo, i);
}

// Draws the frames that drawStepColumn later fills. The insets of the toggle, velocity, gate and
// activity boxes are written out in both methods and must change together, or the values would
// slip out of their outlines.
void RiredaArpComponent::drawStepColumnStill (juce::Graphics& g, const ArpPalette& P, const ArpGridGeometry& geo, int i)
{
    const auto L = geo.cell (i);
    drawArpWell (g, L.inner, P, 3.5f);
    g.setColour (alphaTimes (P[E::rule], 0.92f));
    g.drawRoundedRectangle (reduced (L.toggle, 9.0f, 15.0f, 18.0f, 30.0f), 2.5f, 1.0f);
    g.setColour (alphaTimes (P[E::hairline], 0.92f));
    g.drawRoundedRectangle (reduced (L.velocity, 9.0f, 8.0f, 18.0f, 16.0f), 2.5f, 1.0f);
    g.drawRoundedRectangle (reduced (L.gate, 9.0f, 10.0f, 18.0f, 20.0f), 2.3f, 1.0f);
    const auto strip = reduced (L.activity, 8.0f, 4.0f, 16.0f, 8.0f);
    g.setColour (alphaByte (P[E::wellDeep], 194));
    g.fillRoundedRectangle (strip, 2.2f);
    g.setColour (alphaTimes (P[E::hairline], 0.72f));
    g.drawRoundedRectangle (strip, 2.2f, 0.8f);
    drawArpLaneMeterStill (g, L.lane, laneIsBipolar (focusLane), laneScaleLabels (focusLane), P);
}

void RiredaArpComponent::drawStepGrid (juce::Graphics& g, const ArpPalette& P)
{
    const auto geo = geometry();
    if (geo.numColumns < 1)
        return;
    // Runs ahead of the column loop, so that whatever it changes is already what the columns of
    // this same paint read. Its result is not needed here, since a paint is under way.
    followTrigger();
    // Read once, so that all columns measure their trigger's age and their wave's phase from the
    // same instant.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < geo.numColumns; ++i)
        drawStepColumn (g, P, geo, i, now);

    g.setColour (alphaTimes (P[E::hairline], 0.54f));
    const auto first = geo.cell (0);
    // The rows' lower edges are taken from the first cell and ruled across the whole grid, which
    // relies on all columns sharing the same row heights. The test equals gridWidth - 4 > 0, and
    // the rounding puts each line on a whole pixel.
    if (geo.gridWidth + 14.0f > 18.0f)
        for (const auto& row : { first.header, first.toggle, first.velocity, first.gate, first.activity })
            g.fillRect (18.0f, (float) juce::roundToInt (row.getBottom()), geo.gridWidth - 4.0f, 1.0f);

    // Drawn last, so the rubber band lies over the columns and the row lines.
    if (lassoActive)
    {
        g.setColour (alphaByte (P[E::accent], 31));
        g.fillRect (lassoBounds);
        g.setColour (alphaByte (P[E::accentLight], 209));
        g.drawRect (lassoBounds, 1);
    }
}

// Draws one step's changing parts over its cached frames, from the header down to the lane meter.
// The selection outline and the playhead ring come last, so they stay on top of the values.
void RiredaArpComponent::drawStepColumn (juce::Graphics& g, const ArpPalette& P, const ArpGridGeometry& geo, int i, double now)
{
    const auto v = stepView (i);
    const auto L = geo.cell (i);
    const bool selected = selection.contains (i);

    juce::Colour a = P[E::accent];
    if (! v.on)
        a = alphaByte (P[E::textDim], 61);
    else if (showStepColours && arpEngine != nullptr)
        a = juce::Colour ((float) ((v.lastNote * 7) % 12) / 12.0f * 0.4f + 0.58f, 0.78f,
                          0.72f + 0.28f * juce::jlimit (0.0f, 1.0f, v.velocity), 1.0f);

    const auto chip = reduced (L.header, 4.5f, 3.5f, 9.0f, 7.0f);
    // These two translucent fills are repeated in chipOver below, which works out the colour
    // really seen behind the number. Change them together, or the contrast is measured against the
    // wrong backdrop.
    g.setColour (selected ? P[E::accentWarm].withAlpha (0.13f) : P[E::wellDeep].withAlpha (0.58f));
    g.fillRoundedRectangle (chip, 2.3f);
    g.setColour (selected ? P[E::accentWarm].withAlpha (0.92f) : alphaTimes (P[E::rule], 0.82f));
    g.drawRoundedRectangle (chip, 2.3f, selected ? 1.35f : 0.8f);

    g.setFont (makeRajdhaniFontKerned (9.8f, juce::Font::bold, 0.04f));
    // The number reads on its chip wherever the page's gradient lies under it, on the light skin too;
    // an off step's is dimmer than an on one's.
    const auto chipOver = [&] (juce::Colour page)
    { return page.overlaidWith (selected ? P[E::accentWarm].withAlpha (0.13f) : P[E::wellDeep].withAlpha (0.58f)); };
    auto number = selected ? P[E::accentWarm].withAlpha (0.98f) : v.on ? P[E::text]
                                                                       : P[E::textDim].withAlpha (0.76f);
    // The page under the grid is a gradient with the lanes' shades over it: the chip may lie on any of
    // them, down to the well's own tone, and a little deeper; hence the margin over 4.5:1.
    constexpr float kNumberContrast = 5.0f;
    // Each pass starts from the colour the pass before it returned, so the adjustments add up over
    // the three backdrops. The well's tone is made opaque first, because it stands for the page
    // here and nothing lies beneath it.
    for (const auto page : { P[E::surface], P[E::surfaceDeep], P[E::wellDeep].withAlpha (1.0f) })
        number = OMBRIX::UI::readableOn (number, chipOver (page), kNumberContrast);
    g.setColour (number);
    g.drawText (juce::String (i + 1).paddedLeft ('0', 2), L.header.toNearestInt(), juce::Justification::centred, false);

    const auto pad = reduced (L.toggle, 9.0f, 15.0f, 18.0f, 30.0f);
    // Stays 2 px inside the pad, so the outline in the cached layer remains visible around the
    // fill.
    const auto padFill = reduced (pad, 2.0f, 2.0f, 4.0f, 4.0f);
    if (! v.on)
    {
        g.setColour (P[E::textDim].withAlpha (0.08f));
        g.fillRoundedRectangle (padFill, 1.8f);
    }
    else
    {
        g.setColour (a.withAlpha (0.72f));
        g.fillRoundedRectangle (padFill, 1.8f);
        // The highlight is 6 px narrower than the pad, so it needs a pad wider than that.
        if (pad.getWidth() > 6.0f)
        {
            g.setColour (a.brighter (0.4f).withAlpha (0.58f));
            g.fillRect (pad.getX() + 3.0f, std::trunc (pad.getY()) + 2.0f, pad.getWidth() - 6.0f, 1.0f);
        }
    }

    const auto vel = reduced (L.velocity, 9.0f, 8.0f, 18.0f, 16.0f);
    if (v.on)
    {
        const auto velocity = juce::jlimit (0.0f, 1.0f, v.velocity);
        // The bar grows up from the bottom. With a box 40 px high and velocity 0.5, top lies 20 px
        // down and f is 20 - 4 = 16, which leaves a 2 px gap at both ends. At velocity 0.1 the 4
        // px are used up by the gaps and nothing is drawn.
        const auto top = vel.getY() + vel.getHeight() * (1.0f - velocity);
        const auto f = juce::jmax (0.0f, juce::jmax (0.0f, vel.getBottom() - top) - 4.0f);
        if (f > 0.5f)
        {
            g.setGradientFill (juce::ColourGradient (a.withAlpha (0.42f), vel.getCentreX(), top + 2.0f + f,
                                                     a.brighter (0.35f).withAlpha (0.92f), vel.getCentreX(), top + 2.0f, false));
            g.fillRoundedRectangle (vel.getX() + 2.0f, top + 2.0f, juce::jmax (0.0f, vel.getWidth() - 4.0f), f, 1.8f);
        }
    }

    const auto gate = reduced (L.gate, 9.0f, 10.0f, 18.0f, 20.0f);
    if (v.on)
    {
        // The gate fills from the left as a share of the box's width, less the 2 px gaps: 50 px at
        // gate 0.5 gives 21 px. A gate above 1 shows as a full bar.
        const auto f = juce::jmax (0.0f, gate.getWidth() * juce::jlimit (0.01f, 1.0f, v.gate) - 4.0f);
        if (f > 0.5f)
        {
            g.setColour (a.withAlpha (0.82f));
            g.fillRoundedRectangle (gate.getX() + 2.0f, gate.getY() + 2.0f, f, juce::jmax (0.0f, gate.getHeight() - 4.0f), 1.5f);
        }
    }

    const auto strip = reduced (L.activity, 8.0f, 4.0f, 16.0f, 8.0f);
    // A trigger time of 0 means there is no trigger to show; without that test its age would be
    // counted from the clock's zero.
    const auto strength = showVisualizer && v.on && v.lastTriggerMs > 0.0 ? triggerWaveStrength (now - v.lastTriggerMs) : 0.0f;
    if (strength > 0.02f)
    {
        const auto fade = juce::jlimit (0.0f, 1.0f, strength / 0.72f);
        const auto iw = juce::jmax (0.0f, strip.getWidth() - 6.0f), ih = juce::jmax (0.0f, strip.getHeight() - 6.0f);
        const auto yc = strip.getY() + 3.0f + ih * 0.5f;
        // The swing is at most 0.3 of the inner height and shrinks with the fade, but never below
        // 1 px: 20 px at strength 0.36 gives a fade of 0.5 and a swing of 3 px.
        const auto m = juce::jmax (1.0f, 0.3f * ih * fade);
        // The phase turns by 0.02 radians per millisecond, one turn in about 314 ms. It is wrapped
        // while still a double, because a large millisecond count cast to float would lose the
        // small steps between frames. The column's offset keeps neighbouring waves out of step.
        const auto phi = (float) std::fmod (0.02 * now, juce::MathConstants<double>::twoPi) + 0.41f * (float) i;
        juce::Path wave;
        wave.startNewSubPath (strip.getX() + 3.0f, yc);
        for (int k = 1; k <= 18; ++k)
        {
            const auto u = (float) k / 18.0f;
            // Two full sine periods under a half-sine envelope, which is 0 at both ends, so the
            // wave starts and finishes on the centre line.
            wave.lineTo (strip.getX() + 3.0f + u * iw,
                         yc + m * std::sin (2.0f * juce::MathConstants<float>::twoPi * u + phi) * std::sin (juce::MathConstants<float>::pi * u));
        }
        g.setColour (a.brighter (0.32f).withAlpha (strength));
        g.strokePath (wave, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    ArpLaneMeter meter;
    // Position and text are both derived from the same lane value and step length, so the meter
    // and its label describe the same state.
    meter.position = laneMeterPosition (focusLane, v.laneValue, stepSeconds);
    meter.bipolar = laneIsBipolar (focusLane);
    meter.selected = selected;
    meter.hovered = i == hoveredStep;
    meter.dragging = dragMode == DragMode::laneEdit && i == pressedStep;
    meter.valueText = laneValueText (focusLane, v.laneValue, stepSeconds);
    drawArpLaneMeter (g, L.lane, meter, P);

    const auto col = L.column;
    if (selected)
    {
        g.setColour (P[E::accentWarm].withAlpha (0.34f));
        g.drawRoundedRectangle (reduced (col, 1.5f, 1.5f, 3.0f, 3.0f), 4.0f, 1.0f);
    }
    // The ring sits 1.5 px inside the selection outline, so a selected step can show both. Its
    // opacity follows the flash: 0.5 gives 0.41.
    if (i == flashStep && playheadFlash > 0.0f)
    {
        g.setColour (P[E::accentLight].withAlpha (0.82f * playheadFlash));
        const auto ring = reduced (col, 3.0f, 3.0f, 6.0f, 6.0f);
        g.drawRoundedRectangle (ring, 3.0f, 1.3f);
        g.fillRect (ring.getX(), ring.getY(), 2.0f, ring.getHeight());
    }
}

// Part of the cached layer, so it may depend on nothing that is not in that layer's key; the
// focused lane is.
void RiredaArpComponent::drawFocusStrip (juce::Graphics& g, const ArpPalette& P)
{
    const auto geo = geometry();
    const auto w = (float) getWidth();
    const auto ft = geo.footerTop;
    g.setColour (readableOnArpWell (alphaByte (P[E::textDim], 199), P));
    g.setFont (makeRajdhaniFontKerned (kSmallestTextHeight, juce::Font::bold, 0.12f));
    g.drawText ("STEP FOCUS", 28, juce::roundToInt (ft + 11.0f), 88, 42, juce::Justification::centredLeft, false);

    for (int i = 0; i < kNumFocusLanes; ++i)
    {
        const auto tab = geo.focusTab (i);
        drawArpWell (g, tab, P, 3.0f);
        const juce::Rectangle<float> edge (tab.getX() + 1.5f, tab.getY() + 1.5f, juce::jmax (0.0f, tab.getWidth() - 3.0f), 43.0f);
        if (i == (int) focusLane)
        {
            const auto tint = alphaByte (P[E::accent], 28);
            g.setColour (tint);
            g.fillRoundedRectangle (tab.getX() + 2.0f, tab.getY() + 2.0f, juce::jmax (0.0f, tab.getWidth() - 4.0f), 42.0f, 2.2f);
            g.setColour (alphaByte (P[E::accentLight], 209));
            g.drawRoundedRectangle (edge, 2.5f, 1.0f);
            // The focused lane's name reads on its tinted well.
            g.setColour (readableOn (readableOn (alphaByte (P[E::accentLight], 245), P[E::wellDeep].overlaidWith (tint)), P[E::well].overlaidWith (tint)));
        }
        else
        {
            g.setColour (alphaTimes (P[E::hairline], 0.68f));
            g.drawRoundedRectangle (edge, 2.5f, 0.7f);
            g.setColour (readableOnArpWell (alphaByte (P[E::text], 209), P));
        }
        g.setFont (makeRajdhaniFontKerned (9.0f, juce::Font::bold, 0.055f));
        // The tab's index is cast straight to a lane, so the tabs follow the order of the
        // FocusLane values.
        g.drawFittedText (laneTabText ((FocusLane) i), juce::roundToInt (tab.getX()) + 5, juce::roundToInt (tab.getY()) + 2,
                          juce::jmax (0, juce::roundToInt (tab.getWidth()) - 10), 42, juce::Justification::centred, 1);
    }

    g.setColour (alphaTimes (P[E::hairline], 0.82f));
    // The separator and the UTILITY label are both placed from the right edge: at a width of 800
    // the line is at x 572 and the label runs from 582 to 780.
    g.fillRect (std::trunc (juce::jmax (0.0f, w - 24.0f) - 204.0f), ft + 10.0f, 1.0f, 46.0f);
    g.setColour (readableOnArpWell (alphaByte (P[E::textDim], 184), P));
    g.setFont (makeRajdhaniFontKerned (kSmallestTextHeight, juce::Font::bold, 0.1f));
    g.drawText ("UTILITY", (int) std::trunc (juce::jmax (0.0f, w - 24.0f) + 12.0f) - 206, (int) std::trunc (ft) + 2, 198, 10,
                juce::Justification::centred, false);
}
} // namespace OMBRIX::UI
