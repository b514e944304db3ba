/*
    KeptEdgeTables: the edge tables of fills, whole-pixel rectangles and
    strokes, kept from paint to paint under numbered slots, for shapes
    whose geometry stands still while their colours and alphas change at
    every frame (the atlas's slices and stage); cutting each outline into
    the software renderer's edge table (over the whole clip, with the
    stroke built first) is most of such a frame's cost. A kept
    table is laid again, in the colour or gradient of this frame, while the
    shape, its width and the part of the clip around it stay the same, and
    where the clip holds all of that part (so no edge of the clip enters
    the table): the table a fresh fill would cut there is the same, row for
    row. Under a clip that holds only some of that part (a small repaint
    crossing the shape), the kept table's part in the clip is laid and the
    table stays. A paint at another place on the canvas moves the table by
    whole pixels. Anything else is filled or stroked as the renderer would. A
    slot knows its shape by its bounds (and a stroke's width): the owner
    forgets the tables when its shapes change and frees them when its view
    hides. An owner that does not follow its shapes (an orb's rings and
    glyph while only their colours breathe) fills in place instead: the
    slot knows its shape by the whole path and its place on the canvas,
    and keeps its table through a paint whose clip does not hold it.
    Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace OMBRIX::UI
{
class KeptEdgeTables
{
public:
    KeptEdgeTables() = default;

    /** As g.fillPath (path) with g's current colour or gradient; slot names the shape until forget(). */
    void fill (juce::Graphics& g, std::size_t slot, const juce::Path& path);

    /** As fillPathWithColour (g, path); slot names the shape by the whole path, at one place on the canvas:
        another path, or the same one elsewhere, is cut again. */
    void fillInPlace (juce::Graphics& g, std::size_t slot, const juce::Path& path);

    /** As g.fillRect (area) with g's current colour or gradient; slot names the rectangle until forget().
        Only a rectangle on whole pixels is kept. */
    void fillRectangle (juce::Graphics& g, std::size_t slot, juce::Rectangle<float> area);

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
        int kind = 0;                  ///< what the slot holds: a fill, one in place, a rectangle or a stroke
        float width = 0.0f;            ///< a stroke's
        juce::Rectangle<float> source; ///< the shape's own bounds, which a different shape in the slot changes
        juce::Path path;               ///< a fill in place's, which it is known by
        juce::Point<int> offset;       ///< the device offset the table stands at
        juce::Rectangle<int> bounds;   ///< the outline's device pixels
        juce::Rectangle<int> area;     ///< what the table covers: the clip's part around the outline
        std::optional<juce::EdgeTable> table;
        bool valid = false;
    };

    /** Lays the slot's table, cutting it first from the shape make gives where the kept one cannot serve;
        false, laying nothing, where the context is not one the tables serve. */
    template <typename MakeShape>
    bool lay (juce::Graphics& g, std::size_t slot, int kind, float width, juce::Rectangle<float> source, MakeShape&& make);

    std::vector<Kept> kept;
    juce::Path outline;                         ///< a stroke's outline or a rectangle while its table is cut, kept for its room
    std::optional<juce::EdgeTable> partOfTable; ///< a kept table's part under a clip that holds only some of it
    int reused = 0, built = 0;

    JUCE_DECLARE_NON_COPYABLE (KeptEdgeTables)
};
} // namespace OMBRIX::UI
