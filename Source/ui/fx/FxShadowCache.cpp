/*
 * Looks a shadow up by a key made of its shape and its settings, and on a miss takes over the slot
 * used longest ago. The slot's layer then paints under the same key, with a callback that draws
 * the real shadow when an image has to be rendered.
 */
#include "ui/fx/FxShadowCache.h"

namespace Vavavovuz
{
void FxShadowCache::drawForRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float corner, const juce::DropShadow& shadow)
{
    if (area.isEmpty())
        return;
    OMBRIX::UI::CachedLayer::Key key;
    // Whatever the drawing depends on has to be in the key, or a change would keep showing the old
    // image. The position counts too, so a moved card is a new shadow.
    key.add (area.getX()).add (area.getY()).add (area.getWidth()).add (area.getHeight()).add (corner);
    key.add (shadow.colour).add (shadow.radius).add (shadow.offset.x).add (shadow.offset.y);

    Slot* chosen = nullptr;
    for (auto& s : slots)
        if (s.key == key)
            chosen = &s;
    if (chosen == nullptr)
    {
        // Untouched slots hold 0 and go first, since useCount is raised before it is stored. Five
        // shadows drawn in turn would evict each other on every paint.
        chosen = &slots[0];
        for (auto& s : slots)
            if (s.lastUse < chosen->lastUse)
                chosen = &s;
        chosen->key = key;
    }
    chosen->lastUse = ++useCount;

    // The image must hold the blur as well as the offset: radius 12 with offset 0, 4 reaches 12 +
    // 4 + 1 = 17 px past the area on each side.
    const int reach = shadow.radius + juce::jmax (std::abs (shadow.offset.x), std::abs (shadow.offset.y)) + 1;
    const auto extent = area.getSmallestIntegerContainer().expanded (reach);
    chosen->layer.paint (g, extent, key,
                         [area, corner, shadow] (juce::Graphics& lg)
                         {
                             juce::Path path;
                             path.addRoundedRectangle (area, corner);
                             shadow.drawForPath (lg, path);
                         });
}

int FxShadowCache::getRenderCount() const noexcept
{
    int n = 0;
    for (const auto& s : slots)
        n += s.layer.getRenderCount();
    return n;
}
} // namespace Vavavovuz
