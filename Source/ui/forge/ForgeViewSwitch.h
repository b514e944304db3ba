/*
    ForgeViewSwitch: the GENERATED / LIVE switch in the Forge page's header.
    A release over one half asks the owner for that view through
    onViewChanged; only the owner moves the selection (setLiveSelected), so
    a refused change leaves the switch as it was. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace OMBRIX::UI
{
class ForgeViewSwitch : public juce::Component
{
public:
    ForgeViewSwitch();
    ~ForgeViewSwitch() override;

    /** Asked for the other half: true for LIVE (the right half). */
    std::function<void (bool live)> onViewChanged;

    /** The owner's choice of the selected half; repaints on a change. */
    void setLiveSelected (bool live);
    /** The page colour under the switch, which its labels must read on. */
    void setGround (juce::Colour colour);
    bool isLiveSelected() const noexcept { return liveSelected; }

    /** The half under the mouse: -1 none, 0 left, 1 right. */
    int getHoverHalf() const noexcept { return hoverHalf; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

private:
    /** 1 for the right half (x >= width / 2, integer division), else 0. */
    int halfAt (int x) const noexcept { return x >= getWidth() / 2 ? 1 : 0; }

    bool liveSelected = false;
    juce::Colour ground { 0xff12141a };
    int hoverHalf = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeViewSwitch)
};
} // namespace OMBRIX::UI
