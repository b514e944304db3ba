/*
 * Lets a slider write a note-local value through the service's shared write gesture, and acts as a
 * plain slider when it is unbound or the service does not handle the event. A press begins the
 * gesture, drags write values relative to the note's value at the press, and the release finishes
 * it and shows the parameter again. writeMode carries the outcome of the press (0 plain, 1
 * writing, 2 refused) to the later events. Wheel events, and double-clicks outside a running
 * write, use a short gesture of their own.
 */
#include "ui/controls/OmbrixNoteDnaPlainSlider.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
OmbrixNoteDnaPlainSlider::~OmbrixNoteDnaPlainSlider()
{
    if (writeMode == 1)
        if (auto* s = boundService(); s != nullptr && s->writeGesture.isActive() && s->writeGesture.getComponent() == this)
            s->writeGesture.revert();
    writeMode = 0;
    discreteWrite = false;
}

void OmbrixNoteDnaPlainSlider::bind (NoteDnaInteractionService* s, juce::AudioProcessorValueTreeState* state, const juce::String& id)
{
    noteDna = s;
    parameterState = state;
    parameterId = id;
}

void OmbrixNoteDnaPlainSlider::syncFromParameter()
{
    if (parameterState == nullptr || parameterId.isEmpty())
        return;
    if (const auto* raw = parameterState->getRawParameterValue (parameterId))
        setValue (raw->load(), juce::dontSendNotification);
}

NoteDnaInteractionService* OmbrixNoteDnaPlainSlider::boundService() const
{
    return parameterState != nullptr && parameterId.isNotEmpty() ? noteDna : nullptr;
}

juce::RangedAudioParameter* OmbrixNoteDnaPlainSlider::parameter() const
{
    return parameterState != nullptr ? parameterState->getParameter (parameterId) : nullptr;
}

// Gives the note's value at the beginning of the gesture as a plain value, not a normalised one; a
// discrete target gives its index as a float.
float OmbrixNoteDnaPlainSlider::startOf (NoteDnaInteractionService& s) const
{
    const auto* target = s.writeGesture.findTarget (parameterId);
    if (target == nullptr)
        return 0.0f;
    return target->discrete ? (float) target->startIndex : target->startValue;
}

// Clamps, snaps and only then applies valueMapper, whose result is not snapped to the parameter's
// range again. The slider moves only when the gesture accepts the value, and without notification,
// so listeners see no parameter edit.
void OmbrixNoteDnaPlainSlider::writeValue (NoteDnaInteractionService& s, juce::RangedAudioParameter& p, float normalised)
{
    auto v = p.getNormalisableRange().snapToLegalValue (p.convertFrom0to1 (juce::jlimit (0.0f, 1.0f, normalised)));
    if (valueMapper)
        v = valueMapper (v);

    if (discreteWrite)
    {
        const auto index = (int) std::nearbyint (v);
        if (s.writeGesture.setDiscreteValue (parameterId, index))
            setValue (index, juce::dontSendNotification);
    }
    else if (s.writeGesture.setContinuousValue (parameterId, v))
    {
        setValue (v, juce::dontSendNotification);
    }
}

// The gesture is shared through the service, so one that another control has begun since must be
// left running.
void OmbrixNoteDnaPlainSlider::finishIfOurs (NoteDnaInteractionService& s)
{
    if (s.writeGesture.isActive() && s.writeGesture.getComponent() == this)
        s.writeGesture.finish();
}

//==============================================================================
void OmbrixNoteDnaPlainSlider::mouseDown (const juce::MouseEvent& e)
{
    auto* s = boundService();
    if (s == nullptr || e.mods.isRightButtonDown())
    {
        juce::Slider::mouseDown (e);
        return;
    }

    const auto r = s->writeGesture.begin (this, { parameterId }, NoteDnaWriteGesture::sliderGestureName);
    if (r == NoteDnaWriteGesture::notHandled)
    {
        juce::Slider::mouseDown (e);
        return;
    }
    if (r == NoteDnaWriteGesture::refused)
    {
        // Mode 2 swallows the drags and the release that follow, so a refused press cannot change
        // the parameter through the base class.
        writeMode = 2;
        dragStartValue = (float) getValue();
        return;
    }

    writeMode = 1;
    discreteWrite = isDiscreteNoteDnaTarget (parameterId);
    dragStartValue = startOf (*s);
    // While writing, the slider shows the note's value.
    setValue (dragStartValue, juce::dontSendNotification);
}

void OmbrixNoteDnaPlainSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (writeMode == 0)
    {
        if (isEnabled())
            juce::Slider::mouseDrag (e);
        return;
    }
    if (writeMode != 1)
        return;

    auto* s = boundService();
    auto* p = parameter();
    if (s == nullptr || p == nullptr)
        return;

    // Right and up both raise the value: 30 px right and 10 px up count as 40, or as 8 with Shift.
    // The distance is measured from the press each time, so snapping errors do not add up, but
    // switching Shift in mid-drag makes the value jump.
    auto d = (float) (e.getDistanceFromDragStartX() - e.getDistanceFromDragStartY()) / kDragTravelPx;
    if (e.mods.isShiftDown())
        d *= 0.2f;
    writeValue (*s, *p, p->convertTo0to1 (dragStartValue) + d);
}

void OmbrixNoteDnaPlainSlider::mouseUp (const juce::MouseEvent& e)
{
    if (writeMode == 0)
    {
        juce::Slider::mouseUp (e);
        return;
    }
    if (writeMode == 1)
        if (auto* s = boundService())
            finishIfOurs (*s);
    syncFromParameter();
    writeMode = 0;
    discreteWrite = false;
}

void OmbrixNoteDnaPlainSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    auto* s = boundService();
    auto* p = parameter();

    if (writeMode == 1)
    {
        // The default is already normalised, as writeValue expects; the gesture stays open for the
        // release to finish.
        if (s != nullptr && p != nullptr)
            writeValue (*s, *p, p->getDefaultValue());
        return;
    }

    // The double-click arrives after the second release: while WRITE is armed it is a
    // note-local gesture of its own, never a reset of the parameter.
    if (s != nullptr && p != nullptr && ! s->isIdle())
    {
        const auto r = s->writeGesture.begin (this, { parameterId }, NoteDnaWriteGesture::sliderGestureName);
        if (r == NoteDnaWriteGesture::writing)
        {
            discreteWrite = isDiscreteNoteDnaTarget (parameterId);
            writeValue (*s, *p, p->getDefaultValue());
            finishIfOurs (*s);
            discreteWrite = false;
        }
        // A refused double-click is consumed too, so the base class cannot act on the parameter.
        if (r != NoteDnaWriteGesture::notHandled)
        {
            syncFromParameter();
            return;
        }
    }

    if (isEnabled())
        juce::Slider::mouseDoubleClick (e);
}

void OmbrixNoteDnaPlainSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    auto* s = boundService();
    if (s == nullptr)
    {
        juce::Slider::mouseWheelMove (e, wheel);
        return;
    }

    const auto r = s->writeGesture.begin (this, { parameterId }, NoteDnaWriteGesture::sliderGestureName);
    if (r == NoteDnaWriteGesture::notHandled)
    {
        juce::Slider::mouseWheelMove (e, wheel);
        return;
    }

    if (r == NoteDnaWriteGesture::writing)
    {
        if (auto* p = parameter())
        {
            discreteWrite = isDiscreteNoteDnaTarget (parameterId);
            const auto step = e.mods.isShiftDown() ? kFineWheelStep : kWheelStep;
            // The step starts from the note's value as this event's gesture found it. A deltaY of
            // 0.2 with a deltaX of -0.1 adds up to 0.3 of a step.
            writeValue (*s, *p, p->convertTo0to1 (startOf (*s)) + (wheel.deltaY - wheel.deltaX) * step);
            discreteWrite = false;
        }
        // Runs even when the parameter was not found, since no release follows a wheel event to
        // end the gesture.
        finishIfOurs (*s);
    }
    syncFromParameter();
}
} // namespace OMBRIX::UI
