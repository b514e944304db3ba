// The MIDI-learn menu's Remove under ThreadSanitizer: while an audio thread
// floods the processor with the very controller being learned, the message
// thread keeps learning, re-learning and removing one binding through the
// menu handler. The audio thread and the menu share only the manager's
// atomic words, a removal either unbinds or is refused, and a removed
// binding never comes back on a value received before its removal.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "ui/controls/ControlMenus.h"

#include <atomic>
#include <thread>

using namespace OMBRIX::Processor;

TEST (MidiLearnMenuRemoveRace, RemoveRacingTheAudioThreadUnbindsOrRefusesAndNeverLeavesAStaleBinding)
{
    using namespace OMBRIX::UI;
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 64);
    processor.prepareToPlay (48000.0, 64);
    auto& manager = processor.getMidiLearnManager();

    std::atomic<bool> running { true };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 64);
        juce::MidiBuffer midi;
        for (int i = 0; i < 8; ++i)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 20 + i), i);
        while (running.load())
            processor.processBlock (buffer, midi); });

    int removed = 0, learned = 0;
    for (int round = 0; round < 200; ++round)
    {
        const auto learnId = round % 2 == 0 ? midiLearnItemId : midiReLearnItemId;
        if (handleMidiLearnMenuResult (learnId, processor.getMidiLearnManager(), nullptr, "FILTER1_CUTOFF") == learnRequested)
        {
            for (int tick = 0; tick < 50 && ! processor.getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").learned; ++tick)
            {
                std::this_thread::yield();
                manager.tick();
            }
        }
        learned += processor.getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF").learned ? 1 : 0;

        const auto outcome = handleMidiLearnMenuResult (midiRemoveItemId, processor.getMidiLearnManager(), nullptr, "FILTER1_CUTOFF");
        ASSERT_TRUE (outcome == bindingRemoved || outcome == midiLearnRefused) << outcome;
        if (outcome == bindingRemoved)
        {
            ++removed;
            manager.tick();
            const auto info = processor.getMidiLearnManager().getBindingInfo ("FILTER1_CUTOFF");
            EXPECT_FALSE (info.learned) << "round " << round;
            EXPECT_FALSE (info.pending) << "round " << round;
        }
    }

    running.store (false);
    audio.join();
    EXPECT_GT (learned, 0) << "the flood must have completed learns";
    EXPECT_GT (removed, 0);
}
