// The Forge hand-over under ThreadSanitizer: an audio thread plays a note on
// the Forge oscillator while the message thread sends snapshots to one and
// both oscillators and the processor's timer installs the generator's
// renders. The generator thread, the timer and the audio thread share only
// the queue lock, the oscillator-table lock and the voices' atomic table
// hand-over, so the sanitizer must see no race.
#include <gtest/gtest.h>

#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Forge;

using namespace OMBRIX::Voice;

TEST (ForgeHandOverStress, RendersAreInstalledWhileTheAudioThreadPlays)
{
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    for (const auto* id : { "OSC1_ENGINE_TYPE", "osc1_forge_mode", "OSC2_ENGINE_TYPE", "osc2_forge_mode" })
        if (auto* parameter = processor.parameters.getParameter (id))
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (1.0f));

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

    int lastId = 0;

    for (int send = 0; send < 4; ++send)
    {
        ForgeSnapshot snapshot;
        snapshot.presetName = "send " + juce::String (send);
        lastId = processor.getForgeHandover().storeForgeSnapshot (snapshot, send % 2 == 0 ? 1 : 3);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (120);

    while (processor.getForgeHandover().getLastAppliedForgeRequestId() != lastId && std::chrono::steady_clock::now() < deadline)
    {
        processor.getProcessorTimer().tick();
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    running.store (false);
    audio.join();

    EXPECT_EQ (processor.getForgeHandover().getLastAppliedForgeRequestId(), lastId);
    auto* voice = dynamic_cast<SynthVoice*> (processor.getSynth().getVoice (0));
    ASSERT_NE (voice, nullptr);
    EXPECT_EQ (voice->getForgeWavetable (1)->name, "Live Forge Both");
}
