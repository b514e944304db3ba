// Table selection while the audio thread renders: an audio thread runs the
// processor's blocks (whose oscillator previews read the selected tables
// through plain pointers under the oscillator-table lock it only tries)
// while the message thread keeps selecting tables, replacing a slot's table
// with a new one and running the processor timer, which lets go of the
// retired sets. Built with ThreadSanitizer, which reports a set freed or
// written while the preview still reads it.
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableSet.h"
#include "processor/TarnwickAudioProcessor.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

TEST (WavetableSelectionStress, TheAudioThreadNeverReadsASetThatWasLetGo)
{
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 256);
                           juce::MidiBuffer midi;

                           while (! stop.load())
                           {
                               buffer.clear();
                               processor.processBlock (buffer, midi);
                               ++blocks;
                           } });

    WavetableCatalogEntry entry;
    entry.stableId = "generated:sample:stress";
    entry.displayName = "Stress";
    entry.kind = (int) WavetableSourceKind::Generated;

    for (int round = 0; round < 200 || blocks.load() < 200; ++round)
    {
        auto table = std::make_shared<WavetableSet>();
        table->assignFrames (std::vector<float> (2048 * (size_t) (1 + round % 3), 0.1f * (float) (round % 7)), "Stress");
        const auto slot = processor.getOscillatorTables().getCatalogue().registerCatalogWavetableWithTable (entry, std::move (table));
        processor.getWavetableSelection().selectOscillatorWavetable (1, round % 2 == 0 ? slot : 1 + round % 34);
        processor.getWavetableSelection().selectOscillatorWavetable (2, slot);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    stop.store (true);
    audio.join();
    processor.releaseResources();
    EXPECT_GT (blocks.load(), 0);
}
