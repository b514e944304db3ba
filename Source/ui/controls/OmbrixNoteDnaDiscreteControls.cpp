/*
 * Turns presses, menu choices and wheel steps on choice boxes and buttons into writes of one
 * note's index, and leaves them to the base class when the service does not take them. A control
 * asks its binding to begin; the binding keeps the outcome in gestureState (0 none, 1 writing, 2
 * refused) and passes values to the service's writeGesture. That gesture is shared, so writing,
 * finishing and reverting first check that it still belongs to this control. A begun gesture has
 * to be finished or reverted, which resets gestureState for the next press.
 */
#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
//==============================================================================
NoteDnaDiscreteBinding::~NoteDnaDiscreteBinding()
{
    revertGesture();
}

// Stores the pointers without owning them. Rebind only between writes: a running gesture is looked
// up through the service and id replaced here, and the destructor still needs the service to
// revert.
void NoteDnaDiscreteBinding::bind (NoteDnaInteractionService* s, juce::AudioProcessorValueTreeState* state, const juce::String& id)
{
    service = s;
    parameterState = state;
    parameterId = id;
}

int NoteDnaDiscreteBinding::beginGesture (juce::Component& control, const juce::String& gestureName)
{
    // A gesture this control has already begun is reported again, not begun twice; a refused one
    // stays refused until finishGesture or revertGesture clears the state.
    if (gestureState != 0)
        return gestureState == 1 ? 1 : 2;
    if (service == nullptr || parameterState == nullptr || parameterId.isEmpty() || ! isDiscreteNoteDnaTarget (parameterId))
        return 0;

    const auto r = service->writeGesture.begin (&control, { parameterId }, gestureName);
    if (r == NoteDnaWriteGesture::notHandled)
        return 0;
    writer = &control;
    gestureState = r == NoteDnaWriteGesture::writing ? 1 : 2;
    return r;
}

// Hands out the shared gesture only while its component is still the control that began it here.
// Without that check a late finish or revert could end a write that another control has begun
// since.
NoteDnaWriteGesture* NoteDnaDiscreteBinding::runningGesture() const
{
    if (gestureState != 1 || service == nullptr || writer == nullptr)
        return nullptr;
    if (! service->writeGesture.isActive() || service->writeGesture.getComponent() != writer.get())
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
    // Rounding matters because the raw value is a float: 1.9999 gives 2, where a bare cast would
    // give 1.
    return raw != nullptr ? (int) std::nearbyint (raw->load()) : 0;
}

// Also clears a refused gesture: in state 2 runningGesture returns null, so the service is left
// alone and just the local state is reset.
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

bool NoteDnaDiscreteBinding::isArmed() const
{
    if (service == nullptr || parameterState == nullptr || parameterId.isEmpty() || ! isDiscreteNoteDnaTarget (parameterId))
        return false;
    return ! service->isIdle();
}

// Returns while the menu is still open; the write the caller began stays open until the callback
// ends it.
void NoteDnaDiscreteBinding::showChoiceMenu (juce::ComboBox& box, std::function<void()> resync)
{
    auto* choice = parameterState != nullptr ? dynamic_cast<juce::AudioParameterChoice*> (parameterState->getParameter (parameterId)) : nullptr;
    if (choice == nullptr)
    {
        finishGesture();
        resync();
        return;
    }

    const auto ticked = gestureState == 1 ? currentValue() : parameterIndex();
    juce::PopupMenu menu;
    // Item ids start at 1 because a popup menu reports 0 for a dismissal; the third choice has id
    // 3 and is written as index 2.
    for (int i = 0; i < choice->choices.size(); ++i)
        menu.addItem (i + 1, choice->choices[i], true, i == ticked);

    // The binding lives inside the box: while the box exists, so does this.
    const juce::Component::SafePointer<juce::Component> safe (&box);
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&box).withTargetScreenArea (box.getScreenBounds()),
                        [safe, this, resync = std::move (resync)] (int result)
                        {
                            if (safe == nullptr)
                                return;
                            // The tests run left to right: a dismissal, or a write that has ended
                            // in the meantime, finishes without touching the value, and a choice
                            // the gesture refuses leads to the revert.
                            if (result <= 0 || gestureState != 1 || writeValue (result - 1))
                                finishGesture();
                            else
                                revertGesture();
                            resync();
                        });
}

bool NoteDnaDiscreteBinding::pressChoiceBox (juce::ComboBox& box, std::function<void()> resync)
{
    if (! box.isEnabled() || parameterState == nullptr || parameterId.isEmpty())
        return false;
    const auto r = beginGesture (box, NoteDnaWriteGesture::comboBoxGestureName);
    if (r == 1)
        showChoiceMenu (box, std::move (resync));
    else if (r == 2)
    {
        finishGesture();
        resync();
    }
    return r != 0;
}

bool NoteDnaDiscreteBinding::wheelGesture (juce::ComboBox& box, int steps)
{
    if (parameterState == nullptr || parameterId.isEmpty())
        return false;
    const auto r = beginGesture (box, NoteDnaWriteGesture::comboBoxGestureName);
    if (r == 0)
        return false;

    const auto n = box.getNumItems();
    // Steps count from the note's index and stop at the ends: with 4 items, index 3 and a step of
    // +1 stay at 3. An empty box writes nothing but still ends the gesture.
    if (r == 1 && n > 0 && ! writeValue (juce::jlimit (0, n - 1, currentValue() + steps)))
        revertGesture();
    else // every wheel write is one complete gesture: one undoable edit
        finishGesture();
    return true;
}

//==============================================================================
OmbrixNoteDnaDiscreteComboBox::~OmbrixNoteDnaDiscreteComboBox()
{
    binding.revertGesture();
}

void OmbrixNoteDnaDiscreteComboBox::bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    parameterState = &state;
    parameterId = id;
    binding.bind (service, &state, id);
}

void OmbrixNoteDnaDiscreteComboBox::mouseDown (const juce::MouseEvent& e)
{
    if (! binding.pressChoiceBox (*this, [this]
                                  { syncFromParameter(); }))
        juce::ComboBox::mouseDown (e);
}

void OmbrixNoteDnaDiscreteComboBox::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (binding.wheelGesture (*this, wheel.deltaY >= 0.0f ? -1 : 1))
        syncFromParameter();
    else
        juce::ComboBox::mouseWheelMove (e, wheel);
}

void OmbrixNoteDnaDiscreteComboBox::syncFromParameter()
{
    const auto n = getNumItems();
    // An empty box is skipped because the upper limit would be -1. An index past the end selects
    // the last item, and no notification is sent, so listeners do not take the resync for a user's
    // edit.
    if (n > 0)
        setSelectedItemIndex (juce::jlimit (0, n - 1, binding.parameterIndex()), juce::dontSendNotification);
}

//==============================================================================
OmbrixNoteDnaDiscreteDropdown::~OmbrixNoteDnaDiscreteDropdown()
{
    binding.revertGesture();
}

void OmbrixNoteDnaDiscreteDropdown::bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState* state, const juce::String& id)
{
    parameterState = state;
    parameterId = id;
    binding.bind (service, state, id);
}

void OmbrixNoteDnaDiscreteDropdown::syncFromParameter()
{
    const auto n = getNumItems();
    if (n > 0)
        setSelectedItemIndex (juce::jlimit (0, n - 1, binding.parameterIndex()), juce::dontSendNotification);
}

void OmbrixNoteDnaDiscreteDropdown::mouseDown (const juce::MouseEvent& e)
{
    if (! binding.pressChoiceBox (*this, [this]
                                  { syncFromParameter(); }))
        OmbrixDropdown::mouseDown (e);
}

void OmbrixNoteDnaDiscreteDropdown::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled())
    {
        juce::Component::mouseWheelMove (e, wheel); // a disabled box passes the wheel on and changes nothing
        return;
    }
    if (wheel.deltaY == 0.0f || ! binding.isArmed())
    {
        // Drops the fraction collected so far, so that it cannot complete a step once WRITE is
        // armed again.
        wheelTravel = 0.0f;
        juce::ComboBox::mouseWheelMove (e, wheel);
        return;
    }

    // Whole notches only: a touchpad's small deltas add up to a step; a turn back starts afresh.
    if (wheelTravel != 0.0f && (wheelTravel > 0.0f) != (wheel.deltaY > 0.0f))
        wheelTravel = 0.0f;
    wheelTravel += wheel.deltaY / kWheelNotch;
    // The cast truncates toward zero, and the 0.001 lets a sum that rounding left at 0.9995 count
    // as 1. Deltas of 0.05 are 0.256 notches each: the fourth brings 1.024, which gives one step
    // and leaves 0.024.
    const auto notches = (int) (wheelTravel + (wheelTravel > 0.0f ? 1.0e-3f : -1.0e-3f));
    if (notches == 0)
        return;
    wheelTravel -= (float) notches;
    if (binding.wheelGesture (*this, -notches)) // up is the previous choice
        syncFromParameter();
    else
        juce::ComboBox::mouseWheelMove (e, wheel);
}

//==============================================================================
void NoteDnaDiscreteClick::bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState& state, const juce::String& id)
{
    binding.bind (service, &state, id);
    bound = true;
}

// Records which side took the press, so the release goes to the same one even if WRITE is switched
// while the button is down.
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

    // Reads the note's index before the gesture ends: 0 becomes 1, anything else 0. After a
    // refused press the first test is true, so nothing is written and finishGesture clears the
    // state.
    if (binding.getGestureState() != 1 || binding.writeValue (binding.currentValue() == 0 ? 1 : 0))
        binding.finishGesture();
    else
        binding.revertGesture();
    button.setToggleState (binding.parameterIndex() != 0, juce::dontSendNotification);
    noteClickPending = false;
    return true;
}

} // namespace OMBRIX::UI
