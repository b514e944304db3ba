/*
 * Turns a polyline into a grid holding each nearby pixel centre's distance to it, then draws
 * strokes of any reachable width by comparing that distance with half the width. measure() splits
 * the path into segments, fixes the area and fills the grid; renderStroke() only reads them, so
 * one measurement serves many strokes. An empty area is what marks a failed or blank measurement,
 * and renderStroke() then draws nothing.
 */
#include "ui/fx/ParallaxFieldTraceDistances.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
using Segment = ParallaxFieldTraceDistances::Segment;

/** The polyline's segments, or false for a path with curves. Segments shorter than the stroker's
    own merging length are left out: a path of one repeated point strokes nothing. */
bool segmentsOf (const juce::Path& path, std::vector<Segment>& segments)
{
    segments.clear();
    juce::Path::Iterator it (path);
    juce::Point<float> last, start;
    while (it.next())
    {
        switch (it.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
                // A new subpath only moves the pen, so no segment bridges the gap from the one
                // before.
                last = start = { it.x1, it.y1 };
                break;
            case juce::Path::Iterator::lineTo:
            case juce::Path::Iterator::closePath:
            {
                const juce::Point<float> next = it.elementType == juce::Path::Iterator::lineTo ? juce::Point<float> (it.x1, it.y1) : start;
                // The limit is on the squared length, so steps up to 0.01 pixel are dropped. last
                // stays put then, so a run of tiny steps still adds up to a segment, and measure()
                // can divide by the squared length.
                if (last.getDistanceSquaredFrom (next) > 0.0001f)
                {
                    segments.push_back ({ last, next });
                    last = next;
                }
                break;
            }
            case juce::Path::Iterator::quadraticTo:
            case juce::Path::Iterator::cubicTo:
            default:
                return false;
        }
    }
    return true;
}
} // namespace

bool ParallaxFieldTraceDistances::measure (const juce::Path& path, juce::Rectangle<int> within)
{
    // Emptied before the early returns, so distances left from an earlier path can't be drawn.
    area = {};
    if (within.isEmpty() || ! segmentsOf (path, segments))
        return false;
    if (segments.empty())
        return true;

    area = path.getBounds().expanded (kReach).getSmallestIntegerContainer().getIntersection (within);
    const int w = area.getWidth(), h = area.getHeight();
    distances.assign ((size_t) (w * h), kReach * kReach);
    // With the half pixel taken off, whole indices x and y stand for pixel centres.
    const float ox = (float) area.getX() + 0.5f, oy = (float) area.getY() + 0.5f;
    for (const auto& s : segments)
    {
        const float ax = s.a.x - ox, ay = s.a.y - oy, dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
        const float inverseLength = 1.0f / (dx * dx + dy * dy);
        const int x0 = juce::jmax (0, (int) std::floor (juce::jmin (ax, ax + dx) - kReach)), x1 = juce::jmin (w - 1, (int) std::ceil (juce::jmax (ax, ax + dx) + kReach));
        const int y0 = juce::jmax (0, (int) std::floor (juce::jmin (ay, ay + dy) - kReach)), y1 = juce::jmin (h - 1, (int) std::ceil (juce::jmax (ay, ay + dy) + kReach));
        for (int y = y0; y <= y1; ++y)
        {
            auto* row = distances.data() + (size_t) (y * w);
            const float py = (float) y - ay;
            for (int x = x0; x <= x1; ++x)
            {
                const float px = (float) x - ax;
                // Clamping t to the segment's ends gives round caps and joins: with dx 4, dy 0 and
                // a pixel at px 6, py 0, t is 24 / 16, held to 1, and the squared distance is 2 *
                // 2 = 4.
                const float t = juce::jlimit (0.0f, 1.0f, (px * dx + py * dy) * inverseLength);
                const float ex = px - t * dx, ey = py - t * dy;
                row[x] = juce::jmin (row[x], ex * ex + ey * ey);
            }
        }
    }
    for (auto& d : distances)
        d = std::sqrt (d);
    return true;
}

// Needs an ARGB image and a thickness that reaches() accepts: the grid is capped at kReach, so at
// thickness 10 the edge of 5.5 would tint the whole area. Pixels are replaced, not blended.
void ParallaxFieldTraceDistances::renderStroke (juce::Image& image, juce::Point<int> at, juce::Colour c, float thickness) const
{
    const auto target = area.getIntersection (image.getBounds() + at);
    if (target.isEmpty())
        return;
    const float edge = thickness / 2.0f + 0.5f;
    const auto colour = c.getPixelARGB();
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int y = target.getY(); y < target.getBottom(); ++y)
    {
        const float* row = distances.data() + (size_t) ((y - area.getY()) * area.getWidth());
        for (int x = target.getX(); x < target.getRight(); ++x)
        {
            const float coverage = edge - row[x - area.getX()];
            if (coverage <= 0.0f)
                continue;
            auto* pixel = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x - at.x, y - at.y));
            auto p = colour;
            // A partly covered pixel takes the colour scaled by level / 256, as the solid fill scales it.
            if (coverage < 1.0f)
                p.multiplyAlpha (juce::roundToInt (coverage * 255.0f) - 1);
            pixel->set (p);
        }
    }
}
} // namespace Vavavovuz
