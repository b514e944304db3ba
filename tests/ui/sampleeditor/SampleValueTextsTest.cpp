// The value texts of the sample bays and the grain deck, one table.
#include "ui/sampleeditor/SampleValueTexts.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// The rows pin down rounding and limits together. Ratios stop at 0 and 2, so 2.7 reads "2x",
// percentages at 0 and 100, and 250 milliseconds reads "200ms". A ratio of 0.25 keeps both
// decimals while 1.26 rounds to "1.3x". Scan texts carry a sign even at zero.
TEST (SampleValueTexts, ReadAsTheLabelsShowThem)
{
    const struct
    {
        // Each text is made while the table is being built, so the loop below only compares
        // strings, and a failure prints both of them.
        juce::String got, expected;
    } cases[] = {
        { sampleRatioText (1.0), "1x" },
        { sampleRatioText (0.999), "1x" },
        { sampleRatioText (0.5), "0.5x" },
        { sampleRatioText (0.25), "0.25x" },
        { sampleRatioText (1.5), "1.5x" },
        { sampleRatioText (1.26), "1.3x" },
        { sampleRatioText (2.7), "2x" },
        { sampleRatioText (-1.0), "0x" },
        { samplePercentText (0.5), "50%" },
        { samplePercentText (-1.0), "0%" },
        { samplePercentText (1.7), "100%" },
        { sampleMillisecondsText (12.4), "12ms" },
        { sampleMillisecondsText (250), "200ms" },
        { grainScanText (0.0), "+0.00 x/s" },
        { grainScanText (-1.5), "-1.50 x/s" },
        { grainSizeText (90.0), "90 ms" },
        { grainSizeText (12.5), "12.5 ms" },
        { grainDensityText (0.25), "0.25 /s" },
        { grainDensityText (12.0), "12.0 /s" },
        { grainPercentText (0.5), "50.0%" },
        { grainSemitonesText (3.46), "3.5 st" },
        { trimTrailingZeros ("1.50"), "1.5" },
        { trimTrailingZeros ("2.00"), "2" },
        { trimTrailingZeros ("100"), "100" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.got, c.expected);
}
} // namespace
