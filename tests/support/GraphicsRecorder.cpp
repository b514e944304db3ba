/*
 * Passes drawing calls on to a renderer while noting what was filled and which glyphs were drawn,
 * in which colour and over which pixels. A mirrored state follows the renderer's transform, fill
 * and layers, so every call that changes one must change the other. drawGlyph samples the image
 * before and after a glyph's ink lands; inside a transparency layer the second sample waits for
 * endTransparencyLayer. The queries then work on these records: textRuns also reads the image as
 * it stands at the call, so it belongs after all painting.
 */
#include "support/GraphicsRecorder.h"

#include "ui/common/ColourHelpers.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Testing
{
namespace
{
/** The characters the audit names text by: printable ASCII and the few symbols the pages use. */
const juce::String& mappedCharacters()
{
    // Built once and shared. The order matters to characterOf, which walks this string in step
    // with the glyph numbers a font returns for it.
    static const juce::String characters = []
    {
        juce::String s;
        for (juce::juce_wchar c = 33; c < 127; ++c)
            s << juce::String::charToString (c);
        return s + juce::String (juce::CharPointer_UTF8 ("\xc2\xb0\xc2\xb1\xc3\x97\xc2\xb7\xe2\x80\xa6\xe2\x80\x93\xe2\x80\x94\xe2\x86\x92\xe2\x86\x90\xe2\x96\xb6\xe2\x99\xa5"));
    }();
    return characters;
}
} // namespace

bool fontLacks (const juce::Font& font, juce::juce_wchar character)
{
    // Control characters and whitespace draw nothing, so their empty outlines could be mistaken
    // for that of a missing glyph.
    if (character < 32 || juce::CharacterFunctions::isWhitespace (character))
        return false;
    auto typeface = font.getTypefacePtr();
    if (typeface == nullptr)
        return true;
    const auto outlineOf = [&typeface] (juce::juce_wchar c)
    {
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        typeface->getGlyphPositions (juce::String::charToString (c), numbers, offsets);
        juce::Path outline;
        if (! numbers.isEmpty())
            typeface->getOutlineForGlyph (numbers.getFirst(), outline);
        return std::make_pair (numbers.isEmpty(), outline.toString());
    };
    // A private-use character of the last plane, which no font of ours draws: its glyph is the stand-in.
    static constexpr juce::juce_wchar nowhere = 0x10fffd;
    const auto [none, outline] = outlineOf (character);
    // A character is lacking when the typeface gives no glyph for it, or when its glyph has the
    // same shape as the one for a character nobody draws.
    return none || outline == outlineOf (nowhere).second;
}

// Each lacking character appears once, in order of first appearance: if x and y are lacking, "xyx"
// gives "xy".
juce::String charactersFontLacks (const juce::Font& font, const juce::String& text)
{
    juce::String lacking;
    for (auto c : text)
        if (! lacking.containsChar (c) && fontLacks (font, c))
            lacking << juce::String::charToString (c);
    return lacking;
}

// Copies of a juce::Image share their pixels, so pixelsOf sees what the renderer has just drawn.
GraphicsRecorder::GraphicsRecorder (const juce::Image& target) : target (target), renderer (target)
{
}

void GraphicsRecorder::saveState()
{
    savedStates.push_back (state);
    renderer.saveState();
}

void GraphicsRecorder::restoreState()
{
    if (! savedStates.empty())
    {
        state = savedStates.back();
        savedStates.pop_back();
    }
    renderer.restoreState();
}

void GraphicsRecorder::setOrigin (juce::Point<int> o)
{
    // The new translation applies before the transforms already set: under a scale of 2, an origin
    // of (10, 0) puts the user's zero at pixel 20. The other order would put it at 10.
    state.transform = juce::AffineTransform::translation (o).followedBy (state.transform);
    renderer.setOrigin (o);
}

void GraphicsRecorder::addTransform (const juce::AffineTransform& t)
{
    state.transform = t.followedBy (state.transform);
    renderer.addTransform (t);
}

void GraphicsRecorder::beginTransparencyLayer (float opacity)
{
    // The renderer saves its state with the layer and restores it when the layer ends.
    savedStates.push_back (state);
    // Nested layers multiply: 0.5 inside 0.5 leaves 0.25, which drawGlyph applies to the glyph's
    // recorded colour.
    state.layerOpacity *= opacity;
    state.inLayer = true;
    // One list of indices into drawn for each open layer, the innermost last.
    layerGlyphs.emplace_back();
    ++layersBegun;
    renderer.beginTransparencyLayer (opacity);
}

void GraphicsRecorder::endTransparencyLayer()
{
    // The layer has to be composed first, since the pixels sampled at the end of this method must
    // include it.
    renderer.endTransparencyLayer();
    if (! savedStates.empty())
    {
        state = savedStates.back();
        savedStates.pop_back();
    }
    if (layerGlyphs.empty())
        return;
    auto composed = std::move (layerGlyphs.back());
    layerGlyphs.pop_back();
    // A layer's glyphs reach the image when the outermost layer is composed.
    if (! layerGlyphs.empty())
        layerGlyphs.back().insert (layerGlyphs.back().end(), composed.begin(), composed.end());
    else
        for (auto index : composed)
            drawn[index].after = pixelsOf (drawn[index].ink);
}

void GraphicsRecorder::setFill (const juce::FillType& fill)
{
    // A gradient or image has no single colour, so it is noted as transparent black; drawGlyph and
    // fillsWithin pass over transparent colours.
    state.fill = fill.isColour() ? fill.colour : juce::Colours::transparentBlack;
    renderer.setFill (fill);
}

void GraphicsRecorder::setOpacity (float opacity)
{
    state.fill = state.fill.withAlpha (opacity); // as the renderer does to a colour fill
    renderer.setOpacity (opacity);
}

// Bounds stay in the coordinates of the drawing call, without state.transform, so the area given
// to fillsWithin is compared in those coordinates too.
void GraphicsRecorder::record (juce::Rectangle<float> bounds)
{
    fills.push_back ({ bounds, state.fill });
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
    // A list counts as one fill with the box around all its rectangles, gaps included.
    record (list.getBounds());
    renderer.fillRectList (list);
}

void GraphicsRecorder::fillPath (const juce::Path& path, const juce::AffineTransform& t)
{
    record (path.getBoundsTransformed (t));
    renderer.fillPath (path, t);
}

// Returns the pixels row by row, cut to the image, so the result can be shorter than the area or
// empty. Two calls with the same area give vectors whose indices match, which the before and after
// comparison in textRuns depends on.
std::vector<juce::Colour> GraphicsRecorder::pixelsOf (juce::Rectangle<int> area) const
{
    std::vector<juce::Colour> pixels;
    area = area.getIntersection (target.getBounds());
    if (area.isEmpty())
        return pixels;
    const juce::Image::BitmapData data (target, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    pixels.reserve ((size_t) (area.getWidth() * area.getHeight()));
    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
            pixels.push_back (data.getPixelColour (x, y));
    return pixels;
}

void GraphicsRecorder::drawGlyph (int glyphNumber, const juce::AffineTransform& t)
{
    const auto& font = renderer.getFont();
    // Every glyph is noted here, even one without ink, because coloursOfText searches this list;
    // only glyphs that can leave ink go on to drawn.
    glyphs.push_back ({ glyphNumber, font, state.fill, juce::Point<float> (t.getTranslationX(), t.getTranslationY()) });

    // The glyph's ink as the renderer places it: its outline at the font's height, then the
    // glyph's own transform, then the context's.
    juce::Path outline;
    if (auto* typeface = font.getTypefacePtr().get(); typeface != nullptr && typeface->getOutlineForGlyph (glyphNumber, outline)
                                                      && ! outline.isEmpty() && ! state.fill.isTransparent())
    {
        const auto height = font.getHeight();
        const auto toUser = juce::AffineTransform::scale (height * font.getHorizontalScale(), height).followedBy (t);
        // A glyph drawn where the clip lets nothing through lands no ink: a cached layer blits its
        // text, then paints again only inside its live areas, and that pass is not the text read.
        if (! renderer.clipRegionIntersects (outline.getBoundsTransformed (toUser).getSmallestIntegerContainer()))
        {
            renderer.drawGlyph (glyphNumber, t);
            return;
        }
        const auto toImage = toUser.followedBy (state.transform);
        const auto inkBounds = outline.getBoundsTransformed (toImage);
        const auto ink = inkBounds.getSmallestIntegerContainer();
        const auto clip = renderer.getClipBounds().toFloat().transformedBy (state.transform);
        // The square root of the determinant is the mean scale of both axes: a scale of 2 has
        // determinant 4 and factor 2, so a font height of 14 is recorded as 28 pixels.
        const auto pixelScale = std::sqrt (std::abs (state.transform.getDeterminant()));
        // The record is complete before the renderer draws, because its pixelsOf call must catch
        // the background without the glyph. It refers to its glyph by index, which stays valid
        // when the vector grows. The half-pixel margin on the clip keeps rounding at the edge from
        // counting as clipping.
        DrawnGlyph glyph { glyphs.size() - 1,
                           ink,
                           inkBounds,
                           state.fill.withMultipliedAlpha (state.layerOpacity),
                           height * pixelScale,
                           { juce::roundToInt (state.transform.getTranslationX()), juce::roundToInt (state.transform.getTranslationY()) },
                           ! clip.expanded (0.5f).contains (inkBounds),
                           pixelsOf (ink),
                           {} };
        drawn.push_back (std::move (glyph));
        renderer.drawGlyph (glyphNumber, t);
        // Inside a layer the image does not show the glyph yet, so its index is queued and the
        // after pixels are filled in when the outermost layer ends.
        if (state.inLayer && ! layerGlyphs.empty())
            layerGlyphs.back().push_back (drawn.size() - 1);
        else
            drawn.back().after = pixelsOf (ink);
        return;
    }
    renderer.drawGlyph (glyphNumber, t);
}

juce::juce_wchar GraphicsRecorder::characterOf (const Glyph& glyph) const
{
    // Glyph numbers belong to a typeface, so there is one map per name and style, built at first
    // use and shared by all heights.
    const auto key = glyph.font.getTypefaceName() + "|" + glyph.font.getTypefaceStyle();
    auto found = characterMaps.find (key);
    if (found == characterMaps.end())
    {
        std::map<int, juce::juce_wchar> map;
        juce::Array<int> numbers;
        juce::Array<float> offsets;
        glyph.font.getGlyphPositions (mappedCharacters(), numbers, offsets);
        auto character = mappedCharacters().getCharPointer();
        // Numbers and characters are paired by position. If two characters share a glyph, emplace
        // keeps the first; a number not in the map reads as '?'.
        for (int i = 0; i < numbers.size() && ! character.isEmpty(); ++i)
            map.emplace (numbers[i], character.getAndAdvance());
        found = characterMaps.emplace (key, std::move (map)).first;
    }
    const auto c = found->second.find (glyph.number);
    return c != found->second.end() ? c->second : (juce::juce_wchar) '?';
}

// Joins drawn glyphs into runs in drawing order. The pixels under a run and the counts of covered
// ones build up across its glyphs, and finish turns them into contrast, background and covered,
// then resets them for the next run.
std::vector<GraphicsRecorder::TextRun> GraphicsRecorder::textRuns() const
{
    std::vector<TextRun> runs;
    std::vector<juce::Colour> under;
    size_t changed = 0, pixels = 0;
    const DrawnGlyph* previous = nullptr;

    const auto finish = [&]
    {
        // A run without sampled pixels, such as one wholly outside the image, keeps the values it
        // was created with.
        if (runs.empty() || under.empty())
            return;
        auto& run = runs.back();
        // The median pixel's contrast: a line or a neighbour's edge under a few glyphs does not
        // decide it, a background that is mostly too close does.
        std::vector<std::pair<float, juce::Colour>> ratios;
        ratios.reserve (under.size());
        for (auto c : under)
        {
            // The text colour may be translucent, so it is first laid over the opaque ground; the
            // ratio is then between what is seen and that ground.
            const auto ground = c.withAlpha (1.0f);
            ratios.emplace_back (UI::contrastRatio (ground.overlaidWith (run.colour), ground), ground);
        }
        // Only the middle element has to be in place, so a full sort is not needed. With four
        // ratios, index 2 is taken, the upper of the two middle ones.
        std::nth_element (ratios.begin(), ratios.begin() + (long) ratios.size() / 2, ratios.end(),
                          [] (const auto& a, const auto& b)
                          { return a.first < b.first; });
        run.contrast = ratios[ratios.size() / 2].first;
        run.background = ratios[ratios.size() / 2].second;
        // Covered means more than half: of 10 pixels the glyphs changed, 6 must have changed
        // again, 5 are not enough.
        run.covered = changed * 2 > pixels;
        under.clear();
        changed = pixels = 0;
    };

    for (const auto& glyph : drawn)
    {
        const auto& recorded = glyphs[glyph.glyph];
        // A run goes on only with the same font, colour and origin, on nearly the same baseline
        // and moving right by less than 2.5 font heights: at height 14, a step of 35 or more
        // starts a new run, which keeps separate columns apart.
        const bool continues = previous != nullptr && glyphs[previous->glyph].font == recorded.font && previous->colour == glyph.colour
                               && previous->origin == glyph.origin && std::abs (glyphs[previous->glyph].position.y - recorded.position.y) < 0.5f
                               && recorded.position.x > glyphs[previous->glyph].position.x
                               && recorded.position.x - glyphs[previous->glyph].position.x < recorded.font.getHeight() * 2.5f;
        if (! continues)
        {
            finish();
            runs.push_back ({ {}, recorded.font, glyph.pixelHeight, glyph.colour, {}, 21.0f, glyph.inkBounds, glyph.origin, false, false });
        }
        auto& run = runs.back();
        // Spaces leave no ink and so never reach drawn; they are recovered from the gap between
        // inks, here more than 4 pixels for text 16 pixels high.
        if (continues && glyph.inkBounds.getX() - previous->inkBounds.getRight() > glyph.pixelHeight * 0.25f)
            run.text << " ";
        run.text << juce::String::charToString (characterOf (recorded));
        run.bounds = run.bounds.getUnion (glyph.inkBounds);
        run.clipped = run.clipped || glyph.clipped;
        under.insert (under.end(), glyph.before.begin(), glyph.before.end());

        // Pixels this glyph set that a later drawing changed: the glyph lies under something.
        const auto finalPixels = pixelsOf (glyph.ink);
        // Only pixels the glyph itself altered are counted, since the ink box also holds untouched
        // background. The check on both sizes skips a glyph whose after pixels were never taken.
        for (size_t i = 0; i < glyph.after.size() && i < finalPixels.size(); ++i)
            if (glyph.after[i] != glyph.before[i])
            {
                ++pixels;
                changed += glyph.after[i] != finalPixels[i] ? 1 : 0;
            }
        previous = &glyph;
    }
    finish();
    return runs;
}

// Searches by glyph number, not by character, so the text is translated once for each font that
// was used. Returns one colour per occurrence, that of its first glyph.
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
        // Whitespace is left out of the sequence sought: with one glyph per character, "Cutoff 1"
        // looks for seven consecutive glyphs.
        for (int i = 0; i < numbers.size() && ! character.isEmpty(); ++i)
            if (! juce::CharacterFunctions::isWhitespace (character.getAndAdvance()))
                wanted.push_back (numbers[i]);
        if (wanted.empty())
            continue;
        // Adding to start, instead of subtracting from the size, avoids unsigned wrap-around when
        // fewer glyphs were drawn than are wanted. Occurrences may overlap: "aa" is found twice in
        // "aaa".
        for (size_t start = 0; start + wanted.size() <= glyphs.size(); ++start)
        {
            size_t k = 0;
            while (k < wanted.size() && glyphs[start + k].font == font && glyphs[start + k].number == wanted[k])
                ++k;
            if (k == wanted.size())
                matches.emplace_back (start, glyphs[start].colour);
        }
    }
    // Matches were gathered font by font; sorting by start index puts them back in drawing order.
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
