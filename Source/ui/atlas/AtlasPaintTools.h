/*
    The two drawing conventions every atlas pass shares: a colour at an alpha
    (clamped to 0..1, rounded to the byte, 0 for a value that is not a
    number) and a mitered, butt-ended stroke that skips empty work.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace ombrix::ui
{
/** v within 0..1; 0 for a value that is not a number. */
inline float clampUnit (float v) noexcept
{
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

/** c at alpha a: 0 at or below 0, 255 at or above 1 (and for a value that is not a number). */
inline juce::Colour atAlpha (juce::Colour c, float a) noexcept
{
    return c.withAlpha ((juce::uint8) juce::roundToInt (clampUnit (a) * 255.0f));
}

/** A mitered, butt-ended stroke of path; nothing for an empty path or clip. */
inline void strokeAtlasPath (juce::Graphics& g, const juce::Path& path, juce::Colour colour, float width)
{
    if (path.isEmpty() || g.getClipBounds().isEmpty() || colour.getAlpha() == 0)
        return;
    g.setColour (colour);
    g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

} // namespace ombrix::ui
