/*
 * Treats one lane of the selected steps as a single value. Reading and writing both start from
 * selectedParameters(), which looks the steps up afresh each time, so they follow the current
 * selection.
 */
#include "ui/arp/ArpSelectionContext.h"

#include "ui/arp/ArpParameterEdits.h"

#include <cmath>

namespace OMBRIX::UI
{
ArpSelectionContext::ArpSelectionContext (juce::AudioProcessorValueTreeState& state, juce::ValueTree tree)
    : parameters (state), selection (std::move (tree))
{
}

juce::Array<juce::RangedAudioParameter*> ArpSelectionContext::selectedParameters (const juce::String& prefix) const
{
    juce::Array<juce::RangedAudioParameter*> found;
    const auto steps = selection.getChildWithName ("SelectedSteps");
    for (const auto& step : steps)
    {
        if (! step.hasProperty ("index"))
            continue;
        if (auto* parameter = parameters.getParameter (prefix + juce::String ((int) step["index"])))
            found.add (parameter);
    }
    return found;
}

ArpSelectionContext::Reading ArpSelectionContext::readAcrossSelection (const juce::String& prefix, bool integerReading) const
{
    Reading reading;
    for (auto* parameter : selectedParameters (prefix))
    {
        // Snapped before comparing, so steps are judged by the legal values they stand for.
        auto value = (double) parameter->getNormalisableRange().snapToLegalValue (nativeValueOf (*parameter));
        if (integerReading)
            value = (double) juce::roundToInt (value);
        // Later values are compared with the first one and not with their neighbour, so small
        // differences cannot add up unnoticed. With nothing found, allSame stays true, so check
        // found first.
        if (! reading.found)
        {
            reading.found = true;
            reading.value = value;
        }
        else if (integerReading ? value != reading.value : std::abs (value - reading.value) > 0.000001)
        {
            reading.allSame = false;
        }
    }
    return reading;
}

void ArpSelectionContext::applyToSelectedSteps (const juce::String& prefix, double nativeValue) const
{
    // The list is taken once, so the parameters that begin a gesture are exactly those that end
    // it, even if a notification changes the selection meanwhile.
    const auto targets = selectedParameters (prefix);
    for (auto* parameter : targets)
        parameter->beginChangeGesture();
    for (auto* parameter : targets)
        parameter->setValueNotifyingHost (normalisedForNative (*parameter, (float) nativeValue));
    for (auto* parameter : targets)
        parameter->endChangeGesture();
}
} // namespace OMBRIX::UI
