/*
 * Searches the box's direct children in order and returns the first that is a label.
 */
#include "ui/controls/ComboBoxLabel.h"

namespace OMBRIX::UI
{
juce::Label* comboBoxLabelOf (const juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}
} // namespace OMBRIX::UI
