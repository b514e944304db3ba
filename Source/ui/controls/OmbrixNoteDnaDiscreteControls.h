/*
    The choice box and the buttons that know Note DNA. While WRITE is off,
    or for a parameter that is no discrete Note DNA target, each is exactly
    its JUCE base class, bound to its parameter by the panel's attachment.
    While WRITE is armed on a note, a press or wheel step writes a
    note-local index for that note through the service's write gesture
    instead: the box opens a menu of the parameter's choices (the note's
    index ticked), each wheel step is one complete write, a button click
    inverts the note's index. Afterwards the control shows the parameter's
    own value again. A control destroyed during its write puts the note's
    previous lock back.
*/
#pragma once

#include "ui/controls/OmbrixDropdown.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class NoteDnaInteractionService;
class NoteDnaWriteGesture;

/** What every discrete control shares: starting, feeding and ending its note-local write. */
class NoteDnaDiscreteBinding
{
public:
    NoteDnaDiscreteBinding() = default;

    /** Undoes a write that is still running. */
    ~NoteDnaDiscreteBinding();

    /** Binds to the parameter; without a service (null) the control stays plain. */
    void bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState* parameterState, const juce::String& parameterId);

    /** 0 not handled (plain control), 1 writing, 2 handled without writing (refused). */
    int beginGesture (juce::Component& control, const juce::String& gestureName);

    /** Writes the note's index; true only while this control's write runs and the gesture accepts it. */
    bool writeValue (int index);

    /** The note's current index while writing, else the parameter's. */
    int currentValue() const;

    /** The parameter's own index (nearest integer of its plain value); 0 when unbound or missing. */
    int parameterIndex() const;

    /** Ends the write keeping it. */
    void finishGesture();

    /** Ends the write restoring the note's previous lock. */
    void revertGesture();

    /** Whether a press would reach Note DNA now: bound to a discrete target while WRITE is armed. */
    bool isArmed() const;

    /** Opens the menu of the parameter's choices for the running write, the note's index ticked; the
        chosen item is written (a refused write restores the note), a dismissal writes nothing. Then, or
        at once when the parameter is no choice parameter, the write ends and resync runs. The menu
        does nothing once the box is gone. */
    void showChoiceMenu (juce::ComboBox& box, std::function<void()> resync);

    /** A press of an enabled box: opens the choice menu of a new write, or ends a refused one and
        resyncs; false when Note DNA does not take the press. */
    bool pressChoiceBox (juce::ComboBox& box, std::function<void()> resync);

    /** One complete wheel write of steps choices (negative: earlier ones), clamped to the box's items;
        false when Note DNA does not take it (the box handles the wheel itself). */
    bool wheelGesture (juce::ComboBox& box, int steps);

    int getGestureState() const noexcept { return gestureState; }
    const juce::String& getParameterId() const noexcept { return parameterId; }

private:
    NoteDnaWriteGesture* runningGesture() const;

    NoteDnaInteractionService* service = nullptr;
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    juce::String parameterId;
    juce::WeakReference<juce::Component> writer;
    std::uint8_t gestureState = 0;

    JUCE_DECLARE_NON_COPYABLE (NoteDnaDiscreteBinding)
};

class OmbrixNoteDnaDiscreteComboBox : public juce::ComboBox
{
public:
    OmbrixNoteDnaDiscreteComboBox() = default;
    ~OmbrixNoteDnaDiscreteComboBox() override;

    /** Binds the box to the parameter; the panel adds the items (ids 1..n) and its attachment. */
    void bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId);
    const juce::String& getBoundParameterId() const noexcept { return parameterId; }
    const NoteDnaDiscreteBinding& getBinding() const noexcept { return binding; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Selects the parameter's own index again, without notification. */
    void syncFromParameter();

private:
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    juce::String parameterId;
    NoteDnaDiscreteBinding binding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteComboBox)
};

/** The themed drop-down for one choice parameter that writes note-local choices while WRITE is armed.
    Its wheel moves one choice per notch, counted over events, and only while the box is enabled. */
class OmbrixNoteDnaDiscreteDropdown : public OmbrixDropdown
{
public:
    /** The vertical wheel travel of one notch (one step of an X11 wheel). */
    static constexpr float kWheelNotch = 50.0f / 256.0f;

    OmbrixNoteDnaDiscreteDropdown() = default;
    ~OmbrixNoteDnaDiscreteDropdown() override;

    /** Binds the box to the parameter; the owner adds the items (ids 1..n) and its attachment first. */
    void bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState* parameterState, const juce::String& parameterId);
    const juce::String& getBoundParameterId() const noexcept { return parameterId; }
    const NoteDnaDiscreteBinding& getBinding() const noexcept { return binding; }

    /** Selects the parameter's own index again, without notification. */
    void syncFromParameter();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    juce::String parameterId;
    NoteDnaDiscreteBinding binding;
    float wheelTravel = 0.0f; ///< notches not yet turned into steps

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteDropdown)
};

/** The press and release handling both discrete buttons share. */
class NoteDnaDiscreteClick
{
public:
    void bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId);

    /** True when Note DNA took the press (the base class must not see it). */
    bool press (juce::Button& button);

    /** True when Note DNA took the release; ends the write and shows the parameter's state. */
    bool release (juce::Button& button);

    const NoteDnaDiscreteBinding& getBinding() const noexcept { return binding; }

private:
    NoteDnaDiscreteBinding binding;
    bool bound = false;
    bool noteClickPending = false;  ///< the press started a note-local write or was refused
    bool plainClickPending = false; ///< the press went to the base class
};

/** A JUCE button with the Note DNA press and release in front of its own. */
template <class ButtonType>
class NoteDnaDiscreteButton : public ButtonType
{
public:
    explicit NoteDnaDiscreteButton (const juce::String& text = {}) : ButtonType (text) {}

    void bind (NoteDnaInteractionService* service, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId)
    {
        click.bind (service, parameterState, parameterId);
    }

    const juce::String& getBoundParameterId() const noexcept { return click.getBinding().getParameterId(); }

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (! click.press (*this))
            ButtonType::mouseDown (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (! click.release (*this))
            ButtonType::mouseUp (e);
    }

private:
    NoteDnaDiscreteClick click;
};

class OmbrixNoteDnaDiscreteToggleButton : public NoteDnaDiscreteButton<juce::ToggleButton>
{
public:
    using NoteDnaDiscreteButton::NoteDnaDiscreteButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteToggleButton)
};

class OmbrixNoteDnaDiscreteTextButton : public NoteDnaDiscreteButton<juce::TextButton>
{
public:
    using NoteDnaDiscreteButton::NoteDnaDiscreteButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteTextButton)
};
} // namespace OMBRIX::UI
