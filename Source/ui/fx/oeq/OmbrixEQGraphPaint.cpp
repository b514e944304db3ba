/*
 * Paints the response graph from back to front: background, grid and axis labels, then the
 * analyser, base curve, effective curve and band handles clipped to the plot, and last the status
 * badges. The paint method refreshes the cached curves first and takes one layout, which it hands
 * to the helpers that need it, so they agree on where a frequency or level lies. Validity flags
 * decide which layers appear. Bypass drops the analyser, weakens the curves and handles and paints
 * one more colour over the plot.
 */
#include "ui/fx/oeq/OmbrixEQGraph.h"

#include "ui/fx/oeq/OeqText.h"

#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
using namespace OMBRIX::DSP;
using OMBRIX::UI::scaleColourAlpha;

namespace
{
// The dash list alternates drawn and skipped lengths, so it needs an even count.
// createDashedStroke returns the outline of the dashes at their full width, which is why the
// result is filled and not stroked again.
void strokeDashed (juce::Graphics& g, const juce::Path& path, float width, std::initializer_list<float> dashes)
{
    juce::Path dashed;
    const juce::PathStrokeType stroke (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    std::vector<float> pattern (dashes);
    stroke.createDashedStroke (dashed, path, pattern.data(), (int) pattern.size());
    g.fillPath (dashed);
}
} // namespace

void OmbrixEQGraph::paint (juce::Graphics& g)
{
    // The curve helpers below draw from cached positions, so the refresh has to come before them.
    updateCurvesIfDirty();
    const auto layout = getPlotLayout();
    const auto plot = layout.area();

    g.fillAll (colours[11]);
    g.setGradientFill (juce::ColourGradient::vertical (colours[12], plot.getY(), colours[13], plot.getBottom()));
    g.fillRect (plot);
    drawGrid (g, layout);
    drawAxisLabels (g, layout);

    {
        // The saved state limits the clip to this block. Within it, thick strokes, halos and
        // handles near an edge cannot spill onto the axis labels. The edges are rounded to whole
        // pixels so that the cut is sharp.
        const juce::Graphics::ScopedSaveState saved (g);
        const auto left = juce::roundToInt (plot.getX()), topEdge = juce::roundToInt (plot.getY());
        g.reduceClipRegion (juce::Rectangle<int>::leftTopRightBottom (left, topEdge, juce::roundToInt (plot.getRight()), juce::roundToInt (plot.getBottom())));
        // A stale frame is not drawn; drawStatusBadges tests the same flags and shows the idle
        // badge instead.
        if (analyserEnabled && frameValid && frame.fresh && ! bypassed)
            drawAnalyser (g, layout);
        if (baseValid)
            drawBaseCurve (g);
        if (effectiveValid)
        {
            drawEffectiveCurve (g, layout);
            drawBandHandles (g, layout);
        }
        if (bypassed)
        {
            g.setColour (colours[67]);
            g.fillRect (plot);
        }
    }
    drawStatusBadges (g, layout);
}

void OmbrixEQGraph::drawGrid (juce::Graphics& g, const PlotLayout& layout) const
{
    for (const auto hz : { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        // The two ends of the frequency range get the full line colour and the lines between them
        // a scaled one. Positions are rounded and filled as one-unit rectangles, which keeps the
        // lines even.
        const auto edge = hz == 20.0 || hz == 20000.0;
        g.setColour (edge ? colours[15] : colours.scaled (15, 0.8f));
        g.fillRect ((float) juce::roundToInt (layout.frequencyToX (hz)), layout.y, 1.0f, layout.height);
    }
    g.setColour (colours[16]);
    // Zero is left out here because it gets its own colour below, drawn after these lines.
    for (const auto db : { 12.0, 6.0, -6.0, -12.0, -18.0 })
        g.fillRect (layout.x, (float) juce::roundToInt (layout.levelToY (db)), layout.width, 1.0f);
    g.setColour (colours[17]);
    g.fillRect (layout.x, (float) juce::roundToInt (layout.levelToY (0.0)), layout.width, 1.0f);
    g.setColour (colours[15]);
    // The line sits one unit above the lower edge so that the clip-sized plot area contains it.
    g.fillRect (layout.x, layout.y + layout.height - 1.0f, layout.width, 1.0f);
}

void OmbrixEQGraph::drawAxisLabels (juce::Graphics& g, const PlotLayout& layout) const
{
    const auto font = makeOeqFont (compact ? 7.6f : 13.4f, oeqMedium, 0.0f);
    const auto colour = colours[18];
    // The box ends 3 units left of the plot when compact and 9 otherwise; with right justification
    // the numbers line up along that edge.
    const auto boxX = compact ? layout.x - 3.0f - 14.0f : layout.x - 9.0f - 22.0f;
    const auto boxW = compact ? 14.0f : 22.0f;
    auto label = [&] (const juce::String& text, float x, float w, float y, juce::Justification j)
    { drawOeqText (g, text, x, w, y, font, colour, j, 0.86f); };

    label ("dB", boxX, boxW, layout.y + (compact ? 2.2f : 1.0f), juce::Justification::right);
    for (const auto db : { 12, 6, 0, -6, -12, -18, -24 })
        label (db > 0 ? "+" + juce::String (db) : juce::String (db), boxX, boxW, layout.levelToY (db), juce::Justification::right);

    const auto rowY = layout.y + layout.height + (compact ? 8.0f : 12.0f);
    // 20k is not in this list, since its label may collide with 10k or run past the right edge and
    // is placed separately below.
    const std::pair<double, const char*> marks[] { { 20, "20" }, { 50, "50" }, { 100, "100" }, { 200, "200" }, { 500, "500" }, { 1000, "1k" }, { 2000, "2k" }, { 5000, "5k" }, { 10000, "10k" } };
    for (const auto& [hz, text] : marks)
        label (text, layout.frequencyToX (hz) - 20.0f, 40.0f, rowY, juce::Justification::centred);

    // Tries to fit both "20k" and "Hz" before the limit E, just past the plot. With the plot's
    // right edge at 700, a gap of 4 and text widths of 22 and 14, E is 704 and L is min (704 - 40,
    // 689) = 664. If the 10k label ends at 651, L must be at least 661, so both are drawn.
    const auto gap = compact ? 2.0f : 4.0f, clearance = compact ? 4.0f : 10.0f;
    const auto E = layout.x + layout.width + gap;
    const auto wHz = font.getStringWidthFloat ("Hz"), w20k = font.getStringWidthFloat ("20k"), w10k = font.getStringWidthFloat ("10k");
    const auto c20 = layout.frequencyToX (20000.0) - w20k / 2.0f;
    const auto e10 = layout.frequencyToX (10000.0) + w10k / 2.0f;
    auto L = std::min (E - (gap + w20k + wHz), c20);
    if (L >= e10 + clearance)
    {
        label ("20k", L, w20k + 1.0f, rowY, juce::Justification::left);
        label ("Hz", L + w20k + gap, wHz + 1.0f, rowY, juce::Justification::left);
        return;
    }
    // Without room for both, "Hz" is dropped and 20k may move right into the space it leaves. If
    // 10k is still too near, half the clearance is accepted and the box shrinks to what remains
    // before E, though never below 2 units.
    L = std::min (E - w20k, c20);
    auto width = w20k + 1.0f;
    if (e10 + clearance / 2.0f > L)
    {
        L = e10 + clearance / 2.0f;
        width = std::max (E - L, 1.0f) + 1.0f;
    }
    label ("20k", L, width, rowY, juce::Justification::left);
}

juce::Path OmbrixEQGraph::makeSpectrumPath (const PlotLayout& layout, const std::array<float, kNumOeqAnalyzerBands>& levels) const
{
    juce::Path path;
    for (int i = 0; i < kNumOeqAnalyzerBands; ++i)
    {
        // Bands are spaced evenly in the logarithm of frequency: the first lies at 20 Hz, the last
        // at 20 kHz and the midpoint at about 632 Hz. The division needs more than one band.
        const auto f = 20.0 * std::pow (1000.0, (double) i / (double) (kNumOeqAnalyzerBands - 1));
        const juce::Point<float> p (layout.frequencyToX (f), layout.analyserToY (levels[(size_t) i]));
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    return path;
}

void OmbrixEQGraph::drawAnalyser (juce::Graphics& g, const PlotLayout& layout) const
{
    const auto bottom = layout.y + layout.height;
    // Takes the path by value, so the caller's open path stays without the bottom and side edges
    // and can be stroked as a plain curve afterwards.
    auto closed = [&] (juce::Path open)
    {
        open.lineTo (layout.x + layout.width, bottom);
        open.lineTo (layout.x, bottom);
        open.closeSubPath();
        return open;
    };

    const auto pre = makeSpectrumPath (layout, frame.preDb);
    g.setGradientFill (juce::ColourGradient::vertical (colours[49], layout.y + 0.35f * layout.height, colours.scaled (49, 0.25f), bottom));
    g.fillPath (closed (pre));
    g.setColour (colours[48]);
    g.strokePath (pre, juce::PathStrokeType (compact ? 0.6f : 0.9f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    const auto post = makeSpectrumPath (layout, frame.postDb);
    const auto mid = layout.y + layout.height / 2.0f;
    const auto fillAlpha = colours.lightSkin ? 0.08f : compact ? 0.12f
                                                               : 0.16f;
    g.setGradientFill (makeCurveGradient (layout.x, layout.x + layout.width, mid, fillAlpha));
    g.fillPath (closed (post));
    auto strokePost = [&] (float alphaScale, float width)
    {
        g.setGradientFill (makeCurveGradient (layout.x, layout.x + layout.width, mid, alphaScale));
        g.strokePath (post, juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    };
    // Wider, fainter strokes go first so that the narrow full-strength one lands on top. Compact
    // mode keeps just that last one.
    if (! compact)
    {
        strokePost (colours.lightSkin ? 0.07f : 0.12f, 4.4f);
        strokePost (0.4f, 1.8f);
    }
    strokePost (1.0f, compact ? 0.8f : 1.0f);
    if (! compact)
    {
        g.setColour (colours[51]);
        g.strokePath (post, juce::PathStrokeType (0.35f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void OmbrixEQGraph::drawBaseCurve (juce::Graphics& g) const
{
    g.setColour (bypassed ? colours.scaled (54, 0.6f) : colours[54]);
    if (compact)
        strokeDashed (g, makeCurvePath (baseYs), 0.8f, { 2.4f, 2.0f });
    else
        strokeDashed (g, makeCurvePath (baseYs), 1.1f, { 3.6f, 3.0f });
}

void OmbrixEQGraph::drawEffectiveCurve (juce::Graphics& g, const PlotLayout& layout)
{
    const auto path = makeCurvePath (effectiveYs);
    // The glow is rendered for the physical pixel scale and then stretched over the plot, so the
    // image's own size need not match the layout's units. An invalid image is skipped and the
    // curve is still drawn.
    renderGlowImage (layout, g.getInternalContext().getPhysicalPixelScaleFactor());
    if (glowImage.isValid())
        g.drawImage (glowImage, layout.area(), juce::RectanglePlacement::stretchToFit);

    const auto H = compact ? 1.35f : 2.0f;
    const auto T = colours.lightSkin ? 0.85f : compact ? 0.42f
                                                       : 0.8f;
    struct Stroke
    {
        float width, amount, alpha, alphaBypassed;
        bool curveBase;
    };
    // Order matters: the two broad, faint strokes form a halo and the opaque core covers their
    // middle. At the normal size the widths are 8.4, 4.4 and 2. The reduced amount T and the
    // curveBase option apply to the core alone.
    for (const auto& s : { Stroke { 4.2f * H, 1.0f, 0.16f, 0.1f, false }, Stroke { 2.2f * H, 1.0f, 0.32f, 0.18f, false },
                           Stroke { H, T, 1.0f, 0.55f, true } })
    {
        g.setGradientFill (makeResponseGradient (layout, s.amount, bypassed ? s.alphaBypassed : s.alpha, s.curveBase));
        g.strokePath (path, juce::PathStrokeType (s.width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void OmbrixEQGraph::drawBandHandles (juce::Graphics& g, const PlotLayout& layout) const
{
    // All stems are drawn in a pass of their own, so no stem crosses another band's handle.
    for (int band = 0; band < kNumOeqBands; ++band)
    {
        if (! effective.bands[(size_t) band].enabled)
            continue;
        // The half unit centres the stem on a pixel column instead of between two.
        const auto x = (float) juce::roundToInt (getBandHandlePosition (band).x) + 0.5f;
        juce::Path stem;
        stem.startNewSubPath (x, layout.y);
        stem.lineTo (x, layout.y + layout.height);
        g.setColour (scaleColourAlpha (colours.scaled (59 + band, bypassed ? 0.5f : 1.0f), 0.85f));
        if (compact)
            strokeDashed (g, stem, 0.9f, { 1.3f, 1.5f });
        else
            strokeDashed (g, stem, 1.2f, { 1.8f, 2.2f });
    }

    const auto r = compact ? 3.4f : 6.2f;
    for (int band = 0; band < kNumOeqBands; ++band)
    {
        if (! effective.bands[(size_t) band].enabled)
            continue;
        const auto p = getBandHandlePosition (band);
        const auto selected = band == selectedBand;
        const auto colour = colours[59 + band];
        // Bypass scales the alpha to 55 percent, so an opaque 255 becomes 140.
        const auto a = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * (bypassed ? 0.55f : 1.0f)));
        const auto E = colour.withAlpha (a);
        auto ellipse = [&g] (float cx, float cy, float radius)
        { g.fillEllipse (cx - radius, cy - radius, 2.0f * radius, 2.0f * radius); };

        g.setColour (scaleColourAlpha (E, selected ? 0.3f : 0.18f));
        ellipse (p.x, p.y, 1.75f * r);
        g.setColour (colours[58]);
        // This backing disc has radius r + 1 and its centre lies 0.8 below the handle's, so more
        // of it shows under the handle than above.
        g.fillEllipse (p.x - r - 1.0f, p.y - r - 0.2f, 2.0f * (r + 1.0f), 2.0f * (r + 1.0f));
        g.setColour (selected ? juce::Colour::fromFloatRGBA (0.8f * colour.getFloatRed(), 0.8f * colour.getFloatGreen(), 0.8f * colour.getFloatBlue(),
                                                             (float) a / 255.0f)
                                    .withRotatedHue (-0.03f)
                              : E.darker (0.35f));
        ellipse (p.x, p.y, r);
        // A selected handle has a smaller inner disc and so a wider rim: about 2.1 units against
        // 1.6 at a radius of 6.2.
        const auto ri = r * (selected ? 0.66f : 0.74f);
        g.setGradientFill (juce::ColourGradient (E.brighter (0.55f), p.x - 0.4f * ri, p.y - 0.6f * ri, E, p.x + 0.4f * ri, p.y + ri, true));
        ellipse (p.x, p.y, ri);
        g.setColour (colours.scaled (57, 0.55f));
        g.fillEllipse (p.x - 0.45f * ri, p.y - 0.65f * ri, 0.7f * ri, 0.55f * ri);
    }
}

void OmbrixEQGraph::drawStatusPill (juce::Graphics& g, const PlotLayout& layout, const juce::String& text, juce::Colour colour, bool right) const
{
    const auto font = makeOeqFont (compact ? 7.0f : 11.5f, oeqSemiBold, 0.08f);
    // The pill grows with its text; the added 14 leaves 7 units on either side, or 4 when compact.
    const auto width = font.getStringWidthFloat (text) + (compact ? 8.0f : 14.0f);
    const auto height = compact ? 10.0f : 16.0f, margin = compact ? 4.0f : 7.0f;
    const auto x = right ? layout.x + layout.width - margin - width : layout.x + margin;
    const juce::Rectangle<float> pill (x, layout.y + margin, width, height);
    g.setColour (colours.scaled (11, 0.85f));
    g.fillRoundedRectangle (pill, height / 2.0f);
    g.setColour (scaleColourAlpha (colour, 0.75f));
    // Insetting by half a unit keeps the one-unit outline wholly inside the pill.
    g.drawRoundedRectangle (pill.getX() + 0.5f, pill.getY() + 0.5f, width - 1.0f, height - 1.0f, height / 2.0f, 1.0f);
    drawOeqText (g, text, pill.getX(), width, pill.getCentreY(), font, colour, juce::Justification::centred, 0.86f);
}

void OmbrixEQGraph::drawStatusBadges (juce::Graphics& g, const PlotLayout& layout) const
{
    // Bypass takes precedence over the idle notice, so the right corner holds at most one pill.
    if (bypassed)
        drawStatusPill (g, layout, "BYPASSED", colours[66], true);
    else if (analyserEnabled && ! (frameValid && frame.fresh))
        drawStatusPill (g, layout, compact ? "IDLE" : "ANALYZER IDLE", colours[65], true);

    // The channel pill uses the left corner and can appear beside either of the others. Channel
    // modes other than 1 and 2 show none.
    if (channelMode == 1)
        drawStatusPill (g, layout, compact ? "MID" : "MID CHANNEL RESPONSE", colours[20], false);
    else if (channelMode == 2)
        drawStatusPill (g, layout, compact ? "SIDE" : "SIDE CHANNEL RESPONSE", colours[20], false);
}
} // namespace Vavavovuz
