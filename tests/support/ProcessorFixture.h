/*
    A processor prepared for stereo output at 48 kHz in blocks of 512, for
    tests that drive processBlock directly and set parameters the way a host
    does.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

#include <memory>

class ProcessorFixture : public ::testing::Test
{
protected:
    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 512;

    void SetUp() override;
    void TearDown() override;

    /** Renders one block of numSamples with the given MIDI; the MIDI is left as it was. */
    void render (juce::MidiBuffer& midi, int numSamples = kBlock);

    /** Renders one block of numSamples without MIDI. */
    void render (int numSamples = kBlock);

    /** Sets a parameter to a plain value through its host interface. */
    void setParameter (const juce::String& id, float plainValue);

    std::unique_ptr<OMBRIX::Processor::TarnwickAudioProcessor> processor;
    juce::AudioBuffer<float> buffer { 2, kBlock };
};
