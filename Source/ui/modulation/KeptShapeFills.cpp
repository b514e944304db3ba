#include "ui/modulation/KeptShapeFills.h"

#include "ui/rendering/SoftwareRendererAccess.h"
#include "ui/rendering/SolidPathFill.h"

namespace OMBRIX::UI
{
void KeptShapeFills::fill (juce::Graphics& g, size_t slot, const juce::Path& path)
{
    auto* state = softwareRendererStateOf (g);
    const auto* clip = state == nullptr ? nullptr : deviceClipRectangles (*state);
    if (clip == nullptr || ! state->fillType.isColour() || path.isEmpty())
        return fillPathWithColour (g, path);

    // The fill builds its table over the clip's part around the path and a pixel: where the clip
    // holds all of that part, nothing of the clip's shape enters the table.
    const auto transform = state->transform.getTransformWith ({});
    const auto pathBounds = path.getBoundsTransformed (transform).getSmallestIntegerContainer();
    const auto clipBounds = clip->getBounds();
    const auto area = clipBounds.getIntersection (pathBounds.expanded (1));
    if (! pathBounds.intersects (clipBounds) || ! clip->containsRectangle (area))
        return fillPathWithColour (g, path);

    if (slot >= kept.size())
        kept.resize (slot + 1);
    auto& shape = kept[slot];
    if (shape.valid && shape.offset == state->transform.offset && shape.area == area && shape.path == path)
        ++reused;
    else
    {
        shape.path = path;
        shape.offset = state->transform.offset;
        shape.area = area;
        shape.table.emplace (area, path, transform);
        if (shape.table->isEmpty())
            shape.table.reset();
        shape.valid = true;
    }
    if (shape.table)
        fillEdgeTableWithColour (*state, *shape.table, state->fillType.colour.getPixelARGB());
}
} // namespace OMBRIX::UI
