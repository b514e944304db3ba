/*
 * Draws a rotary knob in two stages: the static body comes from the KnobLayerCache, and the parts
 * that follow the value, hover and press are painted over it each time. paintRotaryKnob describes
 * the body in a KnobBodyLayers; the cache compares that with operator==, sizes its image with
 * getPaintedArea and fills it through paintKnobBody. Those three have to stay in step: whatever
 * the body painting reads must be compared, and whatever it paints must lie inside the area.
 */
#include "ui/lookandfeel/RotaryKnobDrawing.h"

#include "ui/lookandfeel/KnobLayerCache.h"
#include "ui/modulation/ModulatableKnob.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
float shadowStrength (bool enabled) noexcept
{
    return enabled ? 0.55f : 0.35f;
}

// 16 % of the radius within 2 to 7: a radius of 30 gives 4.8, one of 50 gives 7. The body painting
// and the pointer both use it, so the pointer fits the body as drawn.
float rimThickness (float radius) noexcept
{
    return juce::jlimit (2.0f, 7.0f, radius * 0.16f);
}

// Stops the size at zero when an inset is larger than a tiny knob.
juce::Rectangle<float> sized (float x, float y, float w, float h) noexcept
{
    return { x, y, std::max (0.0f, w), std::max (0.0f, h) };
}

// Needs at least two steps, since the angles are divided by steps - 1; paintRotaryKnob checks this
// before calling.
void paintDetentCrown (juce::Graphics& g, int steps, float p, float a0, float a1, juce::Point<float> centre, float r,
                       float trackRadius, juce::Colour thumb, bool hot, bool enabled)
{
    const auto outer = trackRadius + juce::jlimit (3.0f, 8.0f, r * 0.1f);
    const auto inner = outer - juce::jlimit (2.0f, 5.0f, r * 0.075f);
    const auto thickness = juce::jlimit (0.8f, 1.4f, r * 0.028f);
    // The mark nearest the value: with 5 steps and p = 0.6, 4 x 0.6 = 2.4 rounds to mark 2.
    const auto selected = juce::jlimit (0, steps - 1, (int) std::round ((float) (steps - 1) * p));

    for (int i = 0; i < steps; ++i)
    {
        const auto angle = a0 + (a1 - a0) * (float) i / (float) (steps - 1);
        // Angle 0 points up and y grows downwards, hence the negated cosine.
        const auto dx = std::sin (angle), dy = -std::cos (angle);
        if (i == selected)
            g.setColour (thumb.withAlpha ((hot ? 0.62f : 0.44f) * (enabled ? 1.0f : 0.55f)));
        else
            g.setColour (juce::Colours::black.withAlpha (enabled ? 0.34f : 0.2f));
        g.drawLine (centre.x + dx * inner, centre.y + dy * inner, centre.x + dx * outer, centre.y + dy * outer, thickness);
    }
}

void paintPointer (juce::Graphics& g, float angle, juce::Point<float> centre, float r, float bodyRadius, juce::Colour thumb,
                   bool lit, bool enabled)
{
    // The pointer is laid out upright at 12 o'clock and turned by the transform; restoring the
    // state keeps the rotation away from what is painted afterwards.
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));

    const auto pw = juce::jlimit (2.6f, 5.0f, r * 0.11f);
    const auto ph = bodyRadius * 0.55f;
    const auto px = centre.x - pw / 2.0f;
    // Starts at 92 % of the body radius and is 55 % of it long: for a body radius of 30 it runs
    // from 27.6 down to 11.1 from the centre.
    const auto py = centre.y - bodyRadius * 0.92f;

    g.setColour (juce::Colours::black.withAlpha (enabled ? 0.78f : 0.55f));
    g.fillRoundedRectangle (px, py, pw, ph, pw / 2.0f);
    g.setColour (juce::Colours::white.withAlpha (enabled ? 0.08f : 0.04f));
    g.drawRoundedRectangle (sized (px + 0.35f, py + 0.35f, pw - 0.7f, ph - 0.7f), pw / 2.0f, 1.0f);

    const auto sw = std::max (0.0f, pw * 0.32f);
    g.setColour (thumb.withAlpha (lit ? 0.85f : 0.62f));
    g.fillRoundedRectangle (centre.x - sw / 2.0f, py - 0.05f * ph, sw, ph, pw * 0.25f);
}
} // namespace

juce::Rectangle<float> getRotaryKnobBounds (const juce::Slider& slider)
{
    const auto w = (float) slider.getWidth();
    auto h = (float) slider.getHeight();
    // Only a text box below takes height from the knob; for other positions the full height
    // counts.
    if (slider.getTextBoxPosition() == juce::Slider::TextBoxBelow)
        h -= std::min (h, (float) slider.getTextBoxHeight() + 0.5f);

    const auto size = std::min (w, h);
    const auto margin = juce::jlimit (2.0f, 6.0f, size * 0.08f);
    const auto d = std::max (0.0f, size - 2.0f * margin);
    // A square, so callers take half its width as the radius. A 50 x 50 slider without a text box
    // below has a margin of 4 and gives a 42 px square at (4, 4).
    return { w / 2.0f - d / 2.0f, h / 2.0f - d / 2.0f, d, d };
}

bool KnobBodyLayers::operator== (const KnobBodyLayers& other) const noexcept
{
    // Exact comparison is on the safe side: a tiny difference costs another rendering, but never
    // shows the wrong body. A field missing here would let knobs that differ in it share one
    // image.
    return knob == other.knob && fill == other.fill && enabled == other.enabled && trackRadius == other.trackRadius
           && trackWidth == other.trackWidth && startAngle == other.startAngle && endAngle == other.endAngle;
}

// Example: a knob of 80 x 80 at the origin, with track radius 36.8 and width 4.8, has a shadow
// from (-4, -1.6) to (84, 86.4) that encloses the track. Expanded by 2 and rounded outwards, the
// area runs from (-6, -4) to (86, 89). Its whole-pixel origin is what the cache blits at.
juce::Rectangle<int> KnobBodyLayers::getPaintedArea() const
{
    const auto r = knob.getWidth() / 2.0f;
    const auto sh = r * 0.1f;
    const auto shadow = sized (knob.getX() - sh, knob.getY() - sh + r * 0.06f, knob.getWidth() + 2.0f * sh, knob.getHeight() + 2.0f * sh);
    const auto trackOuter = trackRadius + trackWidth / 2.0f;
    const auto track = juce::Rectangle<float> (2.0f * trackOuter, 2.0f * trackOuter).withCentre (knob.getCentre());
    return shadow.getUnion (track).getUnion (knob).expanded (2.0f).getSmallestIntegerContainer();
}

void paintKnobBody (juce::Graphics& g, const KnobBodyLayers& layers)
{
    const auto& k = layers.knob;
    const auto r = k.getWidth() / 2.0f;
    const auto cx = k.getCentreX(), cy = k.getCentreY();
    const auto s = shadowStrength (layers.enabled);
    const auto fill = layers.fill;
    const auto body = k.reduced (rimThickness (r));
    const auto sh = r * 0.1f;
    const auto black = juce::Colours::black;
    const auto white = juce::Colours::white;

    // Drop shadow.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, cx, cy, black.withAlpha (s), cx, cy + r, true));
    // The same rectangle as the shadow in getPaintedArea; a larger one here could be cut off at
    // the cached image's edge.
    g.fillEllipse (sized (k.getX() - sh, k.getY() - sh + r * 0.06f, k.getWidth() + 2.0f * sh, k.getHeight() + 2.0f * sh));

    // Track.
    juce::Path track;
    track.addCentredArc (cx, cy, layers.trackRadius, layers.trackRadius, 0.0f, layers.startAngle, layers.endAngle, true);
    g.setColour (black.withAlpha (s));
    g.strokePath (track, juce::PathStrokeType (layers.trackWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // Rim, between the knob's circle and the body's.
    juce::Path rim;
    rim.addEllipse (k);
    rim.addEllipse (body);
    // Even-odd filling leaves the inner ellipse open; with non-zero winding the two ellipses,
    // which run the same way, would fill as one disc.
    rim.setUsingNonZeroWinding (false);
    g.setGradientFill (juce::ColourGradient (fill.brighter (0.1f), cx, k.getY(), fill.darker (0.28f), cx, k.getBottom(), false));
    g.fillPath (rim);

    g.setColour (white.withAlpha (layers.enabled ? 0.06f : 0.03f));
    g.drawEllipse (sized (k.getX() + 0.6f, k.getY() + 0.6f, k.getWidth() - 1.2f, k.getHeight() - 1.2f), 1.0f);
    g.setColour (black.withAlpha (s));
    g.drawEllipse (body.expanded (0.6f), 1.2f);

    // Body, its shade and its sheen.
    g.setGradientFill (juce::ColourGradient (fill.brighter (0.12f), cx, body.getY(), fill.darker (0.3f), cx, body.getBottom(), false));
    g.fillEllipse (body);
    // The shade ends at 0.55 of the body's height, just beyond its edge at 0.5, so the edge gets
    // about 91 % of the full alpha.
    g.setGradientFill (juce::ColourGradient (juce::Colours::transparentBlack, cx, cy, black.withAlpha (layers.enabled ? 0.28f : 0.18f),
                                             cx, cy + body.getHeight() * 0.55f, true));
    g.fillEllipse (body);
    g.setGradientFill (juce::ColourGradient (white.withAlpha (layers.enabled ? 0.06f : 0.03f), cx, body.getY() + body.getHeight() * 0.1f,
                                             white.withAlpha (0.0f), cx, cy, false));
    g.fillEllipse (body);

    g.setColour (black.withAlpha (s));
    g.drawEllipse (sized (body.getX() + 0.5f, body.getY() + 0.5f, body.getWidth() - 1.0f, body.getHeight() - 1.0f), 1.2f);
}

void paintRotaryKnob (juce::Graphics& g, float p, float a0, float a1, juce::Slider& slider, KnobLayerCache& cache)
{
    const auto k = getRotaryKnobBounds (slider);
    if (k.isEmpty())
        return;

    const auto r = k.getWidth() / 2.0f;
    const auto centre = k.getCentre();
    const bool enabled = slider.isEnabled();
    const bool hot = slider.isMouseOverOrDragging() || slider.hasKeyboardFocus (false);
    const bool down = slider.isMouseButtonDown();
    const auto angle = a0 + p * (a1 - a0);

    auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);
    auto thumb = slider.findColour (juce::Slider::thumbColourId);
    if (! enabled)
    {
        // The faded fill goes into the layers, so enabled and disabled knobs have separate images.
        fill = fill.withMultipliedAlpha (0.55f);
        thumb = thumb.withMultipliedAlpha (0.35f);
    }

    // A modulation-aware knob keeps its track inside the rings around it.
    const bool modulatable = dynamic_cast<const ModulatableKnob*> (&slider) != nullptr;
    // The value, hover and press stay out of the layers; otherwise each change of them would
    // render and store another image.
    KnobBodyLayers layers;
    layers.knob = k;
    layers.fill = fill;
    layers.enabled = enabled;
    layers.trackRadius = r * (modulatable ? 0.84f : 0.92f);
    layers.trackWidth = juce::jlimit (1.6f, 6.0f, r * (modulatable ? 0.11f : 0.12f));
    layers.startAngle = a0;
    layers.endAngle = a1;
    cache.draw (g, layers);

    const auto& properties = slider.getProperties();
    // A slider without this property reads as 0 steps and gets no crown; the second property has
    // to be set as well.
    const int steps = (int) properties.getWithDefault ("ombrixDiscreteSteps", 0);
    if (steps > 1 && (bool) properties.getWithDefault ("ombrixQuietDetentCrown", false))
        paintDetentCrown (g, steps, p, a0, a1, centre, r, layers.trackRadius, thumb, hot, enabled);

    const auto bodyRadius = k.reduced (rimThickness (r)).getWidth() / 2.0f;
    paintPointer (g, angle, centre, r, bodyRadius, thumb, hot || down, enabled);

    // Keyboard focus counts as hot, so a focused knob shows this ring without the mouse over it.
    if (hot)
    {
        g.setColour (thumb.withAlpha (down ? 0.08f : 0.06f));
        g.drawEllipse (sized (k.getX() + 1.25f, k.getY() + 1.25f, k.getWidth() - 2.5f, k.getHeight() - 2.5f), 1.5f);
    }
}
} // namespace OMBRIX::UI
