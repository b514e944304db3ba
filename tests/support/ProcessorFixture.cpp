/*
 * Owns one processor per test, prepared in SetUp and released before it is destroyed in TearDown;
 * the render calls share one buffer, which holds the last block's output.
 */
#include "ProcessorFixture.h"

using namespace OMBRIX::Processor;

void ProcessorFixture::SetUp()
{
    processor = std::make_unique<TarnwickAudioProcessor>();
    processor->setPlayConfigDetails (0, 2, kRate, kBlock);
    processor->prepareToPlay (kRate, kBlock);
}

void ProcessorFixture::TearDown()
{
    processor->releaseResources();
    processor.reset();
}

void ProcessorFixture::render (juce::MidiBuffer& midi, int numSamples)
{
    // Keeps the allocation where it is large enough and doesn't clear the samples.
    buffer.setSize (2, numSamples, false, false, true);
    processor->processBlock (buffer, midi);
}

void ProcessorFixture::render (int numSamples)
{
    juce::MidiBuffer none;
    render (none, numSamples);
}

void ProcessorFixture::setParameter (const juce::String& id, float plainValue)
{
    auto* parameter = processor->parameters.getParameter (id);
    // A failed assertion leaves only this method; the calling test goes on.
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}
