/*
 * Sizes a knob's rings from the room around its body's centre, then derives each ring by insetting
 * the outer one. forKnob must fill the geometry first; on an invalid one the ring queries give an
 * empty rectangle and false.
 */
#include "ui/modulation/KnobRingGeometry.h"

#include <algorithm>

namespace OMBRIX::UI
{
KnobRingGeometry KnobRingGeometry::forKnob (int width, int height, juce::Rectangle<float> body)
{
    KnobRingGeometry g;
    if (width <= 0 || height <= 0)
        return g;

    g.bounds = { 0.0f, 0.0f, (float) width, (float) height };
    g.centre = body.getCentre();

    // The nearest edge decides, so an off-centre body still keeps its outer ring inside the
    // bounds.
    const auto room = std::min ({ g.centre.x - g.bounds.getX(), g.bounds.getRight() - g.centre.x,
                                  g.centre.y - g.bounds.getY(), g.bounds.getBottom() - g.centre.y });
    const auto u = std::max (room - 6.0f - 1.0f, 0.0f);
    g.ringThickness = juce::jlimit (2.0f, 4.0f, u * 0.1f);
    g.trackThickness = juce::jlimit (1.0f, 1.6f, u * 0.04f);
    g.ringGap = juce::jlimit (1.5f, 3.0f, u * 0.05f);
    g.ringPitch = g.ringGap + g.ringThickness;

    const auto inset = std::max ({ g.trackThickness / 2.0f, g.ringThickness / 2.0f, 6.0f });
    const auto diameter = 2.0f * std::max (room - inset - 1.0f, 0.0f);
    g.outerRing = juce::Rectangle<float> (diameter, diameter).withCentre (g.centre);
    return g;
}

bool KnobRingGeometry::isValid() const noexcept
{
    return bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f && outerRing.getWidth() > 0.0f
           && outerRing.getHeight() > 0.0f && ringThickness > 0.0f && ringPitch > 0.0f;
}

juce::Rectangle<float> KnobRingGeometry::ringBounds (int n) const noexcept
{
    if (n < 0 || ! isValid())
        return {};
    const auto inset = (float) n * ringPitch;
    return { outerRing.getX() + inset, outerRing.getY() + inset, std::max (0.0f, outerRing.getWidth() - 2.0f * inset),
             std::max (0.0f, outerRing.getHeight() - 2.0f * inset) };
}

bool KnobRingGeometry::isRingDrawable (int n) const noexcept
{
    // For a 60 by 60 knob with a centred body, the outer ring is 46 wide, the thickness 2.3 and
    // the pitch 3.8: ring 4 is 15.6 wide and passes the limit of 9.2, ring 5 at 8 does not.
    const auto ring = ringBounds (n);
    return ring.getWidth() > 4.0f * ringThickness && ring.getHeight() > 4.0f * ringThickness;
}
} // namespace OMBRIX::UI
