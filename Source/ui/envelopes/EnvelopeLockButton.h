/*
    The envelope panel's view lock: a toggle that keeps the editor fitted to
    the shape while it is on. Its text is the lock character (closed or
    open) for the tooltip and the readouts; no outline font here has those
    characters, so the button draws the padlock itself.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class EnvelopeLockButton : public juce::Button
{
public:
    EnvelopeLockButton();

    /** The closed lock while locked, the open one otherwise. */
    static juce::String textFor (bool locked);

    /** Sets the state without a notification and the text that goes with it. */
    void showLocked (bool locked);

    juce::Colour colour { 0xfff5f5f5 }; ///< the padlock's colour

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeLockButton)
};
} // namespace OMBRIX::UI
