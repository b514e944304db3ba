// The value texts and tooltips of the Diver Uror controls, one table of
// specs and values, and the decimal point under a decimal-comma locale.
#include "ui/forge/ForgeLiveControlText.h"

#include "support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace OMBRIX::UI;

// The name "Ratio" set here heads each text in the tooltip test, and the minimum is passed twice.
// Unit and the whole-number flag are written onto the finished spec.
obdna::RdnaControlSpec continuous (float minValue, float maxValue, const juce::String& unit = {}, bool integer = false)
{
    auto spec = obdna::makeRdnaControlSpec ("x.control", "Ratio", minValue, maxValue, minValue, 0);
    spec.unit = unit;
    spec.integer = integer;
    return spec;
}

TEST (ForgeLiveControlText, ValuesReadAsChoicesWholeNumbersOrDecimalsByTheRange)
{
    // With two choices the value is rounded to an index and held in range: 0.4 gives 0, 0.6 gives
    // 1, -3 stays on the first and 7 on the last.
    auto choice = continuous (0.0f, 1.0f);
    choice.choices = { "Soft", "Hard" };
    struct Case
    {
        obdna::RdnaControlSpec spec;
        float plain;
        const char* text;
    };
    // The range sets the decimals, not the value: a span of 1 or 2 gives three, 10 gives two,
    // 19980 gives one. A value that rounds to zero loses its minus sign, NaN reads as zero, and
    // "cycles" is left off where "Hz" and "st" are appended.
    const Case cases[] = {
        { choice, 0.4f, "Soft" },
        { choice, 0.6f, "Hard" },
        { choice, -3.0f, "Soft" },
        { choice, 7.0f, "Hard" },
        { continuous (0.0f, 1.0f), 0.1234f, "0.123" },
        { continuous (0.0f, 1.0f), -0.0004f, "0.000" },
        { continuous (0.0f, 1.0f), 0.0004f, "0.000" },
        { continuous (-1.0f, 1.0f), -0.25f, "-0.250" },
        { continuous (0.0f, 10.0f), 2.5f, "2.50" },
        { continuous (20.0f, 20000.0f, "Hz"), 440.0f, "440.0 Hz" },
        { continuous (20.0f, 20000.0f, "cycles"), 440.0f, "440.0" },
        { continuous (-24.0f, 24.0f, "st", true), 2.6f, "3 st" },
        { continuous (0.0f, 1.0f), std::numeric_limits<float>::quiet_NaN(), "0.000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (formatForgeLiveControlValue (c.spec, c.plain), juce::String (c.text)) << c.plain;

    // The guard holds until the test ends, so the table above runs before the locale changes; text
    // formatted through the global locale would read "0,500" here.
    const OMBRIX::Testing::ScopedGlobalLocale comma { OMBRIX::Testing::decimalCommaLocale() };
    EXPECT_EQ (formatForgeLiveControlValue (continuous (0.0f, 1.0f), 0.5f), "0.500");
}

TEST (ForgeLiveControlText, TheTooltipSaysWhatAChangeCosts)
{
    auto spec = continuous (0.1f, 8.0f, "x");
    spec.kind = 2;
    EXPECT_EQ (forgeLiveControlTooltip (spec), "Ratio (x) - rebuilds the source material");
    // One spec is reused, so the unit cleared here stays empty for the render-time case below,
    // which expects the bare name without brackets or a cost.
    spec.kind = obdna::kRdnaStructuralControl;
    spec.unit = {};
    EXPECT_EQ (forgeLiveControlTooltip (spec), "Ratio - reshapes the engine; the previous sound continues until the update is ready");
    spec.kind = obdna::kRdnaRenderTimeControl;
    EXPECT_EQ (forgeLiveControlTooltip (spec), "Ratio");
}
} // namespace
