/*
 * Turns the EQ's numbers and choice names into display text, without any state, so equal input
 * gives equal text.
 */
#include "ui/fx/oeq/OeqValueText.h"

#include <cmath>

namespace Vavavovuz
{
juce::String formatOeqFrequency (double hz)
{
    // A value that rounds to 1000 still reads in Hz: the unit changes at 1000 itself.
    if (hz < 1000.0)
        return juce::String (juce::roundToInt (hz)) + " Hz";
    return juce::String (hz / 1000.0, hz < 10000.0 ? 2 : 1) + " kHz";
}

juce::String formatOeqDecibels (double db)
{
    // Without this, 0.04 would round to zero and still carry a sign, as "+0.0 dB".
    if (std::abs (db) < 0.05)
        return "0.0 dB";
    return (db > 0.0 ? "+" : "") + juce::String (db, 1) + " dB";
}

juce::String formatOeqAmount (float amount)
{
    // The same guard keeps a rounded zero from reading "BOOST 0.00" or "CUT 0.00".
    if (std::abs (amount) < 0.0005f)
        return "0.00";
    return (amount < 0.0f ? "CUT " : "BOOST ") + juce::String (std::abs (amount), 2);
}

juce::String formatOeqQ (double q)
{
    return juce::String (q, q < 1.0 ? 2 : 1);
}

juce::StringArray makeOeqChoiceLabels (const juce::StringArray& names, bool splitWords)
{
    juce::StringArray labels;
    // Names containing neither word, such as "Peak", pass through the split unchanged.
    for (const auto& name : names)
        labels.add (splitWords ? name.replace ("Pass", " Pass").replace ("Shelf", " Shelf") : name + " dB/oct");
    return labels;
}
} // namespace Vavavovuz
