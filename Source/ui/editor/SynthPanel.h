/*
    SynthPanel: page 0, the oscillators, mixer, filters and envelopes. Its
    requests (the four MSEG edits and opening the filter page) leave through
    the callbacks below, which the editor installs. The oscillator, filter
    and envelope panels it owns grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class SynthPanel : public PanelBase
{
public:
    SynthPanel (TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState,
                SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                ButtonAttachmentList& buttonAttachments);
    ~SynthPanel() override;

    /** An envelope's MSEG changed, as JSON text: amp, filter, mod 1 and mod 2 envelope. */
    std::function<void (juce::String& json)> onAmpMsegJson;
    std::function<void (juce::String& json)> onFilterMsegJson;
    std::function<void (juce::String& json)> onMod1MsegJson;
    std::function<void (juce::String& json)> onMod2MsegJson;
    /** A double-click on a filter display asks for the filter page. */
    std::function<void()> onOpenFilterPage;

    /** Records whether the page's help hotspots are to be shown. */
    void setHelpHotspotsVisible (bool on) { helpHotspotsShown = on; }
    bool areHelpHotspotsShown() const noexcept { return helpHotspotsShown; }

protected:
    TarnwickAudioProcessorEditor& editor;

private:
    bool helpHotspotsShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthPanel)
};
} // namespace OMBRIX::UI
