// MIDI learn under ThreadSanitizer: an audio thread floods the processor with
// two controllers, one always at 127 and one always at 0, while the message
// thread keeps rebinding a parameter between them (by restored maps, by
// learning and by removal) and runs the applier. A value received under the
// previous binding must never reach the parameter, and the audio thread,
// the applier and the rebinding share only atomic words.
#include <gtest/gtest.h>

#include "processor/MidiLearnManager.h"

#include <atomic>
#include <thread>

namespace
{
constexpr int kHigh = 10; // always sends 127
constexpr int kLow = 11;  // always sends 0

juce::ValueTree mapBinding (const char* parameterId, int cc)
{
    juce::ValueTree map ("MidiLearnMap");
    juce::ValueTree binding ("Binding");
    binding.setProperty ("parameterId", parameterId, nullptr);
    binding.setProperty ("channel", 1, nullptr);
    binding.setProperty ("cc", cc, nullptr);
    map.appendChild (binding, nullptr);
    return map;
}
} // namespace

TEST (MidiLearnFloodStress, RebindingDuringAControllerFloodNeverAppliesAnOldValue)
{
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 64);
    processor.prepareToPlay (48000.0, 64);
    auto& manager = *processor.getMidiLearnManager();
    auto& parameter = *processor.parameters.getParameter ("FILTER1_CUTOFF");
    const auto index = manager.findBindingIndex ("FILTER1_CUTOFF");

    std::atomic<bool> running { true };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        for (int i = 0; i < 8; ++i)
        {
            midi.addEvent (juce::MidiMessage::controllerEvent (1, kHigh, 127), i);
            midi.addEvent (juce::MidiMessage::controllerEvent (1, kLow, 0), i);
        }

        while (running.load())
        {
            processor.processBlock (buffer, midi);
            std::this_thread::yield();
        } });

    int wrongValues = 0, applied = 0;

    // After every tick the parameter holds the marker 0.5 or the value of the controller it is bound to now.
    const auto tickAndCheck = [&]
    {
        manager.tick();
        const auto value = parameter.getValue();
        const auto key = manager.getBindingKey (index);

        if (value == 0.5f || key == TarnwickAudioProcessor::MidiLearnManager::kUnboundKey)
            return;

        ++applied;

        if (value != (key == kHigh ? 1.0f : 0.0f))
            ++wrongValues;
    };

    for (int round = 0; round < 300; ++round)
    {
        switch (round % 3)
        {
            case 0:
                manager.restoreFromTree (mapBinding ("FILTER1_CUTOFF", round % 2 == 0 ? kHigh : kLow));
                break;
            case 1:
                manager.armLearn ("FILTER1_CUTOFF");
                break;
            default:
                manager.removeBinding ("FILTER1_CUTOFF");
                manager.restoreFromTree (mapBinding ("FILTER1_CUTOFF", round % 2 == 0 ? kLow : kHigh));
                break;
        }

        parameter.setValueNotifyingHost (0.5f);

        for (int t = 0; t < 4; ++t)
        {
            tickAndCheck();
            std::this_thread::yield();
        }
    }

    running.store (false);
    audio.join();

    EXPECT_EQ (wrongValues, 0);
    EXPECT_GT (applied, 0) << "the flood must have driven the parameter";
}
