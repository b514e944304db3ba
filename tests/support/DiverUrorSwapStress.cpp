/*
 * Plays held notes through a whole processor on a second thread while the calling thread keeps
 * changing oscillator A's engine. The caller must be the message thread, since it pumps the
 * dispatch loop between swaps. Two atomics, the stop flag and the block count, link the loops.
 */
#include "support/DiverUrorSwapStress.h"

#include "processor/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"

#include <atomic>
#include <memory>
#include <thread>

using namespace OMBRIX::Processor;

namespace OMBRIX::Testing
{
namespace
{
void setPlain (TarnwickAudioProcessor& processor, const juce::String& id, float value)
{
    // An id the processor does not have is skipped silently.
    if (auto* parameter = processor.parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}
} // namespace

int runDiverUrorSwapStress (int swaps, int blockSamples)
{
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    processor->setPlayConfigDetails (0, 2, 48000.0, blockSamples);
    processor->prepareToPlay (48000.0, blockSamples);
    setPlain (*processor, "OSC1_ENGINE_TYPE", 1.0f);
    setPlain (*processor, "osc1_forge_mode", 1.0f);
    setPlain (*processor, "OSC1_UNISON_VOICES", 2.0f);

    auto& coordinator = processor->getDiverUrorCoordinator();
    coordinator.setOscLiveEnabled (processor->parameters.state, 0, true);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, blockSamples);
        juce::MidiBuffer midi;

        // Sixteen notes, 36 to 81 in steps of 3, at sample offsets 0 to 15. They are sent in the
        // first block only and get no note-off.
        for (int n = 0; n < 16; ++n)
            midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * n, (juce::uint8) 100), n);

        while (running.load())
        {
            processor->processBlock (buffer, midi);
            midi.clear();
            blocks.fetch_add (1);
        } });

    // Neighbours differ, also from the last entry back to the first, so each swap names another
    // engine than the one before.
    const char* const engines[] = { "hme", "forge.classic_saw", "forge.dirty_sub", "hme", "forge.buzzy_reed" };

    for (int i = 0; i < swaps; ++i)
    {
        coordinator.selectEngine (processor->parameters.state, 0, engines[i % 5]);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (15); // the coordinator's timer frees retired engines
    }

    // The thread must be joined before the processor is released, or processBlock could still be
    // running on it.
    running.store (false);
    audio.join();
    processor->releaseResources();
    processor.reset();
    return blocks.load();
}
} // namespace OMBRIX::Testing
