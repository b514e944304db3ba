/*
    ResetUtilityButton: the Forge page's small RESET button, drawn as a faint
    rounded chip in its text colour rather than by the look-and-feel, so it
    reads as a utility beside the send button. Its label is set in the
    embedded Rajdhani face, so it measures the same on every system.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class ResetUtilityButton : public juce::TextButton
{
public:
    explicit ResetUtilityButton (const juce::String& text) : juce::TextButton (text) {}

    /** The chip's fill alpha byte: 4 disabled, 31 down, 18 highlighted, 6 otherwise. */
    static juce::uint8 fillAlpha (bool disabled, bool highlighted, bool down) noexcept;
    /** The outline's alpha byte: 26 disabled, 87 highlighted, 46 otherwise. */
    static juce::uint8 outlineAlpha (bool disabled, bool highlighted) noexcept;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResetUtilityButton)
};
} // namespace OMBRIX::UI
