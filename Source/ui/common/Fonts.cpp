/*
 * Makes the fonts by typeface name and measures text by laying it out. The kerned font is built
 * from the plain one, and measuredTextWidth takes the larger of a glyph arrangement's width and
 * measureText's.
 */
#include "ui/common/Fonts.h"

namespace ombrix
{
juce::Font makeRajdhaniFont (float height, int styleFlags)
{
    return juce::Font ("Rajdhani", height, styleFlags);
}

juce::Font makeRajdhaniFontKerned (float height, int styleFlags, float extraKerning)
{
    return makeRajdhaniFont (height, styleFlags).withExtraKerningFactor (extraKerning);
}

juce::Rectangle<float> measureText (const juce::Font& font, const juce::String& text)
{
    juce::AttributedString attributed;
    attributed.append (text, font);

    juce::TextLayout layout;
    // The huge width keeps the text from wrapping, so only a line break in the text itself starts
    // another line.
    layout.createLayout (attributed, 1.0e6f);
    if (layout.getNumLines() == 0)
        return {};

    // Shift every line so that the union of all line bounds starts at x = 0.
    layout.recalculateSize();
    auto left = std::numeric_limits<float>::max();
    for (int i = 0; i < layout.getNumLines(); ++i)
        left = juce::jmin (left, layout.getLine (i).getLineBoundsX().getStart());

    const auto& line = layout.getLine (0);
    const auto run = line.getLineBoundsX();
    return { run.getStart() - left, line.lineOrigin.y - line.ascent, run.getLength(), line.ascent + line.descent };
}

float measuredTextWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // From glyph 0, -1 takes every glyph, and true counts whitespace too, so trailing spaces widen
    // the result.
    const auto extent = glyphs.getBoundingBox (0, -1, true).getWidth();
    return juce::jmax (extent, measureText (font, text).getWidth());
}
} // namespace ombrix
