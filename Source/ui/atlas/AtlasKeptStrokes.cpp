/*
 * Keeps one stroked outline per slot and hands it back while the curve's bounds, the width and the
 * scale all match, otherwise strokes the path again into the same slot; forget() invalidates the
 * slots and release() also frees them.
 */
#include "ui/atlas/AtlasKeptStrokes.h"

#include <algorithm>

namespace ombrix::ui
{
const juce::Path& AtlasKeptStrokes::outline (std::size_t slot, const juce::Path& path, float width, float scale)
{
    // Growing can move the entries, so a reference returned earlier may dangle after a call with a
    // higher slot.
    if (slot >= kept.size())
        kept.resize (slot + 1);
    auto& k = kept[slot];
    const auto source = path.getBounds();
    if (k.valid && k.source == source && k.width == width && k.scale == scale)
    {
        ++reused;
        return k.outline;
    }
    k.outline.clear();
    juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (k.outline, path, {}, scale);
    k.source = source;
    k.width = width;
    k.scale = scale;
    k.valid = true;
    ++built;
    return k.outline;
}

void AtlasKeptStrokes::forget() noexcept
{
    for (auto& k : kept)
        k.valid = false;
}

void AtlasKeptStrokes::release() noexcept
{
    std::vector<Kept>().swap (kept);
    built = reused = 0;
}

int AtlasKeptStrokes::keptOutlines() const noexcept
{
    return (int) std::count_if (kept.begin(), kept.end(), [] (const Kept& k)
                                { return k.valid; });
}
} // namespace ombrix::ui
