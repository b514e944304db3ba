#include "ui/atlas/AtlasKeptOutlines.h"

#include "ui/rendering/GradientPathFill.h"
#include "ui/rendering/SoftwareRendererAccess.h"
#include "ui/rendering/SolidPathFill.h"

#include <algorithm>

namespace ombrix::ui
{
namespace
{
constexpr float kFill = -1.0f; ///< the width a fill is kept under
} // namespace

void AtlasKeptOutlines::fill (juce::Graphics& g, std::size_t slot, const juce::Path& path)
{
    lay (g, slot, path, kFill);
}

void AtlasKeptOutlines::stroke (juce::Graphics& g, std::size_t slot, const juce::Path& path, float width)
{
    lay (g, slot, path, std::max (width, 0.0f));
}

void AtlasKeptOutlines::forget() noexcept
{
    for (auto& k : kept)
    {
        k.table.reset();
        k.valid = false;
    }
}

void AtlasKeptOutlines::release() noexcept
{
    kept = {};
    outline = {};
    reused = built = 0;
}

int AtlasKeptOutlines::keptTables() const noexcept
{
    int n = 0;
    for (const auto& k : kept)
        n += k.table ? 1 : 0;
    return n;
}

void AtlasKeptOutlines::layPlainly (juce::Graphics& g, const juce::Path& path, float width)
{
    if (width < 0.0f)
        g.fillPath (path);
    else
        g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void AtlasKeptOutlines::lay (juce::Graphics& g, std::size_t slot, const juce::Path& path, float width)
{
    using namespace OMBRIX::UI;
    auto* state = softwareRendererStateOf (g);
    const bool gradient = state != nullptr && state->fillType.isGradient();
    const auto* clip = state != nullptr && (state->fillType.isColour() || gradient) ? deviceClipRectangles (*state) : nullptr;
    if (clip == nullptr || path.isEmpty())
        return layPlainly (g, path, width);
    const auto clipBounds = clip->getBounds();
    if (clipBounds.isEmpty())
        return;

    if (slot >= kept.size())
        kept.resize (slot + 1);
    auto& k = kept[slot];
    const auto offset = state->transform.offset;
    const bool sameShape = k.valid && k.width == width && k.source == path.getBounds() && k.offset == offset;
    if (sameShape && ! k.bounds.intersects (clipBounds))
        return;
    if (sameShape && clipBounds.getIntersection (k.bounds.expanded (1)) == k.area)
    {
        ++reused;
    }
    else
    {
        const auto transform = state->transform.getTransformWith ({});
        const juce::Path* shape = &path;
        if (width >= 0.0f)
        {
            // As the context strokes: the outline is cut at the context's own pixel scale.
            juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
                .createStrokedPath (outline, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
            shape = &outline;
        }
        k.valid = false;
        k.table.reset();
        k.bounds = shape->getBoundsTransformed (transform).getSmallestIntegerContainer();
        if (! k.bounds.intersects (clipBounds))
            return;
        // The renderer cuts the table over the whole clip; over the clip's part around the outline (a
        // pixel's margin for the rounding of the flattened curve) every row comes out the same, as long
        // as the clip holds all of that part. Where it does not, the clip's edges would enter the table.
        const auto area = clipBounds.getIntersection (k.bounds.expanded (1));
        if (! clip->containsRectangle (area))
            return gradient ? fillPathWithGradient (g, *shape) : fillPathWithColour (g, *shape);
        k.table.emplace (area, *shape, transform);
        if (k.table->isEmpty())
            k.table.reset();
        else
            k.table->optimiseTable(); // the room of the busiest row only, for a table that stays
        k.width = width;
        k.source = path.getBounds();
        k.offset = offset;
        k.area = area;
        k.valid = true;
        ++built;
    }
    if (! k.table)
        return;
    if (! gradient)
        fillEdgeTableWithColour (*state, *k.table, state->fillType.colour.getPixelARGB());
    else if (! fillEdgeTableWithGradient (*state, *k.table))
        layPlainly (g, path, width);
}
} // namespace ombrix::ui
