/*
    SilentProcessor: an AudioProcessor that renders nothing and stores
    nothing, for tests that need a processor only to own a parameter state.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Testing
{
class SilentProcessor : public juce::AudioProcessor
{
public:
    // The MIDI flag only decides what acceptsMidi reports; no message is ever read.
    explicit SilentProcessor (juce::String processorName, bool takesMidi = false)
        : name (std::move (processorName)), midiIn (takesMidi)
    {
    }

    const juce::String getName() const override { return name; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    // Leaves both buffers as they came, so a caller that wants silence must clear the audio first.
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return midiIn; }
    bool producesMidi() const override { return false; }
    // Goes with hasEditor returning false; the two must change together.
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    // JUCE asks for at least one program even from processors without any, as some hosts cope
    // badly with zero.
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    // Adds nothing to the block, and setStateInformation ignores its data, so a save and restore
    // through these calls changes no parameter.
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    const juce::String name;
    const bool midiIn;
};
} // namespace OMBRIX::Testing
