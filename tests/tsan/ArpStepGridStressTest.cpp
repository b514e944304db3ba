// The arpeggiator's step grid under ThreadSanitizer: the message thread
// clicks pads, drags velocity and gate bars and paints the grid while an
// audio thread plays a held chord through the arpeggiator, which copies
// the step parameters into its records every block and publishes each
// trigger. The grid reads only the parameters and the engine's atomics,
// so nothing races.
#include <gtest/gtest.h>

#include "engine/arp/RiredaArpEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "ui/arp/RiredaArpComponent.h"
#include "ui/visualisers/ClockFrames.h"

#include <atomic>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;

TEST (ArpStepGridStress, EditsAndPaintsWhileTheArpeggiatorPlays)
{
    TarnwickAudioProcessor processor;
    processor.setPlayConfigDetails (0, 2, 48000.0, 128);
    processor.prepareToPlay (48000.0, 128);
    processor.parameters.getParameter ("ARP_ON")->setValueNotifyingHost (1.0f);
    processor.parameters.getParameter ("ARP_RATE_SYNC")->setValueNotifyingHost (1.0f); // 1/32: many triggers

    GuiHarness gui;
    const auto clock = OMBRIX::UI::makeAwakeClock();
    OMBRIX::UI::RiredaArpComponent grid (processor.parameters, *clock);
    grid.setArpEngine (&std::as_const (processor).getArpeggiator());
    grid.setTempoSource (&processor.getPerformance().displayTempo);
    grid.setShowStepColours (true);
    gui.show (grid);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 128);
                           juce::MidiBuffer midi;
                           midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
                           midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100), 0);
                           while (running.load())
                           {
                               processor.processBlock (buffer, midi);
                               midi.clear();
                               blocks.fetch_add (1);
                           } });

    juce::Image canvas (juce::Image::ARGB, 1024, 498, true);
    for (int round = 0; round < 12 || blocks.load() < 200; ++round)
    {
        const auto x = 16.0f + 62.0f * (float) (round % 16) + 31.0f;
        gui.click (grid, { x, 60 });                // the pad
        gui.drag (grid, { x, 150 }, { x, 110 }, 3); // the velocity bar
        gui.drag (grid, { x, 210 }, { x + 10, 210 }, 2);
        grid.tick();
        juce::Graphics g (canvas);
        grid.paintEntireComponent (g, false);
        GuiHarness::pump (1);
    }
    running.store (false);
    audio.join();

    EXPECT_GE (processor.getArpeggiator().getLastTriggeredStep(), 0) << "the arpeggiator played";
    processor.releaseResources();
}
} // namespace
