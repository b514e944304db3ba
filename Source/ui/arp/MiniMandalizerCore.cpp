/*
 * Moves an animation phase on by the time that has passed on the activity clock and draws the
 * emblem from that phase. The constructor subscribes frame to the clock; frame gets its step from
 * phaseStepFor and asks for a repaint, and paint passes the phase to drawMiniMandala, which builds
 * both rings with makeMandalaPetalPath. The phase is the only thing that animates, so equal phase,
 * bounds and palette give the same picture.
 */
#include "ui/arp/MiniMandalizerCore.h"

#include "ui/arp/ArpDrawing.h"

#include <cmath>

namespace OMBRIX::UI::ArpCore
{
namespace
{
using E = ArpPalette::Entry;
} // namespace

MiniMandalizerCore::MiniMandalizerCore (ActivityClock& c) : clock (c), lastAnimationMs (c.getAnimationMs())
{
    setInterceptsMouseClicks (false, false);
    setOpaque (false);
    frames = clock.subscribe (*this, kTickMs, [this]
                              { frame(); });
}

MiniMandalizerCore::~MiniMandalizerCore()
{
    // The subscription goes first, so that no frame can reach an emblem that is being destroyed.
    frames.reset();
}

double MiniMandalizerCore::phaseStepFor (double elapsedMs) noexcept
{
    // 41 ms gives 0.02255, a stall of 1000 ms counts as 250 and gives 0.1375, and a clock that
    // went back gives 0.
    return juce::jlimit (0.0, 250.0, elapsedMs) * 0.00055;
}

void MiniMandalizerCore::frame()
{
    // The clock runs the frame only while the emblem shows; time it spent hidden counts as a stall.
    const auto now = clock.getAnimationMs();
    const auto step = phaseStepFor (now - lastAnimationMs);
    // Stored even when the step turns out to be 0, so the next frame measures from the clock's
    // present reading.
    lastAnimationMs = now;
    if (step <= 0.0)
        return; // the clock stands still: the emblem's picture does too
    phase += step;
    repaint();
}

void MiniMandalizerCore::paint (juce::Graphics& g)
{
    drawMiniMandala (g, { 0.5f, 0.5f, juce::jmax (0.0f, (float) getWidth() - 1.0f), juce::jmax (0.0f, (float) getHeight() - 1.0f) },
                     palette, (float) phase);
}

// The radius stays between 0.535 and 0.945 of scale * radius. Both sines run through whole periods
// in one turn, so point 72 falls on point 0 and the ring closes without a jump.
juce::Path makeMandalaPetalPath (juce::Point<float> centre, float radius, float scale, float rotation, float phase)
{
    juce::Path path;
    for (int i = 0; i <= 72; ++i)
    {
        const auto d = juce::MathConstants<float>::twoPi * (float) i / 72.0f;
        const auto rho = (0.74f + 0.16f * std::sin (6.0f * d + phase) + 0.045f * std::sin (12.0f * d - 0.55f * phase)) * scale * radius;
        const juce::Point<float> point (centre.x + std::cos (d + rotation) * rho, centre.y + std::sin (d + rotation) * rho);
        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    path.closeSubPath();
    return path;
}

void drawMiniMandala (juce::Graphics& g, juce::Rectangle<float> r, const ArpPalette& P, float t)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto k = 0.2f * w;
    const auto card = makeArpChamferPath (r, k);
    g.setGradientFill (juce::ColourGradient (P[E::well], x + w * 0.5f, y, P[E::wellDeep], x + w * 0.5f, y + h, false));
    g.fillPath (card);
    g.setColour (P[E::rule]);
    g.strokePath (card, juce::PathStrokeType (0.65f));
    drawArpBevel (g, r, k, scaleColourAlpha (P[E::bevelLight], 0.72f), scaleColourAlpha (P[E::shade], 0.65f), 0.8f);

    const juce::Point<float> c (x + w * 0.5f, y + h * 0.5f);
    const auto R = 0.3f * juce::jmin (w, h);

    // Each ring is stroked twice, wide and faint under thin and strong, for a glow. The outer ring
    // turns forwards with t, the inner one backwards.
    const auto outer = makeMandalaPetalPath (c, R, 1.0f, 0.58f * t, 1.1f * t);
    g.setColour (alphaByte (P[E::accentLight], 36));
    g.strokePath (outer, juce::PathStrokeType (2.35f));
    g.setColour (alphaByte (P[E::accentLight], 240));
    g.strokePath (outer, juce::PathStrokeType (0.82f));

    const auto inner = makeMandalaPetalPath (c, R, 0.62f, -0.34f * t, 0.9f - 0.76f * t);
    g.setColour (alphaByte (P[E::accent], 33));
    g.strokePath (inner, juce::PathStrokeType (1.65f));
    g.setColour (alphaByte (P[E::accent], 184));
    g.strokePath (inner, juce::PathStrokeType (0.68f));

    g.setColour (alphaByte (P[E::accentLight], 87));
    for (int k6 = 0; k6 < 6; ++k6)
    {
        const auto a = juce::MathConstants<float>::twoPi * (float) k6 / 6.0f + 0.22f * t;
        const juce::Point<float> dir (std::cos (a), std::sin (a));
        g.drawLine ({ c + dir * (0.22f * R), c + dir * (0.72f * R) }, 0.55f);
    }

    juce::Path core;
    for (int k6 = 0; k6 < 6; ++k6)
    {
        // The core's radius is a fixed 3.1 pixels and does not grow with R.
        const auto b = (float) k6 * juce::MathConstants<float>::pi / 3.0f + 0.5235988f - 0.28f * t;
        const juce::Point<float> v (c.x + 3.1f * std::sin (b), c.y - 3.1f * std::cos (b));
        if (k6 == 0)
            core.startNewSubPath (v);
        else
            core.lineTo (v);
    }
    core.closeSubPath();
    g.setColour (alphaByte (P[E::accentLight], 43));
    g.fillPath (core);
    g.setColour (alphaByte (P[E::accentLight], 199));
    g.strokePath (core, juce::PathStrokeType (0.55f));

    // The sine keeps the alpha between 0.52 and 0.92, within the valid range.
    g.setColour (P[E::accentWarm].withAlpha (0.72f + 0.2f * std::sin (1.9f * t)));
    g.fillEllipse (c.x - 1.15f, c.y - 1.15f, 2.3f, 2.3f);
}
} // namespace OMBRIX::UI::ArpCore
