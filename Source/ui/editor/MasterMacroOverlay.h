/*
    MasterMacroOverlay: the macro column between the pages and the master
    strip. The editor sizes it and fades it with the column's open
    animation and pushes its help mode; the eight macro orbs and their
    drawing grow here.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class MasterMacroOverlay : public juce::Component
{
public:
    explicit MasterMacroOverlay (TarnwickAudioProcessor& processor);
    ~MasterMacroOverlay() override;

    /** Records whether the column's help hotspot is to be shown. */
    void setHelpHotspotVisible (bool on) { helpHotspotShown = on; }
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

protected:
    TarnwickAudioProcessor& processor;

private:
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterMacroOverlay)
};
} // namespace OMBRIX::UI
