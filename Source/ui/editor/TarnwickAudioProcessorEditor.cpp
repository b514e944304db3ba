#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "processor/TarnwickAudioProcessor.h"

TarnwickAudioProcessorEditor::TarnwickAudioProcessorEditor (TarnwickAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    setSize (1200, 800);
}

TarnwickAudioProcessorEditor::~TarnwickAudioProcessorEditor() = default;

void TarnwickAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff15161a));
    g.setColour (juce::Colours::white);
    g.setFont (32.0f);
    g.drawFittedText ("OMBRIX", getLocalBounds(), juce::Justification::centred, 1);
}

void TarnwickAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    repaint();
}

//==============================================================================
// The processor names its editor only by this declaration, so no processor
// file includes from the editor's layer.
juce::AudioProcessorEditor* TarnwickAudioProcessor::createEditor()
{
    return new TarnwickAudioProcessorEditor (*this);
}
