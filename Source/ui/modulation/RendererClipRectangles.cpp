/*
 * Copies the renderer's clip out as a rectangle list when transform and clip type allow it.
 */
#include "ui/modulation/RendererClipRectangles.h"

namespace OMBRIX::UI
{
bool deviceClipRectangles (const RendererState& state, juce::Point<int>& offset, juce::RectangleList<int>& clip)
{
    using ClipRegions = juce::RenderingHelpers::ClipRegions<RendererState>;
    if (! state.transform.isOnlyTranslated)
        return false;
    offset = state.transform.offset;
    clip.clear();
    // A null clip succeeds with an empty list, so the caller has nothing to draw.
    if (state.clip == nullptr)
        return true;
    auto* list = dynamic_cast<const ClipRegions::RectangleListRegion*> (state.clip.get());
    if (list == nullptr)
        return false;
    clip = list->clip;
    return true;
}
} // namespace OMBRIX::UI
