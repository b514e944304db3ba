/*
 * Couples a slider and a parameter in both directions. Slider moves go through sliderValueChanged
 * to the parameter; parameter changes reach showValue at once on the message thread, and otherwise
 * by way of the pending pair and the next poll. The flag ignoreSliderChanges keeps a shown value
 * from being written back as an edit, and gestureOpen decides whether a move belongs to the drag's
 * gesture or gets one of its own.
 */
#include "ui/fx/RackSliderAttachment.h"

namespace Vavavovuz
{
RackSliderAttachment::RackSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterId, juce::Slider& s)
    : slider (s), parameter (state.getParameter (parameterId))
{
    if (parameter == nullptr)
        return;
    auto& p = *parameter;
    slider.valueFromTextFunction = [&p] (const juce::String& text)
    { return (double) p.convertFrom0to1 (p.getValueForText (text)); };
    slider.textFromValueFunction = [&p] (double value)
    { return p.getText (p.convertTo0to1 ((float) value), 0); };
    slider.setDoubleClickReturnValue (true, p.convertFrom0to1 (p.getDefaultValue()));

    // The parameter's own range, evaluated over whatever start and end the slider is given.
    auto range = p.getNormalisableRange();
    juce::NormalisableRange<double> sliderRange {
        (double) range.start, (double) range.end,
        [range] (double start, double end, double proportion) mutable
        {
            range.start = (float) start;
            range.end = (float) end;
            return (double) range.convertFrom0to1 ((float) proportion);
        },
        [range] (double start, double end, double value) mutable
        {
            range.start = (float) start;
            range.end = (float) end;
            return (double) range.convertTo0to1 ((float) value);
        },
        [range] (double start, double end, double value) mutable
        {
            range.start = (float) start;
            range.end = (float) end;
            return (double) range.snapToLegalValue ((float) value);
        }
    };
    // The constructor that takes functions leaves step and skew at their defaults, so they are
    // copied by hand; the conversions themselves still go through the functions.
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    slider.setNormalisableRange (sliderRange);

    // Shown before this object listens to either side, so placing the knob for the first time
    // calls none of its own callbacks.
    showValue (p.getValue());
    slider.addListener (this);
    p.addListener (this);
    sharedPoll->add (*this);
}

RackSliderAttachment::~RackSliderAttachment()
{
    if (parameter == nullptr)
        return;
    sharedPoll->remove (*this);
    parameter->removeListener (this);
    slider.removeListener (this);
    if (gestureOpen)
        parameter->endChangeGesture();
}

void RackSliderAttachment::showValue (float normalisedValue)
{
    const juce::ScopedValueSetter<bool> quiet (ignoreSliderChanges, true);
    // The notification must be synchronous: the slider's listeners then run while the flag is set,
    // whereas a later one would find it reset and come back as an edit.
    slider.setValue (parameter->convertFrom0to1 (normalisedValue), juce::sendNotificationSync);
}

void RackSliderAttachment::poll()
{
    // Clearing the flag before reading the value means a change landing in between raises it
    // again, and is at worst shown twice.
    if (parameter != nullptr && pending.exchange (false))
        showValue (pendingValue.load());
}

void RackSliderAttachment::parameterValueChanged (int, float newValue)
{
    if (messageThread.isCurrentThread())
    {
        // A value still waiting from another thread is dropped, or the next poll would move the
        // knob back to it.
        pending = false;
        showValue (newValue);
        return;
    }
    // Value first, flag second: a poll that sees the flag then reads this value or a newer one.
    pendingValue = newValue;
    pending = true;
}

void RackSliderAttachment::sliderValueChanged (juce::Slider*)
{
    if (ignoreSliderChanges || parameter == nullptr)
        return;
    const auto normalised = parameter->convertTo0to1 ((float) slider.getValue());
    if (juce::approximatelyEqual (parameter->getValue(), normalised))
        return;
    if (gestureOpen)
        parameter->setValueNotifyingHost (normalised);
    else
    {
        // A move outside a drag, or after endGesture cut the drag's gesture short.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (normalised);
        parameter->endChangeGesture();
    }
}

void RackSliderAttachment::sliderDragStarted (juce::Slider*)
{
    if (parameter == nullptr)
        return;
    gestureOpen = true;
    parameter->beginChangeGesture();
}

void RackSliderAttachment::sliderDragEnded (juce::Slider*)
{
    endGesture();
}

void RackSliderAttachment::endGesture()
{
    if (parameter == nullptr || ! gestureOpen)
        return;
    gestureOpen = false;
    parameter->endChangeGesture();
}
} // namespace Vavavovuz
