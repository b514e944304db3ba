/*
 * Paints a destination orb from a DestOrbDrawing alone, keeping nothing between calls.
 * paintDestOrb works back to front: the body with its rings and gloss, the translucent core disc,
 * then the glyph; a label takes the place of both disc and glyph. The same stages can be called
 * one by one, which lets DestOrbLayers keep them as images, so both routes need the same order and
 * geometry. DestOrbBreath turns a time into the phases that move the stages, and the equality
 * operators tell whether a drawing has changed.
 */
#include "ui/modulation/DestOrbPainting.h"

#include "ui/common/Fonts.h"
#include "ui/lookandfeel/GlyphLibrary.h"

#include <cmath>

namespace OMBRIX::UI
{
namespace
{
const juce::Colour black { 0xff000000 };
const juce::Colour white { 0xffffffff };

// Over its swing an orb without routes moves its gloss by about 22 colour levels, its body by 11
// and its core by 15: in these steps no pixel strays more than three levels from the exact phase.
constexpr float kBodyStep = 1.0f / 8.0f;
constexpr float kPulseStep = 1.0f / 6.0f;

float onStep (float value, float step)
{
    // Rounds to the nearest multiple: 0.3 at a step of 1/8 is 2.4 steps, which becomes 2 and gives
    // 0.25.
    return step * std::round (value / step);
}

juce::Rectangle<float> insetOnWidth (juce::Rectangle<float> r, float fraction)
{
    const auto d = fraction * r.getWidth();
    return { r.getX() + d, r.getY() + d, juce::jmax (r.getWidth() - 2.0f * d, 0.0f), juce::jmax (r.getHeight() - 2.0f * d, 0.0f) };
}

juce::Rectangle<float> shrunk (juce::Rectangle<float> r, float d)
{
    return { r.getX() + d, r.getY() + d, juce::jmax (r.getWidth() - 2.0f * d, 0.0f), juce::jmax (r.getHeight() - 2.0f * d, 0.0f) };
}

float bodyLevel (const DestOrbDrawing& d)
{
    // Routes without `connected` occur while such an orb is being dragged, and dim its body. As
    // breath.body swings from -0.5 to 0.5, an orb without routes moves between 0.215 and 0.265; a
    // connected one would reach 1.06 and is held at 1.
    const auto base = d.routeCount >= 1 ? (d.connected ? 0.98f : 0.78f) : 0.24f;
    const auto amp = d.routeCount >= 1 ? 0.16f : 0.05f;
    return juce::jlimit (0.14f, 1.0f, base + amp * d.breath.body);
}

void paintPetals (juce::Graphics& g, juce::Rectangle<float> inner, const DestOrbDrawing& d)
{
    const juce::Graphics::ScopedSaveState saved (g);
    const auto p = juce::Rectangle<float> (inner.getX() + 0.12f * inner.getWidth(), inner.getY() + 0.16f * inner.getHeight(),
                                           0.76f * inner.getWidth(), 0.68f * inner.getHeight())
                       .toNearestInt();
    g.reduceClipRegion (p);

    const auto pf = p.toFloat();
    const auto cx = pf.getCentreX(), cy = pf.getCentreY();
    const auto radius = 0.45f * pf.getWidth();
    const auto tau = d.breath.turn;
    g.setColour (d.colour.brighter (1.0f).withAlpha (d.connected ? 0.32f : 0.2f));
    for (int k = 0; k < d.petals; ++k)
    {
        const auto a = (double) k / 6.0;
        const auto theta = juce::MathConstants<double>::twoPi * a + tau;
        // These sines run at other rates than the rotation, so the petals' ends slide as they
        // turn: the inner between 0.15 and 0.35 of the radius, the outer between 0.75 and 0.95.
        const auto ri = (float) (0.25 + 0.1 * std::sin (3.1 * a + 1.7 * tau)) * radius;
        const auto ro = (float) (0.85 + 0.1 * std::sin (2.2 * a + 1.3 * tau)) * radius;
        const auto c = (float) std::cos (theta), s = (float) std::sin (theta);
        g.drawLine (cx + ri * c, cy + ri * s, cx + ro * c, cy + ro * s, d.connected ? 1.5f : 1.0f);
    }
    g.setColour (d.colour.brighter (1.3f).withAlpha (d.connected ? 0.3f : 0.18f));
    g.fillEllipse (pf.getX() + 0.22f * pf.getWidth(), pf.getY() + 0.28f * pf.getHeight(), 0.56f * pf.getWidth(),
                   0.44f * pf.getHeight());
}

void paintBody (juce::Graphics& g, const DestOrbDrawing& d)
{
    const auto r = d.area;
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto shade = d.colour.interpolatedWith (black, 0.35f);

    g.setColour (black.withAlpha ((juce::uint8) 235));
    g.fillEllipse ({ x - 2.5f, y - 2.5f, w + 5.0f, h + 5.0f });
    g.setColour (black.withAlpha ((juce::uint8) 178));
    g.drawEllipse ({ x - 1.8f, y - 1.8f, w + 3.6f, h + 3.6f }, 1.3f);

    const auto inner = shrunk (r, 2.0f);
    const auto v = bodyLevel (d);

    // The radius runs to the corner, not to the rim. On a square orb the rim lies at about 0.71 of
    // it, just past the 0.7 stop, so the stops at 0.97 and 1 fall outside the ellipse and only
    // tint its edge.
    juce::ColourGradient gradient (shade.withAlpha (v), inner.getCentre(), black.withAlpha ((juce::uint8) 250),
                                   inner.getBottomRight(), true);
    gradient.addColour (0.12, shade.brighter (0.35f).withAlpha (v));
    gradient.addColour (0.7, shade.darker (0.55f).withAlpha (0.85f * v));
    gradient.addColour (0.97, black.withAlpha ((juce::uint8) 250));
    g.setGradientFill (gradient);
    g.fillEllipse (inner);

    g.setColour (black.withAlpha ((juce::uint8) 204));
    g.drawEllipse (shrunk (inner, 0.8f), 1.1f);

    if (d.petals > 0)
        paintPetals (g, inner, d);

    g.setColour (d.colour.withAlpha (d.ringAlpha));
    g.drawEllipse (shrunk (r, 0.8f), d.ringThickness);
    g.setColour (d.colour.brighter (0.7f).withAlpha (0.35f * d.ringAlpha));
    g.drawEllipse (shrunk (r, 3.0f), 1.0f);
    g.setColour (black.withAlpha ((juce::uint8) 115));
    g.drawEllipse (shrunk (r, 4.2f), 0.8f);

    g.setColour (white.withAlpha (juce::jlimit (0.05f, 0.38f, 0.18f + 0.1f * d.breath.body + (d.hot ? 0.07f : 0.0f))));
    g.fillEllipse ({ x + 0.12f * w, y + 0.1f * h, 0.76f * w, 0.4f * h });
}

void paintLabel (juce::Graphics& g, const DestOrbDrawing& d)
{
    g.setFont (ombrix::makeRajdhaniFont (11.0f, juce::Font::bold));
    g.setColour (white.withAlpha (d.labelAlpha));
    g.drawFittedText (d.shortCode, insetOnWidth (d.area, 0.18f).toNearestInt(), juce::Justification::centred, 1);
}
} // namespace

// DestOrbBodies looks its images up by the fields that bodyPart copies. If the body starts to read
// another field, copy it there too, or orbs that differ in it will share one image.
void paintDestOrbBody (juce::Graphics& g, const DestOrbDrawing& drawing)
{
    paintBody (g, drawing);
}

float destOrbCoreAlpha (const DestOrbDrawing& d)
{
    // Separate from the fill because DestOrbLayers keeps the disc opaque and applies this alpha
    // while laying it, so one image serves the whole pulse, 0.14 to 0.2 without routes.
    return d.routeCount >= 1 ? 0.26f + 0.1f * d.breath.pulse : 0.14f + 0.06f * d.breath.pulse;
}

void fillDestOrbCore (juce::Graphics& g, const DestOrbDrawing& d, juce::Colour colour)
{
    g.setColour (colour);
    const auto core = insetOnWidth (d.area, 0.22f);
    g.fillEllipse (core);
}

void paintDestOrbMarks (juce::Graphics& g, const DestOrbDrawing& d)
{
    if (d.showLabel)
    {
        paintLabel (g, d);
        return;
    }

    const auto core = insetOnWidth (d.area, 0.22f);
    auto intensity = d.intensity;
    // The pulse reaches the marks only when there are routes. Without them the marks must not
    // depend on the breath, since DestOrbLayers keeps a single marks image across the breathing
    // steps.
    if (d.routeCount >= 1)
        intensity *= 0.85f + 0.15f * d.breath.pulse;

    const auto glyphColour = d.routeCount >= 1
                                 ? d.colour.interpolatedWith (white, 0.85f).withAlpha (juce::jlimit (0.1f, 1.0f, intensity))
                                 : white.withAlpha (juce::jlimit (0.1f, 0.8f, intensity));

    g.setColour (black.withAlpha ((juce::uint8) 56));
    g.drawEllipse (shrunk (core, 1.4f), 0.9f);
    drawGlyph (g, core, d.glyph, glyphColour, intensity, 0.0f);
}

DestOrbBreath DestOrbBreath::at (double seconds)
{
    // The body swings between -0.5 and 0.5 in about 8.4 seconds, the pulse between 0 and 1 in
    // about 4.5. The turn is in radians and keeps growing, a full circle every 4.8 seconds.
    return { 0.5f * (float) std::sin (0.75 * seconds), 0.5f * (float) std::sin (1.4 * seconds) + 0.5f, 1.3 * seconds };
}

DestOrbBreath DestOrbBreath::inVisibleSteps() const
{
    // The turn is zeroed because it grows with time and would make every tick's drawing differ,
    // though only petals read it.
    return { onStep (body, kBodyStep), onStep (pulse, kPulseStep), 0.0 };
}

bool DestOrbBreath::operator== (const DestOrbBreath& other) const noexcept
{
    return body == other.body && pulse == other.pulse && turn == other.turn;
}

bool DestOrbDrawing::operator== (const DestOrbDrawing& other) const
{
    // Whatever the painting reads must be compared here; a field left out could change without the
    // orb being repainted.
    return area == other.area && colour == other.colour && routeCount == other.routeCount && connected == other.connected
           && hot == other.hot && ringAlpha == other.ringAlpha && ringThickness == other.ringThickness && petals == other.petals
           && intensity == other.intensity && labelAlpha == other.labelAlpha && glyph == other.glyph
           && showLabel == other.showLabel && shortCode == other.shortCode && breath == other.breath;
}

void paintDestOrb (juce::Graphics& g, const DestOrbDrawing& drawing)
{
    paintBody (g, drawing);
    if (! drawing.showLabel)
    {
        // The same ellipse as fillDestOrbCore, with the alpha in the colour; the insets must stay
        // equal.
        g.setColour (drawing.colour.withAlpha (destOrbCoreAlpha (drawing)));
        g.fillEllipse (insetOnWidth (drawing.area, 0.22f));
    }
    paintDestOrbMarks (g, drawing);
}
} // namespace OMBRIX::UI
