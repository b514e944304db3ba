// The browser's look: role buttons, the scrollbar thumb, role restyling,
// the card shadow cache and the text measurer, with a picture of them on the
// dark and the light skin.
#include "ui/presetbrowser/BrowserLookAndFeel.h"

#include "support/GuiHarness.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserStyling.h"

#include <gtest/gtest.h>

namespace
{
using namespace ombrix;
using OMBRIX::Testing::pixelIs;

constexpr int kButtonW = 80;
constexpr int kButtonH = 25;

// The key must belong to a registered theme, since the result of the lookup is dereferenced at
// once.
OMBRIX::UI::SkinPalette skinFor (const char* key)
{
    return OMBRIX::UI::buildSkinPalette (*OMBRIX::UI::findThemeByKey (key));
}

/** Paints a button through the look, as its own paint would, at the given offset. */
void paintButton (juce::Graphics& g, BrowserLookAndFeel& look, juce::TextButton& button, juce::Point<int> at, bool highlighted,
                  bool down)
{
    juce::Graphics::ScopedSaveState save (g);
    g.setOrigin (at);
    look.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, down);
    look.drawButtonText (g, button, highlighted, down);
}

/** Rows of outline, ghost and close buttons at rest, hovered and pressed, and a vertical
    scrollbar thumb at rest: one sheet per skin. */
struct LookSheet
{
    explicit LookSheet (const OMBRIX::UI::SkinPalette& skin)
    {
        // The skin is applied before the palette is read, because the text colour passed to the
        // buttons comes from it. The buttons get the look through their parent, so the holder is
        // the one component it is set on.
        look.applySkin (skin);
        holder.setLookAndFeel (&look);
        const auto& p = look.getPalette();
        for (auto* b : { &outline, &ghost, &close })
        {
            holder.addAndMakeVisible (*b);
            b->setSize (kButtonW, kButtonH);
        }
        outline.setButtonText ("SAVE");
        ghost.setButtonText ("MORE");
        styleBrowserButton (outline, "outline", juce::Colours::transparentBlack, p.text, juce::Colours::transparentBlack);
        styleBrowserButton (ghost, "ghost", juce::Colours::transparentBlack, p.text, juce::Colours::transparentBlack);
        styleBrowserButton (close, "close", juce::Colours::transparentBlack, p.text, juce::Colours::transparentBlack);
        // Replaces the common size from the loop with a square one, which puts the centre of the
        // cross at (12, 12) inside the button.
        close.setSize (kButtonH, kButtonH);

        // The image starts fully transparent, so a pixel the look leaves alone reads as
        // transparent black and can be checked with zero tolerance.
        image = juce::Image (juce::Image::ARGB, 300, 100, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        int row = 0;
        for (auto [hl, down] : { std::pair (false, false), std::pair (true, false), std::pair (false, true) })
        {
            // The rows start at y 4, 35 and 66 for rest, hover and press. The checks in the test
            // below sample at these offsets and at the columns 4, 94 and 184.
            const auto y = 4 + row++ * (kButtonH + 6);
            paintButton (g, look, outline, { 4, y }, hl, down);
            paintButton (g, look, ghost, { 94, y }, hl, down);
            paintButton (g, look, close, { 184, y }, hl, down);
        }
        juce::ScrollBar bar (true);
        // The bar covers x 240 to 250 and y 4 to 94, with a thumb from y 20 to 60. Row 10 is
        // therefore bare track, and row 20 falls in the thumb's one-pixel end inset.
        look.drawScrollbar (g, bar, 240, 4, 10, 90, true, 20, 40, false, false);
    }

    ~LookSheet() { holder.setLookAndFeel (nullptr); }

    // Declared first and so destroyed last, after the holder and the buttons that draw through it.
    BrowserLookAndFeel look;
    juce::Component holder;
    juce::TextButton outline, ghost, close;
    juce::Image image;
};
} // namespace

TEST (BrowserLook, RoleButtonsAndTheScrollbarThumbOnBothSkins)
{
    OMBRIX::Testing::GuiHarness harness;
    // Both sheets side by side on a mid grey, for the picture.
    juce::Image picture (juce::Image::RGB, 600, 100, true, juce::SoftwareImageType());
    juce::Graphics pictureGraphics (picture);
    pictureGraphics.fillAll (juce::Colour (0xff808080));
    int column = 0;
    for (const auto* key : { "ombrix.black", "ombrix.albino" })
    {
        SCOPED_TRACE (key);
        const LookSheet sheet (skinFor (key));
        const auto& p = sheet.look.getPalette();
        const auto& img = sheet.image;
        // Row 16, halfway down the first row of buttons, where the left edge is straight and clear
        // of the corners.
        const int mid = 4 + kButtonH / 2;

        // Outline at rest: the control fill at 0xb2 inside, a 1 px outline in the text at 0x61.
        EXPECT_TRUE (pixelIs (img, 4 + 6, 4 + 3, p.controlFill.withAlpha ((juce::uint8) 0xb2)));
        if (! p.isLight)
        {
            EXPECT_TRUE (pixelIs (img, 4 + 6, 4 + 3, juce::Colour (0xb2121b24)));
        }
        // 0x59 is half of 0xb2 (89 of 178): the fill covers half of this column, and the outline
        // is then laid over it.
        const auto halfFill = p.controlFill.withAlpha ((juce::uint8) 0x59);
        EXPECT_TRUE (pixelIs (img, 4, mid, halfFill.overlaidWith (p.text.withAlpha ((juce::uint8) 0x61)), 4))
            << "the outline's pixel column also holds half the fill's edge";

        // Ghost: no fill and no outline at rest; a text-coloured wash when hovered.
        EXPECT_TRUE (pixelIs (img, 94, mid, juce::Colours::transparentBlack, 0));
        EXPECT_TRUE (pixelIs (img, 94 + 6, 4 + 3, juce::Colours::transparentBlack, 0));
        // The wide tolerance is needed because ARGB images store premultiplied colour. At an alpha
        // near 18 few colour steps remain, so the colour read back is coarse.
        EXPECT_TRUE (pixelIs (img, 94 + 6, 35 + 3, p.text.withAlpha (0.07f), 10));
        // The wash alone has an alpha of about 18 and less at its edge, so a value of 16 or more
        // would mean that an outline was drawn too.
        EXPECT_LT (img.getPixelAt (94, 35 + kButtonH / 2).getAlpha(), 16) << "hovered ghost: the wash's edge, no outline";

        // Close: nothing but the cross at rest; the hover fill at 0.07 and a brighter cross when hovered.
        EXPECT_TRUE (pixelIs (img, 184 + 12, 4 + 2, juce::Colours::transparentBlack, 0));
        EXPECT_TRUE (pixelIs (img, 184 + 12, 35 + 2, p.text.withAlpha (0.07f), 10));
        EXPECT_TRUE (pixelIs (img, 184 + 12, 66 + 2, p.text.withAlpha (0.12f), 10)) << "pressed";
        // The two strokes of the cross meet at this pixel. Its colour is compared with both alphas
        // forced to 255, and its opacity is checked separately below.
        const auto crossAtRest = img.getPixelAt (184 + 12, 4 + 12);
        EXPECT_TRUE (OMBRIX::Testing::coloursMatch (crossAtRest.withAlpha ((juce::uint8) 255), p.textDim.withAlpha ((juce::uint8) 255), 8));
        EXPECT_GT (crossAtRest.getAlpha(), 160);

        // Scrollbar: a 3 px thumb in the accent at 0.38, inset 1 px at its ends, no track.
        EXPECT_TRUE (pixelIs (img, 244, 40, p.accent.withAlpha (0.38f), 2));
        EXPECT_TRUE (pixelIs (img, 245, 40, p.accent.withAlpha (0.38f), 2));
        EXPECT_TRUE (pixelIs (img, 241, 40, juce::Colours::transparentBlack, 0));
        EXPECT_TRUE (pixelIs (img, 244, 10, juce::Colours::transparentBlack, 0)) << "no track";
        EXPECT_TRUE (pixelIs (img, 244, 20, juce::Colours::transparentBlack, 0)) << "top inset";
        if (! p.isLight)
        {
            EXPECT_TRUE (pixelIs (img, 244, 40, juce::Colour (0xff3fc6f2).withAlpha (0.38f), 2));
        }

        // Each sheet is 300 pixels wide, so the dark one fills the left half of the picture and
        // the light one the right half.
        pictureGraphics.drawImageAt (img, 300 * column++, 0);
    }
    OMBRIX::Testing::GuiHarness::save (picture, "browser-look.png");
}

TEST (BrowserLook, DisabledOutlinesDimAndStoredOutlinesReplaceTheDefault)
{
    BrowserLookAndFeel look;
    juce::Component holder;
    holder.setLookAndFeel (&look);
    juce::TextButton button ("GO");
    holder.addAndMakeVisible (button);
    button.setSize (kButtonW, kButtonH);

    // Draws the background on a fresh transparent image and reads the left edge at mid height.
    // With a transparent fill, what is found there comes from the outline alone.
    const auto outlinePixel = [&] (bool highlighted)
    {
        juce::Image img (juce::Image::ARGB, kButtonW, kButtonH, true, juce::SoftwareImageType());
        juce::Graphics g (img);
        look.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), highlighted, false);
        return img.getPixelAt (0, kButtonH / 2);
    };

    styleBrowserButton (button, "solid", juce::Colours::transparentBlack, juce::Colour (0xffffffff), juce::Colour (0x80ff0000));
    EXPECT_TRUE (button.getProperties().contains ("ombrixBrowserOutline"));
    EXPECT_TRUE (OMBRIX::Testing::coloursMatch (outlinePixel (false), juce::Colour (0x80ff0000), 2));
    // 0x80 is 128, and 128 x 1.35 = 172.8 rounds to 173, which is 0xad.
    EXPECT_TRUE (OMBRIX::Testing::coloursMatch (outlinePixel (true), juce::Colour (0xadff0000), 2)) << "1.35 x the alpha when hovered";
    button.setEnabled (false);
    // 128 x 0.45 = 57.6 rounds to 58, which is 0x3a. The highlighted flag is still passed as true,
    // so this also shows that the disabled state overrides the hover boost.
    EXPECT_TRUE (OMBRIX::Testing::coloursMatch (outlinePixel (true), juce::Colour (0x3aff0000), 2)) << "0.45 x, no hover when disabled";

    setBrowserRole (button, "solid", juce::Colours::transparentBlack);
    EXPECT_FALSE (button.getProperties().contains ("ombrixBrowserOutline")) << "a transparent outline removes the stored one";
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0x1affffff));
    // The pressed-on colour depends on the fill: an opaque fill is brightened by 0.1, while the
    // transparent one above gives a faint white at alpha 0x1a.
    styleBrowserButton (button, "solid", juce::Colour (0xff202020), juce::Colour (0xffffffff), {});
    EXPECT_EQ (button.findColour (juce::TextButton::buttonOnColourId), juce::Colour (0xff202020).brighter (0.1f));

    holder.setLookAndFeel (nullptr);
}

TEST (BrowserLook, ApplyBrowserColoursTellsUtilityButtonsFromTheRest)
{
    BrowserLookAndFeel look;
    look.applySkin (skinFor ("ombrix.albino"));
    juce::Component root;
    root.setLookAndFeel (&look);
    juce::Component nested;
    // The two buttons differ in their text alone, so the text decides the styling. The spaces
    // around the lower-case word must not stop it from being recognised.
    juce::TextButton utility ("  next "), action ("LOAD");
    juce::Label label;
    juce::ListBox list;
    root.addAndMakeVisible (nested);
    nested.addAndMakeVisible (utility);
    nested.addAndMakeVisible (action);
    nested.addAndMakeVisible (label);
    root.addAndMakeVisible (list);

    // No palette is passed in, so the look has to be set on the root first. The buttons and the
    // label sit one level down, which shows that the restyling goes through nested children.
    applyBrowserColours (root);
    const auto& p = look.getPalette();
    EXPECT_EQ (utility.findColour (juce::TextButton::textColourOffId), p.textDim);
    EXPECT_EQ (utility.findColour (juce::TextButton::buttonColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (action.findColour (juce::TextButton::textColourOffId), p.accent);
    EXPECT_EQ (action.findColour (juce::TextButton::buttonColourId), p.panel.brighter (0.07f).withAlpha ((juce::uint8) 0x6b));
    EXPECT_EQ (action.findColour (juce::TextButton::buttonOnColourId), p.accentSoft);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), p.textDim);
    EXPECT_EQ (list.findColour (juce::ListBox::backgroundColourId), p.panel.darker (0.025f));

    root.setLookAndFeel (nullptr);
}

TEST (BrowserLook, TheCardShadowRendersOncePerSizeAndTone)
{
    BrowserCardShadowCache cache;
    auto palette = makeDefaultBrowserPalette();
    juce::Image target (juce::Image::ARGB, 400, 300, true, juce::SoftwareImageType());
    juce::Graphics g (target);
    const juce::Rectangle<int> card { 40, 40, 300, 200 };

    cache.draw (g, palette, card);
    // The address of the pixel data stands for the identity of the rendered image: it stays the
    // same as long as the cache reuses its image.
    const auto* first = cache.getImage().getPixelData();
    // The dark shadow adds 34 pixels on each side, so a card 300 wide gives an image 368 wide. The
    // light one at the end adds 22, which makes 345 for a width of 301.
    EXPECT_EQ (cache.getImage().getWidth(), 300 + 2 * 34);
    for (int i = 0; i < 100; ++i)
        drawBrowserCard (g, palette, card.toFloat(), &cache);
    EXPECT_EQ (cache.getImage().getPixelData(), first) << "100 paints at one size render it once";

    drawBrowserCard (g, palette, card.withWidth (301).toFloat(), &cache);
    const auto* resized = cache.getImage().getPixelData();
    EXPECT_NE (resized, first) << "a resize renders again";

    // The size stays at 301 here, so the change of tone alone has to make the cache render again.
    palette.isLight = true;
    drawBrowserCard (g, palette, card.withWidth (301).toFloat(), &cache);
    EXPECT_NE (cache.getImage().getPixelData(), resized) << "a light palette changes the radius";
    EXPECT_EQ (cache.getImage().getWidth(), 301 + 2 * 22);
}

TEST (BrowserLook, FontsAndTextMeasuring)
{
    OMBRIX::Testing::GuiHarness harness;
    const auto font = makeRajdhaniFontKerned (14.0f, juce::Font::bold, 0.08f);
    EXPECT_EQ (font.getTypefaceName(), "Rajdhani");
    EXPECT_TRUE (font.isBold());
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.08f);

    // Empty text gives an empty rectangle, without the font's line height.
    EXPECT_EQ (measureText (font, {}), juce::Rectangle<float>());
    const auto one = measureText (font, "CLEAR");
    const auto two = measureText (font, "CLEAR ALL");
    EXPECT_FLOAT_EQ (one.getX(), 0.0f);
    EXPECT_GT (one.getWidth(), 10.0f);
    EXPECT_GT (two.getWidth(), one.getWidth());
    // The height comes from the font's ascent and descent and not from the glyphs, so it does not
    // change with the letters measured.
    EXPECT_NEAR (one.getHeight(), font.getAscent() + font.getDescent(), 0.5f);
    EXPECT_FLOAT_EQ (measureText (font, "CLEAR\nA much longer second line").getWidth(), one.getWidth()) << "first line only";
}

TEST (BrowserLook, HeartPathFitsByTheShorterSide)
{
    // The side is the smaller of the width and the height / 0.9. Here 18 / 0.9 = 20 is less than
    // 100, so the heart is 20 wide at most and centred at x 50. In the tall box the width of 20 is
    // the limit.
    const auto wide = makeHeartPath ({ 0.0f, 0.0f, 100.0f, 18.0f }).getBounds();
    EXPECT_NEAR (wide.getCentreX(), 50.0f, 0.5f);
    EXPECT_LE (wide.getWidth(), 20.0f + 0.01f) << "sized by the height: side h / 0.9";
    const auto tall = makeHeartPath ({ 0.0f, 0.0f, 20.0f, 100.0f }).getBounds();
    EXPECT_NEAR (tall.getCentreY(), 50.0f, 1.0f);
    EXPECT_NEAR (tall.getWidth(), 20.0f, 0.01f);
}

TEST (BrowserLook, ComboBoxesTakeTheAccentOutlineOnlyWhenFocused)
{
    OMBRIX::Testing::GuiHarness harness;
    BrowserLookAndFeel look;
    juce::ComboBox box;
    box.setLookAndFeel (&look);
    box.setSize (120, 28);
    box.addItem ("Name A-Z", 1);
    const auto& p = look.getPalette();
    // Reads the left edge at mid height, where the outline lies over half of the fill's coverage,
    // hence the halved fill alpha in the expected colours.
    const auto edge = [&]
    {
        juce::Image img (juce::Image::ARGB, 120, 28, true, juce::SoftwareImageType());
        juce::Graphics g (img);
        look.drawComboBox (g, 120, 28, false, 0, 0, 120, 28, box);
        return img.getPixelAt (0, 14);
    };
    const auto atRest = edge(); // not yet on the desktop: neither hovered nor focused
    harness.show (box);
    box.grabKeyboardFocus();
    // Focus arrives through the message loop, so it is waited for, up to three seconds, before the
    // second reading. The argument true also accepts focus held by a child of the box.
    ASSERT_TRUE (OMBRIX::Testing::GuiHarness::pumpUntil ([&]
                                                         { return box.hasKeyboardFocus (true); },
                                                         3000));
    const auto focused = edge();

    const auto fill = p.panel.darker (0.18f);
    EXPECT_TRUE (OMBRIX::Testing::coloursMatch (atRest, fill.withMultipliedAlpha (0.5f).overlaidWith (p.surfaceBorder.brighter (0.25f)), 4));
    EXPECT_TRUE (OMBRIX::Testing::coloursMatch (focused, fill.withMultipliedAlpha (0.5f).overlaidWith (p.accent.withAlpha ((juce::uint8) 0x73)), 4));
    box.setLookAndFeel (nullptr);
}
