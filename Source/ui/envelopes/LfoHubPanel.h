/*
    LfoHubPanel: the LFO editors (LFO 1-4 and 5-8), filling the area its page
    gives it; the Global page passes layout flag 1. It has its own help
    button, shown in the editor's help mode. For now it shows its frame and
    title; the LFO pages and their 33 ms animation grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

#include <memory>

class TarnwickAudioProcessor;
class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class FeatureHelpHotspot;

class LfoHubPanel : public PanelBase
{
public:
    LfoHubPanel (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState,
                 SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                 ButtonAttachmentList& buttonAttachments, int layoutFlag);
    ~LfoHubPanel() override;

    /** Shows or hides the hub's help button, fronting it when shown. */
    void setHelpHotspotVisible (bool show);
    bool isHelpHotspotShown() const noexcept { return helpShown; }
    int getLayoutFlag() const noexcept { return layoutFlag; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    int layoutFlag;
    std::unique_ptr<FeatureHelpHotspot> help;
    bool helpShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoHubPanel)
};
} // namespace OMBRIX::UI
