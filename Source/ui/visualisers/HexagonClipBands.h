/*
    The clip area of a hexagon in bands of rows: the rows that a nearly level
    edge crosses, and the rows between. A clip edge of a shallow slope marks
    its row at every step along it, and one such row widens every row of the
    clip's table: kept to a few rows of their own, the table of the rows
    between stays narrow, and its copies (one for every lay through the clip)
    cheap. A level hexagon needs no bands. Message thread only.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace OMBRIX::UI
{
/** Rows of a clip area that together hold all of it, once each, top to bottom. */
struct HexagonClipBands
{
    std::array<juce::Rectangle<int>, 3> rows;
    size_t count = 1;
    const juce::Rectangle<int>* begin() const noexcept { return rows.data(); }
    const juce::Rectangle<int>* end() const noexcept { return rows.data() + count; }
};

/** The area split where the hexagon's shallow edges above and below its centre cross it; the area
    whole when none does. */
HexagonClipBands hexagonClipBands (const juce::Path& hexagon, juce::Rectangle<int> area);
} // namespace OMBRIX::UI
