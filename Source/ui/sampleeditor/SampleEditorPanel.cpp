#include "ui/sampleeditor/SampleEditorPanel.h"

namespace OMBRIX::UI
{
SampleEditorPanel::SampleEditorPanel (juce::AudioProcessorValueTreeState& state) : parameterState (state)
{
    // The panel's own surface paints nothing, so a press on it goes to the Synth page beneath;
    // only the controls it holds take clicks.
    setInterceptsMouseClicks (false, true);
}

SampleEditorPanel::~SampleEditorPanel()
{
    stopTimer();
}

void SampleEditorPanel::closePanel()
{
    stopTimer();
    setVisible (false);
}

void SampleEditorPanel::showOscillator (int oscillator)
{
    shownOscillator = juce::jlimit (1, 2, oscillator);
    repaint();
}
} // namespace OMBRIX::UI
