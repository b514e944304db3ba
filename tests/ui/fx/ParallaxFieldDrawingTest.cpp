// The Parallax field's hazes: stacked ellipses so faint that the outer ones often round to no alpha.
// Whatever is left out, the pixels are those of every layer blended in turn, over a ground that is
// not flat.
#include "support/ImageDifference.h"
#include "ui/fx/ParallaxFieldDrawing.h"

#include <gtest/gtest.h>

namespace
{
juce::Image ground()
{
    juce::Image image (juce::Image::ARGB, 160, 110, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a1520), 0.0f, 0.0f, juce::Colour (0xff7a4030), 160.0f, 110.0f, false));
    g.fillAll();
    return image;
}
} // namespace

TEST (ParallaxFieldDrawing, AHazeLaysEachOfItsLayersInTurn)
{
    const juce::Rectangle<float> r (40.5f, 30.25f, 80.0f, 50.0f);
    // Under clips of thin pieces a layer that misses every piece may be left out, but one that
    // touches a piece only at its edge must still be laid.
    struct Clip
    {
        const char* what;
        juce::RectangleList<int> pieces;
    };
    const auto pieces = [] (std::initializer_list<juce::Rectangle<int>> list)
    {
        juce::RectangleList<int> area;
        for (const auto& piece : list)
            area.add (piece);
        return area;
    };
    const Clip clips[] = {
        { "unclipped", pieces ({ { 0, 0, 160, 110 } }) },
        { "columns the outer layers alone reach", pieces ({ { 22, 0, 1, 110 }, { 131, 0, 1, 110 } }) },
        { "rows through the top and the middle", pieces ({ { 0, 18, 160, 1 }, { 0, 55, 160, 1 } }) },
        { "a corner no layer reaches and a cell every one does", pieces ({ { 0, 0, 4, 4 }, { 78, 53, 3, 3 } }) },
    };
    // Alphas whose four layers are all visible, whose outer ones round to nothing, and all of
    // whose layers do.
    for (const auto& clip : clips)
        for (const float alpha : { 1.0f, 0.05f, 0.02f, 0.01f })
        {
            const auto colour = juce::Colour (0xff60c0ff).withAlpha (alpha);
            auto expected = ground();
            {
                juce::Graphics g (expected);
                g.reduceClipRegion (clip.pieces);
                for (int i = 4; i >= 1; --i)
                {
                    const float t = (float) i / 4.0f;
                    g.setColour (colour.withAlpha (colour.getFloatAlpha() * 0.12f * t));
                    g.fillEllipse (r.expanded ((1.0f - t) * 26.0f, (1.0f - t) * 18.0f));
                }
            }
            auto actual = ground();
            {
                juce::Graphics g (actual);
                g.reduceClipRegion (clip.pieces);
                Vavavovuz::fillHaze (g, r, colour, 4);
            }
            const auto difference = OMBRIX::Testing::compareImages (expected, actual);
            EXPECT_EQ (difference.differing, 0) << clip.what << ", " << alpha << ": " << difference.describe();
        }
}
