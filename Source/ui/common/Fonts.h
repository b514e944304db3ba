/*
    The "Rajdhani" fonts every page sets its text in, and the text measurer
    that sizes chips, tabs and badges. The face itself resolves through the
    default look's typeface mapping (EmbeddedFonts).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
/** "Rajdhani" at the height with JUCE style flags (plain 0, bold 1, italic 2). */
juce::Font makeRajdhaniFont (float height, int styleFlags = juce::Font::plain);

/** The same font with the extra kerning factor. */
juce::Font makeRajdhaniFontKerned (float height, int styleFlags, float extraKerning);

/** The bounds of the first line of the text laid out in the font, starting at x = 0; an
    empty rectangle at the origin for no text. */
juce::Rectangle<float> measureText (const juce::Font& font, const juce::String& text);

/** The width the text needs on one line: the larger of its glyphs' extent and its measureText
    width, so neither a wide last glyph nor trailing kerning is cut off. */
float measuredTextWidth (const juce::Font& font, const juce::String& text);
} // namespace ombrix
