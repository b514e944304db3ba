/*
 * Turns the Fracture module's values into display text. Index and rate convert into each other
 * without loss at the sixteen positions, and indexes and rates out of range are clamped.
 */
#include "ui/fx/FractureTexts.h"

#include "platform/NumericHelpers.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
using OMBRIX::Math::clampUnit;

const char* const kDivisionNames[kNumFractureDivisions] = { "4 Bars", "2 Bars", "1 Bar", "1/2", "1/2 D", "1/2 T", "1/4", "1/4 D",
                                                            "1/4 T", "1/8", "1/8 D", "1/8 T", "1/16", "1/16 D", "1/16 T", "1/32" };
} // namespace

juce::String fractureDivisionName (int index)
{
    return kDivisionNames[juce::jlimit (0, kNumFractureDivisions - 1, index)];
}

int fractureDivisionIndex (double rate)
{
    // Halves round up here: 0.5 x 15 = 7.5 selects index 8, "1/4 T".
    return juce::jlimit (0, kNumFractureDivisions - 1, (int) std::lround (clampUnit (rate) * (kNumFractureDivisions - 1)));
}

double fractureDivisionValue (int index)
{
    return (double) juce::jlimit (0, kNumFractureDivisions - 1, index) / (double) (kNumFractureDivisions - 1);
}

juce::String formatFreeRate (double rate)
{
    // Exponential, so the middle of the range is 2.83 Hz.
    const float hz = 0.5f * std::pow (32.0f, (float) clampUnit (rate));
    return juce::String (hz, 2) + " Hz";
}

juce::String fractureRepeatText (double value)
{
    // A value that is not finite is replaced before rounding, because lround has no defined result
    // for it; it reads "1 cycle".
    const int n = juce::jlimit (0, 7, std::isfinite (value) ? (int) std::lround (value) : 0) + 1;
    return juce::String (n) + (n == 1 ? " cycle" : " cycles");
}
} // namespace Vavavovuz
