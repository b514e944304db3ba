/*
    KnobLayerCache: the static layers of rotary knobs (shadow, track, rim,
    body) rendered once per appearance and blitted afterwards. A panel full
    of knobs of one size and colour shares one image. The cache belongs to a
    look-and-feel, holds a bounded number of appearances (the least recently
    used goes first) and draws at the context's physical pixel scale, so a
    scaled editor still gets sharp bodies. Message thread only.
*/
#pragma once

#include "ui/lookandfeel/RotaryKnobDrawing.h"

#include <vector>

namespace OMBRIX::UI
{
class KnobLayerCache
{
public:
    KnobLayerCache() = default;

    /** Draws the layers, rendering them into the cache first when their appearance (at this
        context's pixel scale) is not held yet. */
    void draw (juce::Graphics& g, const KnobBodyLayers& layers);

    /** Forgets every appearance. */
    void clear() noexcept { entries.clear(); }

    /** Appearances held now. */
    size_t size() const noexcept { return entries.size(); }

    /** The most appearances held at once. */
    static constexpr size_t maxEntries = 48;

private:
    struct Entry
    {
        KnobBodyLayers layers;
        float scale = 1.0f;
        juce::Rectangle<int> area;
        juce::Image image;
        juce::uint64 lastUse = 0;
    };

    Entry& entryFor (const KnobBodyLayers& layers, float scale);

    std::vector<Entry> entries;
    juce::uint64 useClock = 0;

    JUCE_DECLARE_NON_COPYABLE (KnobLayerCache)
};
} // namespace OMBRIX::UI
