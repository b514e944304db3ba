/*
    scaleColourAlpha: a colour with its alpha multiplied by a factor, the
    product rounded to the nearest step and kept within 0..255.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
inline juce::Colour scaleColourAlpha (juce::Colour colour, float factor) noexcept
{
    const auto alpha = juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * factor));
    return colour.withAlpha ((juce::uint8) alpha);
}
} // namespace OMBRIX::UI
