// Reverb and Prism panel lifetimes under AddressSanitizer: while an audio thread plays through a chain
// holding both modules and publishes their frames, each panel, with its display, is made and destroyed a
// hundred times, fed in between and now and then torn down with a knob held; the two displays alone go
// through the same, each with frames pushed into it. Nothing may leak or be used after it is freed, and
// every gesture a held knob began has ended.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/fx/FxRack.h"
#include "support/GestureCounter.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/PrismSpectralVisualizer.h"
#include "ui/fx/ReverbNebulaVisualizer.h"
#include "ui/fx/VavavovuzPrismPanel.h"
#include "ui/fx/VavavovuzReverbPanel.h"
#include "ui/modulation/ModulatableKnob.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace
{
using OMBRIX::Testing::GuiHarness;

/** Plays blocks of a tone through the processor until stopped, as a host's audio thread does. */
struct AudioThread
{
    // The thread starts inside the initialiser list, so blocks may already be playing before the
    // constructor returns. The processor must be prepared beforehand and must outlive this object,
    // which keeps only a reference.
    explicit AudioThread (TarnwickAudioProcessor& p) : processor (p), thread ([this]
                                                                              { run(); }) {}
    ~AudioThread()
    {
        // The flag has to fall before the join: run() leaves its loop only when it reads false, so
        // joining first would wait forever.
        running = false;
        thread.join();
    }
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        float phase = 0.0f;
        while (running)
        {
            // The phase carries on from block to block, so the tone has no jump at block edges. At
            // 48 kHz a step of 0.05 rad gives about 382 Hz on channel 0 and twice that on channel
            // 1. The buffer is refilled each time because processBlock works in place.
            for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05f)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, 0.5f * std::sin (phase * (float) (c + 1)));
            processor.processBlock (buffer, midi);
            // A block covers about 10.7 ms at 48 kHz, so with a 2 ms pause blocks can come faster
            // than real time.
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }
    TarnwickAudioProcessor& processor;
    std::atomic<bool> running { true };
    // Declared last, because members are initialised in declaration order: run() reads the flag as
    // soon as the thread starts.
    std::thread thread;
};

// heldId must name the parameter behind the panel's mix knob, since the gesture counter watches
// that one alone. A failed ASSERT here returns from this function only; the calling test goes on.
template <typename Panel>
void cyclePanels (TarnwickAudioProcessorEditor& editor, TarnwickAudioProcessor& processor, juce::Component& holder, int lane, const juce::String& heldId)
{
    GuiHarness gui;
    auto* held = processor.parameters.getParameter (heldId);
    ASSERT_NE (held, nullptr);
    OMBRIX::Testing::GestureCounter gestures (*held);
    const Vavavovuz::FxPanelContext context { editor, processor.parameters, processor.getFxRack().getFxEngine(), &processor.getDisplayPublisher(),
                                              editor.getActivityClock() };
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto panel = std::make_unique<Panel> (context, lane);
        panel->setBounds (0, 0, 400, 300);
        panel->setExpanded (cycle % 3 == 0);
        holder.addAndMakeVisible (*panel);
        for (int tick = 0; tick < 3; ++tick)
        {
            panel->tick();
            GuiHarness::pump (5);
        }
        // Cycles 1, 5, 9 up to 97, so 25 of the hundred panels go with the knob held.
        if (cycle % 4 == 1)
        {
            auto& knob = panel->getKnob (Panel::mix);
            // The mouse events are sent to the holder, so the knob's centre is converted to the
            // holder's coordinates.
            const auto centre = holder.getLocalPoint (&knob, knob.getLocalBounds().getCentre()).toFloat();
            // Lets go of any earlier press first, so that the next mouseDown counts as a new one.
            gui.mouseUp (holder, {});
            gui.mouseDown (holder, centre);
            gui.mouseDrag (holder, centre.translated (0.0f, -15.0f));
        }
        // The panel goes before the button is released. The mouseUp below then reaches only the
        // bare holder, so it cannot be what ends the knob's gesture.
        panel.reset();
        gui.mouseUp (holder, {});
    }
    EXPECT_EQ (gestures.begins, gestures.ends);
}

TEST (ReverbPrismLifetime, AHundredPanelsOfEachComeAndGoWhileTheModulesPlay)
{
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto& rack = processor.getFxRack();
    rack.addModule (0, "Reverb");
    rack.addModule (1, "Prism");
    // The parameter ids are built from the lane, not the slot index, so the lanes are read back
    // from the engine: lane 2 would give "vavavovuz_2_reverb_mix".
    const int reverbLane = rack.getFxEngine()->getSlot (0).lane, prismLane = rack.getFxEngine()->getSlot (1).lane;
    {
        TarnwickAudioProcessorEditor editor (processor); // frames are published while an editor exists
        juce::Component holder;
        holder.setSize (400, 300);
        GuiHarness gui;
        gui.show (holder);
        {
            // One audio thread plays through both panel runs. This inner scope joins it before the
            // holder is hidden, the editor goes and releaseResources() runs.
            AudioThread audio (processor);
            cyclePanels<Vavavovuz::VavavovuzReverbPanel> (editor, processor, holder, reverbLane,
                                                          "vavavovuz_" + juce::String (reverbLane) + "_reverb_mix");
            cyclePanels<Vavavovuz::VavavovuzPrismPanel> (editor, processor, holder, prismLane, "vavavovuz_" + juce::String (prismLane) + "_prism_mix");
        }
        gui.hide (holder);
    }
    processor.releaseResources();
}

TEST (ReverbPrismLifetime, AHundredDisplaysOfEachComeAndGoWithFramesInThem)
{
    GuiHarness gui;
    juce::Component holder;
    holder.setSize (400, 300);
    gui.show (holder);
    // Declared outside the loop, so it outlives every display that holds on to it.
    OMBRIX::UI::ActivityClock clock;
    ReverbTelemetryFrame reverbFrame;
    reverbFrame.dryEnvelope.fill (0.5f);
    SpectralPrismTelemetryFrame prismFrame;
    for (int cycle = 0; cycle < 100; ++cycle)
    {
        auto nebula = std::make_unique<Vavavovuz::ReverbNebulaVisualizer>();
        clock.noteActivity();
        auto spectrum = std::make_unique<Vavavovuz::PrismSpectralVisualizer> (clock);
        // The holder does not own its children; the unique_ptrs do. At the end of each cycle the
        // spectrum goes first, then the nebula, both still children of the holder, and JUCE's
        // Component destructor takes them out of it.
        for (juce::Component* view : { static_cast<juce::Component*> (nebula.get()), static_cast<juce::Component*> (spectrum.get()) })
        {
            view->setBounds (0, 0, 360, 128);
            holder.addAndMakeVisible (view);
        }
        // The two take turns: the nebula is expanded on even cycles, the spectrum on odd ones.
        nebula->setExpandedView (cycle % 2 == 0);
        spectrum->setExpandedView (cycle % 2 == 1);
        for (int frame = 0; frame < 3; ++frame)
        {
            // Each push differs from the one before: the rate runs 44100, 44200, 44300 and the
            // bands 0, 0.1, 0.2.
            reverbFrame.sampleRate = 44100.0 + 100.0 * frame;
            nebula->pushTelemetryFrame (reverbFrame);
            prismFrame.inputBands.fill (0.1f * (float) frame);
            spectrum->setFrame (prismFrame);
            spectrum->tick();
            nebula->repaint();
            GuiHarness::pump (5);
        }
    }
    gui.hide (holder);
}
} // namespace
