/*
    KeptStrokes: the strokes of a path that holds between paints, kept as
    images, one a stroke: the Parallax scope's trace while the pulse alone
    moves the scope, its canopy's arc while the air holds, the dynamics
    graph's transfer curve while only its operating point moves. Each stroke of a wide glow would build the same
    outline and its edge table again on every paint; instead each stroke of
    a path is stroked once into a clear image (again when the path, its
    colour or its width changes), and every paint of the path lays the
    images. Building the outlines costs far more than laying the images, so
    a path shown only once (the scope's blocks come about every other frame)
    costs little more than stroked directly. Over a clear image each pixel
    holds the premultiplied colour the direct stroke blends, so laying it
    gives the direct stroke's pixels. The images are kept from path to path
    and only the stroke's box is cleared, so a new path allocates no image.
    Only the bands of the box that the stroke reaches are laid: a thin
    curve across a wide box leaves most of it clear, and a clear pixel
    costs as much to lay as a drawn one. Only at a pixel scale of 1
    (elsewhere it strokes directly).
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace Vavavovuz
{
class KeptStrokes
{
public:
    KeptStrokes() = default;

    /** Starts a paint's strokes of path, clipped to area (the owner's local pixels). */
    void begin (const juce::Graphics& g, const juce::Path& path, juce::Rectangle<int> area);
    /** The next stroke of the path begun, in c. */
    void stroke (juce::Graphics& g, juce::Colour c, const juce::PathStrokeType& type);

    /** How often a stroke's image was rendered. */
    int getMaskRenderCount() const noexcept { return maskRenders; }
    /** How many pixels the last paint's strokes laid, of their boxes. */
    int getLastLaidPixels() const noexcept { return laidPixels; }
    /** How many rows of their boxes the last paint's renders searched for ink. */
    juce::int64 getLastSearchedRows() const noexcept { return searchedRows; }

private:
    struct Band
    {
        juce::Image pixels;  ///< a part of the mask's pixels
        juce::Point<int> at; ///< where it is laid
    };

    struct Mask
    {
        juce::PathStrokeType type { 1.0f };
        juce::Colour colour;
        juce::Rectangle<int> at; ///< where the laid pixels lie, within the area
        juce::Image pixels;      ///< kept between traces, as large as the area at most
        std::vector<Band> bands; ///< the parts of the stroke's box that hold anything; none when the stroke misses the area
        bool rendered = false;
    };

    juce::Path heldPath;
    juce::Rectangle<int> heldArea;
    bool atPixelScale = false;
    size_t next = 0;
    std::vector<Mask> masks;
    int maskRenders = 0, laidPixels = 0;
    juce::int64 searchedRows = 0;

    /** Splits the rendered box of mask, at the corner of its pixels, into the bands it lays. */
    static void findBands (Mask& mask);

    JUCE_DECLARE_NON_COPYABLE (KeptStrokes)
};
} // namespace Vavavovuz
