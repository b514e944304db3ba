/*
    ArpPanel: the arpeggiator page (page 2). For now it holds the
    arpeggiator state it is handed for its step grid and its help-mode flag;
    the step grid, inspector and lanes grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"

class RiredaArpEngine;

namespace OMBRIX::UI
{
class ArpPanel : public PanelBase
{
public:
    ArpPanel (juce::AudioProcessorValueTreeState& parameterState, SliderAttachmentList& sliderAttachments,
              ComboBoxAttachmentList& comboBoxAttachments, ButtonAttachmentList& buttonAttachments);
    ~ArpPanel() override;

    /** Records whether the page's help hotspot is to be shown. */
    void setHelpHotspotVisible (bool on) { helpHotspotShown = on; }
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    /** Hands the processor's arpeggiator to the step grid (null for none). */
    void setArpClockSource (const RiredaArpEngine* arpeggiator) { clockSource = arpeggiator; }
    const RiredaArpEngine* getArpClockSource() const noexcept { return clockSource; }

private:
    const RiredaArpEngine* clockSource = nullptr;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpPanel)
};
} // namespace OMBRIX::UI
