// Preset covers: the seed hash, the category glyphs and colours, the genre
// labels, and the tile, art and plus badge drawn on the dark and light skins.
#include "ui/presetbrowser/PresetCovers.h"

#include "support/GuiHarness.h"
#include "ui/presetbrowser/GenreLabels.h"

#include <gtest/gtest.h>

namespace
{
using namespace ombrix;
using OMBRIX::Testing::pixelIs;

PresetInfo presetWith (const juce::String& pack, const juce::String& name, juce::StringArray types = {})
{
    PresetInfo info;
    info.packId = pack;
    info.name = name;
    info.descriptors.type = std::move (types);
    return info;
}

juce::Image blank (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true, juce::SoftwareImageType());
}

bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;
    return true;
}
} // namespace

TEST (PresetCovers, SeedsGlyphsColoursAndLabels)
{
    for (const auto& [text, hash] : std::initializer_list<std::pair<const char*, juce::uint32>> {
             { "", 0x811c9dc5u }, { "a", 0xe40c292cu }, { "user|init", 0x3c48d840u }, { "factorycore|init", 0x04addca4u } })
        EXPECT_EQ (coverSeedHash (text), hash) << text;
    EXPECT_EQ (coverSeedHash (juce::String::charToString ((juce::juce_wchar) 0x161)), coverSeedHash ("a"))
        << "only the low 8 bits of a code point count";

    // Identity: pack and name, trimmed and in lower case.
    EXPECT_EQ (makePresetCoverSpec (presetWith ("User", "Init")).seed, 0x3c48d840u);
    EXPECT_EQ (makePresetCoverSpec (presetWith (" USER ", " init ")).seed, 0x3c48d840u);
    EXPECT_NE (makePresetCoverSpec (presetWith ("FactoryCore", "Init")).seed, makePresetCoverSpec (presetWith ("User", "Init")).seed);
    EXPECT_FALSE (makePresetCoverSpec (presetWith ("User", "  ")).valid);

    // Blank tags are skipped; the tag lists count in order type, genre, character.
    EXPECT_EQ (makePresetCoverSpec (presetWith ("User", "Warm", { " ", "pad" })).glyph, 2);
    auto fromGenre = presetWith ("User", "Warm");
    fromGenre.descriptors.genre = { "Bass" };
    EXPECT_EQ (firstNonEmptyTag (fromGenre), "Bass");
    EXPECT_EQ (makePresetCoverSpec (fromGenre).glyph, 1);
    EXPECT_EQ (makePresetCoverSpec (presetWith ("User", "Warm", { "basses" })).glyph, 0);

    EXPECT_EQ (categoryAccentColour (" BASS "), juce::Colour (0xff3a9cf5));
    EXPECT_TRUE (categoryAccentColour ("basses").isTransparent());

    // Over many names the accent is warm, cyan or, for about one in three, the category's.
    int categoryColoured = 0;
    for (int i = 0; i < 300; ++i)
    {
        const auto spec = makePresetCoverSpec (presetWith ("User", "Preset " + juce::String (i), { "lead" }));
        const auto accent = spec.accent;
        EXPECT_TRUE (accent == juce::Colour (0xffff8c1a) || accent == juce::Colour (0xff3fc6f2) || accent == juce::Colour (0xffb466f2));
        categoryColoured += accent == juce::Colour (0xffb466f2) ? 1 : 0;
        const auto unknown = makePresetCoverSpec (presetWith ("User", "Preset " + juce::String (i), { "nothing" })).accent;
        EXPECT_TRUE (unknown == juce::Colour (0xffff8c1a) || unknown == juce::Colour (0xff3fc6f2));
    }
    EXPECT_GT (categoryColoured, 60);
    EXPECT_LT (categoryColoured, 140);

    for (const auto& [key, label] : std::initializer_list<std::pair<const char*, const char*>> {
             { "dnb", "DnB" }, { " HipHop ", "Hip-Hop" }, { "AGGRESSIVE", "Aggressive" }, { "", "" }, { "dark ambient", "Dark Ambient" }, { "two  spaces", "Two  Spaces" } })
        EXPECT_EQ (genreDisplayName (key), label) << key;
}

TEST (PresetCovers, GlyphsHaveTheirShapes)
{
    for (int glyph = 0; glyph <= 9; ++glyph)
    {
        juce::Path stroke, fill;
        buildCoverGlyph (glyph, stroke, fill, 0.0f);
        EXPECT_FALSE (stroke.isEmpty() && fill.isEmpty()) << glyph;
        EXPECT_LE (stroke.getBounds().getRight(), 0.5f) << glyph;
        EXPECT_GE (stroke.getBounds().getY(), -0.5f) << glyph;
    }
    juce::Path stroke, fill;
    buildCoverGlyph (6, stroke, fill, 0.0f);
    EXPECT_TRUE (stroke.isEmpty());
    EXPECT_NEAR (fill.getBounds().getWidth(), 0.72f + 0.09f, 1.0e-4f) << "twelve dots, four columns 0.24 apart";
    buildCoverGlyph (10, stroke, fill, 0.0f);

    juce::Path triangle;
    addRegularPolygon (triangle, 3, 1.0f, -juce::MathConstants<float>::halfPi);
    EXPECT_NEAR (triangle.getBounds().getY(), -1.0f, 1.0e-5f) << "the first vertex points up";
}

TEST (PresetCovers, TileArtAndBadgeOnBothSkins)
{
    OMBRIX::Testing::GuiHarness harness;

    // Nothing at all for an empty area or opacity 0.
    auto image = blank (60, 60);
    {
        juce::Graphics g (image);
        const auto spec = makePresetCoverSpec (presetWith ("User", "Init", { "pad" }));
        drawPresetCoverTile (g, { 5, 5, 0, 40 }, spec, true, 1.0f);
        drawPresetCoverArt (g, { 5, 5, 40, 0 }, spec, 1.0f);
        drawPresetCoverTile (g, { 5, 5, 40, 40 }, spec, true, 0.0f);
        drawPresetCoverArt (g, { 5, 5, 40, 40 }, spec, 0.0f);
        drawPlusBadge (g, { 5, 5, 2, 2 }, juce::Colours::white, juce::Colours::red);
    }
    EXPECT_TRUE (isBlank (image));

    // A sheet: tiles and art for each glyph, a nameless one, and badges, on a dark and a light backdrop.
    auto sheet = juce::Image (juce::Image::RGB, 12 * 70, 2 * 120, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    const char* tags[] = { "", "bass", "pad", "pluck", "lead", "keys", "texture", "arp", "fx", "drone" };
    for (int row = 0; row < 2; ++row)
    {
        const auto top = (float) (row * 120);
        g.setColour (row == 0 ? juce::Colour (0xff0a1016) : juce::Colour (0xffefeae3));
        g.fillRect (0.0f, top, (float) sheet.getWidth(), 120.0f);
        for (int i = 0; i < 11; ++i)
        {
            const auto spec = i < 10 ? makePresetCoverSpec (presetWith ("User", "Cover " + juce::String (i), { tags[i] }))
                                     : PresetCoverSpec {};
            drawPresetCoverTile (g, { 8.0f + 70.0f * (float) i, top + 8.0f, 36.0f, 36.0f }, spec, i % 2 == 0, 1.0f);
            drawPresetCoverArt (g, { 8.0f + 70.0f * (float) i, top + 52.0f, 60.0f, 60.0f }, spec, 1.0f);
        }
        drawPlusBadge (g, { 11.0f * 70.0f + 8.0f, top + 8.0f, 22.0f, 22.0f }, juce::Colour (0xff3fc6f2), juce::Colour (0xff121b24));
    }
    OMBRIX::Testing::GuiHarness::save (sheet, "browser-covers.png");

    // The nameless cover shows only its base and a cyan rim: its centre is the plain base.
    EXPECT_TRUE (pixelIs (sheet, 8 + 700 + 30, 52 + 30, juce::Colour (0xff070c11).interpolatedWith (juce::Colour (0xff3fc6f2), 0.07f), 3));
    // The badge: its fill at the centre's side, the ring colour on the plus.
    EXPECT_TRUE (pixelIs (sheet, 778 + 11, 8 + 11, juce::Colour (0xff3fc6f2), 60)) << "the plus, antialiased";
    EXPECT_TRUE (pixelIs (sheet, 778 + 6, 8 + 6, juce::Colour (0xff0a1016).interpolatedWith (juce::Colour (0xff121b24), 0xd9 / 255.0f), 3));
}
