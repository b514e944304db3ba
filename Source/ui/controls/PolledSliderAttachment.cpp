/*
 * Gives a slider the parameter's conversions, then carries values both ways: sliderValueChanged()
 * writes edits, poll() shows changes made elsewhere. shownValue is the normalised value last shown
 * or written, updating marks a slider change that came from poll(), and dragging tells whether a
 * gesture is already open.
 */
#include "ui/controls/PolledSliderAttachment.h"

namespace OMBRIX::UI
{
PolledSliderAttachment::PolledSliderAttachment (juce::RangedAudioParameter& p, juce::Slider& s)
    : parameter (p), slider (s)
{
    auto range = parameter.getNormalisableRange();
    auto convertFrom0To1 = [range] (double, double, double normalised) mutable
    { return (double) range.convertFrom0to1 ((float) normalised); };
    auto convertTo0To1 = [range] (double, double, double value) mutable
    { return (double) range.convertTo0to1 ((float) value); };
    auto snap = [range] (double, double, double value) mutable
    { return (double) range.snapToLegalValue ((float) value); };

    slider.setNormalisableRange ({ (double) range.start, (double) range.end, convertFrom0To1, convertTo0To1, snap });
    slider.textFromValueFunction = [this] (double value)
    { return parameter.getText (parameter.convertTo0to1 ((float) value), 0); };
    slider.valueFromTextFunction = [this] (const juce::String& text)
    { return (double) parameter.convertFrom0to1 (parameter.getValueForText (text)); };
    slider.setDoubleClickReturnValue (true, (double) parameter.convertFrom0to1 (parameter.getDefaultValue()));
    slider.addListener (this);
    // Comes after the range is set, because the slider limits the value it is given to its range.
    poll();
}

PolledSliderAttachment::~PolledSliderAttachment()
{
    slider.removeListener (this);

    // A slider let go in mid-drag sends no drag end here, so the open gesture is closed now.
    if (dragging)
        parameter.endChangeGesture();
}

void PolledSliderAttachment::poll()
{
    const auto value = parameter.getValue();

    if (value == shownValue)
        return;

    shownValue = value;
    const juce::ScopedValueSetter<bool> showing (updating, true);
    // Synchronous, so that sliderValueChanged() runs while updating is still true and does not
    // write the value back.
    slider.setValue ((double) parameter.convertFrom0to1 (value), juce::sendNotificationSync);
}

void PolledSliderAttachment::sliderValueChanged (juce::Slider*)
{
    if (updating)
        return;

    const auto normalised = parameter.convertTo0to1 ((float) slider.getValue());

    if (! dragging)
        parameter.beginChangeGesture();

    parameter.setValueNotifyingHost (normalised);
    // Read back rather than copied from normalised: a stepped parameter may hold a snapped value,
    // which the next poll() would take for a change.
    shownValue = parameter.getValue();

    if (! dragging)
        parameter.endChangeGesture();
}

void PolledSliderAttachment::sliderDragStarted (juce::Slider*)
{
    dragging = true;
    parameter.beginChangeGesture();
}

void PolledSliderAttachment::sliderDragEnded (juce::Slider*)
{
    dragging = false;
    parameter.endChangeGesture();
}
} // namespace OMBRIX::UI
