/*
    The drawing conventions every atlas pass shares: a colour at a
    fractional alpha (the pages' atAlpha: clamped to 0..1, rounded to the
    byte, 0 for a value that is not a number) and a mitered, butt-ended
    stroke that skips empty work.
*/
#pragma once

#include "ui/common/ColourHelpers.h"

#include <juce_graphics/juce_graphics.h>

namespace ombrix::ui
{
using OMBRIX::UI::atAlpha;

/** A mitered, butt-ended stroke of path; nothing for an empty path or clip. */
inline void strokeAtlasPath (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    if (path.isEmpty() || g.getClipBounds().isEmpty() || colour.getAlpha() == 0)
        return;
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

} // namespace ombrix::ui
