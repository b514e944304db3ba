/*
    The processor's parameter layout: the full parameter list handed to the
    value-tree state, which takes the parameters over in the same order.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "processor/parameters/ParameterLayoutBuilder.h"

juce::AudioProcessorValueTreeState::ParameterLayout TarnwickAudioProcessor::createParameterLayout()
{
    auto list = buildParameterList();
    return { list.begin(), list.end() };
}
