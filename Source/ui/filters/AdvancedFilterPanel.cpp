#include "ui/filters/AdvancedFilterPanel.h"

namespace OMBRIX::UI
{
AdvancedFilterGraph::AdvancedFilterGraph() = default;

AdvancedFilterGraph::~AdvancedFilterGraph() = default;

void AdvancedFilterGraph::setActive (bool shouldBeActive)
{
    if (active == shouldBeActive)
        return;
    active = shouldBeActive;
    repaint();
}

AdvancedFilterPanel::AdvancedFilterPanel (TarnwickAudioProcessorEditor&, juce::AudioProcessorValueTreeState& state)
    : parameterState (state)
{
    addAndMakeVisible (graph);
    setWantsKeyboardFocus (true);
}

AdvancedFilterPanel::~AdvancedFilterPanel() = default;

void AdvancedFilterPanel::resized()
{
    graph.setBounds (getLocalBounds().reduced (10));
}
} // namespace OMBRIX::UI
