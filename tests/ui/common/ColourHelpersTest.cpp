// The contrast rule: WCAG ratios, and the nearest readable colour of a
// text's own hue over its ground.
#include "ui/common/ColourHelpers.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

TEST (ColourHelpers, ContrastRatioMatchesTheWcagFigures)
{
    EXPECT_NEAR (contrastRatio (juce::Colours::black, juce::Colours::white), 21.0f, 0.01f);
    EXPECT_NEAR (contrastRatio (juce::Colours::white, juce::Colours::white), 1.0f, 1e-6f);
    EXPECT_NEAR (contrastRatio (juce::Colour (0xff767676), juce::Colours::white), 4.54f, 0.01f); // the 4.5:1 grey
    EXPECT_FLOAT_EQ (contrastRatio (juce::Colour (0xff123456), juce::Colour (0xffabcdef)),
                     contrastRatio (juce::Colour (0xffabcdef), juce::Colour (0xff123456)));
}

TEST (ColourHelpers, ReadableOnKeepsTheHueAndMovesOnlyAsFarAsNeeded)
{
    const struct
    {
        juce::uint32 text, ground;
        float ratio;
        bool unchanged;
    } cases[] = {
        { 0xffa0a2a6, 0xff1c1d1f, 4.5f, true },  // already readable: kept as it is
        { 0xff2a2b2d, 0xff1c1d1f, 4.5f, false }, // the grey slot number on its card
        { 0x6bffffff, 0xff070b0f, 4.5f, false }, // white at alpha 107: made more opaque
        { 0x99d86a00, 0xff0d0f13, 4.5f, false }, // the accent at alpha 153
        { 0xffd86a00, 0xff27292e, 4.5f, false }, // the accent on a raised panel: lightened
        { 0xffb0b0b8, 0xffe8e8ec, 4.5f, false }, // light grey on a light ground: darkened
        { 0xffd86a00, 0xff27292e, 3.0f, true },  // large text needs only 3:1
    };
    for (const auto& c : cases)
    {
        const auto text = juce::Colour (c.text), ground = juce::Colour (c.ground);
        const auto readable = readableOn (text, ground, c.ratio);
        const auto seen = ground.overlaidWith (readable);
        EXPECT_GE (contrastRatio (seen, ground), c.ratio) << text.toDisplayString (true);
        EXPECT_EQ (readable == text, c.unchanged) << text.toDisplayString (true);
        if (text.getSaturation() > 0.2f)
        {
            EXPECT_NEAR (readable.getHue(), text.getHue(), 0.02f) << text.toDisplayString (true);
        }
        // Nearest: one step less would not read.
        if (! c.unchanged && readable.getAlpha() == 255 && text.getAlpha() == 255)
        {
            const auto step = juce::Colour::fromHSL (readable.getHue(), readable.getSaturationHSL(),
                                                     readable.getLightness() + (contrastRatio (ground, juce::Colours::white) > 5.0f ? -0.011f : 0.011f), 1.0f);
            EXPECT_LT (contrastRatio (step, ground), c.ratio) << text.toDisplayString (true);
        }
    }
}
} // namespace
