#include "ui/controls/ComboBoxLabel.h"

#include <cmath>

namespace OMBRIX::UI
{
juce::Label* comboBoxLabelOf (const juce::ComboBox& box)
{
    for (auto* child : box.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

int widthShowingEveryChoice (const juce::ComboBox& box)
{
    auto* label = comboBoxLabelOf (box);
    if (label == nullptr)
        return box.getWidth();
    const auto font = label->getFont();
    float widest = 0.0f;
    for (int i = 0; i < box.getNumItems(); ++i)
        widest = std::max (widest, font.getStringWidthFloat (box.getItemText (i)));
    const auto margins = box.getWidth() - label->getWidth() + box.getLookAndFeel().getLabelBorderSize (*label).getLeftAndRight();
    return margins + (int) std::ceil (widest) + 1;
}
} // namespace OMBRIX::UI
