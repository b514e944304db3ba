/*
 * Turns a preset's metadata into a small spec and paints covers from that spec alone, so the same
 * pack, name and tags give the same picture each time without any stored image.
 * makePresetCoverSpec hashes the text and looks up the category; the tile and art painters then
 * take the spec, have buildCoverGlyph append shapes in unit coordinates, and scale them into their
 * area. No state is kept between calls. A spec that is not valid still gets its background and
 * outline, but no pattern or glyph.
 */
#include "ui/presetbrowser/PresetCovers.h"

#include "ui/editor/header/HeaderShades.h"
#include "ui/lookandfeel/SkinDerivation.h"

#include <array>
#include <cmath>

namespace ombrix
{
using OMBRIX::UI::atAlpha;

namespace
{
// Added to the seed, once or twice, before mix32, so that one seed yields several values that look
// unrelated to each other.
constexpr juce::uint32 kGolden = 0x9e3779b9u;
const juce::Colour kCyan { 0xff3fc6f2 };
const juce::Colour kWarm { 0xffff8c1a };

// Keywords must be lower case, because findCategory lowers the tag but not the keyword. Accents
// must be opaque enough not to count as transparent, which is the sign for "no category".
struct Category
{
    const char* keyword;
    int glyph;
    juce::uint32 accent;
};

// The size must match the number of rows: a larger one would leave entries with a null keyword at
// the end.
constexpr std::array<Category, 11> kCategories { {
    { "bass", 1, 0xff3a9cf5 },
    { "lead", 4, 0xffb466f2 },
    { "pad", 2, 0xff6f86f5 },
    { "pluck", 3, 0xff35d0b0 },
    { "stab", 3, 0xffd8608a },
    { "keys", 5, 0xff4fa6f7 },
    { "arp", 7, 0xff3fc6f2 },
    { "fx", 8, 0xffe0a640 },
    { "riser", 8, 0xffe0a640 },
    { "drone", 9, 0xff8a74f0 },
    { "texture", 6, 0xff6f86f5 },
} };

// Matches the whole tag, so " Bass " is found but "sub bass" is not. The pointer leads into the
// constant table and stays valid; null means no match.
const Category* findCategory (const juce::String& tag)
{
    const auto k = tag.trim().toLowerCase();
    for (const auto& c : kCategories)
        if (k == c.keyword)
            return &c;
    return nullptr;
}

// Spreads each input bit over the result, so neighbouring seeds give unlike values. The steps rely
// on unsigned wrap-around, and zero stays zero.
juce::uint32 mix32 (juce::uint32 x)
{
    x ^= x >> 16;
    x *= 0x85ebca6bu;
    x ^= x >> 13;
    x *= 0xc2b2ae35u;
    x ^= x >> 16;
    return x;
}

// Takes half of the amount off each side. With 1, a one pixel outline is centred half a pixel
// inside the edge and so stays within the area. Sizes stop at zero instead of turning negative.
juce::Rectangle<float> shrunkBy (juce::Rectangle<float> area, float by)
{
    return { area.getX() + by * 0.5f, area.getY() + by * 0.5f, juce::jmax (area.getWidth() - by, 0.0f),
             juce::jmax (area.getHeight() - by, 0.0f) };
}

void addCircle (juce::Path& path, float cx, float cy, float diameter)
{
    path.addEllipse (cx - diameter * 0.5f, cy - diameter * 0.5f, diameter, diameter);
}

void addLine (juce::Path& path, float x0, float y0, float x1, float y1)
{
    path.startNewSubPath (x0, y0);
    path.lineTo (x1, y1);
}

juce::Colour accentOf (const PresetCoverSpec& spec)
{
    return spec.valid ? spec.accent : kCyan;
}
} // namespace

// Transparent black stands for "no category"; makePresetCoverSpec tests for it before using the
// colour.
juce::Colour categoryAccentColour (const juce::String& tag)
{
    const auto* c = findCategory (tag);
    return c != nullptr ? juce::Colour (c->accent) : juce::Colours::transparentBlack;
}

// Only this one tag decides the category: with "warm" before "bass" the result is "warm", which
// matches no keyword, and the later tag is not tried.
juce::String firstNonEmptyTag (const PresetInfo& preset)
{
    for (const auto& tag : preset.descriptors.allTags())
        if (tag.trim().isNotEmpty())
            return tag.trim();
    return {};
}

// Code points that differ only above the low byte hash alike, such as U+0041 and U+0141. Changing
// the hash would change the covers of existing presets.
juce::uint32 coverSeedHash (const juce::String& text)
{
    juce::uint32 h = 0x811c9dc5u;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        h = (h ^ ((juce::uint32) p.getAndAdvance() & 0xffu)) * 16777619u;
    return h;
}

PresetCoverSpec makePresetCoverSpec (const PresetInfo& preset)
{
    const auto name = preset.name.trim().toLowerCase();
    if (name.isEmpty())
        return {};

    PresetCoverSpec spec;
    // Both parts are trimmed and lowered, so a change of case keeps the cover. The separator keeps
    // pack "ab" with name "c" apart from pack "a" with name "bc".
    spec.seed = coverSeedHash (preset.packId.trim().toLowerCase() + "|" + name);
    const auto category = firstNonEmptyTag (preset).toLowerCase();
    const auto* known = findCategory (category);
    spec.glyph = (juce::uint8) (known != nullptr ? known->glyph : 0);

    // One mixed bit picks warm or cyan. A second draw then lets a known category replace it in
    // about one case of three, when the value divides by 3.
    spec.accent = (mix32 (spec.seed + kGolden) & 1u) != 0 ? kWarm : kCyan;
    const auto categoryColour = categoryAccentColour (category);
    if (! categoryColour.isTransparent() && mix32 (spec.seed + 2u * kGolden) % 3u == 0)
        spec.accent = categoryColour;
    spec.valid = true;
    return spec;
}

// Y grows downwards, so vertices run clockwise on screen: four sides starting at minus half pi
// give top, right, bottom, left, a diamond.
void addRegularPolygon (juce::Path& path, int sides, float radius, float startAngle)
{
    for (int i = 0; i < sides; ++i)
    {
        const auto theta = startAngle + (float) i * juce::MathConstants<float>::twoPi / (float) sides;
        const juce::Point<float> p (radius * std::cos (theta), radius * std::sin (theta));
        if (i == 0)
            path.startNewSubPath (p);
        else
            path.lineTo (p);
    }
    // With no sides nothing was started, and closing would instead close an open shape the caller
    // already had in the path.
    if (sides > 0)
        path.closeSubPath();
}

// Appends without clearing, so callers pass empty paths. The shapes stay within -0.5 to 0.5 on
// both axes, which lets a caller use the side of its target square as the scale. An unknown index
// adds nothing.
void buildCoverGlyph (int glyph, juce::Path& stroke, juce::Path& fill, float variant)
{
    constexpr auto up = -juce::MathConstants<float>::halfPi;
    const auto large = variant > 0.5f;
    switch (glyph)
    {
        case 0:
            addRegularPolygon (stroke, 6, 0.42f, up);
            break;
        case 1:
            addRegularPolygon (stroke, 6, 0.42f, up);
            // From the top vertex in steps of 60 degrees, these are the upper right, bottom and
            // upper left corners; spokes to them make the hexagon read as a cube.
            for (const auto vertex : { 1, 3, 5 })
            {
                const auto theta = up + (float) vertex * juce::MathConstants<float>::twoPi / 6.0f;
                addLine (stroke, 0.0f, 0.0f, 0.42f * std::cos (theta), 0.42f * std::sin (theta));
            }
            break;
        case 2:
            addCircle (stroke, 0.0f, 0.0f, 0.84f);
            addCircle (stroke, 0.0f, 0.0f, 0.54f);
            break;
        case 3:
            addRegularPolygon (stroke, 3, 0.44f, up);
            addLine (stroke, -0.16f, 0.1f, 0.16f, 0.1f);
            break;
        case 4:
            addRegularPolygon (stroke, 4, 0.44f, up);
            if (large)
                addRegularPolygon (stroke, 4, 0.22f, up);
            else
                addRegularPolygon (fill, 4, 0.2f, up);
            break;
        case 5:
            for (int i = -1; i <= 1; ++i)
                addLine (stroke, 0.2f * (float) i - 0.3f, 0.38f, 0.2f * (float) i + 0.14f, -0.38f);
            break;
        case 6:
            // Three rows of four dots. Subtracting 0.5 centres the columns, at -0.36, -0.12, 0.12
            // and 0.36.
            for (int i = -1; i <= 1; ++i)
                for (int j = -1; j <= 2; ++j)
                    addCircle (fill, ((float) j - 0.5f) * 0.24f, 0.24f * (float) i, large ? 0.07f : 0.09f);
            break;
        case 7:
            stroke.startNewSubPath (-0.4f, -0.3f);
            stroke.lineTo (-0.06f, 0.0f);
            stroke.lineTo (-0.4f, 0.3f);
            stroke.startNewSubPath (0.4f, -0.3f);
            stroke.lineTo (0.06f, 0.0f);
            stroke.lineTo (0.4f, 0.3f);
            addLine (stroke, -0.2f, -0.3f, 0.2f, 0.3f);
            addLine (stroke, 0.2f, -0.3f, -0.2f, 0.3f);
            break;
        case 8:
        {
            addCircle (stroke, 0.0f, 0.0f, 0.76f);
            const auto angle = -juce::MathConstants<float>::pi / 4.0f;
            // The distance 0.38 is half the circle's diameter of 0.76, so the dot sits on the
            // line, at the upper right.
            addCircle (fill, 0.38f * std::cos (angle), 0.38f * std::sin (angle), 0.11f);
            break;
        }
        case 9:
            addRegularPolygon (stroke, 6, 0.44f, up);
            addRegularPolygon (stroke, 6, 0.22f, up);
            break;
        default:
            break;
    }
}

void drawPresetCoverTile (juce::Graphics& g, juce::Rectangle<float> area, const PresetCoverSpec& spec, bool highlighted,
                          float opacity)
{
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;
    const auto x = area.getX();
    const auto y = area.getY();
    const auto accent = accentOf (spec);
    // A height of 20 gives a radius of 2.8; from about 36 upwards it stays at 5.
    const auto radius = juce::jmin (0.14f * h, 5.0f);

    const auto bottom = juce::Colour (0xff0a1016).interpolatedWith (accent, 0.1f);
    g.setGradientFill (juce::ColourGradient (atAlpha (juce::Colour (0xff171d23), opacity), x, y,
                                             OMBRIX::UI::scaledAlpha (bottom, juce::jlimit (0.0f, 1.0f, opacity)),
                                             x + w, y + h, false));
    g.fillRoundedRectangle (area, radius);

    g.setColour (atAlpha (juce::Colours::white, (highlighted ? 0.12f : 0.06f) * opacity));
    g.drawRoundedRectangle (shrunkBy (area, 1.0f), radius, 1.0f);

    if (! spec.valid)
        return;

    {
        // The clip ends with this block, so the glyph below is not cut by it.
        juce::Graphics::ScopedSaveState save (g);
        g.reduceClipRegion (area.toNearestInt());
        // Dropping 8 bits leaves 24, which a float holds exactly, so u is at least 0 and below 1.
        // In a tile 40 wide, u = 0.5 starts the stripe 4 from the left and ends it at 40. Other
        // values run past either side, hence the clip.
        const auto u = (float) (mix32 ((spec.seed ^ 0x5bd1e995u) + kGolden) >> 8) / 16777216.0f;
        const auto x0 = x + w * (0.6f * u - 0.2f);
        g.setColour (atAlpha (accent, 0.1f * opacity));
        g.drawLine (x0, y + h, x0 + 0.9f * w, y, 0.8f);
    }

    juce::Path stroke, fill;
    buildCoverGlyph (spec.glyph, stroke, fill, 0.0f);
    // The inset comes from the width for all four sides, so a low, wide tile could get a negative
    // height without the clamp below.
    const auto inset = 0.18f * w;
    const auto bw = juce::jmax (w - 2.0f * inset, 0.0f);
    const auto bh = juce::jmax (h - 2.0f * inset, 0.0f);
    const auto s = juce::jmin (bw, bh);
    const auto place = juce::AffineTransform::scale (s).translated (x + inset + bw * 0.5f, y + inset + bh * 0.5f);
    g.setColour (atAlpha (accent, 0.95f * opacity));
    // The transform moves the points before the outline is made, so the line stays 1.25 thick
    // whatever the tile's size.
    g.strokePath (stroke, juce::PathStrokeType (1.25f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded), place);
    g.fillPath (fill, place);
}

void drawPresetCoverArt (juce::Graphics& g, juce::Rectangle<float> area, const PresetCoverSpec& spec, float opacity)
{
    const auto w = area.getWidth();
    const auto h = area.getHeight();
    if (w <= 0.0f || h <= 0.0f)
        return;
    const auto x = area.getX();
    const auto y = area.getY();
    const auto accent = accentOf (spec);

    g.setColour (atAlpha (juce::Colour (0xff070c11), opacity));
    g.fillRoundedRectangle (area, 6.0f);
    // A radial glow: the second point is the corner, so the accent fades to nothing just there.
    g.setGradientFill (juce::ColourGradient (atAlpha (accent, 0.07f * opacity), area.getCentreX(), area.getCentreY(),
                                             accent.withAlpha ((juce::uint8) 0), x, y, true));
    g.fillRoundedRectangle (area, 6.0f);

    g.setColour (atAlpha (accent, 0.42f * opacity));
    g.drawRoundedRectangle (shrunkBy (area, 1.0f), 6.0f, 1.0f);

    if (! spec.valid)
        return;

    // Lasts to the end of the function, so the lines, ring and glyph are all kept off the outline
    // drawn above.
    juce::Graphics::ScopedSaveState save (g);
    g.reduceClipRegion (shrunkBy (area, 2.0f).toNearestInt());
    const auto m = juce::jmin (w, h);

    // 0.22 + 0.56 + 0.22 makes 1, so this rectangle is centred; the four lines run from the
    // corners of the area to its corners.
    const juce::Rectangle<float> inner { x + 0.22f * w, y + 0.22f * h, juce::jmax (0.56f * w, 0.0f), juce::jmax (0.56f * h, 0.0f) };
    g.setColour (atAlpha (kCyan, 0.16f * opacity));
    g.drawLine ({ area.getTopLeft(), inner.getTopLeft() }, 0.8f);
    g.drawLine ({ area.getTopRight(), inner.getTopRight() }, 0.8f);
    g.drawLine ({ area.getBottomLeft(), inner.getBottomLeft() }, 0.8f);
    g.drawLine ({ area.getBottomRight(), inner.getBottomRight() }, 0.8f);

    const auto ring = 0.37f * m;
    g.setColour (atAlpha (kCyan, 0.11f * opacity));
    g.drawEllipse (area.getCentreX() - ring, area.getCentreY() - ring, 2.0f * ring, 2.0f * ring, 0.8f);

    juce::Path stroke, fill;
    buildCoverGlyph (spec.glyph, stroke, fill, 1.0f);
    const auto place = juce::AffineTransform::scale (0.34f * m).translated (area.getCentreX(), area.getCentreY());
    // The wide, faint stroke goes first as a halo, and the sharp one covers its middle.
    g.setColour (atAlpha (accent, 0.1f * opacity));
    g.strokePath (stroke, juce::PathStrokeType (4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded), place);
    g.setColour (atAlpha (accent, 0.96f * opacity));
    g.strokePath (stroke, juce::PathStrokeType (1.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded), place);
    g.fillPath (fill, place);
}

void drawPlusBadge (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ring, juce::Colour fill)
{
    const auto inner = shrunkBy (area, 2.0f);
    const auto cx = inner.getCentreX();
    const auto cy = inner.getCentreY();
    const auto r = 0.42f * juce::jmin (inner.getWidth(), inner.getHeight());
    if (r <= 0.0f)
        return; // a 1 px ring and plus around nothing would still show as a dot

    // Replaces the alpha of the colour passed in, so even a transparent fill is painted nearly
    // opaque; the ring is treated likewise.
    g.setColour (fill.withAlpha ((juce::uint8) 0xd9));
    g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);
    const auto ringColour = ring.withAlpha ((juce::uint8) 0xf2);
    g.setColour (ringColour);
    g.drawEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r, 1.0f);
    const auto arm = 0.42f * r;
    g.drawLine (cx - arm, cy, cx + arm, cy, 1.1f);
    g.drawLine (cx, cy - arm, cx, cy + arm, 1.1f);
}
} // namespace ombrix
