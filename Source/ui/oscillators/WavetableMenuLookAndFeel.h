/*
    WavetableMenuLookAndFeel: the popup look of an oscillator panel's
    drop-down lists: a dark body with an accent stripe on its left edge,
    rounded highlights, a tick bar for the chosen item and items sized to
    their text within 88..360 px, so long table names stay readable and
    short ones keep a usable target.
*/
#pragma once

#include "ui/lookandfeel/CustomLookAndFeel.h"

namespace OMBRIX::UI
{
/** Width of a popup item whose text is textWidth px wide. */
int wavetableMenuItemWidth (int textWidth) noexcept;

class WavetableMenuLookAndFeel : public CustomLookAndFeel
{
public:
    WavetableMenuLookAndFeel();

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive, bool isHighlighted,
                            bool isTicked, bool hasSubMenu, const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight, int& idealWidth,
                                    int& idealHeight) override;
};
} // namespace OMBRIX::UI
