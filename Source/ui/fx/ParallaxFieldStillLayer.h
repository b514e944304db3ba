/*
    ParallaxFieldStillLayer: the part of the Parallax scope that holds still
    between frames kept as one opaque image, so that a frame paints only
    what moves over it: while the values hold, the chassis, the screen, the
    header and the field's lower layers up to the anchor line; while they
    move, the chassis and the screen's ground alone (the owner keeps one
    layer for each).

    The owner passes three drawings: the frame (the chassis's shadow,
    chassis and screen's ground, as it paints them directly), the plate
    (chassis and screen's ground alone) and the overlay (what lies over
    them, possibly nothing), and the rim: the pixels at the chassis's edge
    and cut corners, which the plate does not cover whole. The image is the plate and the overlay over a clear
    ground, laid everywhere but on the rim; there the plate is opaque, so a
    pixel does not depend on what lay beneath and the blit gives exactly the
    pixels a direct paint gives. The rim is the frame's alone, painted as its
    own kept layers paint it. A key the layer has not seen is painted
    directly; the second paint with the same key renders the image, which is
    used only if the plate proved opaque off the rim and the overlay drew
    nothing on it. Whole pixel scales only (elsewhere it paints directly).
    The image is drawn from the owner's own origin: inside a larger picture,
    where a direct paint's rounding itself moves a few edge pixels by a level
    or so, the blit differs from it by no more than that.
    Message thread only.
*/
#pragma once

#include "ui/lookandfeel/CachedLayer.h"

#include <juce_graphics/juce_graphics.h>

namespace Vavavovuz
{
class ParallaxFieldStillLayer
{
public:
    using Painter = OMBRIX::UI::CachedLayer::Painter;

    ParallaxFieldStillLayer() = default;

    /** Paints frame and then overlay over bounds (the owner's local bounds, origin 0): from the
        image outside the rim (the pixels the plate need not cover whole) when it holds this key,
        else directly. */
    void paint (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::RectangleList<int>& rim, const OMBRIX::UI::CachedLayer::Key& key,
                const Painter& frame, const Painter& plate, const Painter& overlay);

    /** Whether the last paint came from the image. */
    bool lastPaintWasBlit() const noexcept { return lastBlit; }
    /** How often the image was rendered. */
    int getRenderCount() const noexcept { return renderCount; }

private:
    bool render (float scale, juce::Rectangle<int> bounds, const juce::RectangleList<int>& rim, const Painter& plate, const Painter& overlay);

    OMBRIX::UI::CachedLayer::Key heldKey;
    enum class Held
    {
        nothing,
        image,
        unusable
    } held = Held::nothing;
    juce::Image image;
    bool lastBlit = false;
    int renderCount = 0;

    JUCE_DECLARE_NON_COPYABLE (ParallaxFieldStillLayer)
};
} // namespace Vavavovuz
