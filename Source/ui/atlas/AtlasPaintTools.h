/*
    The drawing conventions every atlas pass shares: a colour at a
    fractional alpha (the pages' atAlpha: clamped to 0..1, rounded to the
    byte, 0 for a value that is not a number) and a mitered, butt-ended
    stroke that skips empty work.
*/
#pragma once

#include "ui/common/ColourHelpers.h"
#include "ui/common/NarrowedFill.h"

#include <juce_graphics/juce_graphics.h>

namespace ombrix::ui
{
using OMBRIX::UI::atAlpha;
using OMBRIX::UI::fillPathNarrowed;

/** A mitered, butt-ended stroke of path, as g.strokePath draws it: its outline filled under a
    clip narrowed round it; nothing for an empty path or clip. */
inline void strokeAtlasPath (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    if (path.isEmpty() || g.getClipBounds().isEmpty() || colour.getAlpha() == 0)
        return;
    g.setColour (colour);
    juce::Path outline;
    juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, path, {}, g.getInternalContext().getPhysicalPixelScaleFactor());
    fillPathNarrowed (g, outline);
}

} // namespace ombrix::ui
