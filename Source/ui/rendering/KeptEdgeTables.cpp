#include "ui/rendering/KeptEdgeTables.h"

#include "ui/rendering/GradientPathFill.h"
#include "ui/rendering/SoftwareRendererAccess.h"
#include "ui/rendering/SolidPathFill.h"

#include <algorithm>
#include <cstdint>

namespace OMBRIX::UI
{
namespace
{
enum : int
{
    kFill = 1,
    kFillInPlace,
    kRectangle,
    kStroke
};

/** Whether the clip's rectangles (which never overlap) cover all of area, without the list the
    clip's own test builds. */
bool coversAll (const juce::RectangleList<int>& clip, juce::Rectangle<int> area) noexcept
{
    std::int64_t covered = 0;
    for (const auto& r : clip)
    {
        const auto part = r.getIntersection (area);
        covered += (std::int64_t) part.getWidth() * part.getHeight();
    }
    return covered == (std::int64_t) area.getWidth() * area.getHeight();
}
} // namespace

void KeptEdgeTables::fill (juce::Graphics& g, std::size_t slot, const juce::Path& path)
{
    if (path.isEmpty())
        return;
    if (! lay (g, slot, kFill, 0.0f, path.getBounds(), [&]() -> const juce::Path&
               { return path; }))
        g.fillPath (path);
}

void KeptEdgeTables::fillInPlace (juce::Graphics& g, std::size_t slot, const juce::Path& path)
{
    if (path.isEmpty() || ! lay (g, slot, kFillInPlace, 0.0f, path.getBounds(), [&]() -> const juce::Path&
                                 { return path; }))
        fillPathWithColour (g, path);
}

void KeptEdgeTables::fillRectangle (juce::Graphics& g, std::size_t slot, juce::Rectangle<float> area)
{
    if (area.isEmpty())
        return;
    // The renderer covers a rectangle's part pixels by its own rule, not by a path's edges: only a
    // rectangle on whole pixels is the same as its path.
    if (area != area.toNearestInt().toFloat())
        return g.fillRect (area);
    const auto asPath = [&]() -> const juce::Path&
    {
        outline.clear();
        outline.addRectangle (area);
        return outline;
    };
    if (! lay (g, slot, kRectangle, 0.0f, area, asPath))
        g.fillRect (area);
}

void KeptEdgeTables::stroke (juce::Graphics& g, std::size_t slot, const juce::Path& path, float width)
{
    if (path.isEmpty())
        return;
    const juce::PathStrokeType type (std::max (width, 0.0f), juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const auto asOutline = [&]() -> const juce::Path&
    {
        // As the context strokes: the outline is cut at the context's own pixel scale.
        type.createStrokedPath (outline, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
        return outline;
    };
    if (! lay (g, slot, kStroke, type.getStrokeThickness(), path.getBounds(), asOutline))
        g.strokePath (path, type);
}

void KeptEdgeTables::forget() noexcept
{
    for (auto& k : kept)
    {
        k.table.reset();
        k.valid = false;
    }
}

void KeptEdgeTables::release() noexcept
{
    kept = {};
    outline = {};
    partOfTable.reset();
    reused = built = 0;
}

int KeptEdgeTables::keptTables() const noexcept
{
    int n = 0;
    for (const auto& k : kept)
        n += k.table ? 1 : 0;
    return n;
}

template <typename MakeShape>
bool KeptEdgeTables::lay (juce::Graphics& g, std::size_t slot, int kind, float width, juce::Rectangle<float> source, MakeShape&& make)
{
    auto* state = softwareRendererStateOf (g);
    const bool inPlace = kind == kFillInPlace;
    const bool gradient = state != nullptr && state->fillType.isGradient() && ! inPlace;
    const auto* clip = state != nullptr && (state->fillType.isColour() || gradient) ? deviceClipRectangles (*state) : nullptr;
    if (clip == nullptr)
        return false;
    const auto clipBounds = clip->getBounds();
    if (clipBounds.isEmpty())
        return true;

    if (slot >= kept.size())
        kept.resize (slot + 1);
    auto& k = kept[slot];
    const auto offset = state->transform.offset;
    const bool sameShape = k.valid && k.kind == kind && k.width == width && k.source == source
                           && (! inPlace || (offset == k.offset && k.path == make()));
    if (sameShape && offset != k.offset)
    {
        // A window paints each frame into an image of the part it repaints, so the device offset can
        // move from paint to paint: the table moves with it by whole pixels, in place.
        const auto by = offset - k.offset;
        if (k.table)
            k.table->translate ((float) by.x, by.y);
        k.bounds += by;
        k.area += by;
        k.offset = offset;
    }
    if (sameShape && ! k.bounds.intersects (clipBounds))
        return true;
    if (sameShape && clipBounds.getIntersection (k.bounds.expanded (1)) == k.area && coversAll (*clip, k.area))
    {
        ++reused;
    }
    else if (sameShape && k.area.contains (clipBounds.getIntersection (k.bounds.expanded (1))))
    {
        // A paint of a part of the shape (a view repainting a small piece of itself, or a neighbour's
        // repaint crossing it): the kept table holds the whole shape's cells there, so its part in each
        // of the clip's rectangles is laid, and it stays for the next whole paint. (A cut under this clip
        // would differ in the clip's last column, where the renderer stops the edges it cuts.)
        ++reused;
        for (const auto& r : *clip)
        {
            const auto part = r.getIntersection (k.area);
            if (part.isEmpty() || ! k.table)
                continue;
            partOfTable = *k.table;
            partOfTable->clipToRectangle (part);
            if (partOfTable->isEmpty())
                continue;
            if (gradient)
            {
                if (! fillEdgeTableWithGradient (*state, *partOfTable))
                    return false;
            }
            else
            {
                fillEdgeTableWithColour (*state, *partOfTable, state->fillType.colour.getPixelARGB());
            }
        }
        return true;
    }
    else
    {
        const juce::Path& shape = make();
        const auto transform = state->transform.getTransformWith ({});
        const auto bounds = shape.getBoundsTransformed (transform).getSmallestIntegerContainer();
        // The renderer cuts the table over the whole clip; over the clip's part around the outline (a
        // pixel's margin for the rounding of the flattened curve) every row comes out the same, as long
        // as the clip holds all of that part. Where it does not, the clip's edges would enter the table.
        const auto area = clipBounds.getIntersection (bounds.expanded (1));
        const bool shows = bounds.intersects (clipBounds);
        const bool cuttable = shows && coversAll (*clip, area);
        if (! inPlace || cuttable)
        {
            k.valid = false;
            k.table.reset();
            k.bounds = bounds;
        }
        if (! shows)
            return true;
        if (! cuttable)
        {
            if (gradient)
                fillPathWithGradient (g, shape);
            else
                fillPathWithColour (g, shape);
            return true;
        }
        k.table.emplace (area, shape, transform);
        if (k.table->isEmpty())
            k.table.reset();
        else
            k.table->optimiseTable(); // the room of the busiest row only, for a table that stays
        if (inPlace)
            k.path = shape;
        k.kind = kind;
        k.width = width;
        k.source = source;
        k.offset = offset;
        k.area = area;
        k.valid = true;
        ++built;
    }
    if (! k.table)
        return true;
    if (gradient)
        return fillEdgeTableWithGradient (*state, *k.table);
    fillEdgeTableWithColour (*state, *k.table, state->fillType.colour.getPixelARGB());
    return true;
}
} // namespace OMBRIX::UI
