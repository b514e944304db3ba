/*
    The FILTER CORE page's labels toggle: the hexagonal toggle, with a
    hexagon outline in the parent's slider thumb colour while the pointer is
    over it (filled a little while it is pressed).
*/
#pragma once

#include "ui/lookandfeel/HexagonalToggleLookAndFeel.h"

namespace OMBRIX::UI
{
class AdvancedFilterLabelsToggleLookAndFeel : public HexagonalToggleLookAndFeel
{
public:
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
};
} // namespace OMBRIX::UI
