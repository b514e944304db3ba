/*
    ParallaxFieldTraceStrokes: the Parallax scope's trace strokes, kept
    between paints as images, one a stroke. While the block and the values
    hold, the pulse alone moves the scope and the trace stays put, yet each
    stroke of its glow would build the same wide outline and its edge table
    again. A path that differs from the last paint's is stroked directly;
    the second paint of the same path (within the same area) strokes each
    one into a clear image once (again when its colour or width changes),
    and the paints after it lay the images. When the path before held for
    two paints or more (the module's blocks come every other frame), a new
    path's first paint strokes into the images. Over a clear image each
    pixel holds the premultiplied colour the direct stroke blends, so laying
    it gives the direct stroke's pixels. Only at a pixel scale of 1
    (elsewhere it strokes directly). Message thread only.
*/
#pragma once

#include "ui/rendering/KeyHold.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Vavavovuz
{
class ParallaxFieldTraceStrokes
{
public:
    ParallaxFieldTraceStrokes() = default;

    /** Starts a paint's strokes of path, clipped to area (the owner's local pixels). */
    void begin (const juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> area);
    /** The next stroke of the path begun, in c. */
    void stroke (juce::Graphics& g, juce::Colour c, const juce::PathStrokeType& type);

    /** How often a stroke's image was rendered. */
    int getMaskRenderCount() const noexcept { return maskRenders; }

private:
    struct Mask
    {
        juce::PathStrokeType type { 1.0f };
        juce::Colour colour;
        juce::Rectangle<int> at; ///< where pixels lie, within the area
        juce::Image pixels;      ///< invalid when the stroke misses the area
        bool rendered = false;
    };

    juce::Path heldPath;
    juce::Rectangle<int> heldArea;
    bool fromMasks = false, atPixelScale = false;
    size_t next = 0;
    std::vector<Mask> masks;
    int maskRenders = 0;
    OMBRIX::UI::KeyHold pathHold; ///< how long the held path and the one before it held

    JUCE_DECLARE_NON_COPYABLE (ParallaxFieldTraceStrokes)
};
} // namespace Vavavovuz
