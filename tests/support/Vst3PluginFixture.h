/*
    A fixture holding the built VST3, loaded through the test host and
    prepared for stereo blocks of 512 at 48 kHz, with a buffer of one block.
    Tear-down releases the plug-in and lets its pending asynchronous calls
    run before the next test loads another.
*/
#pragma once

#include "support/Vst3TestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace OMBRIX::Testing
{
class Vst3PluginFixture : public ::testing::Test
{
protected:
    static constexpr double kRate = 48000.0;
    static constexpr int kBlock = 512;

    void SetUp() override { loadPlugin(); }
    void TearDown() override;

    /** Loads and prepares the plug-in and sizes the buffer; a fixture that writes files first calls it after them. */
    void loadPlugin();

    /** Sets a parameter, found by its host-facing name, from its plain value through its text form, as a host's
        generic editor does. */
    void setPlain (const juce::String& name, float plain);

    /** Sets a parameter, found by its host-facing name, to a normalised value. */
    void setNormalised (const juce::String& name, float value);

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> buffer;
};
} // namespace OMBRIX::Testing
