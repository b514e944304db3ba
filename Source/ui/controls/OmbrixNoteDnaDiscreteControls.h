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

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class NoteDnaWriteGesture;

/** What every discrete control shares: starting, feeding and ending its note-local write. */
class NoteDnaDiscreteBinding
{
public:
    NoteDnaDiscreteBinding() = default;

    /** Undoes a write that is still running. */
    ~NoteDnaDiscreteBinding();

    void bind (TarnwickAudioProcessor* processor, juce::AudioProcessorValueTreeState* parameterState, const juce::String& parameterId);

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

    int getGestureState() const noexcept { return gestureState; }
    const juce::String& getParameterId() const noexcept { return parameterId; }
    juce::AudioProcessorValueTreeState* getParameterState() const noexcept { return parameterState; }

private:
    NoteDnaWriteGesture* runningGesture() const;

    TarnwickAudioProcessor* processor = nullptr;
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
    void bind (TarnwickAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId);
    const juce::String& getBoundParameterId() const noexcept { return parameterId; }
    const NoteDnaDiscreteBinding& getBinding() const noexcept { return binding; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** Selects the parameter's own index again, without notification. */
    void syncFromParameter();

private:
    void showNoteChoiceMenu();

    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    juce::String parameterId;
    NoteDnaDiscreteBinding binding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteComboBox)
};

/** The press and release handling both discrete buttons share. */
class NoteDnaDiscreteClick
{
public:
    void bind (TarnwickAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId);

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

class OmbrixNoteDnaDiscreteToggleButton : public juce::ToggleButton
{
public:
    explicit OmbrixNoteDnaDiscreteToggleButton (const juce::String& text = {}) : juce::ToggleButton (text) {}

    void bind (TarnwickAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId);
    const juce::String& getBoundParameterId() const noexcept { return click.getBinding().getParameterId(); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    NoteDnaDiscreteClick click;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteToggleButton)
};

class OmbrixNoteDnaDiscreteTextButton : public juce::TextButton
{
public:
    explicit OmbrixNoteDnaDiscreteTextButton (const juce::String& text = {}) : juce::TextButton (text) {}

    void bind (TarnwickAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId);
    const juce::String& getBoundParameterId() const noexcept { return click.getBinding().getParameterId(); }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    NoteDnaDiscreteClick click;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteTextButton)
};
} // namespace OMBRIX::UI
