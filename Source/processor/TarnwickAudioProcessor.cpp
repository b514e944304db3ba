#include "processor/TarnwickAudioProcessor.h"

#include "ui/editor/TarnwickAudioProcessorEditor.h"

TarnwickAudioProcessor::TarnwickAudioProcessor()
    : juce::AudioProcessor (BusesProperties().withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMS_V2", createParameterLayout())
{
}

TarnwickAudioProcessor::~TarnwickAudioProcessor() = default;

void TarnwickAudioProcessor::prepareToPlay (double, int) {}

void TarnwickAudioProcessor::releaseResources() {}

bool TarnwickAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.inputBuses.isEmpty()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void TarnwickAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;
    buffer.clear();
}

juce::AudioProcessorEditor* TarnwickAudioProcessor::createEditor()
{
    return new TarnwickAudioProcessorEditor (*this);
}

const juce::String TarnwickAudioProcessor::getProgramName (int index)
{
    // Hosts and conformance checks reject a program without a name.
    return index == 0 ? juce::String ("Default") : juce::String();
}

void TarnwickAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    if (auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void TarnwickAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        if (xml->hasTagName (parameters.state.getType()))
            parameters.replaceState (juce::ValueTree::fromXml (*xml));
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TarnwickAudioProcessor();
}
