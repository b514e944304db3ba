/*
    KeptShapeFills: shapes filled with the context's colour that stay put
    from paint to paint (an orb's rings and discs while only their colours
    breathe), each keeping the edge table its fill built. Filled again
    unchanged, at the same place on the canvas, over the same part of the
    canvas and with the clip holding all of that part, a shape reuses its
    table: the table the fill would build there is the same, row for row.
    Anything else is filled as fillPathWithColour fills it. Message thread
    only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

namespace OMBRIX::UI
{
class KeptShapeFills
{
public:
    KeptShapeFills() = default;

    /** As fillPathWithColour (g, path); slot names the shape from one paint to the next. */
    void fill (juce::Graphics& g, size_t slot, const juce::Path& path);

    /** How many fills reused a kept table, for tests. */
    int reuses() const noexcept { return reused; }

private:
    struct Kept
    {
        juce::Path path;
        juce::Point<int> offset;
        juce::Rectangle<int> area; ///< what the table covers on the canvas
        std::optional<juce::EdgeTable> table;
        bool valid = false;
    };

    std::vector<Kept> kept;
    int reused = 0;

    JUCE_DECLARE_NON_COPYABLE (KeptShapeFills)
};
} // namespace OMBRIX::UI
