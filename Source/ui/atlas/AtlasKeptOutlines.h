/*
    AtlasKeptOutlines: the edge tables of the slices' bodies and curve
    strokes, kept from paint to paint. The stack's geometry changes only
    with the table, the size, the camera or the motion's slow refresh,
    while its colours and alphas follow the pulse at every frame; cutting
    each outline into the software renderer's edge table (over the whole
    clip, with the stroke built first) is most of a frame's cost. A kept
    table is laid again, in the colour or gradient of this frame, while the
    shape, its width, its place on the canvas and the part of the clip
    around it stay the same, and where the clip holds all of that part (so
    no edge of the clip enters the table): the table a fresh fill would cut
    there is the same, row for row. Anything else is filled or stroked as
    the renderer would. The owner forgets the tables when the slices
    change and frees them when the view hides. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace ombrix::ui
{
class AtlasKeptOutlines
{
public:
    AtlasKeptOutlines() = default;

    /** As g.fillPath (path) with g's current colour or gradient; slot names the shape until forget(). */
    void fill (juce::Graphics& g, std::size_t slot, const juce::Path& path);

    /** As a mitered, butt-ended g.strokePath (path) of width with g's current colour; slot names the
        stroke until forget(). */
    void stroke (juce::Graphics& g, std::size_t slot, const juce::Path& path, float width);

    /** Drops every kept table, for shapes that changed; the list's own room stays. */
    void forget() noexcept;

    /** Drops every kept table and the room for them, for a view that hides. */
    void release() noexcept;

    /** Fills and strokes that laid a kept table, and tables cut, since the last release. */
    int reuses() const noexcept { return reused; }
    int builds() const noexcept { return built; }
    /** The tables kept now. */
    int keptTables() const noexcept;

private:
    struct Kept
    {
        float width = 0.0f;            ///< 0 for a fill
        juce::Rectangle<float> source; ///< the shape's own bounds, which a different shape in the slot changes
        juce::Point<int> offset;       ///< the device offset the table was cut at
        juce::Rectangle<int> bounds;   ///< the outline's device pixels
        juce::Rectangle<int> area;     ///< what the table covers: the clip's part around the outline
        std::optional<juce::EdgeTable> table;
        bool valid = false;
    };

    void lay (juce::Graphics& g, std::size_t slot, const juce::Path& path, float width);
    static void layPlainly (juce::Graphics& g, const juce::Path& path, float width);

    std::vector<Kept> kept;
    juce::Path outline; ///< a stroke's outline while its table is cut, kept for its room
    int reused = 0, built = 0;

    JUCE_DECLARE_NON_COPYABLE (AtlasKeptOutlines)
};
} // namespace ombrix::ui
