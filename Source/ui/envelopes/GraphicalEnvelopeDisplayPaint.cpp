// Drawing of the envelope editor: the cached curve of each face, the grids,
// the curve with its fill and glow, the playhead, the points, the status
// badge, the step readout and the rubber band. Sampling and grid lines are
// bounded, so a shape at the readers' limits still draws in a few ms.
#include "ui/envelopes/GraphicalEnvelopeDisplay.h"

#include "engine/envelopes/SegmentShape.h"
#include "ui/envelopes/MsegEditorTexts.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/visualisers/VisualColours.h"

#include <cmath>

namespace OMBRIX::Envelopes
{
namespace
{
constexpr int maxMinorLines = 512;
constexpr int maxMajorLines = 256;

/** How far past a changed stretch of the curve the cached picture is drawn again: beyond half the
    glow's width and the antialiasing of its edge. */
constexpr float kRedrawMargin = 6.0f;

/** The columns at each edge of a drawing that differ from those a wider drawing has there. */
constexpr float kEdgeColumns = 2.0f;

/** Samples of a segment between two screen points: one per 2 px across, and fewer per pixel of rise,
    since a steep stretch is drawn as a near-vertical stroke; a dense shape would otherwise stroke many
    more vertices than it has pixels. */
int samplesFor (juce::Point<float> a, juce::Point<float> b, int most) noexcept
{
    return juce::jlimit (4, most, (int) (std::abs (b.x - a.x) / 2.0f + std::abs (b.y - a.y) / 16.0f));
}

} // namespace

GraphicalEnvelopeDisplay::Colours GraphicalEnvelopeDisplay::findColours() const
{
    // A themed look governs the editor's colours at every paint; the theme given last stands in without one.
    const auto* look = dynamic_cast<const UI::CustomLookAndFeel*> (&getLookAndFeel());
    const auto skin = look != nullptr ? UI::EnvelopeGraphSkin (look->getSkinPalette()) : themeSkin;
    Colours colours;

    if (skin.useGraphColours)
    {
        colours.background = skin.graphBackground;
        colours.accent = skin.graphAccent;
        colours.highlight = skin.graphHighlight;
    }
    else
    {
        colours.background = UI::VisualColours::scaled (skin.surface, 5.0f / 6.0f);
        colours.accent = getLookAndFeel().findColour (juce::Slider::thumbColourId);
        colours.highlight = colours.accent.brighter (0.45f);
    }

    colours.majorGrid = skin.gridA.withAlpha (0.16f);
    colours.minorGrid = skin.gridB.withAlpha (0.08f);
    return colours;
}

void GraphicalEnvelopeDisplay::applyTheme (const UI::ThemeEntry& entry)
{
    themeSkin = UI::EnvelopeGraphSkin (UI::buildSkinPalette (entry));
    repaint();
}

bool GraphicalEnvelopeDisplay::stepsShown() const noexcept
{
    return loopMode == 1
           && (shape.stepGridEnabled
               || std::any_of (shape.segments.begin(), shape.segments.end(), [] (const auto& s)
                               { return s.shape == (int) SegmentShape::holdStart; }));
}

double GraphicalEnvelopeDisplay::editorCurveLevel (size_t segment, double u) const noexcept
{
    const auto& points = shape.points;
    const auto last = (int) points.size() - 1;
    const auto level = [&points, last] (int index)
    { return points[(size_t) juce::jlimit (0, last, index)].l; };
    const auto i = (int) segment;
    const auto duration = points[segment + 1].t - points[segment].t;
    const auto tensionScale = 1.0 - juce::jlimit (-1.0, 1.0, (double) shape.segments[segment].tension);
    const auto m0 = (1.0 - (double) points[segment].c) * (level (i + 1) - level (i - 1)) / 2.0 * duration * tensionScale;
    const auto m1 = (1.0 - (double) points[segment + 1].c) * (level (i + 2) - level (i)) / 2.0 * duration * tensionScale;
    const auto u2 = u * u;
    const auto u3 = u2 * u;
    return (2.0 * u3 - 3.0 * u2 + 1.0) * level (i) + (u3 - 2.0 * u2 + u) * m0 + (3.0 * u2 - 2.0 * u3) * level (i + 1) + (u3 - u2) * m1;
}

juce::Point<float> GraphicalEnvelopeDisplay::toPicture (double t, double level) const noexcept
{
    return { (float) ((t - pictureOrigin) / view.secondsPerPixel), MsegEditorView::levelToY (level, getHeight()) };
}

float GraphicalEnvelopeDisplay::pictureOffset() const noexcept
{
    return (float) ((pictureOrigin - view.viewStart (getWidth())) / view.secondsPerPixel);
}

void GraphicalEnvelopeDisplay::buildMsegPath()
{
    ++pathRevision;
    curvePath.clear();
    curveVertices.clear();

    // The curve's vertices are measured from a time on a grid of 256 px blocks, not from the edge of the
    // view: a scroll within a block leaves them as they were, and the strokes drawn from them are
    // those of any drawing of the same view, moved by the scroll.
    const auto block = 256.0 * view.secondsPerPixel;
    pictureOrigin = block > 0.0 ? std::floor (view.viewStart (getWidth()) / block) * block : 0.0;

    if (shape.points.size() < 2)
        return;

    if (shape.segments.size() != shape.points.size() - 1)
        shape.segments.resize (shape.points.size() - 1);

    curveVertices.start (toPicture (shape.points[0].t, shape.points[0].l));

    for (size_t i = 0; i + 1 < shape.points.size(); ++i)
    {
        const auto& start = shape.points[i];
        const auto& end = shape.points[i + 1];
        const auto a = toPicture (start.t, start.l);
        const auto b = toPicture (end.t, end.l);
        const auto duration = end.t - start.t;
        const auto code = shape.segments[i].shape;
        const auto at = [&] (double u, double level)
        { return toPicture (start.t + u * duration, level); };

        if (duration <= 1.0e-9 || code == (int) SegmentShape::linear || code == (int) SegmentShape::rampUp)
        {
            curveVertices.lineTo (b);
        }
        else if (code == (int) SegmentShape::customCurve)
        {
            const auto n = samplesFor (a, b, 256);
            for (int j = 1; j <= n; ++j)
                curveVertices.lineTo (at ((double) j / n, juce::jlimit (0.0, 1.0, editorCurveLevel (i, (double) j / n))));
        }
        else if (code == (int) SegmentShape::square)
        {
            curveVertices.lineTo (at (0.5, start.l));
            curveVertices.lineTo (at (0.5, end.l));
            curveVertices.lineTo (b);
        }
        else if (code == (int) SegmentShape::stair || code == (int) SegmentShape::sampleAndHold)
        {
            const auto stairs = code == (int) SegmentShape::stair ? 8 : 32;
            for (int j = 0; j < stairs; ++j)
            {
                const auto fraction = code == (int) SegmentShape::stair ? (double) j / stairs : (double) segmentStepRandom ((uint32_t) j);
                const auto level = start.l + (end.l - start.l) * fraction;
                curveVertices.lineTo (at ((double) j / stairs, level));
                curveVertices.lineTo (at ((double) (j + 1) / stairs, level));
            }
            curveVertices.lineTo (b);
        }
        else if (code == (int) SegmentShape::holdStart)
        {
            curveVertices.lineTo ({ b.x, a.y });
            curveVertices.lineTo (b);
        }
        else
        {
            const auto n = samplesFor (a, b, 128);
            const auto drawn = code > 16 || code < 0 ? (int) SegmentShape::linear : code;
            for (int j = 1; j <= n; ++j)
                curveVertices.lineTo (at ((double) j / n, juce::jlimit (0.0, 1.0, (double) evaluateSegmentShape (drawn, start.l, end.l, (double) j / n))));

            // Triangle and Ramp Down end at their start level: the curve jumps to the next point.
            curveVertices.lineTo (b);
        }

        curveVertices.endSegment();
    }
}

juce::Point<float> GraphicalEnvelopeDisplay::dahdsrToScreen (double t, double level) const noexcept
{
    const auto span = juce::jmax ((double) dahdsrSpan, 0.1);
    const auto bottom = (double) juce::jmax (juce::jmax (getHeight() - 4, 0) - 4, 0) + 6.0;
    return { (float) (2.0 + juce::jmax (getWidth() - 4, 0) * juce::jlimit (0.0, span, t) / span),
             (float) (bottom + (6.0 - bottom) * juce::jlimit (0.0, 1.0, level)) };
}

void GraphicalEnvelopeDisplay::buildDahdsrPath()
{
    ++pathRevision;
    curvePath.clear();
    const auto span = (double) dahdsrSpan;

    if (span <= 0.0)
        return;

    const double d = dahdsr.delay, a = dahdsr.attack, ho = dahdsr.hold, de = dahdsr.decay, r = dahdsr.release;
    const auto s = juce::jlimit (0.0, 1.0, (double) dahdsr.sustain);
    const auto bend = juce::jlimit (0.0, 1.0, 0.5 - 0.4 * (double) dahdsr.curve);
    curvePath.startNewSubPath (dahdsrToScreen (0.0, 0.0));
    curvePath.lineTo (dahdsrToScreen (d, 0.0));
    curvePath.quadraticTo (dahdsrToScreen (d + a / 2.0, bend), dahdsrToScreen (d + a, 1.0));
    curvePath.lineTo (dahdsrToScreen (d + a + ho, 1.0));
    curvePath.lineTo (dahdsrToScreen (d + a + ho + de, s));
    curvePath.lineTo (dahdsrToScreen (span - r, s));
    curvePath.quadraticTo (dahdsrToScreen (span - r / 2.0, juce::jlimit (0.0, 1.0, s * (1.0 - bend))), dahdsrToScreen (span, 0.0));
}

void GraphicalEnvelopeDisplay::paintGrid (juce::Graphics& g, const Colours& colours) const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    g.setColour (colours.minorGrid);

    for (int i = 0; i <= 8; ++i)
        g.fillRect (0.0f, std::round (h + (float) i * (6.0f - h) / 8.0f), w, 1.0f);

    const auto start = view.viewStart (getWidth());
    const auto end = start + juce::jmax (w, 1.0f) * view.secondsPerPixel;
    const auto line = [&] (double t)
    { g.fillRect ((float) std::round (view.timeToX (t, getWidth())), 0.0f, 1.0f, h); };

    if (loopMode == 1 && view.loopSnapDivisions > 0)
    {
        const auto length = shape.points.empty() || shape.points.back().t <= 1.0e-6 ? 1.0 : shape.points.back().t;
        g.setColour (colours.majorGrid.withAlpha (stepsShown() ? 0.4f : 0.28f));

        for (int k = 1; k < juce::jmin (view.loopSnapDivisions, maxMinorLines); ++k)
            if (const auto x = view.timeToX (k * length / view.loopSnapDivisions, getWidth()); x >= 0.0 && x <= (double) w)
                line (k * length / view.loopSnapDivisions);

        return;
    }

    const auto step = view.tempoSync && view.bpm > 0.0 && editable ? 60.0 / view.bpm : MsegEditorView::niceGridStep (end - start);
    const auto minor = view.tempoSync && view.bpm > 0.0 && editable ? step * (double) view.snapBeats : step / 2.0;

    for (auto [spacing, colour, most] : { std::tuple { minor, colours.minorGrid, maxMinorLines }, std::tuple { step, colours.majorGrid, maxMajorLines } })
    {
        if (! (spacing > 0.0))
            continue;

        g.setColour (colour);
        auto t = std::ceil (start / spacing) * spacing;

        for (int count = 0; t <= end && count < most; ++count, t += spacing)
            line (t);
    }
}

void GraphicalEnvelopeDisplay::paintPoints (juce::Graphics& g, const Colours& colours) const
{
    const auto disc = [&g] (juce::Point<float> centre, float diameter, juce::Colour colour)
    {
        g.setColour (colour);
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
    };
    const auto steps = stepsShown();

    for (size_t i = 0; i < shape.points.size(); ++i)
    {
        const auto centre = toScreen (shape.points[i].t, shape.points[i].l);
        const auto selected = selectedPoints.contains ((int) i);
        const auto hovered = (int) i == hoverPoint;

        if (! compact)
        {
            const auto diameter = selected ? 16.0f : 12.0f;
            disc (centre, diameter, hovered ? colours.accent.brighter (0.8f) : colours.accent);

            if (selected)
            {
                g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 230));
                g.drawEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre), 1.5f);
            }

            continue;
        }

        // The small in-panel editor keeps a step sequence's bars clear: a step's point shows only
        // under the mouse or in the selection.
        if (steps && i < shape.segments.size() && shape.segments[i].shape == (int) SegmentShape::holdStart)
        {
            if (selected)
                disc (centre, 6.0f, colours.highlight.withAlpha (0.9f));
            else if (hovered)
                disc (centre, 4.0f, colours.accent.withAlpha (0.85f));

            continue;
        }

        if (! selected)
        {
            disc (centre, 8.0f, hovered ? colours.accent.withAlpha (0.95f) : colours.accent.darker (0.1f).withAlpha (0.9f));
            continue;
        }

        disc (centre, 10.0f, colours.accent.withAlpha (0.98f));
        g.setColour (colours.highlight.withAlpha (0.85f));
        g.drawEllipse (juce::Rectangle<float> (9.0f, 9.0f).withCentre (centre), 1.0f);

        const auto moving = (dragMode == DragMode::movePoints && std::find (draggedIndices.begin(), draggedIndices.end(), (int) i) != draggedIndices.end())
                            || (dragMode == DragMode::pointCurve && dragPoint == (int) i);

        if (moving)
            disc (centre, 16.0f, colours.highlight.withAlpha (0.25f));
    }
}

void GraphicalEnvelopeDisplay::paintOverlays (juce::Graphics& g, const Colours& colours) const
{
    if (showStepReadout && editable && isValidSegment (hoverSegment) && shape.segments[(size_t) hoverSegment].shape == (int) SegmentShape::holdStart)
    {
        const auto& point = shape.points[(size_t) hoverSegment];
        const auto text = msegStepReadoutText (hoverSegment, (int) shape.segments.size(), point.l);
        const juce::Font font (10.0f);
        const auto middle = (float) view.timeToX ((point.t + shape.points[(size_t) hoverSegment + 1].t) / 2.0, getWidth());
        auto box = juce::Rectangle<float> ((float) font.getStringWidth (text) + 8.0f, font.getHeight() + 4.0f)
                       .withCentre ({ middle, 0.0f })
                       .withBottomY (MsegEditorView::levelToY (point.l, getHeight()) - 10.0f);
        box = box.constrainedWithin (getLocalBounds().toFloat());
        g.setColour (colours.background.brighter (0.25f).withAlpha (0.95f));
        g.fillRoundedRectangle (box, 4.0f);
        g.setColour (colours.highlight.withAlpha (0.9f));
        g.drawRoundedRectangle (box, 4.0f, 1.0f);
        g.setColour (juce::Colours::white);
        g.setFont (font);
        g.drawText (text, box, juce::Justification::centred, false);
    }

    if (showStatusBadge && ! compact)
    {
        const auto text = getBadgeText();
        const juce::Font font (11.0f, juce::Font::bold);
        const juce::Rectangle<float> pill (8.0f, 12.0f, (float) font.getStringWidth (text) + 14.0f, 20.0f);
        g.setColour (colours.background.brighter (0.25f).withAlpha ((juce::uint8) 235));
        g.fillRoundedRectangle (pill, 10.0f);
        g.setColour (colours.accent.withAlpha ((juce::uint8) 191));
        g.drawRoundedRectangle (pill, 10.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 235));
        g.setFont (font);
        g.drawText (text, pill.withLeft (15.0f), juce::Justification::centredLeft, false);
    }

    if (rubberBand && rubberBandRect.getWidth() > 0 && rubberBandRect.getHeight() > 0)
    {
        g.setColour (colours.highlight.withAlpha ((juce::uint8) 41));
        g.fillRect (rubberBandRect);
        g.setColour (colours.highlight.withAlpha ((juce::uint8) 204));
        g.drawRect (rubberBandRect, 1);
    }
}

juce::String GraphicalEnvelopeDisplay::getBadgeText() const
{
    const auto steps = shape.stepGridSteps >= 1 ? shape.stepGridSteps : (int) shape.segments.size();
    return msegBadgeText ({ editable, loopMode == 1, stepsShown(), shape.stepVisualStyle, steps, (int) shape.points.size() });
}

juce::String GraphicalEnvelopeDisplay::curveLayerKey (const Colours& colours, float scale) const
{
    juce::String key;
    // The MSEG faces' curve is compared vertex by vertex (paint); the DAHDSR face's by its revision.
    key << (msegMode ? 0 : pathRevision) << ' ' << (int) stepsShown() << ' ' << (shape.points.empty() ? 0.0 : shape.points.back().t) << ' ' << getWidth() << 'x' << getHeight() << '@' << scale << ' ' << (int) msegMode << (int) editable << loopMode
        << (int) shape.stepGridEnabled << ' ' << shape.stepGridSteps << ' ' << (int) view.tempoSync << ' ' << view.bpm << ' '
        << view.snapBeats << ' ' << view.loopSnapDivisions << ' ' << view.secondsPerPixel << ' ' << (msegMode ? 0.0 : view.viewCentre);

    for (const auto colour : { colours.background, colours.accent, colours.highlight, colours.majorGrid, colours.minorGrid })
        key << ' ' << (juce::int64) colour.getARGB();

    // The step bars sit under the curve and show the hovered, selected and marked steps and the alt preview.
    if (stepsShown())
    {
        key << " s" << shape.stepVisualStyle << (int) compact << ' ' << hoverSegment << ' ' << (int) altStepHover << ' ' << altStepIndex << ' '
            << altStepLevel;

        for (int i = 0; i < selectedSegments.size(); ++i)
            key << ",s" << selectedSegments[i];

        for (const auto step : markedSteps)
            key << ",m" << step;
    }

    return key;
}

void GraphicalEnvelopeDisplay::paintCurveLayer (juce::Graphics& g, const Colours& colours, const juce::Path& curve, float offset) const
{
    const auto h = (float) getHeight();
    g.fillAll (colours.background);

    if (msegMode)
    {
        paintGrid (g, colours);
        paintStepVisuals (g, colours);
    }

    if (curve.isEmpty())
        return;

    const auto bounds = curve.getBounds();
    auto area = curve;
    area.lineTo (bounds.getRight(), h - 2.0f);
    area.lineTo (bounds.getX(), h - 2.0f);
    area.closeSubPath();

    // The curve is stroked where its vertices lie and then moved onto the screen, so the strokes'
    // joints do not depend on the view's exact edge.
    const juce::Graphics::ScopedSaveState placed (g);
    g.addTransform (juce::AffineTransform::translation (offset, 0.0f));

    if (! (loopMode == 1 && shape.stepGridEnabled && shape.stepGridSteps >= 1))
    {
        g.setGradientFill ({ colours.accent.withAlpha (0.55f), 0.0f, 6.0f, colours.accent.withAlpha (0.04f), 0.0f, h - 2.0f, false });
        g.fillPath (area);
    }

    if (! stepsShown())
    {
        g.setColour (colours.accent.withAlpha (0.15f));
        g.strokePath (curve, juce::PathStrokeType (6.0f, juce::PathStrokeType::beveled, juce::PathStrokeType::butt));
    }

    g.setColour (stepsShown() ? colours.accent.withAlpha (0.7f) : colours.accent);
    g.strokePath (curve, juce::PathStrokeType (stepsShown() ? 1.7f : 2.6f, juce::PathStrokeType::beveled, juce::PathStrokeType::rounded));
}

void GraphicalEnvelopeDisplay::redrawLayerStretch (const Colours& colours, float scale, juce::Range<float> stretch)
{
    // The stretch of the screen is drawn with a path of the segments that reach into it: its ends lie
    // outside the stretch, beyond the reach of the strokes' joints and caps, so the pixels inside are
    // those a drawing of the whole curve gives.
    juce::Graphics layer (curveLayer);
    layer.addTransform (juce::AffineTransform::scale (scale));
    layer.reduceClipRegion (juce::Rectangle<float> (stretch.getStart(), 0.0f, stretch.getLength(), (float) getHeight()).getSmallestIntegerContainer());
    const auto offset = pictureOffset();
    int first = 0, last = 0;
    const auto near = curveVertices.findSegmentsWithin ((stretch - offset).expanded (kRedrawMargin), first, last);
    paintCurveLayer (layer, colours, near ? curveVertices.makePath (first, last) : juce::Path(), offset);
}

bool GraphicalEnvelopeDisplay::scrollCurveLayer (const Colours& colours, float scale)
{
    // A scroll by whole pixels of an unchanged curve moves the picture and draws the strip that came
    // into view; anything else draws it all again. Step bars are cut at the edges of the view, so a
    // step sequence is always drawn whole.
    const auto shift = (double) pictureOffset() - layerOffset;
    const auto pixels = juce::roundToInt (shift * scale);
    juce::Range<float> changed;
    bool anyChange = false;

    if (stepsShown() || pictureOrigin != layerOrigin || ! (std::abs (shift * scale - pixels) < 0.004) || pixels == 0
        || std::abs (pixels) >= curveLayer.getWidth() / 2 || ! curveVertices.findChangedSpan (layerVertices, changed, anyChange) || anyChange)
        return false;

    const auto w = curveLayer.getWidth();
    curveLayer.moveImageSection (juce::jmax (0, pixels), 0, juce::jmax (0, -pixels), 0, w - std::abs (pixels), curveLayer.getHeight());
    // A drawing's outermost columns are not those of its inside (the rasteriser stops the shapes there),
    // so the columns next to both edges of the picture as it was and as it is are drawn again too.
    const auto width = (float) getWidth();
    const auto edge = (float) std::abs (pixels) / scale + kEdgeColumns;
    redrawLayerStretch (colours, scale, pixels > 0 ? juce::Range<float> (0.0f, edge) : juce::Range<float> (width - edge, width));
    redrawLayerStretch (colours, scale, pixels > 0 ? juce::Range<float> (width - kEdgeColumns, width) : juce::Range<float> (0.0f, kEdgeColumns));
    return true;
}

void GraphicalEnvelopeDisplay::updateCurveLayer (const Colours& colours, float scale)
{
    const auto key = curveLayerKey (colours, scale);
    const auto width = juce::jmax (1, juce::roundToInt ((float) getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt ((float) getHeight() * scale));
    const auto sameLayer = key == cachedLayerKey && curveLayer.isValid() && curveLayer.getWidth() == width && curveLayer.getHeight() == height;

    if (! sameLayer && (! curveLayer.isValid() || curveLayer.getWidth() != width || curveLayer.getHeight() != height))
        curveLayer = juce::Image (juce::Image::RGB, width, height, false);

    juce::Range<float> changed;
    bool anyChange = false;
    const auto scrolled = msegMode && (pictureOrigin != layerOrigin || (double) pictureOffset() != layerOffset);

    if (sameLayer && scrolled && scrollCurveLayer (colours, scale))
    {
        layerOffset = pictureOffset();
        return;
    }

    if (sameLayer && msegMode && ! scrolled && curveVertices.findChangedSpan (layerVertices, changed, anyChange))
    {
        if (! anyChange)
            return;

        // Only the stretch a moved point's segments cover is drawn again.
        const auto stretch = changed.expanded (kRedrawMargin) + pictureOffset();

        if (stretch.getLength() < 0.6f * (float) getWidth())
        {
            redrawLayerStretch (colours, scale, stretch);
            layerVertices = curveVertices;
            return;
        }
    }

    // The MSEG faces draw only the segments that reach into the view.
    if (msegMode)
    {
        redrawLayerStretch (colours, scale, { 0.0f, (float) getWidth() });
    }
    else
    {
        juce::Graphics layer (curveLayer);
        layer.addTransform (juce::AffineTransform::scale (scale));
        paintCurveLayer (layer, colours, curvePath, 0.0f);
    }

    cachedLayerKey = key;
    layerVertices = curveVertices;
    layerOrigin = pictureOrigin;
    layerOffset = pictureOffset();
}

void GraphicalEnvelopeDisplay::paintDragReadout (juce::Graphics& g, const Colours& colours) const
{
    if (! draggingPoints || dragReadoutTime < 0.0)
        return;

    // Where the grabbed point lands in time: a bright line between two faint ones.
    const auto x = toScreen (dragReadoutTime, 0.0).x;

    if (! (x >= 0.0f && x < (float) getWidth()))
        return;

    const auto h = (float) getHeight();
    g.setColour (colours.highlight.withAlpha (0.4f));
    g.fillRect (x - 1.0f, 0.0f, 1.0f, h);
    g.fillRect (x + 1.0f, 0.0f, 1.0f, h);
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.fillRect (x, 0.0f, 1.0f, h);
}

void GraphicalEnvelopeDisplay::paintTail (juce::Graphics& g, const Colours& colours) const
{
    if (view.tailLength <= 0.0f || shape.points.size() < 2 || curveVertices.isEmpty())
        return;

    // The release after the last point: a straight fall to silence over the tail's length.
    const auto& last = shape.points.back();
    const auto from = toScreen (last.t, last.l);
    const auto to = toScreen (last.t + (double) view.tailLength, 0.0);
    const auto h = (float) getHeight();
    juce::Path tail;
    tail.startNewSubPath (from);
    tail.lineTo (to);

    if (! (loopMode == 1 && shape.stepGridEnabled && shape.stepGridSteps >= 1))
    {
        auto area = tail;
        area.lineTo (to.x, h - 2.0f);
        area.lineTo (from.x, h - 2.0f);
        area.closeSubPath();
        g.setGradientFill ({ colours.accent.withAlpha (0.55f), 0.0f, 6.0f, colours.accent.withAlpha (0.04f), 0.0f, h - 2.0f, false });
        g.fillPath (area);
    }

    if (! stepsShown())
    {
        g.setColour (colours.accent.withAlpha (0.15f));
        g.strokePath (tail, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    g.setColour (colours.accent.withAlpha (0.35f));
    g.strokePath (tail, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (colours.accent.withAlpha (0.6f));
    g.fillEllipse (juce::Rectangle<float> (2.4f, 2.4f).withCentre (from));
}

juce::Point<float> GraphicalEnvelopeDisplay::playheadPoint() const noexcept
{
    return msegMode ? toScreen (playheadTime, playheadLevel) : dahdsrToScreen (playheadTime, playheadLevel);
}

juce::Rectangle<int> GraphicalEnvelopeDisplay::getPlayheadArea() const
{
    if (! playheadActive && playheadIntensity <= 0.0f)
        return {};

    // The 12 px glow around the dot and the line from 6 px below the top to 2 px above the bottom.
    const auto at = playheadPoint();
    const auto h = (float) getHeight();
    const auto glow = juce::Rectangle<float> (14.0f, 14.0f).withCentre (at);
    const auto line = juce::Rectangle<float> (at.x - 1.0f, 5.0f, 3.0f, juce::jmax (h - 6.0f, 0.0f));
    return glow.getUnion (line).getSmallestIntegerContainer().getIntersection (getLocalBounds());
}

void GraphicalEnvelopeDisplay::paint (juce::Graphics& g)
{
    const auto colours = findColours();
    const auto h = (float) getHeight();

    // The grid and the curve change only with the shape or the view: the playhead ticks and hover
    // marks draw over a cached picture of them, which a drag redraws only where the curve moved.
    const auto scale = juce::jmax (1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    updateCurveLayer (colours, scale);
    g.drawImageTransformed (curveLayer, juce::AffineTransform::scale (1.0f / scale));

    if (editable && msegMode)
    {
        paintDragReadout (g, colours);
        paintTail (g, colours);
    }

    if (playheadActive || playheadIntensity > 0.0f)
    {
        const auto intensity = juce::jlimit (0.0f, 1.0f, playheadIntensity);
        const auto at = playheadPoint();
        g.setColour (colours.highlight.withAlpha (0.22f * intensity));
        g.fillRect (at.x, 6.0f, 1.0f, juce::jmax (h - 8.0f, 0.0f));
        g.setColour (colours.highlight.withAlpha (0.3f * intensity));
        g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (at));
        g.setColour (colours.highlight.withAlpha (0.95f * intensity));
        g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (at));
    }

    if (editable)
        paintPoints (g, colours);

    paintOverlays (g, colours);
}

} // namespace OMBRIX::Envelopes
