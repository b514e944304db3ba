#include "ui/sampleeditor/SampleEditorPanel.h"

namespace OMBRIX::UI
{
SampleEditorPanel::SampleEditorPanel (juce::AudioProcessorValueTreeState& state, ActivityClock& clock)
    : parameterState (state), activity (clock)
{
    // The panel's own surface paints nothing, so a press on it goes to the Synth page beneath;
    // only the controls it holds take clicks.
    setInterceptsMouseClicks (false, true);
}

SampleEditorPanel::~SampleEditorPanel() = default;

void SampleEditorPanel::closePanel()
{
    refresh.reset();
    setVisible (false);
}

void SampleEditorPanel::startRefresh (int intervalMs)
{
    refreshIntervalMs = intervalMs;
    refresh = activity.subscribe (*this, intervalMs, [this]
                                  { timerCallback(); });
}

void SampleEditorPanel::showOscillator (int oscillator)
{
    shownOscillator = juce::jlimit (1, 2, oscillator);
    repaint();
}
} // namespace OMBRIX::UI
