#include "ui/fx/VavavovuzPanel.h"

#include "ui/controls/SectionFrame.h"
#include "ui/help/FeatureHelpHotspot.h"

namespace Vavavovuz
{
VavavovuzPanel::VavavovuzPanel (TarnwickAudioProcessorEditor&, juce::AudioProcessorValueTreeState& state, ModularFXEngine* fx,
                                OMBRIX::UI::SliderAttachmentList& sliders, OMBRIX::UI::ComboBoxAttachmentList& comboBoxes,
                                OMBRIX::UI::ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons), helpHotspot (std::make_unique<OMBRIX::UI::FeatureHelpHotspot> ("help.vavavovuz", juce::String())),
      engine (fx)
{
    addChildComponent (*helpHotspot);
}

VavavovuzPanel::~VavavovuzPanel() = default;

void VavavovuzPanel::applyTheme (const OMBRIX::UI::ThemeEntry&)
{
    repaint();
}

void VavavovuzPanel::paint (juce::Graphics& g)
{
    OMBRIX::UI::paintSectionFrame (g, *this, "VAVAVOVUZ FX");
}

void VavavovuzPanel::resized()
{
    helpHotspot->setBounds (juce::jmax (0, getWidth() - 28), 2, 24, 24);
}
} // namespace Vavavovuz
