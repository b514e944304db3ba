/*
    The texts the Fracture panel and its monitor show for the module's
    values: the sixteen musical divisions of the synced rate, the free rate
    in hertz and the repeat count.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace Vavavovuz
{
constexpr int kNumFractureDivisions = 16;

/** "4 Bars" (0) to "1/32" (15); the index is clamped. */
juce::String fractureDivisionName (int index);

/** The division a normalised Rate value 0..1 selects: round (v x 15), clamped. NaN gives 0. */
int fractureDivisionIndex (double rate);

/** The normalised Rate value of a division: index / 15. */
double fractureDivisionValue (int index);

/** The free rate 0.5 x 32^v Hz with two decimals: "0.50 Hz" at 0, "16.00 Hz" at 1. */
juce::String formatFreeRate (double rate);

/** The repeat choice 0..7 as "1 cycle" ... "8 cycles". */
juce::String fractureRepeatText (double value);
} // namespace Vavavovuz
