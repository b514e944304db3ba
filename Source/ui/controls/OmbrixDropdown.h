/*
    OmbrixDropdown: the editor's drop-down list, a ComboBox that lights up
    smoothly instead of switching its highlight on and off. It keeps three
    levels (hover, press, keyboard focus) that ease towards the box's state on
    a 16 ms timer, rising faster than they fall; the shared look's combo-box
    drawing reads them. The timer runs only while a level is still moving and
    the box is showing and enabled, so a settled drop-down costs nothing.
    Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class OmbrixDropdown : public juce::ComboBox,
                       public juce::Timer
{
public:
    OmbrixDropdown();
    ~OmbrixDropdown() override;

    /** The current glow levels, 0..1. */
    float getHoverAmount() const noexcept { return hoverAmount; }
    float getPressAmount() const noexcept { return pressAmount; }
    float getFocusAmount() const noexcept { return focusAmount; }

    /** Reads the targets from the box's state: hovered (children included), pressed and
        focused, each 1 or 0; all 0 while the box or a parent is disabled. */
    void updateGlowTargets();

    /** Runs the glow timer while the box is showing and enabled, else stops it. Derived
        classes call it after changing their state. */
    void updateGlowTimer();

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void enablementChanged() override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;

private:
    /** One glow step: every level moves 24 % (rising) or 18 % (falling) of its way to its
        target; the timer stops once all are within 0.003 of their targets. */
    void timerCallback() override;

    float hoverAmount = 0.0f, pressAmount = 0.0f, focusAmount = 0.0f;
    float hoverTarget = 0.0f, pressTarget = 0.0f, focusTarget = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrixDropdown)
};
} // namespace OMBRIX::UI
