#include "ui/modulation/KeptShapeFills.h"

#include "ui/rendering/SoftwareRendererAccess.h"
#include "ui/rendering/SolidFiller.h"
#include "ui/rendering/SolidPathFill.h"

namespace OMBRIX::UI
{
void KeptShapeFills::fill (juce::Graphics& g, size_t slot, const juce::Path& path)
{
    using RectangleClip = juce::RenderingHelpers::ClipRegions<RendererState>::RectangleListRegion;
    auto* state = softwareRendererStateOf (g);
    const auto* clip = state == nullptr ? nullptr : dynamic_cast<const RectangleClip*> (state->clip.get());
    if (clip == nullptr || ! state->fillType.isColour() || ! state->transform.isOnlyTranslated || path.isEmpty())
        return fillPathWithColour (g, path);

    // The fill builds its table over the clip's part around the path and a pixel: where the clip
    // holds all of that part, nothing of the clip's shape enters the table.
    const auto transform = state->transform.getTransformWith ({});
    const auto pathBounds = path.getBoundsTransformed (transform).getSmallestIntegerContainer();
    const auto clipBounds = clip->getClipBounds();
    const auto area = clipBounds.getIntersection (pathBounds.expanded (1));
    if (! pathBounds.intersects (clipBounds) || ! clip->clip.containsRectangle (area))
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
    if (! shape.table)
        return;
    // Laid as fillPathWithColour lays its table: our filler where the canvas is plain ARGB.
    const auto colour = state->fillType.colour.getPixelARGB();
    const juce::Image::BitmapData data (state->image, juce::Image::BitmapData::readWrite);
    if (data.pixelFormat != juce::Image::ARGB || data.pixelStride != (int) sizeof (juce::PixelARGB))
        return state->fillWithSolidColour (*shape.table, colour, false);
    SolidFiller filler (data, colour);
    shape.table->iterate (filler);
}
} // namespace OMBRIX::UI
