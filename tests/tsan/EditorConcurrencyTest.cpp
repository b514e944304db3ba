// An editor open while other threads play the processor and restore its
// state, under ThreadSanitizer: the editor reads the engine only through the
// processor's own guarded paths, so nothing it does on the message thread
// may race with the audio callback or a state restore.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;

TEST (EditorConcurrency, EditorOpenWhileTheAudioThreadRunsAndStateIsRestored)
{
    getUiSettingsFile().clear();
    // The first-run cards would come and go with every page change below; they are not what
    // this test races, and their veil makes every frame a full repaint.
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    TarnwickAudioProcessor processor;
    // The oscillators' classic views: the animated Orrery views take longer than a frame to paint under the
    // sanitizer, and the window's repaint timer, due again before JUCE's message loop has emptied its queue,
    // would keep that loop from ever returning to this test.
    auto& views = *processor.parameters.getParameter ("VISUALIZATION_MODE");
    views.setValueNotifyingHost (views.convertTo0to1 (0.0f));
    processor.prepareToPlay (48000.0, 256);
    juce::MemoryBlock savedState;
    processor.getStateInformation (savedState);

    GuiHarness gui;
    std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditorIfNeeded());
    gui.show (*window);
    auto& editor = dynamic_cast<TarnwickAudioProcessorEditor&> (*window);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, restores { 0 }, loopsRun { 0 };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 256);
                           juce::MidiBuffer midi;
                           int n = 0;
                           while (running.load())
                           {
                               midi.clear();
                               if (n++ % 8 == 0)
                                   midi.addEvent (juce::MidiMessage::noteOn (1, 60 + n % 12, (juce::uint8) 100), 0);
                               processor.processBlock (buffer, midi);
                               blocks.fetch_add (1);
                           } });
    std::thread restorer ([&]
                          {
                              while (running.load())
                              {
                                  processor.setStateInformation (savedState.getData(), (int) savedState.getSize());
                                  restores.fetch_add (1);
                                  // JUCE's message loop runs everything queued before it returns. A restorer that
                                  // posts its next restore before the editor has done its work for the last one
                                  // keeps that loop from ever coming back to this test, so each restore waits for
                                  // the loop to come round once.
                                  const auto seen = loopsRun.load();
                                  while (running.load() && loopsRun.load() == seen)
                                      std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                  std::this_thread::sleep_for (std::chrono::milliseconds (5));
                              } });

    // The message thread keeps the editor busy meanwhile: pages, themes, scale and the column.
    // Under the sanitizer the views take longer to paint than their timers' periods, so timer
    // messages are always due and JUCE's message loop, which runs everything queued before it
    // returns, may never come back to this test. The steps therefore run inside that loop, as
    // a timer of their own, and the last one tears the window down, which ends the flood.
    struct Steps final : juce::Timer
    {
        std::function<void()> next;
        void timerCallback() override { next(); }
    } steps;
    std::atomic<bool> finished { false };
    const auto end = juce::Time::getMillisecondCounter() + 1500;
    int step = 0;
    steps.next = [&]
    {
        // Each page is shown at least twice before the steps end.
        if (juce::Time::getMillisecondCounter() >= end && step >= 12 && blocks.load() >= 20 && restores.load() >= 5)
        {
            steps.stopTimer();
            running.store (false);
            audio.join();
            restorer.join();
            window.reset();
            finished.store (true);
            return;
        }
        editor.showPage (step % 6);
        editor.applyTheme (step % 2 == 0 ? "ombrix.albino" : "ombrix.pro", false);
        if (step % 5 == 0)
            editor.toggleMacroPanel();
        if (step % 7 == 0)
            editor.applyUiScale (step % 14 == 0 ? 1.25f : 1.0f);
        ++step;
        loopsRun.fetch_add (1);
    };
    steps.startTimer (10);
    const bool done = GuiHarness::pumpUntil ([&]
                                             { return finished.load(); },
                                             600000);
    if (! done)
    {
        steps.stopTimer();
        running.store (false);
        audio.join();
        restorer.join();
        window.reset();
    }
    EXPECT_TRUE (done);

    EXPECT_GT (blocks.load(), 0);
    EXPECT_GT (restores.load(), 0);
    processor.releaseResources();
    GuiHarness::pump (20);
    getUiSettingsFile().clear();
}
} // namespace
