#include "ui/visualisers/MandalaVisualizer.h"

#include "ui/common/Geometry.h"
#include "ui/rendering/ConvexRowBands.h"
#include "ui/visualisers/HalfTurnCopy.h"
#include "ui/visualisers/VisualColours.h"
#include "ui/visualisers/VisualiserSkin.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OMBRIX::UI
{
using namespace VisualColours;

namespace
{
/** Where a petal's trace point lies, as a fraction of its layer's radius: the trace's ±1 spans
    from `inner` to 0.95. */
float petalRadiusFraction (float sample, float inner) noexcept
{
    return (0.95f - inner) * (sample + 1.0f) * 0.5f + inner;
}

float innerFraction (int detailMode) noexcept
{
    return detailMode == 1 ? 0.3f : 0.25f;
}

/** The radius of the hexagon's corners, in units, for a view of the size. */
float hexagonRadius (float width, float height) noexcept
{
    return juce::jmin (width, height) * 0.48f * 0.85f;
}

/** Whether device pixels a unit come whole (1, 2, 3...), so that half a turn about the view's
    centre maps device pixels onto device pixels. */
bool isWholePixelScale (float scale) noexcept
{
    return scale >= 1.0f && scale == std::round (scale);
}

/** The bounds of an outline of straight edges turned by t: those of its turned corners. A path's
    own turned bounds hold its box's turned corners: a circle's, 1.4 times as wide at an eighth of a turn. */
juce::Rectangle<float> turnedBounds (const juce::Path& outline, const juce::AffineTransform& t)
{
    auto low = juce::Point<float> (std::numeric_limits<float>::max(), std::numeric_limits<float>::max()), high = -low;
    forEachCorner (outline, [&] (juce::Point<float> corner)
                   {
                       corner = corner.transformedBy (t);
                       low = { juce::jmin (low.x, corner.x), juce::jmin (low.y, corner.y) };
                       high = { juce::jmax (high.x, corner.x), juce::jmax (high.y, corner.y) }; });
    return low.x <= high.x ? juce::Rectangle<float>::leftTopRightBottom (low.x, low.y, high.x, high.y) : juce::Rectangle<float>();
}

/** How far from centre the corners of an outline of straight edges reach. */
float farthestCorner (const juce::Path& outline, juce::Point<float> centre)
{
    auto farthest = 0.0f;
    forEachCorner (outline, [&] (juce::Point<float> corner)
                   { farthest = juce::jmax (farthest, centre.getDistanceFrom (corner)); });
    return farthest;
}
} // namespace

MandalaShapeParameters MandalaShapeParameters::clamped() const noexcept
{
    auto c = *this;
    const auto limit = [] (float v, float lo, float hi)
    { return std::isfinite (v) ? juce::jlimit (lo, hi, v) : lo; };
    c.coreIntensity = limit (coreIntensity, 0.0f, 2.0f);
    c.lineWidthScale = limit (lineWidthScale, 0.25f, 3.0f);
    c.haloIntensity = limit (haloIntensity, 0.0f, 2.0f);
    c.fillIntensity = limit (fillIntensity, 0.0f, 2.0f);
    c.overallIntensity = limit (overallIntensity, 0.0f, 1.5f);
    return c;
}

bool MandalaShapeParameters::operator== (const MandalaShapeParameters& o) const noexcept
{
    return primaryOverride.getARGB() == o.primaryOverride.getARGB() && secondaryOverride.getARGB() == o.secondaryOverride.getARGB()
           && outlineColour.getARGB() == o.outlineColour.getARGB() && coreDotColour.getARGB() == o.coreDotColour.getARGB()
           && innerDotColour.getARGB() == o.innerDotColour.getARGB() && glowColour.getARGB() == o.glowColour.getARGB()
           && coreIntensity == o.coreIntensity && lineWidthScale == o.lineWidthScale && haloIntensity == o.haloIntensity
           && fillIntensity == o.fillIntensity && overallIntensity == o.overallIntensity;
}

//==============================================================================
MandalaVisualizer::MandalaVisualizer() : MandalaVisualizer (makeAwakeClock()) {}

MandalaVisualizer::MandalaVisualizer (ActivityClock& activity) : MandalaVisualizer (activity, nullptr) {}

MandalaVisualizer::MandalaVisualizer (std::unique_ptr<ActivityClock> own) : MandalaVisualizer (*own, std::move (own)) {}

MandalaVisualizer::MandalaVisualizer (ActivityClock& activity, std::unique_ptr<ActivityClock>&& own)
    : ownClock (std::move (own)), frames (activity, *this, kTimerMs, [this]
                                          { timerCallback(); })
{
    clock.setSource ([&activity]
                     { return activity.getAnimationMs(); });
    traceBuffer.clear();
    frameMs = clock.nowMs();
    repaint();
    frames.start();
}

MandalaVisualizer::~MandalaVisualizer() = default;

void MandalaVisualizer::setDetailMode (int mode)
{
    if (mode == detailMode)
        return;
    detailMode = mode;
    traceBuffer.setSize (1, mode == 1 ? 1024 : 256);
    traceBuffer.clear();
    ++traceRevision;
    repaint();
}

void MandalaVisualizer::setPulseMode (int mode)
{
    if (mode != pulseMode)
    {
        pulseMode = mode;
        repaint();
    }
}

void MandalaVisualizer::setStyleVariant (int variant)
{
    if (variant != styleVariant)
    {
        styleVariant = variant;
        repaint();
    }
}

void MandalaVisualizer::setColours (juce::Colour primary, juce::Colour secondary)
{
    if (coloursLocked || (primary == primaryColour && secondary == secondaryColour))
        return;
    primaryColour = primary;
    secondaryColour = secondary;
    repaint();
}

void MandalaVisualizer::setFixedColours (juce::Colour primary, juce::Colour secondary)
{
    primaryColour = primary;
    secondaryColour = secondary;
    coloursLocked = true;
    repaint();
}

void MandalaVisualizer::setShapeParameters (const MandalaShapeParameters& parameters)
{
    const auto c = parameters.clamped();
    if (shapeParametersActive && c == shape)
        return;
    shape = c;
    shapeParametersActive = true;
    repaint();
}

void MandalaVisualizer::resetShapeParameters()
{
    if (! shapeParametersActive)
        return;
    shape = {};
    shapeParametersActive = false;
    repaint();
}

void MandalaVisualizer::applySkinPalette (const SkinPalette& skin)
{
    visualizerPalette = skin.visualizer;
    accentColours = skin.accents;
    skinThemed = VisualiserSkin::themesVisualisers (skin);
    if (skinThemed && ! coloursLocked)
    {
        primaryColour = accentColours.primary;
        secondaryColour = accentColours.secondary;
    }
    repaint();
}

void MandalaVisualizer::pushWaveform (const juce::AudioBuffer<float>& frame)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto n = frame.getNumSamples();
    if (n <= 0 || frame.getNumChannels() < 1)
        return;

    int count = detailMode == 1 ? 1024 : 256;
    if (liveMode.load())
    {
        const auto now = (juce::uint32) clock.nowMs();
        if (now - lastLiveUpdateMs < 30u)
            return;
        lastLiveUpdateMs = now;
        count = 256;
    }

    scratchBuffer.setSize (1, count, false, false, true);
    const auto* s = frame.getReadPointer (0);
    auto* out = scratchBuffer.getWritePointer (0);
    const auto step = (float) (n - 1) / (float) (count - 1);
    for (int i = 0; i < count; ++i)
    {
        const auto pos = (float) i * step;
        const auto k = juce::jmin ((int) pos, n - 1);
        const auto next = juce::jmin (k + 1, n - 1);
        const auto v = s[k] + (s[next] - s[k]) * (pos - (float) k);
        out[i] = std::isfinite (v) ? v : 0.0f;
    }
    ++framesReceived;
    // The owner's feed hands the same frame on while the table stands still: then nothing changes.
    const auto same = hasFrame.load() && traceBuffer.getNumSamples() == count
                      && std::equal (out, out + count, traceBuffer.getReadPointer (0));
    if (same)
    {
        pushedSinceTick = true;
        return;
    }
    // The first frame brings the whole drawing; later ones change the petals alone, where the last
    // trace's were and where the new one's are.
    const auto before = getFrameArea();
    traceBuffer.makeCopyOf (scratchBuffer, true);
    ++traceRevision;
    const auto first = ! hasFrame.exchange (true);
    frameMs = clock.nowMs();
    repaint (first ? getDrawnArea() : before.getUnion (getFrameArea()));
}

void MandalaVisualizer::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}

void MandalaVisualizer::timerCallback()
{
    // The clock runs this only while the view shows; a still moment has nothing new to draw, but
    // a frame handed on since the last tick is shown at once, as a new one would be.
    const auto pushed = std::exchange (pushedSinceTick, false);
    if (! hasFrame.load() || (clock.nowMs() == frameMs && ! pushed))
        return;
    frameMs = clock.nowMs();
    repaint (getFrameArea());
}

//==============================================================================
void MandalaVisualizer::setRockAngle (float radians)
{
    if (radians == rockAngle)
        return;
    const auto before = getDrawnArea();
    rockAngle = radians;
    repaint (before.getUnion (getDrawnArea()));
}

const juce::Path& MandalaVisualizer::getHexagon() const
{
    auto& kept = keptHexagon;
    if (kept.width == getWidth() && kept.height == getHeight() && kept.rockAngle == rockAngle)
        return kept.path;
    const auto w = (float) getWidth(), h = (float) getHeight();
    kept.path = flatTopHexagon ({ w * 0.5f, h * 0.5f }, hexagonRadius (w, h));
    kept.path.applyTransform (juce::AffineTransform::rotation (rockAngle, w * 0.5f, h * 0.5f));
    kept.width = getWidth();
    kept.height = getHeight();
    kept.rockAngle = rockAngle;
    kept.rowsFound = false;
    return kept.path;
}

const juce::RectangleList<int>& MandalaVisualizer::getHexagonRows() const
{
    const auto& hexagon = getHexagon();
    auto& kept = keptHexagon;
    if (! kept.rowsFound)
    {
        convexRowBands (hexagon, 8, kept.rows);
        kept.rowsFound = true;
    }
    return kept.rows;
}

juce::Rectangle<int> MandalaVisualizer::getDrawnArea() const
{
    return getDrawnArea (getHexagon());
}

juce::Rectangle<int> MandalaVisualizer::getDrawnArea (const juce::Path& hexagon)
{
    // The hexagon and the half width of the widest outline stroked along it, with a pixel of smoothing.
    return hexagon.getBounds().expanded (3.0f).getSmallestIntegerContainer().expanded (1);
}

juce::Rectangle<int> MandalaVisualizer::getFrameArea() const
{
    const auto drawn = getDrawnArea();
    if (pulseMode == 1)
        return drawn;
    // Only the petals move from frame to frame: the backdrop, glow, outline and dots stand still.
    // The turned lays reach a diagonal and a half past the petals' pixels.
    // A trace beyond ±1 draws its petals past their usual reach.
    const auto inner = innerFraction (detailMode);
    const auto* trace = traceBuffer.getReadPointer (0);
    const auto [lowest, highest] = std::minmax_element (trace, trace + traceBuffer.getNumSamples());
    const auto beyond = juce::jmax (0.0f, std::abs (petalRadiusFraction (*lowest, inner)) - 0.95f,
                                    std::abs (petalRadiusFraction (*highest, inner)) - 0.95f);
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto P = hexagonRadius (w, h) * 0.92f;
    const auto reach = getPetalReach (1.02f, P) + beyond * 1.02f * P + 3.0f;
    const auto petals = juce::Rectangle<float> (w * 0.5f - reach, h * 0.5f - reach, 2.0f * reach, 2.0f * reach);
    return drawn.getIntersection (petals.getSmallestIntegerContainer());
}

float MandalaVisualizer::getPetalReach (float radiusScale, float P) const noexcept
{
    // The petals reach 0.95 of their radius scale, the strokes half their width beyond, and the
    // edges a pixel of smoothing.
    const auto lineWidthScale = shapeParametersActive && skinThemed ? shape.lineWidthScale : 1.0f;
    return 0.95f * radiusScale * P + 1.25f * lineWidthScale + 2.0f;
}

bool MandalaVisualizer::LayerKey::operator== (const LayerKey& o) const noexcept
{
    return width == o.width && height == o.height && scale == o.scale && traceRevision == o.traceRevision && step == o.step
           && detail == o.detail && outer == o.outer && inner == o.inner && factors == o.factors;
}

void MandalaVisualizer::paint (juce::Graphics& g)
{
    if (! hasFrame.load())
        return;

    const auto w = (float) getWidth(), h = (float) getHeight();
    const juce::Point<float> c (w * 0.5f, h * 0.5f);
    const auto R = hexagonRadius (w, h);
    const auto P = R * 0.92f;
    // The rocking turns everything about the centre, as a turned component would, but the turn is
    // laid into the drawing itself: under a turned context every clip and fill costs far more.
    const auto rock = juce::AffineTransform::rotation (rockAngle, c.x, c.y);
    const auto& hexagon = getHexagon();
    const auto nowMs = frameMs;

    // Everything lies within the hexagon and its outline's width: the clip is narrowed to a
    // rectangle round it first, so that the hexagon's clip is built over those rows alone.
    const juce::Graphics::ScopedSaveState whole (g);
    g.reduceClipRegion (getDrawnArea (hexagon));

    const auto styled = shapeParametersActive && skinThemed;
    const auto factors = styled ? shape : MandalaShapeParameters {};
    const auto outer = styled && shape.primaryOverride.getAlpha() != 0 ? shape.primaryOverride : primaryColour;
    const auto inner = styled && shape.secondaryOverride.getAlpha() != 0 ? shape.secondaryOverride : secondaryColour;
    const auto backdrop = skinThemed && styleVariant != 0;
    const auto glowing = styled && shape.glowColour.getAlpha() != 0;
    const auto outlined = styled && shape.outlineColour.getAlpha() != 0;
    const auto dotted = styled && shape.coreDotColour.getAlpha() != 0;

    const auto n = traceBuffer.getNumSamples();
    LayerKey key;
    auto cache = false;
    if (n > 1)
    {
        key.width = getWidth();
        key.height = getHeight();
        key.scale = g.getInternalContext().getPhysicalPixelScaleFactor();
        key.traceRevision = traceRevision;
        key.step = juce::jmax (1, liveMode.load() ? n / 128 : 1);
        key.detail = detailMode;
        key.outer = outer.getARGB();
        key.inner = inner.getARGB();
        key.factors = factors;
        const auto sameKey = key == candidateKey;
        candidateKey = key;
        candidateHold.paint (sameKey);
        // A trace that changes from paint to paint (a moving table) is drawn straight into the
        // picture; one that has held for a few paints, or follows one that held for two, is drawn
        // once into the layer images.
        cache = key == layerKey || candidateHold.paintsOfKey() >= kPaintsBeforeCaching || candidateHold.previousKeyHeld();
    }
    const auto halfTurned = cache && isWholePixelScale (key.scale);
    // Petals laid half-turned take the hexagon's clip into their image, over its upper rows alone:
    // the picture needs it only for what else is drawn inside.
    const auto clipsPicture = ! halfTurned || backdrop || glowing || outlined || dotted;

    {
        juce::Graphics::ScopedSaveState save (g);
        if (clipsPicture)
            g.reduceClipRegion (hexagon);

        if (backdrop)
            paintBackdrop (g, hexagon, rock);

        if (glowing)
        {
            const auto a = shape.glowColour.getAlpha();
            juce::ColourGradient glow (shape.glowColour.withAlpha ((juce::uint8) juce::roundToInt (a * 0.42f)), c.x, c.y,
                                       juce::Colours::transparentBlack, c.x + 0.98f * P, c.y, true);
            glow.addColour (0.62, shape.glowColour.withAlpha ((juce::uint8) juce::roundToInt (a * 0.1f)));
            g.setGradientFill (glow);
            juce::Path ellipse;
            ellipse.addEllipse (c.x - 0.96f * P, c.y - 0.74f * P, 1.92f * P, 1.48f * P);
            g.fillPath (ellipse, rock);
        }
        if (outlined)
        {
            g.setColour (shape.outlineColour);
            g.strokePath (hexagon,
                          juce::PathStrokeType (shape.lineWidthScale * 0.55f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        if (n > 1)
        {
            const auto t = (float) nowMs;
            const auto turn = [&] (float rotationFactor)
            { return t * 0.0005f * rotationFactor + rockAngle; };
            if (! cache)
            {
                const auto outerTurn = juce::AffineTransform::rotation (turn (1.0f), c.x, c.y);
                const auto innerTurn = juce::AffineTransform::rotation (turn (-0.5f), c.x, c.y);
                drawPetalLayer (g, c, P, key.step, 1.02f, outer, 0.1f, true, factors, outerTurn);
                drawPetalLayer (g, c, P, key.step, 0.62f, inner, 0.1f, true, factors, innerTurn);
                drawPetalLayer (g, c, P, key.step, 1.0f, outer, 0.5f, true, factors, outerTurn);
                drawPetalLayer (g, c, P, key.step, 0.6f, inner, 0.8f, true, factors, innerTurn);
                drawPetalLayer (g, c, P, key.step, 1.0f, outer, 1.0f, false, factors, outerTurn);
                drawPetalLayer (g, c, P, key.step, 0.6f, inner, 1.0f, false, factors, innerTurn);
            }
            else
            {
                if (! (key == layerKey))
                    renderTurningLayers (key, c, P, outer, inner);
                // The images hold their own opacity.
                g.setOpacity (1.0f);
                const std::array<float, 2> turns { turn (turningLayers[0].rotationFactor), turn (turningLayers[1].rotationFactor) };
                if (halfTurned)
                {
                    layHalfTurned (g, key.scale, turns, clipsPicture ? nullptr : &hexagon);
                }
                else
                {
                    const auto toUnits = 1.0f / key.scale;
                    for (size_t k = 0; k < turningLayers.size(); ++k)
                    {
                        const auto& layer = turningLayers[k];
                        const auto turned = layer.turnedAbout (c * key.scale, turns[k]).scaled (toUnits);
                        // The turned lay resamples every pixel of its rectangle: only those near the
                        // petals can change.
                        const juce::Graphics::ScopedSaveState laid (g);
                        g.reduceClipRegion (layer.footprint.getOutline(), turned);
                        g.drawImageTransformed (layer.image, turned);
                    }
                }
            }
        }

        if (dotted)
        {
            const auto e = juce::jmax (2.0f, 0.072f * P);
            g.setColour (shape.coreDotColour);
            g.fillEllipse (c.x - e, c.y - e, 2.0f * e, 2.0f * e);
            if (shape.innerDotColour.getAlpha() != 0)
            {
                const auto d = juce::jmax (1.0f, 0.48f * e);
                g.setColour (shape.innerDotColour);
                g.fillEllipse (c.x - d, c.y - d, 2.0f * d, 2.0f * d);
            }
        }
    }

    if (pulseMode == 1)
    {
        const auto p = std::sin ((float) ((juce::uint32) nowMs) * 0.003f) * 0.15f + 0.85f;
        const auto colour = skinThemed && styleVariant != 0 ? accentColours.primaryHalf : juce::Colour (0xff20a0e0);
        if (detailMode == 1)
        {
            const juce::PathStrokeType soft (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
            g.setColour (at (colour, 0.4f * p));
            g.strokePath (hexagon, soft);
            g.setColour (at (colour, p));
            g.strokePath (hexagon, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
        else
        {
            g.setColour (at (colour, p));
            g.strokePath (hexagon, juce::PathStrokeType (1.5f));
        }
    }
}

juce::AffineTransform MandalaVisualizer::TurningLayer::turnedAbout (juce::Point<float> centre, float turn) const
{
    return juce::AffineTransform::translation ((float) origin.x, (float) origin.y).rotated (turn, centre.x, centre.y);
}

void MandalaVisualizer::layHalfTurned (juce::Graphics& g, float scale, const std::array<float, 2>& turns, const juce::Path* hexagon)
{
    // Six petals round the centre look the same half a turn on, and at a whole pixel scale the
    // centre (half the view's size) lies on a device pixel's corner or middle, so that half a turn
    // maps device pixels onto device pixels: the layers are resampled over the upper rows alone
    // and the lower rows copied from them.
    jassert (isWholePixelScale (scale));
    const auto whole = (int) scale;
    const juce::Point<int> doubledCentre (getWidth() * whole, getHeight() * whole);
    const auto centre = doubledCentre.toFloat() * 0.5f;

    std::array<juce::AffineTransform, 2> turned;
    juce::Rectangle<float> reach;
    for (size_t k = 0; k < turningLayers.size(); ++k)
    {
        const auto& layer = turningLayers[k];
        turned[k] = layer.turnedAbout (centre, turns[k]);
        if (! layer.footprint.getOutline().isEmpty())
        {
            const auto bounds = turnedBounds (layer.footprint.getOutline(), turned[k]);
            reach = reach.isEmpty() ? bounds : reach.getUnion (bounds);
        }
    }
    if (reach.isEmpty())
        return;
    // Where both footprints lie well inside the hexagon's inner circle, its clip covers every pixel
    // they reach whole, which leaves those pixels as they are: the layers are laid without it.
    const auto innerRadius = hexagonRadius ((float) getWidth(), (float) getHeight()) * std::cos (juce::MathConstants<float>::pi / 6.0f) * scale;
    if (hexagon != nullptr && juce::jmax (turningLayers[0].footprintRadius, turningLayers[1].footprintRadius) + 2.0f < innerRadius)
        hexagon = nullptr;

    // The laid image is centred on the centre, so that the half turn maps it onto itself: a side
    // that holds the reach on both sides, odd where the centre lies on a pixel's middle.
    const auto span = [] (int doubled, float low, float high)
    {
        const auto extent = juce::jmax ((float) doubled * 0.5f - low, high - (float) doubled * 0.5f);
        const auto side = doubled % 2 == 0 ? 2 * (int) std::ceil (extent) : 2 * (int) std::ceil (extent - 0.5f) + 1;
        return juce::Range<int> ((doubled - side) / 2, (doubled + side) / 2);
    };
    const auto columns = span (doubledCentre.x, reach.getX(), reach.getRight());
    const auto rows = span (doubledCentre.y, reach.getY(), reach.getBottom());
    const auto area = juce::Rectangle<int> (columns.getStart(), rows.getStart(), columns.getLength(), rows.getLength());

    // Only what the clip shows is laid, and its half-turned rows are what those are copied from.
    const auto shown = (g.getClipBounds() * whole).translated (-area.getX(), -area.getY());
    const auto mirrored = juce::Rectangle<int> (area.getWidth() - shown.getRight(), area.getHeight() - shown.getBottom(), shown.getWidth(),
                                                shown.getHeight());
    const auto needed = shown.getUnion (mirrored).getIntersection ({ area.getWidth(), area.getHeight() });
    if (needed.isEmpty())
        return;
    const auto at = juce::AffineTransform::translation ((float) area.getX(), (float) area.getY()).scaled (1.0f / scale);
    // Cut by the hexagon, the laid layers hold nothing beyond its rows: their lay passes over those alone.
    const auto lay = [&g, at, cut = hexagon != nullptr, this] (const juce::Image& laid)
    {
        const juce::Graphics::ScopedSaveState state (g);
        if (cut)
            g.reduceClipRegion (getHexagonRows());
        g.drawImageTransformed (laid, at);
    };

    LaidKey key;
    key.layers = layerKey;
    key.turns = turns;
    key.rockAngle = rockAngle;
    key.clippedToHexagon = hexagon != nullptr;
    key.area = area;
    key.laid = needed;
    // The Synth page's two oscillators show the same trace at the same size on one clock: the later
    // one lays the layers its peer laid at this moment.
    if (const auto* peer = peers.find ([this, &key] (const MandalaVisualizer& p)
                                       { return laysSameLayers (p, key); }))
    {
        ++laidLayerBorrows;
        lay (peer->laidLayers);
        return;
    }

    const auto rendered = needed.withBottom (juce::jmax (needed.getY(), juce::jmin (needed.getBottom(), firstHalfTurnedRow (area.getHeight()))));

    if (laidLayers.getWidth() != area.getWidth() || laidLayers.getHeight() != area.getHeight())
        laidLayers = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    else
        laidLayers.clear (rendered);
    {
        juce::Graphics lg (laidLayers);
        lg.reduceClipRegion (rendered);
        if (hexagon != nullptr)
            lg.reduceClipRegion (*hexagon, juce::AffineTransform::scale (scale).translated ((float) -area.getX(), (float) -area.getY()));
        for (size_t k = 0; k < turningLayers.size(); ++k)
        {
            const auto& layer = turningLayers[k];
            const auto into = turned[k].translated ((float) -area.getX(), (float) -area.getY());
            const juce::Graphics::ScopedSaveState laid (lg);
            lg.reduceClipRegion (layer.footprint.getOutline(), into);
            lg.drawImageTransformed (layer.image, into);
        }
    }
    copyUpperHalfTurned (laidLayers, needed);
    laidKey = key;
    lay (laidLayers);
}

bool MandalaVisualizer::LaidKey::laysAsMuchAs (const LaidKey& o) const noexcept
{
    auto sameDrawing = layers;
    sameDrawing.traceRevision = o.layers.traceRevision;
    return sameDrawing == o.layers && turns == o.turns && rockAngle == o.rockAngle && clippedToHexagon == o.clippedToHexagon && area == o.area
           && laid == o.laid;
}

bool MandalaVisualizer::laysSameLayers (const MandalaVisualizer& peer, const LaidKey& key) const
{
    // The peer's trace must still be the one its layers were laid from, and the same as this one's.
    const auto n = traceBuffer.getNumSamples();
    return peer.laidLayers.isValid() && peer.laidKey.laysAsMuchAs (key) && peer.laidKey.layers.traceRevision == peer.traceRevision
           && peer.traceBuffer.getNumSamples() == n && std::equal (traceBuffer.getReadPointer (0), traceBuffer.getReadPointer (0) + n, peer.traceBuffer.getReadPointer (0));
}

void MandalaVisualizer::paintBackdrop (juce::Graphics& g, const juce::Path& hexagon, juce::AffineTransform rock)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto from = juce::Point<float> (0.0f, 0.0f).transformedBy (rock), to = juce::Point<float> (w, h).transformedBy (rock);
    g.setGradientFill (juce::ColourGradient (VisualiserSkin::backdropTop (visualizerPalette), from, VisualiserSkin::backdropBottom (visualizerPalette),
                                             to, false));
    g.fillPath (hexagon);
    g.setColour (at (VisualiserSkin::rimColour (visualizerPalette), styleVariant == 2 ? 0.08f : 0.13f));
    g.strokePath (hexagon, juce::PathStrokeType (styleVariant == 3 ? 1.3f : 0.9f));
}

void MandalaVisualizer::renderTurningLayers (const LayerKey& key, juce::Point<float> c, float P, juce::Colour outer, juce::Colour inner)
{
    layerKey = key;
    ++layerRenders;
    const auto& f = key.factors;
    // Over each other the layers of one turn compose as they do laid one by one into the picture;
    // the outer and inner turns are laid in that order.
    for (size_t k = 0; k < turningLayers.size(); ++k)
    {
        auto& layer = turningLayers[k];
        const auto outerLayers = k == 0;
        layer.rotationFactor = outerLayers ? 1.0f : -0.5f;
        const auto reach = getPetalReach (outerLayers ? 1.02f : 0.62f, P) * key.scale;
        const auto area = juce::Rectangle<float> (c.x * key.scale - reach, c.y * key.scale - reach, 2.0f * reach, 2.0f * reach)
                              .getSmallestIntegerContainer();
        layer.origin = area.getPosition();
        if (layer.image.getWidth() == area.getWidth() && layer.image.getHeight() == area.getHeight())
            layer.image.clear (layer.image.getBounds());
        else
            layer.image = juce::Image (juce::Image::ARGB, juce::jmax (1, area.getWidth()), juce::jmax (1, area.getHeight()), true);
        {
            juce::Graphics lg (layer.image);
            lg.addTransform (juce::AffineTransform::scale (key.scale).translated ((float) -area.getX(), (float) -area.getY()));
            if (outerLayers)
            {
                drawPetalLayer (lg, c, P, key.step, 1.02f, outer, 0.1f, true, f);
                drawPetalLayer (lg, c, P, key.step, 1.0f, outer, 0.5f, true, f);
                drawPetalLayer (lg, c, P, key.step, 1.0f, outer, 1.0f, false, f);
            }
            else
            {
                drawPetalLayer (lg, c, P, key.step, 0.62f, inner, 0.1f, true, f);
                drawPetalLayer (lg, c, P, key.step, 0.6f, inner, 0.8f, true, f);
                drawPetalLayer (lg, c, P, key.step, 0.6f, inner, 1.0f, false, f);
            }
        }
        const auto centre = c * key.scale - area.getPosition().toFloat();
        layer.footprint.measure (layer.image, centre);
        layer.footprintRadius = farthestCorner (layer.footprint.getOutline(), centre);
    }
}

void MandalaVisualizer::drawPetalLayer (juce::Graphics& g, juce::Point<float> c, float P, int step, float radiusScale,
                                        juce::Colour colour, float alpha, bool fill, const MandalaShapeParameters& f, juce::AffineTransform turn)
{
    const auto inner = innerFraction (detailMode);
    const auto n = traceBuffer.getNumSamples();
    const auto* s = traceBuffer.getReadPointer (0);
    const auto sixth = juce::MathConstants<float>::pi / 3.0f;

    // Every layer is drawn at no turn, so all share one set of directions.
    auto& directions = petalDirections;
    if (directions.points != n || directions.step != step)
    {
        directions.cosSin.clear();
        for (int k = 0; k < 6; ++k)
        {
            const auto base = (float) k * sixth;
            for (int i = 0; i < n; i += step)
            {
                const auto angle = (float) i / (float) (n - 1) * sixth + base;
                directions.cosSin.emplace_back (std::cos (angle), std::sin (angle));
            }
        }
        directions.points = n;
        directions.step = step;
    }
    petalPath.clear();
    petalPath.preallocateSpace ((n / step + 1) * 18);
    const auto* direction = directions.cosSin.data();
    for (int k = 0; k < 6; ++k)
    {
        for (int i = 0; i < n; i += step, ++direction)
        {
            const auto r = petalRadiusFraction (s[i], inner) * radiusScale * P;
            const juce::Point<float> p (c.x + r * direction->x, c.y + r * direction->y);
            if (i == 0)
                petalPath.startNewSubPath (p);
            else
                petalPath.lineTo (p);
        }
        if (fill)
        {
            petalPath.lineTo (c);
            petalPath.closeSubPath();
        }
    }

    // The layers drawn into the turning images are drawn at no turn: their 1,536 points stay put.
    if (! turn.isIdentity())
        petalPath.applyTransform (turn);

    if (fill)
    {
        const auto a = alpha * f.fillIntensity * f.overallIntensity;
        juce::ColourGradient gradient (at (colour, a * 0.8f), c.x, c.y, juce::Colours::transparentBlack, c.x + P, c.y, true);
        gradient.addColour (0.4, at (colour, a * 0.2f));
        gradient.addColour (0.9, juce::Colours::transparentBlack);
        g.setGradientFill (gradient);
        g.fillPath (petalPath);
        return;
    }

    const auto core = at (towardWhite (colour, 0.5f), alpha * f.coreIntensity * f.overallIntensity);
    if (detailMode == 1)
    {
        g.setColour (at (towardWhite (colour, 0.71428573f), alpha * 0.4f * f.haloIntensity * f.overallIntensity));
        g.strokePath (petalPath, juce::PathStrokeType (2.5f * f.lineWidthScale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        g.setColour (core);
        g.strokePath (petalPath, juce::PathStrokeType (0.8f * f.lineWidthScale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
    else
    {
        g.setColour (core);
        g.strokePath (petalPath, juce::PathStrokeType (0.8f * f.lineWidthScale));
    }
}
} // namespace OMBRIX::UI
