/*
    GlobalPanel: page 4. Its top band holds the oversampling choice,
    captioned "Quality", bound to "OVERSAMPLING" and drawn through a look of
    its own that the editor re-themes with every theme. The logo, the LFO
    hub and the help hotspot grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

class TarnwickAudioProcessor;
class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class GlobalPanel : public PanelBase
{
public:
    /** The look of the oversampling box and its popup: the shared look, themed on its own. */
    class OversamplingMenuLNF : public CustomLookAndFeel
    {
    public:
        OversamplingMenuLNF() : CustomLookAndFeel (ThemeID::black) {}
    };

    GlobalPanel (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState,
                 SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                 ButtonAttachmentList& buttonAttachments);
    ~GlobalPanel() override;

    /** Records whether the page's help hotspot is to be shown. */
    void setHelpHotspotVisible (bool shown) { helpHotspotShown = shown; }
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    OversamplingMenuLNF& getOversamplingLookAndFeel() noexcept { return oversamplingLook; }
    juce::ComboBox& getOversamplingBox() noexcept { return oversamplingBox; }

    void resized() override;

protected:
    TarnwickAudioProcessor& processor;

private:
    OversamplingMenuLNF oversamplingLook;
    juce::ComboBox oversamplingBox;
    juce::Label qualityLabel;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalPanel)
};
} // namespace OMBRIX::UI
