// Drawing of the LFO shape display: the periodic shapes from kept images
// (the shape unlit, and lit with its progress fill and lines) split at the
// phase, the random shapes' slots drawn directly, and over both the marker,
// the LFO's label and the glass sheen. The periodic shapes' images hold the
// sheen too, but for the marker's and the label's boxes, where it is laid
// over them after they are drawn.
#include "ui/envelopes/LFOVisualizer.h"

#include "ui/common/ColourHelpers.h"
#include "ui/envelopes/EnvelopeSkinColours.h"
#include "ui/envelopes/LfoShapeMath.h"

#include <cstring>

namespace OMBRIX::UI
{
namespace
{
constexpr int kShapePoints = 240;

/** A wide soft glow, a narrower one and the line itself. */
void strokeTrace (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float thickness, bool rounded)
{
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, rounded ? juce::PathStrokeType::rounded : juce::PathStrokeType::butt));
}

/** The whole cycle of a periodic shape; straight pieces need only their corners. */
juce::Path periodicShapePath (juce::Rectangle<float> plot, int shape, bool bipolar)
{
    juce::Path path;
    const auto x = [&] (float p)
    { return plot.getX() + p * plot.getWidth(); };
    const auto at = [&] (float p)
    { return juce::Point<float> { x (p), LfoDisplayBackdrop::yOfValue (plot, lfoShapeValue (shape, p, bipolar), bipolar) }; };

    if (shape == (int) LfoShape::square)
    {
        const auto low = at (0.0f).y;
        path.startNewSubPath (at (0.0f));
        path.lineTo (x (0.5f), low);
        path.lineTo (at (0.5f));
        path.lineTo (x (1.0f), at (0.5f).y);
    }
    else if (shape == (int) LfoShape::triangle)
    {
        path.startNewSubPath (at (0.0f));
        path.lineTo (at (0.5f));
        path.lineTo (at (1.0f));
    }
    else
    {
        for (int i = 0; i <= kShapePoints; ++i)
            i == 0 ? path.startNewSubPath (at (0.0f)) : path.lineTo (at ((float) i / (float) kShapePoints));
    }

    return path;
}

/** The part of the frame a linear gradient from start to a clear end colours: the side of the line through
    end, square to the gradient, where start lies (beyond it the gradient is clear). */
juce::Rectangle<int> sheenExtent (juce::Rectangle<float> frame, juce::Point<float> start, juce::Point<float> end)
{
    const auto d = end - start;
    const auto reach = d.x * d.x + d.y * d.y;

    if (d.x <= 0.0f || d.y <= 0.0f)
        return frame.getSmallestIntegerContainer();

    // Where the line crosses the frame's top and bottom rows, and its left and right columns.
    const auto xAt = [&] (float y)
    { return start.x + (reach - (y - start.y) * d.y) / d.x; };
    const auto yAt = [&] (float x)
    { return start.y + (reach - (x - start.x) * d.x) / d.y; };
    const auto right = juce::jlimit (frame.getX(), frame.getRight(), juce::jmax (xAt (frame.getY()), xAt (frame.getBottom())));
    const auto bottom = juce::jlimit (frame.getY(), frame.getBottom(), juce::jmax (yAt (frame.getX()), yAt (frame.getRight())));
    return juce::Rectangle<float>::leftTopRightBottom (frame.getX(), frame.getY(), right, bottom).getSmallestIntegerContainer().expanded (1);
}

/** Where the glass's faint sheen starts (at its brightest) and where it has faded out. */
std::pair<juce::Point<float>, juce::Point<float>> sheenEnds (juce::Rectangle<float> glass)
{
    return { { 3.0f, 3.0f }, { glass.getWidth() / 2.0f + 3.0f, glass.getHeight() / 2.0f + 3.0f } };
}

/** The sheen across the glass from the top left: one fill of its outline. */
void fillSheen (juce::Graphics& g, const juce::Path& outline, juce::Rectangle<float> glass)
{
    const auto [start, end] = sheenEnds (glass);
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha ((juce::uint8) 9), start, juce::Colours::transparentWhite, end, false));
    g.fillPath (outline);
}

juce::Path areaUnder (const juce::Path& trace, juce::Rectangle<float> plot, float baseline)
{
    auto area = trace;
    area.lineTo (plot.getRight(), baseline);
    area.lineTo (plot.getX(), baseline);
    area.closeSubPath();
    return area;
}
} // namespace

void LFOVisualizer::drawLayer (juce::Graphics& g, const LayerKey& key, bool lit) const
{
    g.fillAll (key.ground);
    LfoDisplayBackdrop::paint (g, { key.width, key.height, key.background, key.gridMajor, key.gridMinor, key.trace, key.bipolar });

    const auto frame = LfoDisplayBackdrop::frameFor (key.width, key.height);
    const auto plot = LfoDisplayBackdrop::plotFor (key.width, key.height);

    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
        return;

    juce::Path outline;
    outline.addRoundedRectangle (frame, 6.0f);
    g.reduceClipRegion (outline);

    const auto shapePath = periodicShapePath (plot, key.shape, key.bipolar);
    const auto area = areaUnder (shapePath, plot, LfoDisplayBackdrop::yOfValue (plot, 0.0f, key.bipolar));
    g.setGradientFill (key.light ? juce::ColourGradient::vertical (key.fillTop, plot.getY(), key.fillBottom, plot.getBottom())
                                 : juce::ColourGradient::vertical (key.trace.withAlpha (0.42f), plot.getY(), key.trace.withAlpha (0.015f), plot.getBottom()));
    g.fillPath (area);

    // Lit, the area under the trace up to the marker takes the accent.
    if (lit)
    {
        g.setGradientFill (juce::ColourGradient::vertical (key.accent.withAlpha ((juce::uint8) 61), plot.getY(), key.trace.withAlpha (0.0f), plot.getBottom()));
        g.fillPath (area);
    }

    strokeTrace (g, shapePath, key.trace.withAlpha (0.13f), 8.0f, true);
    strokeTrace (g, shapePath, key.trace.withAlpha (0.26f), 4.6f, true);
    strokeTrace (g, shapePath, key.trace.withAlpha ((juce::uint8) 224), 2.1f, true);

    if (lit)
    {
        strokeTrace (g, shapePath, key.accent.withAlpha (0.72f), 1.15f, true);
        strokeTrace (g, shapePath, juce::Colours::white.withAlpha (0.28f), 0.65f, true);
    }
}

void LFOVisualizer::findLitRows (int scale)
{
    litRows.assign ((size_t) layerKey.width, {});
    const juce::Image::BitmapData unlit (unlitLayer, juce::Image::BitmapData::readOnly), lit (litLayer, juce::Image::BitmapData::readOnly);
    const auto pixelBytes = (size_t) unlit.pixelStride;

    for (int x = 0; x < unlit.width; ++x)
    {
        auto& rows = litRows[(size_t) juce::jmin (x / scale, layerKey.width - 1)];
        for (int y = 0; y < unlit.height; ++y)
            if (std::memcmp (unlit.getPixelPointer (x, y), lit.getPixelPointer (x, y), pixelBytes) != 0)
            {
                const juce::Range<int> row (y / scale, y / scale + 1);
                rows = rows.isEmpty() ? row : rows.getUnionWith (row);
            }
    }
}

void LFOVisualizer::paintPeriodic (juce::Graphics& g, const Frame& frame, const LayerKey& key, const std::array<juce::Rectangle<int>, 2>& bare)
{
    if (unlitLayer.isNull() || ! (key == layerKey))
    {
        const auto w = juce::jmax (1, juce::roundToInt ((float) key.width * key.scale));
        const auto h = juce::jmax (1, juce::roundToInt ((float) key.height * key.scale));
        const auto glass = LfoDisplayBackdrop::frameFor (key.width, key.height);
        juce::Path glassOutline;
        glassOutline.addRoundedRectangle (glass, 6.0f);

        for (auto [layer, glassLayer] : { std::pair { &unlitLayer, &unlitGlassLayer }, std::pair { &litLayer, &litGlassLayer } })
        {
            *layer = juce::Image (juce::Image::RGB, w, h, false);
            {
                juce::Graphics into (*layer);
                into.addTransform (juce::AffineTransform::scale (key.scale));
                drawLayer (into, key, layer == &litLayer);
            }
            // The sheen blends once over each pixel: over the kept shape it leaves what it leaves over
            // the shape laid first.
            *glassLayer = layer->createCopy();
            juce::Graphics into (*glassLayer);
            into.addTransform (juce::AffineTransform::scale (key.scale));
            fillSheen (into, glassOutline, glass);
        }

        layerKey = key;
        litRows.clear();
        if (key.scale == std::round (key.scale))
            findLitRows ((int) key.scale);
    }

    // The shape is lit from its start up to the phase: the two images meet there. Only the part of each
    // that the repaint needs is copied.
    const auto split = splitColumn (frame.phase);
    const auto wholePixels = key.scale == std::round (key.scale);
    const auto copy = [&] (const juce::Image& layer, juce::Rectangle<int> part)
    {
        if (part.isEmpty())
            return;

        // At a fractional scale the image is laid whole, resampled as it always was, under a clip.
        if (! wholePixels)
        {
            juce::Graphics::ScopedSaveState clipped (g);
            g.reduceClipRegion (part);
            g.drawImage (layer, juce::Rectangle<float> ((float) key.width, (float) key.height));
            return;
        }

        const auto s = (int) key.scale;
        g.drawImage (layer, part.getX(), part.getY(), part.getWidth(), part.getHeight(), part.getX() * s, part.getY() * s, part.getWidth() * s,
                     part.getHeight() * s);
    };
    const auto layPart = [&] (const juce::Image& unlit, const juce::Image& lit, juce::Rectangle<int> part)
    {
        copy (unlit, part.getIntersection ({ split, 0, key.width - split, key.height }));
        copy (lit, part.getIntersection ({ 0, 0, split, key.height }));
    };
    // Laid an area the last refresh repainted at a time, and then wherever else the clip reaches: a part the
    // clip holds whole is copied with no clipping of its own, where the clip's bounds would be clipped to
    // the clip's every piece.
    const auto lay = [&] (const juce::Image& unlit, const juce::Image& lit)
    {
        const auto needed = g.getClipBounds().getIntersection ({ key.width, key.height });
        juce::RectangleList<int> beyond (needed);
        beyond.subtract (repainted);
        for (const auto& area : repainted)
            layPart (unlit, lit, area.getIntersection (needed));
        for (const auto& area : beyond)
            if (g.clipRegionIntersects (area))
                layPart (unlit, lit, area);
    };

    // Resampled, the sheen would be resampled with the shape: it is laid over the whole paint instead.
    if (! wholePixels)
    {
        lay (unlitLayer, litLayer);
        return;
    }

    lay (unlitGlassLayer, litGlassLayer);
    for (const auto& box : bare)
    {
        if (box.isEmpty() || ! g.clipRegionIntersects (box))
            continue;
        juce::Graphics::ScopedSaveState boxState (g);
        g.reduceClipRegion (box);
        lay (unlitLayer, litLayer);
    }
}

void LFOVisualizer::paintRandom (juce::Graphics& g, const Frame& frame, const LfoPanelSkin& skin, juce::Colour trace, juce::Colour accent,
                                 const juce::Path& outline)
{
    const auto light = skin.lightSkin || skin.visualLightSkin;
    const auto plot = LfoDisplayBackdrop::plotFor (getWidth(), getHeight());
    const auto value = frame.value;
    const auto bipolar = frame.bipolar;
    const auto phase = frame.phase;
    const auto baseline = LfoDisplayBackdrop::yOfValue (plot, 0.0f, bipolar);

    g.reduceClipRegion (outline);

    if (plot.getWidth() <= 0.0f || plot.getHeight() <= 0.0f)
        return;

    juce::Path shapePath, progressPath, remainderPath;
    const auto count = juce::jmax (1, frame.trailCount);
    const auto slot = plot.getWidth() / (float) count;
    const auto glide = frame.shape == (int) LfoShape::sampleAndGlide;

    // Newest at the left: the running cycle, then the archive from newest to oldest.
    for (int m = 0; m < count; ++m)
    {
        const auto y = LfoDisplayBackdrop::yOfValue (plot, frame.trailCount == 0 ? value : frame.trailValues[(size_t) (frame.trailCount - 1 - m)], bipolar);
        const auto left = plot.getX() + (float) m * slot;

        if (m == 0)
            shapePath.startNewSubPath (left, y);
        else
            shapePath.lineTo (glide ? left + slot / 4.0f : left, y);

        shapePath.lineTo (left + slot, y);
    }

    const juce::Point<float> marker { plot.getX() + slot * phase, LfoDisplayBackdrop::yOfValue (plot, value, bipolar) };
    progressPath.startNewSubPath (plot.getX(), marker.y);
    progressPath.lineTo (marker);

    if (! glide || phase < 0.995f)
    {
        remainderPath.startNewSubPath (marker);
        remainderPath.lineTo (plot.getX() + slot, marker.y);
    }

    g.setGradientFill (light ? juce::ColourGradient::vertical (skin.visualFillTop, plot.getY(), skin.visualFillBottom, plot.getBottom())
                             : juce::ColourGradient::vertical (trace.withAlpha (0.26f), plot.getY(), trace.withAlpha (0.01f), plot.getBottom()));
    g.fillPath (areaUnder (shapePath, plot, baseline));

    strokeTrace (g, shapePath, trace.withAlpha (0.15f), 7.0f, false);
    strokeTrace (g, shapePath, trace.withAlpha (0.25f), 4.0f, false);
    strokeTrace (g, shapePath, trace.withAlpha ((juce::uint8) 224), 2.15f, false);
    strokeTrace (g, progressPath, accent.withAlpha (0.62f), 1.05f, false);
    strokeTrace (g, progressPath, juce::Colours::white.withAlpha (0.2f), 0.48f, false);

    // One slot per cycle, the running one at the left.
    if (slot > 1.0f)
    {
        g.setColour (trace.withAlpha ((juce::uint8) 14));
        for (auto k = 1; plot.getX() + (float) k * slot < plot.getRight() - 1.0f; ++k)
            g.drawLine (plot.getX() + (float) k * slot, plot.getY(), plot.getX() + (float) k * slot, plot.getBottom(), 0.75f);
    }

    if (frame.shape == (int) LfoShape::sampleAndHold)
    {
        const auto left = plot.getX();
        g.setColour (trace.withAlpha ((juce::uint8) 26));
        g.drawLine (left, marker.y, left + slot, marker.y, 3.6f);
        g.setColour (accent.withAlpha ((juce::uint8) 107));
        g.drawLine (left, marker.y, juce::jlimit (plot.getX(), plot.getRight(), marker.x), marker.y, 1.05f);
        g.drawEllipse (juce::Rectangle<float> (5.2f, 5.2f).withCentre ({ left + 4.6f, marker.y }), 0.85f);
    }
    else
    {
        strokeTrace (g, remainderPath, trace.withAlpha ((juce::uint8) 28), 0.9f, false);
    }
}

void LFOVisualizer::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    // A light skin draws the display in its visual colours; the others trace in the look's thumb colour.
    const LfoPanelSkin skin (takeSkinPaletteInEffect (*this, palette));

    if (lfos == nullptr)
    {
        g.fillAll (skin.moduleWell().withAlpha (1.0f));
        return;
    }

    const auto light = skin.lightSkin || skin.visualLightSkin;
    const auto trace = light ? skin.visualTrace : findColour (juce::Slider::thumbColourId);
    const auto accent = light ? skin.visualAccent : trace.brighter (0.48f);
    const auto frameArea = LfoDisplayBackdrop::frameFor (getWidth(), getHeight());
    const auto frame = getShownFrame();
    const auto random = isRandomLfoShape (frame.shape);

    if (outlineFor != frameArea)
    {
        outlineFor = frameArea;
        outline.clear();
        outline.addRoundedRectangle (frameArea, 6.0f);
    }

    // The marker glows brighter the further the LFO swings; the glass's rounded edge cuts its glow where
    // it reaches that far.
    const auto marker = markerOf (frame);
    const auto glow = juce::Rectangle<float> (kMarkerGlow, kMarkerGlow).withCentre (marker);
    // Most frames repaint a strip round the marker, away from the label in the corner.
    const juce::Rectangle<int> labelArea (juce::roundToInt (frameArea.getX() + 7.0f),
                                          juce::roundToInt (frameArea.getY() + 5.0f) + juce::roundToInt (juce::jmax (frameArea.getHeight() - 10.0f, 0.0f)) - 12, 26, 11);
    const auto labelDrawn = g.clipRegionIntersects (labelArea);
    const auto [sheenStart, sheenEnd] = sheenEnds (frameArea);
    const auto sheenArea = sheenExtent (frameArea, sheenStart, sheenEnd);
    const auto scale = juce::jlimit (0.25f, 8.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    // Where the kept shape holds the sheen, the marker and the label are drawn over it bare, and the sheen
    // laid over them after.
    const auto sheenKept = ! random && scale == std::round (scale);
    std::array<juce::Rectangle<int>, 2> bare {};
    if (sheenKept)
        bare = { glow.getSmallestIntegerContainer().getIntersection (sheenArea),
                 labelDrawn ? labelArea.expanded (2).getIntersection (sheenArea) : juce::Rectangle<int>() };

    {
        juce::Graphics::ScopedSaveState shapeState (g);

        if (random)
        {
            g.fillAll (skin.moduleWell().withAlpha (1.0f));
            backdrop.draw (g, { getWidth(), getHeight(), skin.visualBackground, skin.visualGridMajor, skin.visualGridMinor, trace, frame.bipolar });
            paintRandom (g, frame, skin, trace, accent, outline);
        }
        else
        {
            paintPeriodic (g, frame,
                           { getWidth(), getHeight(), frame.shape, frame.bipolar, light, scale, skin.moduleWell().withAlpha (1.0f), trace, accent, skin.visualFillTop,
                             skin.visualFillBottom, skin.visualGridMajor, skin.visualGridMinor, skin.visualBackground },
                           bare);
        }
    }

    const auto markerValue = random ? frame.value : lfoShapeValue (frame.shape, frame.markerPhase(), frame.bipolar);
    const auto strength = juce::jlimit (0.42f, 0.92f, (frame.bipolar ? std::abs (markerValue) : markerValue) * 0.5f + 0.42f);
    {
        juce::Graphics::ScopedSaveState markerState (g);
        // Within its box each ellipse's edges are found over its own few rows, not over the whole clip.
        g.reduceClipRegion (glow.getSmallestIntegerContainer());

        if (! frameArea.reduced (6.0f, 0.0f).contains (glow) && ! frameArea.reduced (0.0f, 6.0f).contains (glow))
            g.reduceClipRegion (outline);

        g.setColour (accent.withAlpha (juce::jlimit (0.0f, 1.0f, strength * 0.15f)));
        g.fillEllipse (glow);
        g.setColour (accent.withAlpha (juce::jlimit (0.0f, 1.0f, strength * 0.66f)));
        g.drawEllipse (juce::Rectangle<float> (9.2f, 9.2f).withCentre (marker), 1.0f);
        g.setColour (juce::Colours::white.withAlpha (juce::jlimit (0.0f, 1.0f, strength * 0.92f)));
        g.fillEllipse (juce::Rectangle<float> (4.5f, 4.5f).withCentre (marker));
    }

    if (labelDrawn)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 184));
        g.setFont (juce::Font (kSmallestTextHeight, juce::Font::bold));
        g.drawText (label, labelArea, juce::Justification::centredLeft, false);
    }

    // A faint sheen across the glass from the top left: one fill, kept as an image, and laid only where
    // it is not yet clear (over the bare boxes alone where the shape's images hold it). The key is refilled
    // in place and the drawing holds only the view, so a paint allocates for neither.
    sheenKey.clear();
    sheenKey.add (getWidth()).add (getHeight());
    const auto laySheen = [this, &g] (juce::Rectangle<int> area, juce::Rectangle<int> laidBefore)
    {
        juce::Graphics::ScopedSaveState sheenState (g);
        if (! g.reduceClipRegion (area))
            return;
        g.excludeClipRegion (laidBefore);
        sheenLayer.paint (g, getLocalBounds(), sheenKey, [this] (juce::Graphics& layer)
                          { fillSheen (layer, outline, outlineFor); });
    };

    if (! sheenKept)
        laySheen (sheenArea, {});
    else
        for (size_t i = 0; i < bare.size(); ++i)
            if (! bare[i].isEmpty())
                laySheen (bare[i], i == 0 ? juce::Rectangle<int>() : bare[0]);
}
} // namespace OMBRIX::UI
