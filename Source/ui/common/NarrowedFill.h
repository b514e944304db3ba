/*
    A path filled under the clip narrowed to a margin round it. The software
    renderer builds and walks a fill's edge table over every row of the
    clip, so a small shape under a tall clip (a glyph on a card, a slice of
    the atlas) pays for rows it never crosses; narrowed, the table spans the
    shape's own rows. The margin keeps the clip's edges off the shape's, so
    the pixels are those of the plain fill.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
/** Fills path with g's current fill, as g.fillPath (path) does, under a clip narrowed round it. */
inline void fillPathNarrowed (juce::Graphics& g, const juce::Path& path)
{
    const juce::Graphics::ScopedSaveState saved (g);
    if (g.reduceClipRegion (path.getBounds().getSmallestIntegerContainer().expanded (2)))
        g.fillPath (path);
}
} // namespace OMBRIX::UI
