// MIDI learn under ThreadSanitizer: an audio thread floods the processor with
// one controller at 127 while the message thread keeps moving many
// parameters between that controller and a silent one (by restored maps, by
// learning and by removal) and runs the applier. A value the audio thread
// received under a binding's previous generation must never reach the
// parameter once it listens to the silent controller, and the audio thread,
// the applier and the rebinding share only atomic words.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/midilearn/MidiLearnManager.h"

#include <atomic>
#include <vector>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
constexpr int kFlooded = 10; // always sends 127
constexpr int kSilent = 11;  // never sent

const char* const kBound[] = { "FILTER1_CUTOFF", "FILTER1_RESONANCE", "FILTER1_DRIVE", "FILTER2_CUTOFF", "FILTER2_RESONANCE",
                               "FILTER2_DRIVE", "MACRO1", "MACRO2", "MACRO3", "MACRO4", "MACRO5", "MACRO6", "MACRO7", "MACRO8",
                               "LFO1_RATE", "LFO2_RATE", "LFO3_RATE", "LFO4_RATE", "LFO5_RATE", "LFO6_RATE", "LFO7_RATE",
                               "LFO8_RATE", "MIX", "PAN", "SUB_LEVEL", "NOISE_LEVEL", "NOISE_COLOR", "OSC1_LEVEL", "OSC2_LEVEL",
                               "OSC1_FINE", "OSC2_FINE", "OSC1_PW", "OSC2_PW", "KEYTRACK", "FM_DEPTH_A_B", "FM_DEPTH_B_A" };

juce::ValueTree mapBinding (int cc)
{
    juce::ValueTree map ("MidiLearnMap");

    for (const auto* id : kBound)
    {
        juce::ValueTree binding ("Binding");
        binding.setProperty ("parameterId", id, nullptr);
        binding.setProperty ("channel", 1, nullptr);
        binding.setProperty ("cc", cc, nullptr);
        map.appendChild (binding, nullptr);
    }

    return map;
}
} // namespace

TEST (MidiLearnFloodStress, RebindingDuringAControllerFloodNeverAppliesAnOldValue)
{
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 64);
    processor.prepareToPlay (48000.0, 64);
    auto& manager = processor.getMidiLearnManager();

    std::atomic<bool> running { true };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        for (int i = 0; i < 16; ++i)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, kFlooded, 127), i);

        while (running.load())
            processor.processBlock (buffer, midi); });

    int oldValuesApplied = 0, floodedValuesApplied = 0;

    for (int round = 0; round < 60; ++round)
    {
        // Listening to the flood; every other round one parameter learns it instead.
        manager.restoreFromTree (mapBinding (kFlooded));

        if (round % 2 == 1)
        {
            manager.removeBinding (kBound[0]);
            manager.armLearn (kBound[0]);
        }

        manager.tick();
        floodedValuesApplied += processor.parameters.getParameter (kBound[1])->getValue() == 1.0f ? 1 : 0;

        // A marker value, as each parameter's range gives it back, that the flood never sends.
        std::vector<float> markers;

        for (const auto* id : kBound)
        {
            auto* parameter = processor.parameters.getParameter (id);
            parameter->setValueNotifyingHost (0.5f);
            markers.push_back (parameter->getValue());
        }

        manager.restoreFromTree (mapBinding (kSilent));
        manager.tick();

        for (size_t i = 0; i < markers.size(); ++i)
            oldValuesApplied += processor.parameters.getParameter (kBound[i])->getValue() != markers[i] ? 1 : 0;
    }

    running.store (false);
    audio.join();

    EXPECT_EQ (oldValuesApplied, 0);
    EXPECT_GT (floodedValuesApplied, 0) << "the flood must have driven the parameters";
}
