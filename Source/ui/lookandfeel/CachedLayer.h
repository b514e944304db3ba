/*
    CachedLayer: a component's still drawing (a background, a closed
    shield, a panel's grid and title) kept as an image at the context's
    physical pixel scale and blitted while nothing it shows changes.

    The owner describes everything the drawing reads in a Key (colours,
    sizes, modes, amounts); the layer adds the area and the pixel scale. A
    new key is painted directly the first time, so an animation that
    changes its key every frame never pays for rendering an image; the
    second paint with the same key renders the image, later ones blit it.

    A blit must give the pixels a direct paint gives, so the image is used
    only where that holds:
    - at whole-number pixel scales, where the blit needs no resampling
      (elsewhere the layer is painted directly, unless its owner accepts
      Scales::any: the image is then rendered at the physical scale and
      laid one image pixel to one device pixel, as JUCE's own buffered
      components are; where the component's origin falls between device
      pixels the blit is resampled by that fraction of a pixel);
    - where the rendered image is opaque: drawing over a background and
      drawing into a clear image and laying that over the background round
      apart. Areas the owner names as live (rounded corners) are painted
      directly, clipped to them; an image that is not opaque elsewhere is
      not used for that key. An owner that knows its ground may accept a
      lower alpha: a first drawing at alpha a lets through (256 - a) / 256
      of the ground, which rounds to nothing for channels below
      256 / (256 - a), in the direct paint and in the blit alike.
    - or, for a layer made of a single drawing (one fill or one image),
      anywhere: each pixel of it blends once over what lies beneath, and
      blending it into a clear image keeps exactly the value it would have
      blended, so it may be translucent. Such a layer saves per-pixel work
      (a gradient, an image resampled to the pixel scale), not geometry.
    The painter sets every state it draws with (colour, opacity, font): in
    the image it starts from a fresh context, not from the caller's.
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

namespace OMBRIX::UI
{
class CachedLayer
{
public:
    /** Everything a layer's drawing reads, as a list of words compared exactly. */
    class Key
    {
    public:
        Key& add (juce::uint32 word);
        Key& add (int value) { return add ((juce::uint32) value); }
        Key& add (bool value) { return add ((juce::uint32) (value ? 1 : 0)); }
        Key& add (float value);
        Key& add (juce::Colour colour) { return add (colour.getARGB()); }
        Key& add (juce::Rectangle<int> area);
        Key& add (juce::Rectangle<float> area);
        /** Adds a text: its length and its characters. */
        Key& add (const juce::String& text);

        /** Empties the key, keeping its room: a key refilled at every paint allocates nothing. */
        void clear() noexcept { words.clear(); }

        /** Adds each colour of a palette section (anything with size() and operator[]). */
        template <typename Colours>
        Key& addColours (const Colours& colours)
        {
            for (size_t i = 0; i < colours.size(); ++i)
                add (colours[i]);
            return *this;
        }

        bool operator== (const Key& other) const noexcept { return words == other.words; }
        bool operator!= (const Key& other) const noexcept { return words != other.words; }

    private:
        std::vector<juce::uint32> words;
    };

    using Painter = std::function<void (juce::Graphics&)>;

    /** What the painter draws. */
    enum class Content
    {
        layers,       ///< any number of drawings: blitted where opaque
        singleDrawing ///< exactly one fill or image: blitted anywhere
    };

    /** The pixel scales the image serves. */
    enum class Scales
    {
        whole, ///< whole-number scales only: a blit gives exactly the pixels of a direct paint
        any    ///< fractional scales too, within a fraction of a device pixel of a direct paint
    };

    explicit CachedLayer (Content content = Content::layers, Scales scales = Scales::whole) : content (content), scales (scales) {}

    /** Paints the layer over area (in g's coordinates, the area the painter draws in): from the
        image when it is held for this key, area and pixel scale, else directly. The live areas,
        within area, are always painted directly; elsewhere the image must reach the minimum
        alpha (see above) to be used. */
    void paint (juce::Graphics& g, juce::Rectangle<int> area, const Key& key, const Painter& painter,
                const juce::RectangleList<int>& liveAreas = {}, juce::uint8 minimumAlpha = 255);

    /** Forgets the image (the next paint starts again from a direct one). */
    void clear();

    /** Whether the last paint came from the image. */
    bool lastPaintWasBlit() const noexcept { return lastBlit; }

    /** How often an image was rendered. */
    int getRenderCount() const noexcept { return renderCount; }

private:
    enum class Held
    {
        nothing, ///< the key was seen once, painted directly
        image,   ///< the image holds the key's drawing
        unusable ///< the key's drawing is not opaque outside the live areas
    };

    bool render (float scale, juce::Rectangle<int> area, const Painter& painter, const juce::RectangleList<int>& liveAreas,
                 juce::uint8 minimumAlpha);
    void blit (juce::Graphics& g, juce::Rectangle<int> area, float scale) const;
    /** The device pixels an area covers at a pixel scale, in part or whole. */
    static juce::Rectangle<int> devicePixelsOf (juce::Rectangle<int> area, float scale);

    const Content content;
    const Scales scales;
    Key heldKey;
    juce::Rectangle<int> heldArea;
    float heldScale = 0.0f;
    juce::uint8 heldMinimumAlpha = 0;
    Held held = Held::nothing;
    juce::Image image;
    bool lastBlit = false;
    int renderCount = 0;

    JUCE_DECLARE_NON_COPYABLE (CachedLayer)
};
} // namespace OMBRIX::UI
