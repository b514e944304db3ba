#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
namespace
{
/** Whether Note DNA takes a press of the control: the gesture writes or refuses it. */
bool noteDnaTakesPress (TarnwickAudioProcessor* processor, juce::Component* control, const juce::String& parameterId, const char* gestureName)
{
    if (processor == nullptr || parameterId.isEmpty())
        return false;
    auto* service = NoteDnaInteractionService::forProcessor (*processor);
    return service != nullptr && service->writeGesture.begin (control, { parameterId }, gestureName) != NoteDnaWriteGesture::notHandled;
}
} // namespace

void OmbrixNoteDnaDiscreteComboBox::bind (TarnwickAudioProcessor& p, juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    processor = &p;
    parameterId = state.getParameter (id) != nullptr ? id : juce::String();
}

void OmbrixNoteDnaDiscreteComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (noteDnaTakesPress (processor, this, parameterId, NoteDnaWriteGesture::comboBoxGestureName))
        return;
    juce::ComboBox::mouseDown (e);
}

void OmbrixNoteDnaDiscreteToggleButton::bind (TarnwickAudioProcessor& p, juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    processor = &p;
    parameterId = state.getParameter (id) != nullptr ? id : juce::String();
}

void OmbrixNoteDnaDiscreteToggleButton::mouseDown (const juce::MouseEvent& e)
{
    swallowing = noteDnaTakesPress (processor, this, parameterId, NoteDnaWriteGesture::toggleGestureName);
    if (! swallowing)
        juce::ToggleButton::mouseDown (e);
}

void OmbrixNoteDnaDiscreteToggleButton::mouseUp (const juce::MouseEvent& e)
{
    if (std::exchange (swallowing, false))
        return;
    juce::ToggleButton::mouseUp (e);
}
} // namespace OMBRIX::UI
