/*
 * Wraps parameter writes in host gestures and undo steps, and converts between native and
 * normalised values.
 */
#include "ui/arp/ArpParameterEdits.h"

namespace OMBRIX::UI
{
// Keeps a reference to the steps, so they must outlive this object.
ScopedArpUndoStep::ScopedArpUndoStep (const ArpUndoSteps& s, const juce::String& name) : steps (s)
{
    // Calling an empty std::function would throw.
    if (steps.begin)
        steps.begin (name);
}

ScopedArpUndoStep::~ScopedArpUndoStep()
{
    if (steps.end)
        steps.end();
}

void setWithGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

float normalisedForNative (const juce::RangedAudioParameter& parameter, float nativeValue)
{
    const auto& range = parameter.getNormalisableRange();
    // Snapping first also brings values outside the range back into it.
    return range.convertTo0to1 (range.snapToLegalValue (nativeValue));
}

float nativeValueOf (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter.getValue()));
}
} // namespace OMBRIX::UI
