/*
    PolledSliderAttachment: binds a slider to a parameter without listening
    to the parameter. JUCE's own attachment posts a message from whichever
    thread changes the parameter, so host automation on the audio thread
    locks the message queue; this one leaves the audio thread alone and has
    its owner's timer call poll(), which shows the parameter's value when it
    moved. Edits on the slider write the parameter inside a gesture from
    drag start to drag end (a click or a typed value is a gesture of its
    own). The slider takes the parameter's range, skew, text and default.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class PolledSliderAttachment : private juce::Slider::Listener
{
public:
    PolledSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& slider);
    ~PolledSliderAttachment() override;

    /** Message thread: shows the parameter's current value when it differs from the last one shown. */
    void poll();

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    juce::RangedAudioParameter& parameter;
    juce::Slider& slider;
    float shownValue = -1.0f; ///< normalised
    bool updating = false;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolledSliderAttachment)
};
} // namespace OMBRIX::UI
