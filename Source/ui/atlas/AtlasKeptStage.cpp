/*
 * Tests whether a stage can be kept as an image and decides when that image is drawn afresh.
 * needsDrawing records the new area and key first, so its caller must draw the whole stage as soon
 * as it returns true.
 */
#include "ui/atlas/AtlasKeptStage.h"

namespace ombrix::ui
{
bool AtlasKeptStage::canKeep (juce::Graphics& g, const AtlasLayout& layout, const AtlasRectStageLook& look) noexcept
{
    const auto bounds = layout.bounds;
    return layout.kind == 0 && look.stage.isOpaque() && ! bounds.isEmpty() && bounds == bounds.toNearestInt().toFloat()
           && g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f;
}

bool AtlasKeptStage::needsDrawing (juce::Rectangle<int> where, std::uint64_t k)
{
    if (where.isEmpty())
        return false;
    const bool sameSize = image.isValid() && image.getWidth() == where.getWidth() && image.getHeight() == where.getHeight();
    if (valid && sameSize && where == area && k == key)
        return false;
    // A move at the same size, say x from 10 to 12, redraws into the existing image.
    if (! sameSize)
        image = juce::Image (juce::Image::RGB, where.getWidth(), where.getHeight(), false); // the stage covers every pixel
    area = where;
    key = k;
    valid = true;
    ++drawn;
    return true;
}

void AtlasKeptStage::release() noexcept
{
    image = {};
    area = {};
    key = 0;
    valid = false;
    drawn = 0;
}
} // namespace ombrix::ui
