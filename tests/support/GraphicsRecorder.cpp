#include "support/GraphicsRecorder.h"

namespace OMBRIX::Testing
{
GraphicsRecorder::GraphicsRecorder (const juce::Image& target) : renderer (target)
{
}

void GraphicsRecorder::saveState()
{
    savedColours.push_back (fillColour);
    renderer.saveState();
}

void GraphicsRecorder::restoreState()
{
    if (! savedColours.empty())
    {
        fillColour = savedColours.back();
        savedColours.pop_back();
    }
    renderer.restoreState();
}

void GraphicsRecorder::setFill (const juce::FillType& fill)
{
    fillColour = fill.isColour() ? fill.colour : juce::Colours::transparentBlack;
    renderer.setFill (fill);
}

void GraphicsRecorder::record (juce::Rectangle<float> bounds)
{
    fills.push_back ({ bounds, fillColour });
}

void GraphicsRecorder::fillRect (const juce::Rectangle<int>& r, bool replace)
{
    record (r.toFloat());
    renderer.fillRect (r, replace);
}

void GraphicsRecorder::fillRect (const juce::Rectangle<float>& r)
{
    record (r);
    renderer.fillRect (r);
}

void GraphicsRecorder::fillRectList (const juce::RectangleList<float>& list)
{
    record (list.getBounds());
    renderer.fillRectList (list);
}

void GraphicsRecorder::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    record (path.getBoundsTransformed (t));
    renderer.fillPath (path, t);
}

void GraphicsRecorder::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    glyphs.push_back ({ glyphNumber, renderer.getFont(), fillColour, juce::Point<float> (t.getTranslationX(), t.getTranslationY()) });
    renderer.drawGlyph (glyphNumber, t);
}

std::vector<juce::Colour> GraphicsRecorder::coloursOfText (const juce::String& text) const
{
    std::vector<std::pair<size_t, juce::Colour>> matches;
    std::vector<juce::Font> fonts;
    for (const auto& glyph : glyphs)
        if (std::find (fonts.begin(), fonts.end(), glyph.font) == fonts.end())
            fonts.push_back (glyph.font);

    for (const auto& font : fonts)
    {
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        font.getGlyphPositions (text, numbers, offsets);
        std::vector<int> wanted;
        auto character = text.getCharPointer();
        for (int i = 0; i < numbers.size() && ! character.isEmpty(); ++i)
            if (! juce::CharacterFunctions::isWhitespace (character.getAndAdvance()))
                wanted.push_back (numbers[i]);
        if (wanted.empty())
            continue;
        for (size_t start = 0; start + wanted.size() <= glyphs.size(); ++start)
        {
            size_t k = 0;
            while (k < wanted.size() && glyphs[start + k].font == font && glyphs[start + k].number == wanted[k])
                ++k;
            if (k == wanted.size())
                matches.emplace_back (start, glyphs[start].colour);
        }
    }
    std::sort (matches.begin(), matches.end(), [] (const auto& a, const auto& b)
               { return a.first < b.first; });
    std::vector<juce::Colour> colours;
    for (const auto& match : matches)
        colours.push_back (match.second);
    return colours;
}

std::vector<GraphicsRecorder::Fill> GraphicsRecorder::fillsWithin (juce::Rectangle<float> area) const
{
    std::vector<Fill> within;
    for (const auto& fill : fills)
        if (! fill.colour.isTransparent() && area.contains (fill.bounds))
            within.push_back (fill);
    return within;
}
} // namespace OMBRIX::Testing
