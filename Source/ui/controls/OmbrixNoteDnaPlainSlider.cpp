#include "ui/controls/OmbrixNoteDnaPlainSlider.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
void OmbrixNoteDnaPlainSlider::bindNoteDna (TarnwickAudioProcessor& p, const juce::String& id)
{
    processor = &p;
    parameterId = id;
}

NoteDnaInteractionService* OmbrixNoteDnaPlainSlider::armedService() const
{
    if (processor == nullptr || parameterId.isEmpty())
        return nullptr;
    auto* service = NoteDnaInteractionService::forProcessor (*processor);
    return service != nullptr && ! service->isIdle() ? service : nullptr;
}

void OmbrixNoteDnaPlainSlider::writeNoteLocalDefault (NoteDnaInteractionService& service)
{
    auto& gesture = service.writeGesture;
    if (gesture.begin (this, { parameterId }, NoteDnaWriteGesture::sliderGestureName) != NoteDnaWriteGesture::writing)
        return;
    gesture.setContinuousValue (parameterId, (float) valueToProportionOfLength (getDoubleClickReturnValue()));
    gesture.finish();
}

void OmbrixNoteDnaPlainSlider::mouseDown (const juce::MouseEvent& e)
{
    swallowing = false;
    auto* service = armedService();
    if (service == nullptr || e.mods.isPopupMenu())
    {
        juce::Slider::mouseDown (e);
        return;
    }

    swallowing = true;
    if (isDoubleClickReturnEnabled() && e.mods.isAltDown())
    {
        writeNoteLocalDefault (*service);
        return;
    }

    // A note-local drag; refused until the lock store takes editor writes.
    auto& gesture = service->writeGesture;
    if (gesture.begin (this, { parameterId }, NoteDnaWriteGesture::sliderGestureName) == NoteDnaWriteGesture::writing)
        gesture.finish();
}

void OmbrixNoteDnaPlainSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! swallowing)
        juce::Slider::mouseDrag (e);
}

void OmbrixNoteDnaPlainSlider::mouseUp (const juce::MouseEvent& e)
{
    if (swallowing)
        swallowing = false;
    else
        juce::Slider::mouseUp (e);
}

void OmbrixNoteDnaPlainSlider::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* service = armedService())
    {
        if (isDoubleClickReturnEnabled())
            writeNoteLocalDefault (*service);
        return;
    }
    juce::Slider::mouseDoubleClick (e);
}

void OmbrixNoteDnaPlainSlider::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (auto* service = armedService())
    {
        auto& gesture = service->writeGesture;
        if (gesture.begin (this, { parameterId }, NoteDnaWriteGesture::sliderGestureName) == NoteDnaWriteGesture::writing)
            gesture.finish();
        return;
    }
    juce::Slider::mouseWheelMove (e, wheel);
}
} // namespace OMBRIX::UI
