/*
    The outlines of the atlas slices' strokes, kept from paint to paint.
    A slice's curve stands still while its colours follow the motion, and
    building a stroke's outline from the curve is a large part of an awake
    frame; the kept outline is filled with this frame's colour, which lays
    the pixels Graphics::strokePath lays, since that is the same outline
    filled. A slot knows its stroke by the curve's bounds, the width and
    the pixel scale the outline was flattened for: the owner forgets the
    outlines when its slices change and releases them when its view hides.
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <vector>

namespace ombrix::ui
{
class AtlasKeptStrokes
{
public:
    AtlasKeptStrokes() = default;

    /** The outline of a mitered, butt-ended stroke of path, width wide, flattened for the pixel scale;
        the one kept under slot while the stroke stays the same. */
    const juce::Path& outline (std::size_t slot, const juce::Path& path, float width, float scale);

    /** Drops every kept outline, for slices that changed; the list's own room stays. */
    void forget() noexcept;

    /** Drops every kept outline and the room for them, for a view that hides. */
    void release() noexcept;

    /** Outlines built, and strokes laid from a kept one, since the last release. */
    int builds() const noexcept { return built; }
    int reuses() const noexcept { return reused; }
    /** The outlines kept now. */
    int keptOutlines() const noexcept;

private:
    struct Kept
    {
        juce::Rectangle<float> source; ///< the stroked path's bounds, which another curve in the slot changes
        float width = 0.0f, scale = 0.0f;
        juce::Path outline;
        bool valid = false;
    };

    std::vector<Kept> kept;
    int built = 0, reused = 0;

    JUCE_DECLARE_NON_COPYABLE (AtlasKeptStrokes)
};
} // namespace ombrix::ui
