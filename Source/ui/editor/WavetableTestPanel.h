/*
    WavetableTestPanel: the envelope test page, the last page of the editor
    (request 1001). It paints the theme's background; its four envelope
    panels grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

class TarnwickAudioProcessor;
class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class WavetableTestPanel : public PanelBase
{
public:
    WavetableTestPanel (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor,
                        juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
                        ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments);
    ~WavetableTestPanel() override;

    /** Fills the page with the background colour of the governing theme. */
    void paint (juce::Graphics&) override;

protected:
    TarnwickAudioProcessor& processor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableTestPanel)
};
} // namespace OMBRIX::UI
