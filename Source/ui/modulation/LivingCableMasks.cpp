/*
 * Draws a cable as a wide and a narrow stroke of one cubic curve, box by box over a cover of that
 * curve. At a pixel scale of 1 the colours go through coverage masks that find builds once per
 * pair of ends and hover state; at other scales the outlines are filled afresh. Masks hold shape
 * only, so a change of colour reuses them. Each lookup marks its cable as used, and dropUnused
 * relies on those marks, so it belongs after a full round of paints.
 */
#include "ui/modulation/LivingCableMasks.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
namespace
{
struct Outlines
{
    juce::Path glow, core;
};

Outlines strokeCable (juce::Point<float> from, juce::Point<float> to, bool hovered)
{
    juce::Path path;
    path.startNewSubPath (from);
    // The curve leaves and arrives vertically. These control points must match p1 and p2 in
    // addLivingCableCover, or the cover would miss parts of the stroke.
    path.cubicTo ({ from.x, to.y }, { to.x, from.y }, to);
    Outlines outlines;
    juce::PathStrokeType (hovered ? 5.0f : 3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outlines.glow, path);
    juce::PathStrokeType (hovered ? 2.0f : 1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (outlines.core, path);
    return outlines;
}

juce::Image coverageOf (const juce::Path& outline, juce::Rectangle<int> area)
{
    juce::Image mask (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (mask);
    g.setColour (juce::Colours::white);
    // Moves the area's corner to the mask's origin: with an area at (100, 40), the point (103, 45)
    // lands on pixel (3, 5).
    g.fillPath (outline, juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY()));
    return mask;
}
} // namespace

void addLivingCableCover (juce::RectangleList<int>& area, juce::Point<float> from, juce::Point<float> to)
{
    // Each box holds one piece of the curve, since a piece lies inside its own control points.
    constexpr int pieces = 4;
    // The widest stroke, 5 px, reaches 2.5 px from the curve, which leaves 1.5 px for smoothing.
    constexpr float margin = 4.0f;
    const juce::Point<float> p0 = from, p1 { from.x, to.y }, p2 { to.x, from.y }, p3 = to;
    const auto at = [&] (float t)
    {
        const auto u = 1.0f - t;
        return p0 * (u * u * u) + p1 * (3.0f * u * u * t) + p2 * (3.0f * u * t * t) + p3 * (t * t * t);
    };
    const auto slope = [&] (float t)
    {
        const auto u = 1.0f - t;
        return (p1 - p0) * (3.0f * u * u) + (p2 - p1) * (6.0f * u * t) + (p3 - p2) * (3.0f * t * t);
    };
    for (int k = 0; k < pieces; ++k)
    {
        const auto t0 = (float) k / (float) pieces, t1 = (float) (k + 1) / (float) pieces;
        const auto third = (t1 - t0) / 3.0f;
        // The control points of the part from t0 to t1: its ends, and a third of the span along
        // the tangent at each end. With four pieces that third is 1/12.
        const juce::Point<float> controls[] = { at (t0), at (t0) + slope (t0) * third, at (t1) - slope (t1) * third, at (t1) };
        // The list clips away what earlier boxes already hold, so translucent colour is not laid
        // twice where boxes meet.
        area.add (juce::Rectangle<float>::findAreaContainingPoints (controls, 4).expanded (margin).getSmallestIntegerContainer());
    }
}

void LivingCableMasks::paintDirect (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, bool hovered,
                                    juce::Colour glow, juce::Colour core)
{
    const auto outlines = strokeCable (from, to, hovered);
    // Filled piece by piece of its cover (the pieces do not overlap): clipping a long curve's
    // fill to an idle frame's many small repaint areas at once costs more than the curve.
    juce::RectangleList<int> cover;
    addLivingCableCover (cover, from, to);
    for (const auto& piece : cover)
    {
        if (! g.clipRegionIntersects (piece))
            continue;
        // Restores the clip after each piece; otherwise the clips would narrow one another down to
        // nothing.
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (piece);
        g.setColour (glow);
        g.fillPath (outlines.glow);
        g.setColour (core);
        g.fillPath (outlines.core);
    }
}

void LivingCableMasks::paint (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, bool hovered,
                              juce::Colour glow, juce::Colour core)
{
    // A mask has one pixel per logical pixel, so it fits only a scale of 1.
    if (std::abs (g.getInternalContext().getPhysicalPixelScaleFactor() - 1.0f) > 1.0e-4f)
    {
        paintDirect (g, from, to, hovered, glow, core);
        return;
    }

    auto& cable = find (from, to, hovered);
    for (const auto& piece : cable.pieces)
    {
        if (! g.clipRegionIntersects (piece.area))
            continue;
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (piece.area);
        g.setColour (glow);
        g.drawImageAt (piece.glow, piece.area.getX(), piece.area.getY(), true);
        g.setColour (core);
        g.drawImageAt (piece.core, piece.area.getX(), piece.area.getY(), true);
    }
}

LivingCableMasks::Piece LivingCableMasks::trimmed (const Piece& piece)
{
    // A piece's box is mostly empty around its bit of curve: what covers nothing draws nothing.
    juce::Rectangle<int> used;
    for (const auto* mask : { &piece.glow, &piece.core })
    {
        const juce::Image::BitmapData levels (*mask, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < levels.height; ++y)
        {
            const auto* row = levels.getLinePointer (y);
            int first = 0, last = levels.width;
            // Row levels 0 0 7 9 0 give first = 2 and last = 4; a row of zeros ends with both
            // equal.
            while (first < last && row[first] == 0)
                ++first;
            while (last > first && row[last - 1] == 0)
                --last;
            if (first < last)
                used = used.isEmpty() ? juce::Rectangle<int> (first, y, last - first, 1)
                                      : used.getUnion ({ first, y, last - first, 1 });
        }
    }
    if (used.isEmpty())
        return {};
    if (used == piece.glow.getBounds())
        return piece;
    // The box is relative to the mask, hence the shift by the area's position. The copies let go
    // of the larger images that a clipped image would keep alive.
    return { used + piece.area.getPosition(), piece.glow.getClippedImage (used).createCopy(),
             piece.core.getClippedImage (used).createCopy() };
}

LivingCableMasks::Cable& LivingCableMasks::find (juce::Point<float> from, juce::Point<float> to, bool hovered)
{
    for (auto& cable : cables)
        if (cable.from == from && cable.to == to && cable.hovered == hovered)
        {
            cable.used = true;
            return cable;
        }

    Cable cable;
    cable.from = from;
    cable.to = to;
    cable.hovered = hovered;
    cable.used = true;
    const auto outlines = strokeCable (from, to, hovered);
    juce::RectangleList<int> cover;
    addLivingCableCover (cover, from, to);
    for (const auto& area : cover)
        if (! area.isEmpty())
            cable.pieces.push_back (trimmed ({ area, coverageOf (outlines.glow, area), coverageOf (outlines.core, area) }));
    cable.pieces.erase (std::remove_if (cable.pieces.begin(), cable.pieces.end(), [] (const Piece& p)
                                        { return p.area.isEmpty(); }),
                        cable.pieces.end());
    cables.push_back (std::move (cable));
    // The reference lasts until the next call that adds or drops a cable.
    return cables.back();
}

void LivingCableMasks::dropUnused()
{
    // Drops first, then clears the marks for the next round; a second call with no paint between
    // would empty the cache.
    cables.erase (std::remove_if (cables.begin(), cables.end(), [] (const Cable& c)
                                  { return ! c.used; }),
                  cables.end());
    for (auto& cable : cables)
        cable.used = false;
}
} // namespace OMBRIX::UI
