/*
    FilterCoreCloseButton: the FILTER CORE page's close cross. The button
    reaches 4 px beyond the drawn cross on every side, so a near miss still
    closes the page; it lights in the filter A accent while hovered.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class FilterCoreCloseButton : public juce::Button
{
public:
    FilterCoreCloseButton();

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};
} // namespace OMBRIX::UI
