// The EQ panel's text: the weight-to-style table against installed style lists, the fonts it makes,
// and how a line is fitted into a box that is too narrow.
#include "ui/fx/oeq/OeqText.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
using namespace Vavavovuz;

// Follows a line of text through three steps: picking a style name for a weight, making a font
// with it, and fitting the line into a width. The picking is tried on made-up style lists, so it
// does not depend on what is installed, while the other steps use the embedded Rajdhani. The box
// widths are multiples of the measured text width, so the expected results do not rest on exact
// glyph sizes.
TEST (OeqText, PicksTheFirstPreferredStyleOfEachWeight)
{
    struct Case
    {
        int weight;
        juce::StringArray installed;
        const char* expected;
    };
    const juce::StringArray all { "Regular", "Medium", "SemiBold", "Bold" };
    // Weight 9 is unknown and falls back to Regular. SemiBold gives way to Bold when absent, the
    // spelling Semibold is accepted too, and a list without any suitable style yields an empty
    // string.
    for (const auto& c : { Case { 0, all, "Regular" }, Case { 1, all, "Medium" }, Case { 2, all, "SemiBold" }, Case { 3, all, "Bold" },
                           Case { 9, all, "Regular" }, Case { 2, { "Regular", "Bold" }, "Bold" }, Case { 2, { "Semibold" }, "Semibold" },
                           Case { 1, { "semibold", "Regular" }, "Regular" }, Case { 2, { "Regular" }, "" }, Case { 3, {}, "" } })
        EXPECT_EQ (pickOeqFontStyle (c.weight, c.installed), c.expected) << c.weight << " in " << c.installed.joinIntoString (",");

    EXPECT_EQ (resolveOeqFontStyle (2), "SemiBold") << "the embedded Rajdhani has all four";
    const auto font = makeOeqFont (12.2f, oeqSemiBold, 0.14f);
    EXPECT_EQ (font.getTypefaceName(), "Rajdhani");
    EXPECT_EQ (font.getTypefaceStyle(), "SemiBold");
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.14f);
    for (const auto height : { 0.0f, 7.6f, 8.0f })
        EXPECT_FLOAT_EQ (makeOeqFont (height, oeqRegular, 0.0f).getHeight(), 8.0f) << "smaller text does not read";
}

TEST (OeqText, ShrinksToSeventyTwoPercentThenSqueezesNoFurtherThanTheFloor)
{
    const auto font = makeOeqFont (20.0f, oeqMedium, 0.0f);
    const juce::String text ("SPECTRAL DYNAMIC");
    const auto natural = font.getStringWidthFloat (text);

    const auto half = fitOeqText (text, 10.0f, natural / 2.0f, 50.0f, font, juce::Justification::left, 0.86f);
    ASSERT_TRUE (half.has_value());
    // The height drops from 20 to 14.4, leaving the text about 0.72 of its natural width. Half the
    // width would need a further squeeze of 0.694, but the floor is 0.82 * 0.86 = 0.705, so the
    // line ends up slightly wider than its box.
    EXPECT_FLOAT_EQ (half->font.getHeight(), 0.72f * 20.0f);
    EXPECT_FLOAT_EQ (half->horizontalScale, 0.82f * 0.86f) << "the squeeze stops at 0.82 m";
    EXPECT_FLOAT_EQ (half->left, 10.0f);
    // The baseline lies half the cap height below the centre line: 0.504 * 14.4 / 2 is about 3.63,
    // so 53.63.
    EXPECT_NEAR (half->baseline, 50.0f + 0.504f * 14.4f / 2.0f, 1e-4) << "the cap height is centred on the line";

    const auto roomy = fitOeqText (text, 0.0f, natural * 2.0f, 0.0f, font, juce::Justification::centred, 0.86f);
    ASSERT_TRUE (roomy.has_value());
    EXPECT_FLOAT_EQ (roomy->font.getHeight(), 20.0f);
    EXPECT_FLOAT_EQ (roomy->horizontalScale, 1.0f);
    EXPECT_GT (roomy->left, natural * 0.4f) << "centred in the box";

    // Shrinking stops at 8 px, the smallest size that reads (the EQ's TYPE caption was fitted to 7.9);
    // a font already smaller is not shrunk further, and the squeeze takes what is left.
    for (const auto& [height, expected] : { std::pair { 10.0f, 8.0f }, std::pair { 8.0f, 8.0f }, std::pair { 7.0f, 7.0f } })
    {
        // Made directly and not through makeOeqFont(), which would raise the 7 px font to 8 and
        // lose that case.
        const auto small = juce::Font ("Rajdhani", height, juce::Font::plain);
        const auto fit = fitOeqText ("TYPE", 0.0f, small.getStringWidthFloat ("TYPE") * 0.6f, 0.0f, small, juce::Justification::left, 0.86f);
        ASSERT_TRUE (fit.has_value());
        EXPECT_FLOAT_EQ (fit->font.getHeight(), expected) << height;
        EXPECT_LT (fit->horizontalScale, 1.0f) << height;
    }

    // Empty text and a hopelessly narrow box give no result, so a caller has to check the optional
    // before using it.
    EXPECT_FALSE (fitOeqText ("", 0.0f, 100.0f, 0.0f, font, juce::Justification::left, 1.0f).has_value());
    EXPECT_FALSE (fitOeqText ("ABC", 0.0f, 1.0f, 0.0f, font, juce::Justification::left, 1.0f).has_value());
}
} // namespace
