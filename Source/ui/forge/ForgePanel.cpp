#include "ui/forge/ForgePanel.h"

#include "ui/lookandfeel/CustomLookAndFeel.h"

namespace OMBRIX::UI
{
ForgeLivePanel::ForgeLivePanel() = default;

ForgeLivePanel::~ForgeLivePanel() = default;

ForgePanel::ForgePanel (juce::AudioProcessorValueTreeState& state) : parameters (state)
{
    forgeLiveView = (bool) parameters.state.getProperty ("uiForgeLiveView", false);
    addChildComponent (forgeLivePanel);
}

ForgePanel::~ForgePanel()
{
    forgeLivePanel.setLookAndFeel (nullptr);
}

void ForgePanel::setEditorLookAndFeel (CustomLookAndFeel* look)
{
    forgeLivePanel.setLookAndFeel (look);
}

void ForgePanel::applyThemePalette (const SkinPalette& palette)
{
    themePalette = palette;
    repaint();
}

void ForgePanel::setForgeLiveView (bool on)
{
    forgeLiveView = on;
    parameters.state.setProperty ("uiForgeLiveView", on, nullptr);
}
} // namespace OMBRIX::UI
