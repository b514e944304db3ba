// The field scope's haze, blended once per pixel ring by ring, against the nested ellipses it stands for
// (each blended over the last): over a ground that is not flat, at the sizes and alphas the scope draws
// with and beyond, no channel moves by more than three levels and all but a few by no more than two.
#include "support/ImageDifference.h"
#include "ui/fx/ParallaxFieldDrawing.h"

#include <gtest/gtest.h>

namespace
{
using OMBRIX::Testing::compareImages;

template <typename Draw>
juce::Image paintOverGround (juce::Rectangle<int> size, Draw&& draw)
{
    juce::Image image (juce::Image::ARGB, size.getWidth(), size.getHeight(), true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff0a1520), 0.0f, 0.0f, juce::Colour (0xff9a5030), (float) size.getWidth(), (float) size.getHeight(), false));
    g.fillAll();
    draw (g);
    return image;
}

/** Each ellipse of the haze filled over the last, the smallest and strongest first. */
void layeredEllipses (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int steps)
{
    const float base = c.getFloatAlpha() * 0.12f;
    for (int i = steps; i >= 1; --i)
    {
        const float t = (float) i / (float) steps;
        g.setColour (c.withAlpha (base * t));
        g.fillEllipse (r.expanded ((1.0f - t) * 26.0f, (1.0f - t) * 18.0f));
    }
}

TEST (ParallaxFieldHaze, RingByRingGivesTheLayeredEllipsesPixelsWithinAFewLevels)
{
    struct Case
    {
        juce::Rectangle<float> r;
        juce::Colour colour;
        int steps;
        int largest; ///< the largest difference of a channel
    };
    const Case cases[] = {
        { { 180.0f, 60.0f, 712.0f, 105.0f }, juce::Colour (0xff59c5ff).withAlpha (0.09f), 4, 2 }, // an expanded backdrop's core
        { { 40.3f, 30.7f, 120.6f, 41.2f }, juce::Colour (0xffb8c6ff).withAlpha (0.19f), 4, 2 },   // a compact lobe
        { { 8.0f, 150.0f, 980.0f, 60.0f }, juce::Colour (0xff59c5ff).withAlpha (0.11f), 3, 2 },   // the screen's haze
        { { 500.5f, 40.5f, 300.0f, 12.25f }, juce::Colour (0xffeef8ff).withAlpha (0.6f), 2, 3 },
        { { 300.0f, 150.0f, 20.0f, 6.0f }, juce::Colour (0xffa7f2ff), 3, 3 }, // small and at full alpha
        { { 100.0f, 100.0f, 50.0f, 50.0f }, juce::Colour (0xff59c5ff).withAlpha (0.5f), 1, 0 },
    };
    const juce::Rectangle<int> size (0, 0, 1012, 280);
    for (const auto& k : cases)
    {
        const auto layered = paintOverGround (size, [&] (juce::Graphics& g)
                                              { layeredEllipses (g, k.r, k.colour, k.steps); });
        const auto rings = paintOverGround (size, [&] (juce::Graphics& g)
                                            { Vavavovuz::fillHaze (g, k.r, k.colour, k.steps); });
        const auto difference = compareImages (layered, rings);
        const auto what = k.r.toString() + ", " + juce::String (k.steps) + " steps: " + difference.describe();
        EXPECT_LE (difference.largest, k.largest) << what;
        EXPECT_LE (difference.beyondTwoLevels, 12) << what << ", " << difference.beyondTwoLevels << " by more than 2";
    }
}
} // namespace
