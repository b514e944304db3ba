/*
    ForgeLiveToggle: the small "LIVE" button that switches an oscillator's
    Diver Uror mode. A click does not flip it: its state mirrors the
    oscillator's live state, which the owner sets after asking the
    coordinator.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class ForgeLiveToggle : public juce::Button
{
public:
    ForgeLiveToggle();

    /** The glow, outline and text colour. */
    juce::Colour accent { 0xff3cc8ff };
    /** The panel colour under the button, which the dimmed text of the off state must read on. */
    juce::Colour backdrop { 0xff0b0e12 };

    void paintButton (juce::Graphics&, bool highlighted, bool pressed) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLiveToggle)
};
} // namespace OMBRIX::UI
