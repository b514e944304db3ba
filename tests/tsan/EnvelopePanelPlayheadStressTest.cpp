// The Synth page's envelope panel under ThreadSanitizer: the message thread
// edits the Amp MSEG (each edit writes the shape's state property, which the
// voices take up) and swaps the panel between its two envelopes, while the
// panel's frames read the playhead the audio thread publishes and an audio
// thread plays notes through processBlock. No race between the edits, the
// publication and the reads.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "ui/oscillators/DeltaCoreComponent.h"
#include "ui/oscillators/DeltaRoutingComponent.h"
#include "ui/oscillators/OscillatorPanel.h"

#include <atomic>
#include <thread>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;

TEST (EnvelopePanelPlayheadStress, MsegEditsAndPlayheadReadsWhileTheAudioThreadPlays)
{
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    TarnwickAudioProcessor processor;
    auto& mode = *processor.parameters.getParameter ("AMP_MODE_SWITCH");
    mode.setValueNotifyingHost (1.0f);
    processor.prepareToPlay (48000.0, 256);

    GuiHarness gui;
    std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditorIfNeeded());
    auto& editor = dynamic_cast<TarnwickAudioProcessorEditor&> (*window);
    gui.show (editor); // the editor's clock runs the frames of panels on the screen
    auto& synth = *editor.getSynthPanel();
    auto& panel = synth.getEnvelopePanel (0);
    auto& display = panel.getDisplay();

    // The animated views round the panel are not what the test reads, and drawn under the sanitizer
    // (the mandalas lay turned images sixty times a second) they took minutes for a few edits.
    for (auto* child : editor.getChildren())
        if (child != &synth && ! child->isParentOf (&synth))
            child->setVisible (false);
    for (juce::Component* view : { (juce::Component*) &synth.getOscillatorPanel (1), (juce::Component*) &synth.getOscillatorPanel (2),
                                   (juce::Component*) &synth.getDeltaCore(), (juce::Component*) &synth.getDeltaRouting(),
                                   (juce::Component*) &synth.getLfoHub() })
        view->setVisible (false);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 256);
                           juce::MidiBuffer midi;
                           for (int n = 0; running.load(); ++n)
                           {
                               midi.clear();
                               if (n % 24 == 0)
                                   midi.addEvent (juce::MidiMessage::noteOn (1, 60 + n % 7, (juce::uint8) 100), 0);
                               else if (n % 24 == 18)
                                   midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
                               processor.processBlock (buffer, midi);
                               blocks.fetch_add (1);
                           } });

    // Counted in edits and ticks, not in time: each edit copies the state, slow under the sanitizer.
    int edits = 0;
    bool playheadSeen = false;
    while (edits < 24 || blocks.load() < 60)
    {
        if (edits % 8 == 7)
            panel.setActiveEnvelope (! (edits % 16 == 7));

        if (display.isMsegMode() && panel.getActiveEnvelopeIndex() == 0)
        {
            juce::SparseSet<int> all;
            all.addRange ({ 0, (int) display.getShape().points.size() });
            display.selectPoints (all);
            display.mirrorSelectedLevels();
        }

        ++edits;
        GuiHarness::pump (40); // past one of the panel's frames
        playheadSeen = playheadSeen || display.playheadActive;
    }

    running.store (false);
    audio.join();
    EXPECT_GT (blocks.load(), 0);
    EXPECT_TRUE (playheadSeen) << "the panel read a sounding envelope's position";
    window.reset();
    processor.releaseResources();
    GuiHarness::pump (20);
    getUiSettingsFile().clear();
}
} // namespace
