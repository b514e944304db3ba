// The sample editor's chrome helpers: the hex texture draws nothing for an
// empty area or opacity and leaves the context as it found it, its cells
// clamp to 8..24 px, an unlit lamp dims all but its shadow, the words read
// over the panel in every theme, and a text chosen for a button's face or a
// bay's inset reads over the pixels that face or inset really paints.
#include "ui/sampleeditor/SampleChrome.h"

#include "support/GraphicsRecorder.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/sampleeditor/PitchTimeColours.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;

juce::Image blank()
{
    return juce::Image (juce::Image::ARGB, 64, 64, true);
}

int paintedPixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}

TEST (SampleChrome, HexMeshDrawsNothingForAnEmptyAreaOrOpacityAndKeepsTheClip)
{
    const struct
    {
        juce::Rectangle<float> area;
        float opacity;
    } cases[] = { { { 0, 0, 0, 40 }, 1.0f }, { { 0, 0, 40, 0 }, 1.0f }, { { 0, 0, 40, 40 }, 0.0f }, { { 0, 0, 40, 40 }, -1.0f } };
    for (const auto& c : cases)
    {
        auto image = blank();
        juce::Graphics g (image);
        drawHexMesh (g, c.area, c.opacity, 16);
        EXPECT_EQ (paintedPixels (image), 0) << c.area.toString() << " " << c.opacity;
    }

    // A drawn mesh stays inside its area and restores the clip for what follows.
    auto image = blank();
    juce::Graphics g (image);
    drawHexMesh (g, { 8, 8, 20, 20 }, 1.0f, 12);
    EXPECT_GT (paintedPixels (image), 0);
    EXPECT_EQ (image.getPixelAt (40, 40).getAlpha(), 0);
    EXPECT_EQ (g.getClipBounds(), image.getBounds());
}

TEST (SampleChrome, HexMeshCellsClampTo8And24)
{
    const auto meshOf = [] (float cell)
    {
        auto image = blank();
        juce::Graphics g (image);
        drawHexMesh (g, { 0, 0, 64, 64 }, 1.0f, cell);
        return image;
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE (same (meshOf (4), meshOf (8)));
    EXPECT_TRUE (same (meshOf (40), meshOf (24)));
    EXPECT_FALSE (same (meshOf (8), meshOf (24)));
}

TEST (SampleChrome, AnUnlitLampKeepsItsShadowAndDimsTheRest)
{
    const auto fillsOf = [] (bool lit)
    {
        auto image = blank();
        GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        drawIndicatorLamp (g, { 20, 20, 10, 10 }, juce::Colour (0xff20a0e0), lit);
        return recorder.getFills();
    };
    const auto lit = fillsOf (true), unlit = fillsOf (false);
    ASSERT_EQ (lit.size(), 4u);
    ASSERT_EQ (unlit.size(), 4u);
    EXPECT_EQ (unlit[0].colour, lit[0].colour); // the shadow
    EXPECT_EQ (lit[0].colour.getAlpha(), juce::roundToInt (0.52f * 255));
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR (unlit[i].colour.getFloatAlpha(), lit[i].colour.getFloatAlpha() * 0.36f, 0.01f) << i;
}
TEST (SampleChrome, TheWordsReadOverThePanelInEveryTheme)
{
    const auto readsOver = [] (juce::Colour text, float ratio)
    {
        const auto grounds = chromeIsLight() ? std::vector<int> { 39, 40, 41, 42, 46 } : std::vector<int> { 21, 22, 24, 25 };
        for (const auto entry : grounds)
        {
            const auto ground = chromeColour (entry).withAlpha ((juce::uint8) 255);
            if (contrastRatio (ground.overlaidWith (text), ground) < ratio)
                return false;
        }
        return true;
    };
    for (const auto& theme : getThemeRegistry())
    {
        if (theme.overlayOnly)
            continue;
        setActiveChromePalette (buildSkinPalette (theme));
        const auto words = PitchTimeColours::current();
        for (const auto colour : { words.text, words.muted, words.label, words.option })
            EXPECT_TRUE (readsOver (colour, kReadableContrast)) << theme.displayName << " " << colour.toDisplayString (true);

        // A disabled button's white or selected accent at its disabled opacity, as the rails draw them
        // on the dark skins (at the 0.38 they had, 2.8:1).
        if (! chromeIsLight())
        {
            for (const auto colour : { juce::Colours::white.withAlpha (0.86f * kDisabledTextOpacity), chromeColour (30).withAlpha (kDisabledTextOpacity) })
                EXPECT_TRUE (readsOver (colour, kLargeTextContrast)) << theme.displayName << " " << colour.toDisplayString (true);
        }
        // A colour that already reads is kept as it is.
        EXPECT_EQ (readableChromeText (words.text), words.text) << theme.displayName;
    }
    setActiveChromePalette (buildSkinPalette (getThemeRegistry().front()));
}

TEST (SampleChrome, TextChosenForAFaceReadsOverThePaintedFaceInEveryTheme)
{
    // Each ground painted over a panel colour as the bays paint it, and the text colour chosen for
    // it, read where a line of text lies: the middle third of a 20 px high face.
    const struct
    {
        const char* name;
        std::function<void (juce::Graphics&, juce::Rectangle<float>)> paint;
        std::function<juce::Colour (juce::Colour)> text;
        float ratio;
    } grounds[] = {
        { "button", [] (juce::Graphics& g, juce::Rectangle<float> r)
          { drawChamferedChromeButton (g, r, chromeColour (29), false, false, false, true, 4.0f); },
          [] (juce::Colour c)
          { return readableOnChromeButton (c, true); },
          kReadableContrast },
        { "disabled button", [] (juce::Graphics& g, juce::Rectangle<float> r)
          { drawChamferedChromeButton (g, r, chromeColour (29), false, false, false, false, 4.0f); },
          [] (juce::Colour c)
          { return readableOnChromeButton (c, false, kLargeTextContrast); },
          kLargeTextContrast },
        { "chrome panel", [] (juce::Graphics& g, juce::Rectangle<float> r)
          { drawChromePanel (g, r, chromeColour (29), false, 5.0f); },
          [] (juce::Colour c)
          { return readableOnChromePanel (c); },
          kReadableContrast },
        { "inset", [] (juce::Graphics& g, juce::Rectangle<float> r)
          { g.setColour (juce::Colours::black.withAlpha (kInsetShadeAlpha)); g.fillRoundedRectangle (r, 6.0f); },
          [] (juce::Colour c)
          { return readableInsetText (c); },
          kReadableContrast },
    };
    for (const auto& theme : getThemeRegistry())
    {
        if (theme.overlayOnly)
            continue;
        setActiveChromePalette (buildSkinPalette (theme));
        const auto light = chromeIsLight();
        // The inks the editor starts from: the skin's own text, white and the selected accent.
        const juce::Colour inks[] = { chromeColour (light ? 48 : 34), juce::Colours::white.withAlpha (0.88f), chromeColour (30) };
        for (const auto& ground : grounds)
            for (const auto panel : light ? std::vector<int> { 39, 41, 46 } : std::vector<int> { 21, 22, 25 })
            {
                juce::Image image (juce::Image::ARGB, 80, 24, true);
                {
                    juce::Graphics g (image);
                    g.fillAll (chromeColour (panel).withAlpha ((juce::uint8) 255));
                    ground.paint (g, { 2.0f, 2.0f, 76.0f, 20.0f });
                }
                for (const auto ink : inks)
                {
                    const auto text = ground.text (ink);
                    for (int y = 9; y <= 15; ++y)
                    {
                        const auto under = image.getPixelAt (40, y);
                        EXPECT_GE (contrastRatio (under.overlaidWith (text), under), ground.ratio - 0.05f)
                            << theme.displayName << ", " << ground.name << " on " << panel << ", ink " << ink.toDisplayString (true) << " at row " << y;
                    }
                }
            }
    }
    setActiveChromePalette (buildSkinPalette (getThemeRegistry().front()));
}
} // namespace
