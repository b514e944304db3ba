/*
    A rectangle's outline drawn as four fills. The software renderer lays
    g.drawRect's four sides as one edge table as tall as the rectangle and
    intersects it with the clip row by row, so a view that outlines its
    whole bounds pays for every row of them whenever a small part of it is
    repainted (the puck moving over a pad); four plain fills are each cut
    to the clip first. The pixels are those of g.drawRect.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** Draws area's outline, lineThickness wide inside it, with g's current fill, as g.drawRect (area, lineThickness) does. */
inline void drawRectAsFills (juce::Graphics& g, juce::Rectangle<int> area, int lineThickness)
{
    const auto top = area.removeFromTop (lineThickness);
    const auto bottom = area.removeFromBottom (lineThickness);
    const auto left = area.removeFromLeft (lineThickness);
    const auto right = area.removeFromRight (lineThickness);
    for (const auto& side : { top, bottom, left, right })
        g.fillRect (side);
}
} // namespace OMBRIX::UI
