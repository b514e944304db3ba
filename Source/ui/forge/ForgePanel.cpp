#include "ui/forge/ForgePanel.h"

#include "processor/TarnwickAudioProcessor.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

namespace OMBRIX::UI
{
ForgeLivePanel::ForgeLivePanel() = default;

ForgeLivePanel::~ForgeLivePanel() = default;

ForgePanel::ForgePanel (TarnwickAudioProcessor& p) : processor (p)
{
    forgeLiveView = (bool) processor.parameters.state.getProperty ("uiForgeLiveView", false);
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
    processor.parameters.state.setProperty ("uiForgeLiveView", on, nullptr);
}
} // namespace OMBRIX::UI
