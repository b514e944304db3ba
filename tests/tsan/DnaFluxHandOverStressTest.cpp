// DNA Flux and Mutate under ThreadSanitizer: an audio thread plays a note
// that blends its DNA Flux table while the message thread switches DNA
// Flux on and off on both oscillators, moves their controls, asks for
// Mutates and ticks the processor's timer, and the generator thread builds
// the tables. They share only the queue lock, the oscillator-table lock and
// the voices' atomic table hand-over, so the sanitizer must see no race.
#include <gtest/gtest.h>

#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace OMBRIX::Processor;

TEST (DnaFluxHandOverStress, TablesAreBuiltAndDroppedWhileTheAudioThreadPlays)
{
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    const auto set = [&processor] (const juce::String& id, float value)
    {
        if (auto* parameter = processor.parameters.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    };

    for (const auto* id : { "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE" })
        set (id, 1.0f);

    set ("OSC1_DNAFLUX_AMOUNT", 0.5f);
    set ("OSC2_DNAFLUX_AMOUNT", 0.5f);
    set ("OSC1_MUTATE_AMOUNT", 0.5f);

    std::atomic<bool> running { true };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

        while (running.load())
        {
            processor.processBlock (buffer, midi);
            midi.clear();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        } });

    auto tablesSeen = 0;

    for (int step = 0; step < 150; ++step)
    {
        const auto oscillator = 1 + step % 2;
        const auto prefix = "OSC" + juce::String (oscillator) + "_DNAFLUX_";
        set (prefix + "ENABLE", (step / 40) % 2 == 0 ? 1.0f : 0.0f);
        set (prefix + "SMF_DENSITY", 0.5f + 0.01f * (float) (step % 100));

        if (step % 25 == 0)
            processor.getTableMutation().mutateOscillatorWavetable (1, step % 50 == 0);

        processor.getProcessorTimer().tick();

        if (processor.getTableMutation().getOscillatorDnaFluxTable (oscillator) != nullptr)
            ++tablesSeen;

        std::this_thread::sleep_for (std::chrono::milliseconds (8));
    }

    running.store (false);
    audio.join();
    EXPECT_GT (tablesSeen, 0);
}
