/*
    The EQ panel's marks: the stroked "OMBRIX EQ" wordmark, drawn from its
    own small alphabet of open strokes so it needs no font, and the
    hexagonal emblem with its faceted centre mark.
*/
#pragma once

#include "ui/lookandfeel/OeqColourSet.h"

namespace Vavavovuz
{
/** Appends one capital of the wordmark alphabet (O M B R I X E Q) as open strokes in the cell at x of
    glyph height h and width w, y downward from 0; other code points add nothing. */
void addOeqWordmarkGlyph (juce::Path& path, juce::juce_wchar codePoint, float x, float h, float w);

/** The strokes of a word, a fixed advance per code point ("Q" 1.06 x as wide; a space draws nothing). */
juce::Path makeOeqWordmarkPath (const juce::String& text, float glyphHeight, float advance, float glyphWidth);

/** "OMBRIX EQ" stroked into the area with the wordmark's two gradients. */
void drawOeqWordmark (juce::Graphics& g, juce::Rectangle<float> area, const OMBRIX::UI::OeqColourSet& colours);

/** The emblem: inner hexagon, faceted centre mark, outlined outer hexagon with its glow. */
void drawOeqEmblem (juce::Graphics& g, juce::Rectangle<float> area, const OMBRIX::UI::OeqColourSet& colours);
} // namespace Vavavovuz
