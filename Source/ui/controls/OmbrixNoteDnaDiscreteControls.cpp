#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
//==============================================================================
NoteDnaDiscreteBinding::~NoteDnaDiscreteBinding()
{
    revertGesture();
}

void NoteDnaDiscreteBinding::bind (TarnwickAudioProcessor* p, juce::AudioProcessorValueTreeState* state, const juce::String& id)
{
    processor = p;
    parameterState = state;
    parameterId = id;
}

int NoteDnaDiscreteBinding::beginGesture (juce::Component& control, const juce::String& gestureName)
{
    if (gestureState != 0)
        return gestureState == 1 ? 1 : 2;
    if (processor == nullptr || parameterState == nullptr || parameterId.isEmpty())
        return 0;
    auto* service = NoteDnaInteractionService::forProcessor (processor);
    if (service == nullptr || ! isDiscreteNoteDnaTarget (parameterId))
        return 0;

    const auto r = service->writeGesture.begin (&control, { parameterId }, gestureName);
    if (r == NoteDnaWriteGesture::notHandled)
        return 0;
    writer = &control;
    gestureState = r == NoteDnaWriteGesture::writing ? 1 : 2;
    return r;
}

NoteDnaWriteGesture* NoteDnaDiscreteBinding::runningGesture() const
{
    if (gestureState != 1 || processor == nullptr || writer == nullptr)
        return nullptr;
    auto* service = NoteDnaInteractionService::forProcessor (processor);
    if (service == nullptr || ! service->writeGesture.isActive() || service->writeGesture.getComponent() != writer.get())
        return nullptr;
    return &service->writeGesture;
}

bool NoteDnaDiscreteBinding::writeValue (int index)
{
    auto* gesture = runningGesture();
    return gesture != nullptr && gesture->setDiscreteValue (parameterId, index);
}

int NoteDnaDiscreteBinding::currentValue() const
{
    if (gestureState == 1)
    {
        if (auto* gesture = runningGesture())
            if (const auto* target = gesture->findTarget (parameterId))
                return target->currentIndex;
        return 0;
    }
    return parameterIndex();
}

int NoteDnaDiscreteBinding::parameterIndex() const
{
    if (parameterState == nullptr || parameterId.isEmpty())
        return 0;
    const auto* raw = parameterState->getRawParameterValue (parameterId);
    return raw != nullptr ? (int) std::nearbyint (raw->load()) : 0;
}

void NoteDnaDiscreteBinding::finishGesture()
{
    if (auto* gesture = runningGesture())
        gesture->finish();
    writer = nullptr;
    gestureState = 0;
}

void NoteDnaDiscreteBinding::revertGesture()
{
    if (auto* gesture = runningGesture())
        gesture->revert();
    writer = nullptr;
    gestureState = 0;
}

//==============================================================================
OmbrixNoteDnaDiscreteComboBox::~OmbrixNoteDnaDiscreteComboBox()
{
    binding.revertGesture();
}

void OmbrixNoteDnaDiscreteComboBox::bind (TarnwickAudioProcessor& p, juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    parameterState = &state;
    parameterId = id;
    binding.bind (&p, &state, id);
}

void OmbrixNoteDnaDiscreteComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (isEnabled() && parameterState != nullptr && parameterId.isNotEmpty())
    {
        const auto r = binding.beginGesture (*this, NoteDnaWriteGesture::comboBoxGestureName);
        if (r == 1)
        {
            showNoteChoiceMenu();
            return;
        }
        if (r == 2)
        {
            binding.finishGesture();
            syncFromParameter();
            return;
        }
    }
    juce::ComboBox::mouseDown (e);
}

void OmbrixNoteDnaDiscreteComboBox::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (parameterState == nullptr || parameterId.isEmpty())
    {
        juce::ComboBox::mouseWheelMove (e, wheel);
        return;
    }

    const auto r = binding.beginGesture (*this, NoteDnaWriteGesture::comboBoxGestureName);
    if (r == 0)
    {
        juce::ComboBox::mouseWheelMove (e, wheel);
        return;
    }

    const auto n = getNumItems();
    if (r == 1 && n > 0)
    {
        const auto next = juce::jlimit (0, n - 1, binding.currentValue() + (wheel.deltaY >= 0.0f ? -1 : 1));
        if (! binding.writeValue (next))
        {
            binding.revertGesture();
            syncFromParameter();
            return;
        }
    }
    // Every wheel step is one complete gesture: one undoable edit.
    binding.finishGesture();
    syncFromParameter();
}

void OmbrixNoteDnaDiscreteComboBox::showNoteChoiceMenu()
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState->getParameter (parameterId));
    if (choice == nullptr)
    {
        binding.finishGesture();
        syncFromParameter();
        return;
    }

    const auto ticked = binding.getGestureState() == 1 ? binding.currentValue() : binding.parameterIndex();
    juce::PopupMenu menu;
    for (int i = 0; i < choice->choices.size(); ++i)
        menu.addItem (i + 1, choice->choices[i], true, i == ticked);

    const juce::Component::SafePointer<OmbrixNoteDnaDiscreteComboBox> safe (this);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this).withTargetScreenArea (getScreenBounds()),
                        [safe] (int result)
                        {
                            auto* box = safe.getComponent();
                            if (box == nullptr)
                                return;
                            auto& b = box->binding;
                            if (result <= 0 || b.getGestureState() != 1 || b.writeValue (result - 1))
                                b.finishGesture();
                            else
                                b.revertGesture();
                            box->syncFromParameter();
                        });
}

void OmbrixNoteDnaDiscreteComboBox::syncFromParameter()
{
    const auto n = getNumItems();
    if (n > 0)
        setSelectedItemIndex (juce::jlimit (0, n - 1, binding.parameterIndex()), juce::dontSendNotification);
}

//==============================================================================
void NoteDnaDiscreteClick::bind (TarnwickAudioProcessor& p, juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    binding.bind (&p, &state, id);
    bound = true;
}

bool NoteDnaDiscreteClick::press (juce::Button& button)
{
    noteClickPending = plainClickPending = false;
    if (bound && button.isEnabled() && binding.beginGesture (button, NoteDnaWriteGesture::toggleGestureName) != 0)
    {
        noteClickPending = true;
        return true;
    }
    plainClickPending = true;
    return false;
}

bool NoteDnaDiscreteClick::release (juce::Button& button)
{
    if (plainClickPending)
    {
        plainClickPending = false;
        return false;
    }
    if (! noteClickPending)
        return false;

    if (binding.getGestureState() != 1 || binding.writeValue (binding.currentValue() == 0 ? 1 : 0))
        binding.finishGesture();
    else
        binding.revertGesture();
    button.setToggleState (binding.parameterIndex() != 0, juce::dontSendNotification);
    noteClickPending = false;
    return true;
}

} // namespace OMBRIX::UI
