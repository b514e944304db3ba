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
    // Alphas whose four layers are all visible, whose outer ones round to nothing, and all of
    // whose layers do.
    for (const float alpha : { 1.0f, 0.05f, 0.02f, 0.01f })
    {
        const auto colour = juce::Colour (0xff60c0ff).withAlpha (alpha);
        auto expected = ground();
        {
            juce::Graphics g (expected);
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
            Vavavovuz::fillHaze (g, r, colour, 4);
        }
        const auto difference = OMBRIX::Testing::compareImages (expected, actual);
        EXPECT_EQ (difference.differing, 0) << alpha << ": " << difference.describe();
    }
}
