/*
    The pieces of the performance page's chrome that stay the same from
    one frame to the next (the vignettes, the cards and the ring faces),
    each kept as an image and drawn again in its own place among the live
    layers, so the page repaints at 30 frames a second without filling its
    gradients each time. A piece is painted afresh when its area, the
    pixel scale or its key (what else it shows) changes; the page keeps
    its own palette, so no theme reaches them. The ring's arcs are kept
    as the outlines their strokes give, so each frame only fills them.
    Message thread.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <vector>

namespace OMBRIX::UI::Performance
{
class ChromeSprite
{
public:
    /** What besides its area and the scale a piece shows, as numbers. */
    using Key = std::vector<float>;

    /** Draws the piece covering the area, painting it first with the painter (in the page's
        coordinates) when it is not yet kept for this area, scale and key. */
    void draw (juce::Graphics&, juce::Rectangle<float> area, const Key& key, const std::function<void (juce::Graphics&)>& painter);

    /** Forgets the image. */
    void clear();

private:
    juce::Image image;
    juce::Rectangle<float> builtArea;
    juce::Rectangle<int> pixelBounds;
    Key builtKey {};
    float builtScale = 0.0f;
};

/** Outlines of strokes (what a stroke fills), made once for a geometry and pixel scale. */
class StrokeOutlines
{
public:
    using Key = std::array<float, 3>;

    /** True when the outlines held were made for the key at this scale; otherwise forgets them, for
        the caller to add the new ones. */
    bool isFor (const Key& key, float scale);

    void add (juce::Path outline) { outlines.push_back (std::move (outline)); }
    const juce::Path& operator[] (size_t i) const { return outlines[i]; }

private:
    std::vector<juce::Path> outlines;
    Key builtKey {};
    float builtScale = 0.0f;
};

/** The page's kept pieces. */
struct ChromeSprites
{
    ChromeSprite backdrop, presetCard, mapCard, stageCard;
    std::array<ChromeSprite, 2> macroColumns;
    std::array<ChromeSprite, 8> ringFaces;
    std::array<StrokeOutlines, 8> ringArcs;
};
} // namespace OMBRIX::UI::Performance
