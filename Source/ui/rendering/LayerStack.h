/*
    LayerStack: a component's own drawing kept as a few images that, laid
    one over another in order, blend every pixel as the drawing itself
    blends it. For a translucent panel floating over views that animate:
    the window paints the panel again over every frame they repaint under
    it, and its own drawing is the same each time.

    Drawn straight, a pixel is blended once for each operation that touches
    it (a fill, a stroke, a glyph, an image), over whatever lies beneath;
    drawn into one clear image and laid once, several translucent
    operations would round differently. So each operation goes into the
    first layer above every earlier operation that touched any of its
    pixels: within a layer no pixel is blended twice, and an operation
    blended into a clear pixel leaves there exactly what it adds over any
    picture, so the layers laid in order give the straight drawing's
    pixels.

    What is kept is found by the drawing itself: each paint runs it once
    against a context that only notes every operation and state change
    with its arguments (paths, fills, fonts, glyphs, images' pixels); the
    layers are laid again while that note is the one they were drawn from,
    so nothing the drawing reads can leave them stale. An owner that can
    name everything its drawing reads (its texts, states, sizes, skin)
    gives that as a key instead: the layers are then laid while the key
    holds, without the drawing being run to see that nothing changed.

    The layers are laid with drawImageAt where the context is the software
    renderer at one device pixel a unit, as the editor paints its
    components: on whole pixels, under a clip of rectangles. Any other
    context, a drawing that replaces pixels or composes a transparency
    layer, is given the drawing itself. Message thread only.
*/
#pragma once

#include "ui/lookandfeel/CachedLayer.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace OMBRIX::UI
{
class LayerStack
{
public:
    using Drawing = std::function<void (juce::Graphics&)>;

    /** Lays the drawing of an area of `size` (its width and height from the origin, in g's units) into g: from the layers
        while the drawing notes the same operations as when they were drawn, else drawn into new
        layers first. */
    void paint (juce::Graphics& g, juce::Rectangle<int> size, const Drawing& draw);

    /** Lays the drawing as above, from the layers while `key` and the size are the ones they were
        drawn for, else drawn into new layers first. The key holds everything the drawing reads. */
    void paint (juce::Graphics& g, juce::Rectangle<int> size, const CachedLayer::Key& key, const Drawing& draw);

    /** How many times the drawing has been drawn into layers. */
    int getDrawings() const noexcept { return drawings; }
    /** How many layers the last drawing took; 0 when it could not be kept. */
    int getLayerCount() const noexcept { return layerCount; }

    /** A piece of one of the stack's images: where its top-left lies in the drawing's pixels. */
    struct Layer
    {
        juce::Image image;
        juce::Point<int> origin;
    };

private:
    bool canLay (juce::Graphics& g) const;
    void build (juce::Rectangle<int> size, const Drawing& draw);
    void lay (juce::Graphics& g) const;

    std::vector<std::uint8_t> note; ///< the operations the layers were drawn from
    std::vector<std::uint8_t> scratchNote;
    std::vector<Layer> layers; ///< the pieces of every layer, the lowest layer's first
    CachedLayer::Key key;      ///< the owner's key the layers were drawn for
    juce::Rectangle<int> keyedSize;
    bool keyed = false; ///< whether the layers were drawn for the key rather than found by the note
    int layerCount = 0;
    bool kept = false;
    int drawings = 0;
};
} // namespace OMBRIX::UI
