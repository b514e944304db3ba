/*
    The EQ panel's value texts, shared by its knobs and its readouts.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace Vavavovuz
{
/** "80 Hz" below 1 kHz (to the nearest Hz), "1.00 kHz" below 10 kHz, "12.5 kHz" above. */
juce::String formatOeqFrequency (double hz);
/** "0.0 dB" within 0.05 of 0, else signed with one decimal: "+3.5 dB", "-12.0 dB". */
juce::String formatOeqDecibels (double db);
/** "0.00" within 0.0005 of 0, else "CUT 0.50" or "BOOST 0.25". */
juce::String formatOeqAmount (float amount);
/** A Q with two decimals below 1 and one from 1: "0.71", "4.0". */
juce::String formatOeqQ (double q);
/** The choice texts: with splitWords "LowPass" reads "Low Pass"; without, " dB/oct" follows each. */
juce::StringArray makeOeqChoiceLabels (const juce::StringArray& names, bool splitWords);
} // namespace Vavavovuz
