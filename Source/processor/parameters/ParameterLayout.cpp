/*
    The processor's parameter layout: the full parameter list handed to the
    value-tree state, which takes the parameters over in the same order.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "processor/parameters/ParameterLayoutTables.h"

using namespace OMBRIX::Processor;

juce::AudioProcessorValueTreeState::ParameterLayout TarnwickAudioProcessor::createParameterLayout (const ParameterLayoutTables& tables)
{
    auto list = createParameters (tables.specs);
    return { list.begin(), list.end() };
}

juce::AudioProcessorValueTreeState::ParameterLayout TarnwickAudioProcessor::createParameterLayout()
{
    return createParameterLayout (*ParameterLayoutTables::acquire());
}
