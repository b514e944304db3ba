#include "ui/filters/AdvancedFilterPanel.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kCloseButtonSize = 24;
constexpr int kCloseButtonInset = 8;
} // namespace

AdvancedFilterPanel::AdvancedFilterPanel (const FilterGraphSources& graphSources, TarnwickAudioProcessorEditor&, juce::AudioProcessorValueTreeState& state)
    : parameterState (state),
      graph (graphSources, state),
      closeButton (juce::LookAndFeel::getDefaultLookAndFeel().createDocumentWindowButton (juce::DocumentWindow::closeButton))
{
    addAndMakeVisible (graph);
    setWantsKeyboardFocus (true);
    closeButton->setName ("Close");
    closeButton->setTooltip ("Back to the Synth page");
    closeButton->onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (*closeButton);
}

AdvancedFilterPanel::~AdvancedFilterPanel() = default;

void AdvancedFilterPanel::resized()
{
    graph.setBounds (getLocalBounds().reduced (10));
    closeButton->setBounds (getWidth() - kCloseButtonInset - kCloseButtonSize, kCloseButtonInset, kCloseButtonSize, kCloseButtonSize);
    closeButton->toFront (false);
}
} // namespace OMBRIX::UI
