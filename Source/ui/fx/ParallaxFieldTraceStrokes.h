/*
    ParallaxFieldTraceStrokes: the Parallax scope's trace strokes, kept
    between paints as images, one a stroke. While the block and the values
    hold, the pulse alone moves the scope and the trace stays put, yet each
    stroke of its glow would build the same wide outline and its edge table
    again. A path that differs from the last paint's is stroked directly;
    the second paint of the same path (within the same area) renders each
    stroke over a clear image once (again when its colour or width
    changes), and the paints after it lay the images. When the path before
    held for two paints or more (the module's blocks come every other
    frame), a new path's first paint renders the images. An image holds the
    very premultiplied pixels the direct fill blends, so the pixels are the
    same. The wide, faint glow strokes are rendered from the trace's
    distances instead, on every new path too (see ParallaxFieldTraceDistances),
    so that the glow costs one measure of the trace rather than an outline
    and an edge table per width. The thin strokes of a new path are filled
    through a coverage mask: the trace crosses many scanlines many times,
    and the mask sorts those crossings faster than the renderer's edge
    table does, to within a level of its pixels; the images are rendered
    the same way, so that laying them gives the pixels a new path's paint
    gave. Only at a pixel scale of 1 (elsewhere it strokes directly).
    Message thread only.
*/
#pragma once

#include "ui/fx/ParallaxFieldTraceDistances.h"
#include "ui/rendering/KeyHold.h"
#include "ui/visualisers/ScanlineCoverageMask.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Vavavovuz
{
class ParallaxFieldTraceStrokes
{
public:
    /** Strokes at least this wide and no more opaque than kSoftGlowAlpha, with rounded joins and
        ends, are rendered from the trace's distances. */
    static constexpr float kSoftGlowThickness = 4.5f;
    static constexpr juce::uint8 kSoftGlowAlpha = 10;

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

    /** The stroke's outline filled through the coverage mask, over the part of `within` it reaches. */
    void fillOutline (juce::Graphics& g, const juce::PathStrokeType& type, juce::Rectangle<int> within);

    juce::Path heldPath, outline;
    juce::Rectangle<int> heldArea;
    bool fromMasks = false, atPixelScale = false, measured = false, distancesValid = false;
    ParallaxFieldTraceDistances distances;
    size_t next = 0;
    std::vector<Mask> masks;
    OMBRIX::UI::ScanlineCoverageMask coverage;
    int maskRenders = 0;
    OMBRIX::UI::KeyHold pathHold; ///< how long the held path and the one before it held

    JUCE_DECLARE_NON_COPYABLE (ParallaxFieldTraceStrokes)
};
} // namespace Vavavovuz
