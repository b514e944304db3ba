/*
    The geometry the pages' drawing shares: the corners of a path of straight
    edges, a point on a circle, a regular polygon, the flat-topped hexagon of
    the house's emblems and clips (also centred in a component's area), the
    pointy-topped hexagon of cells and badges, and the hexagon stretched across
    a button or chip. Angles are in radians; y grows downwards. Pure functions.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

namespace OMBRIX::UI
{
/** Calls each (corner) with every corner of a path of straight edges in order: the start of each sub-path
    and the end of each line. A curve's points are not corners, and are passed over. */
template <typename Each>
void forEachCorner (const juce::Path& path, Each&& each)
{
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            each (juce::Point<float> (it.x1, it.y1));
}

/** The point at radius r from c, at angle a from the positive x axis (clockwise on screen). */
inline juce::Point<float> polar (juce::Point<float> c, float r, float a) noexcept
{
    return { c.x + r * std::cos (a), c.y + r * std::sin (a) };
}

/** A regular polygon about c with circumradius r, its first corner firstCorner radians clockwise from up
    and the others following clockwise. */
inline juce::Path regularPolygon (int corners, juce::Point<float> c, float r, float firstCorner)
{
    juce::Path p;
    for (int k = 0; k < corners; ++k)
    {
        const auto a = firstCorner + (float) k * juce::MathConstants<float>::twoPi / (float) corners;
        const juce::Point<float> v (c.x + r * std::sin (a), c.y - r * std::cos (a));
        if (k == 0)
            p.startNewSubPath (v);
        else
            p.lineTo (v);
    }
    p.closeSubPath();
    return p;
}

/** A regular polygon about c with circumradius r standing on an edge: its first corner pi / corners
    clockwise from up. */
inline juce::Path regularPolygon (int corners, juce::Point<float> c, float r)
{
    return regularPolygon (corners, c, r, juce::MathConstants<float>::pi / (float) corners);
}

/** The flat-topped hexagon of circumradius r about c (points left and right): corners at 30 + 60 k
    degrees clockwise from up. */
inline juce::Path flatTopHexagon (juce::Point<float> c, float r)
{
    return regularPolygon (6, c, r);
}

/** The flat-topped hexagon of circumradius r centred in a width x height area; empty when r is not
    above 0, so a view with no size has no hexagon. */
inline juce::Path flatTopHexagon (float width, float height, float r)
{
    if (r <= 0.0f)
        return {};
    return flatTopHexagon ({ width * 0.5f, height * 0.5f }, r);
}

/** The pointy-topped hexagon of circumradius r about c (points up and down): corners at 60 k degrees
    clockwise from up, as JUCE's own polygon lays them. */
inline juce::Path pointyTopHexagon (juce::Point<float> c, float r)
{
    juce::Path p;
    p.addPolygon (c, 6, r, 0.0f);
    return p;
}
/** The hexagon stretched across r, pointing left and right: its top and bottom edges run from inset
    px inside the left side to inset px inside the right one, its side corners at half the height.
    Traced clockwise from the top left corner. */
inline juce::Path stretchedHexagon (juce::Rectangle<float> r, float inset)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    juce::Path p;
    p.startNewSubPath (x + inset, y);
    p.lineTo (x + w - inset, y);
    p.lineTo (x + w, y + h / 2.0f);
    p.lineTo (x + w - inset, y + h);
    p.lineTo (x + inset, y + h);
    p.lineTo (x, y + h / 2.0f);
    p.closeSubPath();
    return p;
}
} // namespace OMBRIX::UI
