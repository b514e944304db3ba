/*
    TagChip: one filter chip of the browser's top bar, a pill that a click
    switches on and off. Its on/off state is the bar's whole tag selection;
    the bar reads the chip's label token when it builds the tag filter.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
class TagChip : public juce::TextButton
{
public:
    /** An off chip for the token; clicks toggle it. */
    explicit TagChip (const juce::String& token);

    /** The chip's token text (for example "Psytrance"); painted in upper case. */
    const juce::String label;

    /** The font of the painted label. */
    static juce::Font labelFont();

    /** The chip's width for its label: the upper-case label's width, rounded, plus 18. */
    int getPreferredWidth() const noexcept { return preferredWidth; }

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    const int preferredWidth; // measured once: the bar flows its chips on every layout
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TagChip)
};
} // namespace ombrix
