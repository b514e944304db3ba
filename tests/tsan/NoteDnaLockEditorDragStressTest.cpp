// The Note DNA page's value drag under ThreadSanitizer: the message thread
// drags the selected lock of a note holding 16 locks, so that every event
// publishes a new lock table, and now and then undoes a drag mid-way, while
// an audio thread plays that note through processBlock and pins each table
// it renders with. No race between the editor's writes, the controller's
// publications and the voices' reads.
#include <gtest/gtest.h>

#include "support/GuiHarness.h"
#include "support/NoteDnaLockEditorRig.h"

#include <atomic>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;

TEST (NoteDnaLockEditorDragStress, DragsPublishWhileTheAudioThreadPlaysTheNote)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 128);
    GuiHarness gui;
    juce::Component page;
    OMBRIX::Testing::NoteDnaLockEditorRig rig (processor, page, 60);
    rig.fillNote (16); // the first lock is selected
    auto& editor = rig.editor;
    constexpr int note = 60;

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 128);
                           juce::MidiBuffer midi;
                           for (int n = 0; running.load(); ++n)
                           {
                               midi.clear();
                               if (n % 16 == 0)
                                   midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
                               else if (n % 16 == 12)
                                   midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
                               processor.processBlock (buffer, midi);
                               blocks.fetch_add (1);
                           } });

    // Each write copies and compiles the whole state, which is slow under the sanitizer: the
    // run is counted in drags, not in time.
    int drags = 0, abandoned = 0;
    while (drags < 10 || blocks.load() < 50)
    {
        editor.beginValueDrag (300.0f);
        for (int step = 1; step <= 4; ++step)
            editor.dragValue (300.0f - (float) step * 40.0f, step % 2 == 0);
        if (++drags % 3 == 0)
        {
            processor.getSoundState().undo();
            GuiHarness::pumpUntil ([&]
                                   { return ! processor.getSoundState().isStateLoadInProgress(); });
            editor.dragValue (100.0f, false);
            abandoned += editor.isValueEditActive() ? 0 : 1;
        }
        editor.endValueDrag();
        GuiHarness::pump (1);
    }
    running.store (false);
    audio.join();

    EXPECT_FALSE (editor.isValueEditActive());
    EXPECT_EQ (rig.controller.getEditDepth(), 0);
    EXPECT_GT (abandoned, 0);
    EXPECT_GT (blocks.load(), 0);
    processor.releaseResources();
}
} // namespace
