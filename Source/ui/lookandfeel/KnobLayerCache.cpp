/*
 * Looks up the picture of a knob's static layers by appearance and pixel scale, renders it on a
 * miss and blits it. Each lookup advances a counter that is stamped on the entry it returns, and
 * the entry with the lowest stamp makes room when the cache is full.
 */
#include "ui/lookandfeel/KnobLayerCache.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::UI
{
void KnobLayerCache::draw (juce::Graphics& g, const KnobBodyLayers& layers)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Use the reference before the next lookup: erasing or adding an entry moves the vector's
    // elements.
    const auto& entry = entryFor (layers, scale);

    if (scale == 1.0f)
    {
        g.drawImageAt (entry.image, entry.area.getX(), entry.area.getY());
        return;
    }
    // The image holds physical pixels: at scale 2 a 60-unit area is 120 pixels wide, and the 1/2
    // scaling brings it back to 60 before the shift.
    g.drawImageTransformed (entry.image, juce::AffineTransform::scale (1.0f / scale).translated ((float) entry.area.getX(), (float) entry.area.getY()));
}

KnobLayerCache::Entry& KnobLayerCache::entryFor (const KnobBodyLayers& layers, float scale)
{
    ++useClock;
    for (auto& entry : entries)
    {
        if (entry.scale == scale && entry.layers == layers)
        {
            entry.lastUse = useClock;
            return entry;
        }
    }

    if (entries.size() >= maxEntries)
        entries.erase (std::min_element (entries.begin(), entries.end(),
                                         [] (const Entry& a, const Entry& b)
                                         { return a.lastUse < b.lastUse; }));

    Entry entry;
    entry.layers = layers;
    entry.scale = scale;
    entry.area = layers.getPaintedArea();
    entry.lastUse = useClock;
    // Rounding up keeps a fractional last pixel: 51 units at scale 1.25 give 63.75, so 64.
    entry.image = juce::Image (juce::Image::ARGB, std::max (1, (int) std::ceil ((float) entry.area.getWidth() * scale)),
                               std::max (1, (int) std::ceil ((float) entry.area.getHeight() * scale)), true);
    {
        // The layers are painted at the same sub-pixel offsets as a direct paint would use,
        // so a blit at the area's whole-pixel origin gives the same pixels.
        juce::Graphics ig (entry.image);
        ig.addTransform (juce::AffineTransform::translation ((float) -entry.area.getX(), (float) -entry.area.getY()).scaled (scale));
        paintKnobBody (ig, layers);
    }
    entries.push_back (std::move (entry));
    return entries.back();
}
} // namespace OMBRIX::UI
