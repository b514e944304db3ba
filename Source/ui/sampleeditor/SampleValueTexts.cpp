/*
 * Formats sample and grain values as short labels with their units. The ratio, percent and
 * millisecond texts clamp their value first; the grain texts print it as given.
 */
#include "ui/sampleeditor/SampleValueTexts.h"

#include <cmath>

namespace OMBRIX::UI
{
juce::String trimTrailingZeros (juce::String text)
{
    // Without this check "100" would lose its zeros and read "1"; "1.50" becomes "1.5" and "2.00"
    // becomes "2".
    if (! text.containsChar ('.'))
        return text;
    while (text.endsWithChar ('0'))
        text = text.dropLastCharacters (1);
    if (text.endsWithChar ('.'))
        text = text.dropLastCharacters (1);
    return text;
}

juce::String sampleRatioText (double x)
{
    const auto a = juce::jlimit (0.0, 2.0, x);
    // 0.998 reads "1x", 0.5 reads "0.5x" and 1.52 reads "1.5x".
    if (std::abs (a - std::round (a)) < 0.005)
        return juce::String (juce::roundToInt (a)) + "x";
    return trimTrailingZeros (juce::String (a, a < 1.0 ? 2 : 1)) + "x";
}

juce::String samplePercentText (double x)
{
    return juce::String (juce::roundToInt (juce::jlimit (0.0, 1.0, x) * 100.0)) + "%";
}

juce::String sampleMillisecondsText (double x)
{
    return juce::String (juce::roundToInt (juce::jlimit (0.0, 200.0, x))) + "ms";
}

juce::String grainPercentText (double v)
{
    return juce::String (v * 100.0, 1) + "%";
}

juce::String grainScanText (double v)
{
    // Negative values bring their own sign.
    return (v >= 0.0 ? "+" : "") + juce::String (v, 2) + " x/s";
}

juce::String grainSizeText (double v)
{
    // 20.03 reads "20 ms", 20.3 reads "20.3 ms".
    if (std::abs (v - std::round (v)) < 0.05)
        return juce::String (juce::roundToInt (v)) + " ms";
    return juce::String (v, 1) + " ms";
}

juce::String grainDensityText (double v)
{
    return juce::String (v, v < 10.0 ? 2 : 1) + " /s";
}

juce::String grainSemitonesText (double v)
{
    return juce::String (v, 1) + " st";
}
} // namespace OMBRIX::UI
