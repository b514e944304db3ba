#include "ui/oscillators/OscillatorPanel.h"

#include "ui/controls/SectionFrame.h"

namespace OMBRIX::UI
{
OscillatorPanel::OscillatorPanel (TarnwickAudioProcessorEditor& e, juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders,
                                  ComboBoxAttachmentList& comboBoxes, ButtonAttachmentList& buttons, const ParameterIds& parameterIds)
    : PanelBase (state, sliders, comboBoxes, buttons), editor (e), ids (parameterIds),
      oscillator (parameterIds[0].startsWithIgnoreCase ("OSC2") ? 2 : 1)
{
}

OscillatorPanel::~OscillatorPanel() = default;

void OscillatorPanel::applyTheme (const ThemeEntry&)
{
    repaint();
}

void OscillatorPanel::prepareForDestruction()
{
    prepared = true;
}

void OscillatorPanel::paint (juce::Graphics& g)
{
    paintSectionFrame (g, *this, "OSC " + juce::String (oscillator));
}
} // namespace OMBRIX::UI
