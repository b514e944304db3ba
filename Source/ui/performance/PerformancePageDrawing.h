/*
    The performance page's fixed palette and the shapes its chrome
    is made of: the glass card, arcs, arrows, the star, round and pill
    buttons and the hexagon of the macro rings. The page keeps its own
    colours whatever the editor's theme, each used with an alpha of its own.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI::Performance
{
namespace Palette
{
inline juce::Colour cyan() { return juce::Colour::fromFloatRGBA (0.08f, 0.78f, 0.90f, 1.0f); }
inline juce::Colour orange() { return juce::Colour::fromFloatRGBA (1.0f, 0.42f, 0.08f, 1.0f); }
inline juce::Colour text() { return juce::Colour::fromFloatRGBA (0.86f, 0.92f, 0.96f, 1.0f); }
} // namespace Palette

/** A colour with its alpha replaced by a ∈ 0..1. */
inline juce::Colour withAlpha (juce::Colour c, float a)
{
    return c.withAlpha (juce::jlimit (0.0f, 1.0f, a));
}

juce::Font chromeFont (float height, bool bold);

void drawGlassPanel (juce::Graphics&, juce::Rectangle<float> area, float corner, float opacity, juce::Colour accent);
void strokeArc (juce::Graphics&, juce::Point<float> centre, float radius, float from, float to, float thickness, juce::Colour);
/** What strokeArc fills, at a pixel scale. */
juce::Path arcOutline (juce::Point<float> centre, float radius, float from, float to, float thickness, float scale);
void fillArrowTriangle (juce::Graphics&, juce::Rectangle<float> area, bool pointsRight, juce::Colour);
juce::Path makeStarPath (juce::Rectangle<float> area);
void drawStar (juce::Graphics&, juce::Rectangle<float> area, juce::Colour, bool filled);
void drawRoundButton (juce::Graphics&, juce::Rectangle<float> area, juce::Colour accent, bool highlighted);
void drawPillButton (juce::Graphics&, juce::Rectangle<float> area, const juce::String& text, juce::Colour accent, bool highlighted);
juce::Path makeHexagonPath (juce::Point<float> centre, float radius, float verticalScale);

/** One row of the function inspector taken off the top of the area: label, bar and the value limited to
    0..1 with two decimals; a row that gets no height draws nothing. */
void drawInspectorRow (juce::Graphics&, juce::Rectangle<float>& area, const juce::String& label, float value, juce::Colour);
/** A section title of the function inspector taken off the top of the area. */
void drawInspectorSection (juce::Graphics&, juce::Rectangle<float>& area, const juce::String& title);
} // namespace OMBRIX::UI::Performance
