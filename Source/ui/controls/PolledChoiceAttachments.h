/*
    PolledComboBoxAttachment and PolledButtonAttachment: bind a combo box or
    a toggle to a parameter without listening to the parameter, as
    PolledSliderAttachment does for a slider. JUCE's attachments post a
    message from whichever thread changes the parameter, so host automation
    on the audio thread would lock the message queue; these leave the audio
    thread alone, and their owner's timer calls poll(), which shows the
    parameter's value when it moved. A choice or a click on the control
    writes the parameter as one complete gesture. They map values as JUCE's
    attachments do: item index = round(normalised × (items − 1)), toggle on
    from 0.5. Message thread only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class PolledComboBoxAttachment
{
public:
    PolledComboBoxAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& box);
    ~PolledComboBoxAttachment();

    /** Shows the parameter's current choice when it differs from the last one shown. */
    void poll();

private:
    juce::RangedAudioParameter& parameter;
    juce::ComboBox& box;
    float shownValue = -1.0f; ///< normalised
    bool updating = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolledComboBoxAttachment)
};

class PolledButtonAttachment
{
public:
    PolledButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& button);
    ~PolledButtonAttachment();

    /** Shows the parameter's current state when it differs from the last one shown. */
    void poll();

private:
    juce::RangedAudioParameter& parameter;
    juce::Button& button;
    float shownValue = -1.0f; ///< normalised
    bool updating = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolledButtonAttachment)
};
} // namespace OMBRIX::UI
