/*
    RD_Panel2: the FX page host, page 3 "Vavavovuz FX". It will own the FX
    bay; for now it keeps the bay's help-mode flag the editor pushes.
*/
#pragma once

#include "ui/controls/PanelBase.h"

class TarnwickAudioProcessorEditor;

namespace OMBRIX::UI
{
class RD_Panel2 : public PanelBase
{
public:
    RD_Panel2 (TarnwickAudioProcessorEditor& editor, juce::AudioProcessorValueTreeState& parameterState,
               SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
               ButtonAttachmentList& buttonAttachments);
    ~RD_Panel2() override;

    /** Records whether the FX bay's help hotspot is to be shown. */
    void setHelpHotspotVisible (bool on) { helpHotspotShown = on; }
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

private:
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RD_Panel2)
};
} // namespace OMBRIX::UI
