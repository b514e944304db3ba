/*
    The value texts of the sample editor's labels and grain knobs: a ratio
    ("1.5x"), a whole percentage ("50%"), whole milliseconds ("12ms"), and
    the grain deck's own readings.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::UI
{
/** Drops trailing zeros after a decimal point, then a final point: "1.50" gives "1.5", "2.00" gives "2". */
juce::String trimTrailingZeros (juce::String text);

/** x clamped to 0..2: whole when within 0.005 of a whole number, else 2 decimals below 1 and 1 from 1, then "x". */
juce::String sampleRatioText (double x);

/** x clamped to 0..1 as a rounded whole percentage: "50%". */
juce::String samplePercentText (double x);

/** x clamped to 0..200 as rounded whole milliseconds, no space: "12ms". */
juce::String sampleMillisecondsText (double x);

/** The grain deck's readings of its knobs. */
juce::String grainPercentText (double v);   ///< "50.0%" for 0.5
juce::String grainScanText (double v);      ///< "+0.00 x/s", "-1.50 x/s"
juce::String grainSizeText (double v);      ///< "90 ms", "12.5 ms"
juce::String grainDensityText (double v);   ///< "0.25 /s", "12.0 /s"
juce::String grainSemitonesText (double v); ///< "3.5 st"
} // namespace OMBRIX::UI
