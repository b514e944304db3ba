#include "ui/envelopes/LfoHubPanel.h"

#include "ui/controls/SectionFrame.h"
#include "ui/help/FeatureHelpHotspot.h"

namespace OMBRIX::UI
{
LfoHubPanel::LfoHubPanel (TarnwickAudioProcessor&, TarnwickAudioProcessorEditor&, juce::AudioProcessorValueTreeState& state,
                          SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons, int layout)
    : PanelBase (state, sliders, comboBoxes, buttons), layoutFlag (layout), help (std::make_unique<FeatureHelpHotspot> ("help.lfo", juce::String()))
{
    addChildComponent (*help);
}

LfoHubPanel::~LfoHubPanel() = default;

void LfoHubPanel::setHelpHotspotVisible (bool show)
{
    helpShown = show;
    help->setVisible (show);
    if (show)
        help->toFront (false);
}

void LfoHubPanel::paint (juce::Graphics& g)
{
    paintSectionFrame (g, *this, "LFO");
}

void LfoHubPanel::resized()
{
    help->setBounds (juce::jmax (0, getWidth() - 28), 2, 24, 24);
}
} // namespace OMBRIX::UI
