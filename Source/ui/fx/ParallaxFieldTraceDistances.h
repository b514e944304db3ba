/*
    ParallaxFieldTraceDistances: how far each pixel centre near the
    Parallax trace lies from it, measured once per trace so that every wide
    glow stroke of it is rendered from the same field instead of each
    building its own outline and edge table.

    A stroke with rounded joins and ends covers the points within half its
    width of the polyline; a pixel whose centre lies at distance d is given
    the coverage half-width + 0.5 - d, clamped to 0..1, which is the area a
    straight edge cuts from it when the edge runs along the pixel grid and
    no more than a tenth away from it at any angle. Inside the stroke the
    pixels are exactly the renderer's. Only polylines (no curves) and only
    out to kReach pixels. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Vavavovuz
{
class ParallaxFieldTraceDistances
{
public:
    /** How far from the polyline distances are measured: a stroke covers no pixel whose centre lies further than half its width and half a pixel. */
    static constexpr float kReach = 5.0f;

    ParallaxFieldTraceDistances() = default;

    /** Measures path's distances over the pixels of area it comes within kReach of. False, measuring
        nothing, when the path holds curves or an area without pixels. */
    bool measure (const juce::Path& path, juce::Rectangle<int> area);

    /** Whether a stroke of this thickness can be rendered from the field. */
    static bool reaches (float thickness) noexcept { return thickness > 0.0f && thickness / 2.0f + 0.5f <= kReach; }

    /** The pixels measured (empty when nothing is near the path). */
    juce::Rectangle<int> getArea() const noexcept { return area; }

    /** Renders into image, over a clear ground, the stroke of the given thickness in c: each pixel the
        premultiplied colour at its coverage, as the renderer's solid fill blends it. at is where the
        image's top left lies; pixels outside the measured area stay clear. */
    void renderStroke (juce::Image& image, juce::Point<int> at, juce::Colour c, float thickness) const;

    struct Segment
    {
        juce::Point<float> a, b;
    };

private:
    juce::Rectangle<int> area;
    std::vector<Segment> segments;
    std::vector<float> distances; ///< per pixel of area, row by row; kReach or more when out of reach
};
} // namespace Vavavovuz
