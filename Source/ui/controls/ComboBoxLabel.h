/*
    The label a juce::ComboBox shows its chosen text in: found for an owner
    that lets the text narrow to fit (the label's minimum horizontal scale)
    rather than end in an ellipsis. Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** The box's text label; null for a box that has none. */
juce::Label* comboBoxLabelOf (const juce::ComboBox& box);

} // namespace OMBRIX::UI
