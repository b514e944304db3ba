// The six-band EQ and its analyser under contention, built with
// ThreadSanitizer: an audio thread runs a bound EQ block after block (it
// reads the binding once per block, pushes every sample pair and publishes a
// snapshot every 16 samples) while the analyser thread makes spectra and the
// message thread rebinds the module and the slot, switches the slot's
// flags, changes the rate and reads frames and snapshots. Every frame and
// snapshot read must carry the slot's binding of that moment. And the EQ
// panel's link ticking on the message thread while the processor plays its
// EQ and the instance moves between lanes: after every tick its knobs name
// the lane's instance and the slot it left is off.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/OmbrixEQAnalyzerService.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/EditorSpyFactory.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace OMBRIX::UI;

using namespace OMBRIX;

using namespace OMBRIX::Processor;

TEST (OeqAnalyzerStress, RebindingAndFlagChangesAgainstTheAudioAndAnalyserThreads)
{
    using Service = OMBRIX::DSP::OmbrixEQAnalyzerService;
    constexpr int slot = 4;

    Service analyzer;
    OMBRIX::DSP::OmbrixEQ eq;
    eq.prepare (FxTest::specFor (2, 256));

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
                       {
        FxTest::Controls controls;
        auto& lane = controls.settings->oeqLanes[0];
        lane.bands[2].gainDb = 6.0f;
        lane.bands[2].dynamicsEnabled = true;
        lane.bands[2].dynamicsAmount = -0.5f;
        const auto source = FxTest::noise (2, 256, 0.5f);
        auto signal = source;

        while (! stop.load())
        {
            for (int channel = 0; channel < 2; ++channel)
                signal.copyFrom (channel, 0, source, channel, 0, 256);

            // A band type that flips now and then, so crossfades run too.
            lane.bands[0].type = (blocks.load() / 50) % 2 == 0 ? OeqBandType::LowShelf : OeqBandType::HighPass;
            controls.settings->currentFxLane = 0;
            eq.applyModulation (controls.modulation);
            eq.updateParameters (*controls.settings);
            juce::dsp::AudioBlock<float> block (signal);
            eq.process (juce::dsp::ProcessContextReplacing<float> (block));
            ++blocks;
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        } });

    juce::Random random (9);
    uint64_t owner = 1, token = 1;
    auto changes = 0, framesRead = 0, snapshotsRead = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [start]
    { return std::chrono::steady_clock::now() - start; };

    // At least 2 s, 3000 changes, 2000 blocks and one frame and snapshot read; a loaded
    // machine takes longer (its analyser thread may miss the active stretches), up to 60 s.
    while (elapsed() < std::chrono::seconds (60)
           && (elapsed() < std::chrono::seconds (2) || changes < 3000 || blocks.load() < 2000
               || framesRead == 0 || snapshotsRead == 0))
    {
        switch (random.nextInt (8))
        {
            case 0:
                // A new binding: the slot first, then the module, as the instance code does it.
                ++token;
                analyzer.bindSlot (slot, owner, token);
                eq.bindAnalyser (&analyzer, slot, owner, token);
                break;
            case 1: eq.clearAnalyserBinding(); break;
            case 2: analyzer.setSlotFlag (slot, Service::SlotFlag::enabled, random.nextBool()); break;
            case 3: analyzer.setSlotFlag (slot, Service::SlotFlag::bypassed, random.nextInt (4) == 0); break;
            case 4: analyzer.setSlotVisibleCount (slot, random.nextInt (3)); break;
            case 5:
                if (random.nextInt (20) == 0)
                    analyzer.setSampleRate (random.nextBool() ? 48000.0 : 44100.0);
                break;
            default:
            {
                OMBRIX::DSP::OeqAnalyzerFrame frame;

                if (analyzer.readLatestFrame (slot, frame))
                {
                    ++framesRead;
                    ASSERT_EQ (frame.slot, slot);
                    ASSERT_EQ (frame.owner, owner);
                    ASSERT_EQ (frame.token, token);
                }

                OMBRIX::DSP::OeqAnalyzerSettings snapshot;

                if (analyzer.readLatestSettings (slot, snapshot))
                {
                    ++snapshotsRead;
                    ASSERT_EQ (snapshot.token, token);
                    ASSERT_GT (snapshot.sequence, 0u);
                }
                break;
            }
        }

        // Long enough stretches of an active slot for frames to come.
        if (changes % 50 == 0)
        {
            analyzer.bindSlot (slot, owner, token);
            eq.bindAnalyser (&analyzer, slot, owner, token);
            analyzer.setSlotFlag (slot, Service::SlotFlag::enabled, true);
            analyzer.setSlotFlag (slot, Service::SlotFlag::bypassed, false);
            analyzer.setSlotVisibleCount (slot, 1);
            std::this_thread::sleep_for (std::chrono::milliseconds (30));
        }

        ++changes;
    }

    stop = true;
    audio.join();

    EXPECT_GT (framesRead, 0);
    EXPECT_GT (snapshotsRead, 0);
}

TEST (OeqAnalyzerStress, ThePanelsLinkAgainstTheAudioThreadWhileItsInstanceMoves)
{
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    TarnwickAudioProcessor processor;
    auto& rack = processor.getFxRack();
    auto& engine = *rack.getFxEngine();
    while (engine.getNumModules() > 0)
        rack.removeModule (engine.getSlot (0).id);
    ASSERT_FALSE (engine.addModuleAt (0, "OmbrixEQ", 2).isEmpty());
    const auto id = rack.insertOeqInstance (0, 2);
    ASSERT_FALSE (id.isEmpty());
    ASSERT_TRUE (rack.bindOeqAnalyzerForPanel (*engine.findOeqAtLane ("OmbrixEQ", 2), id));
    processor.prepareToPlay (48000.0, 256);

    OMBRIX::Testing::GuiHarness gui;
    OMBRIX::Testing::EditorSpyFactory spies;
    auto editor = std::make_unique<TarnwickAudioProcessorEditor> (processor, spies);
    OMBRIX::UI::SliderAttachmentList sliders;
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    auto panel = std::make_unique<Vavavovuz::VavavovuzOmbrixEQPanel> (*editor, editor->getActivityClock(), &rack, processor.parameters, 2, sliders, combos, buttons);
    panel->setSize (220, 320);
    panel->setAnalyzerEnabled (true);
    // The test ticks the panel itself, and the graph's drawing is not what it checks: painted under the
    // sanitizer on a loaded machine, the graph took the loop's whole time for a handful of ticks.
    editor->getActivityClock().stopTicking();
    panel->getGraph().setVisible (false);
    gui.show (*panel);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> buffer (2, 256);
                           juce::MidiBuffer midi;
                           for (int n = 0; running.load(); ++n)
                           {
                               midi.clear();
                               if (n % 8 == 0)
                                   midi.addEvent (juce::MidiMessage::noteOn (1, 60 + n % 12, (juce::uint8) 100), 0);
                               processor.processBlock (buffer, midi);
                               blocks.fetch_add (1);
                           } });

    int moves = 0, ticks = 0;
    const auto start = std::chrono::steady_clock::now();
    // The loop runs until enough moves went through rather than for a number of ticks.
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds (60) && (moves < 5 || blocks.load() < 200))
    {
        if (ticks % 3 == 2)
        {
            // Away from the panel's lane and back: the panel loses the instance, then finds it again.
            const auto away = rack.moveOeqInstance (id, 0, 6);
            panel->tick();
            if (away)
            {
                ++moves;
                ASSERT_TRUE (panel->getInstanceId().isEmpty());
                ASSERT_TRUE (panel->getBand (3).knobs()[2]->getOeqInstanceId().isEmpty());
                ASSERT_FALSE (rack.getEqAnalyzer().isSlotActive (2));
            }
            rack.moveOeqInstance (id, 0, 2);
        }
        panel->tick();
        ++ticks;
        if (panel->getInstanceId() == id)
        {
            for (int band = 0; band < 6; ++band)
                ASSERT_EQ (panel->getBand (band).knobs()[4]->getOeqInstanceId(), id);
        }
        OMBRIX::Testing::GuiHarness::pump (1);
    }
    running = false;
    audio.join();

    EXPECT_GT (moves, 0);
    gui.hide (*panel);
    sliders.clear();
    combos.clear();
    buttons.clear();
    panel.reset();
    editor.reset();
    processor.releaseResources();
}
