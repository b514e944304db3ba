/*
    The choice box and the toggle that know Note DNA. While WRITE is off they
    are an ordinary juce::ComboBox and juce::ToggleButton bound to their
    parameter through the panel's attachment. While WRITE is armed a press
    goes through the Note DNA write gesture of the editor's service ("Note
    DNA Discrete Choice" or "Note DNA Discrete Toggle") and never reaches the
    global value unless the gesture leaves it to the plain control. The
    note-local choice and toggle writes grow here.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class OmbrixNoteDnaDiscreteComboBox : public juce::ComboBox
{
public:
    OmbrixNoteDnaDiscreteComboBox() = default;

    /** Binds the box to the parameter's Note DNA target on the processor. */
    void bind (TarnwickAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId);
    const juce::String& getBoundParameterId() const noexcept { return parameterId; }

    void mouseDown (const juce::MouseEvent&) override;

private:
    TarnwickAudioProcessor* processor = nullptr;
    juce::String parameterId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteComboBox)
};

class OmbrixNoteDnaDiscreteToggleButton : public juce::ToggleButton
{
public:
    explicit OmbrixNoteDnaDiscreteToggleButton (const juce::String& text = {}) : juce::ToggleButton (text) {}

    void bind (TarnwickAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameterState, const juce::String& parameterId);
    const juce::String& getBoundParameterId() const noexcept { return parameterId; }

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    TarnwickAudioProcessor* processor = nullptr;
    juce::String parameterId;
    bool swallowing = false; ///< the press was taken by Note DNA; its release is too

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixNoteDnaDiscreteToggleButton)
};
} // namespace OMBRIX::UI
