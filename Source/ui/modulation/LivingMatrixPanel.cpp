#include "ui/modulation/LivingMatrixPanel.h"

namespace OMBRIX::UI
{
LivingMatrixPanel::LivingMatrixPanel (juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                                      ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons,
                                      ModSourceProvider* provider)
    : PanelBase (state, sliders, comboBoxes, buttons), sourceProvider (provider)
{
}

LivingMatrixPanel::~LivingMatrixPanel() = default;

void LivingMatrixPanel::repaintCables()
{
    repaint();
    if (cablesPaintedByEditor)
        if (auto* top = getTopLevelComponent(); top != this)
            top->repaint();
}

void LivingMatrixPanel::paintLivingCables (juce::Graphics&, juce::Component&)
{
    // Without routes there is no cable to draw; the route list fills livingCablesShown.
}
} // namespace OMBRIX::UI
