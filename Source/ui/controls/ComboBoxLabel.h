/*
    The label a juce::ComboBox shows its chosen text in: found for an owner
    that lets the text narrow to fit (the label's minimum horizontal scale)
    rather than end in an ellipsis, and measured for an owner that sizes the
    box to show every choice whole. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The box's text label; null for a box that has none. */
juce::Label* comboBoxLabelOf (const juce::ComboBox& box);

/** The width at which the box, at its present height and in its look, shows its longest choice whole:
    the look's margins around the label (as the look placed it for the present size) and the widest
    choice in the label's font. A box without a label keeps its width. */
int widthShowingEveryChoice (const juce::ComboBox& box);
} // namespace OMBRIX::UI
