// The FX engine under contention, built with ThreadSanitizer: the message
// thread edits the chain as fast as it can (adds, removes, moves, bypasses,
// full rebuilds, whole chains swapped in), runs the retire timer and reads
// the panels' telemetry, while an audio thread renders the chain block after
// block under the callback lock and publishes the delay frame. Now and then
// the audio thread pauses like a host that stopped processing, so the message
// thread applies the queued edits itself. Afterwards the audio side must equal the slot
// table, and no frame read may have been torn. And the FX page of an open
// editor through a storm of edits, undos and redos while the processor plays:
// after every broadcast its rack, the engine and the saved chain agree.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/VavavovuzEngineHarness.h"
#include "engine/fx/modules/Chorus.h"
#include "engine/fx/modules/Delay.h"
#include "engine/fx/modules/Phaser.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/GuiHarness.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/fx/VavavovuzPanel.h"
#include "platform/MessageThreadTicks.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

TEST (FxEngineStress, ChainEditsAtAHighRateAgainstTheAudioThread)
{
    VavavovuzEngine engine;
    OMBRIX::Platform::MessageThreadTicks ticks { engine };
    juce::CriticalSection callbackLock;
    engine.setAudioCallbackLock (&callbackLock);
    engine.prepareToPlay (FxTest::specFor (2, 256));

    DelayTapExchange delayFrames;
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, pauses { 0 };

    std::thread audio ([&]
                       {
        FxTest::Controls controls;
        controls.settings->laneDelayMix.fill (0.5f);
        controls.settings->laneChorusMix.fill (0.5f);
        controls.settings->lanePhaserMix.fill (0.5f);
        controls.settings->laneDistMix.fill (0.5f);
        const auto source = FxTest::noise (2, 256, 0.5f);
        auto signal = source;

        while (! stop.load())
        {
            {
                const juce::ScopedLock lock (callbackLock);

                for (int channel = 0; channel < 2; ++channel)
                    signal.copyFrom (channel, 0, source, channel, 0, 256);

                engine.renderChain (*controls.settings, controls.modulation, juce::dsp::AudioBlock<float> (signal));

                if (const auto* delay = engine.findFirstAudioModule<Delay>())
                {
                    delay->fillTapFrame (*controls.settings, delayFrames.frameToFill());
                    delayFrames.publish();
                }
            }

            // Like a host that stops processing for a while.
            if (++blocks % 400 == 0)
            {
                ++pauses;
                std::this_thread::sleep_for (std::chrono::milliseconds (2 * VavavovuzEngine::kAudioIdleMs));
            }
            else
            {
                std::this_thread::sleep_for (std::chrono::microseconds (200));
            }
        } });

    const char* types[] = { "Distortion", "EQ", "Delay", "Chorus", "Phaser" };
    juce::Random random (3);
    VisualizerAudioFrame audioFrame;
    ModulationStateFrame stateFrame;
    DelayTapFrame tapFrame;
    auto edits = 0, framesRead = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [start]
    { return std::chrono::steady_clock::now() - start; };

    // At least 2.5 s, two host pauses, 2000 edits and 1000 blocks; a loaded machine takes longer, up to 60 s.
    while (elapsed() < std::chrono::seconds (60)
           && (elapsed() < std::chrono::milliseconds (2500) || pauses.load() < 2 || edits < 2000 || blocks.load() < 1000))
    {
        const auto count = engine.getNumModules();

        switch (random.nextInt (7))
        {
            case 0: engine.addModuleAt (random.nextInt (9), types[random.nextInt (5)], random.nextInt (9) - 1); break;
            case 1:
                if (count > 0)
                    engine.removeModule (engine.getSlot (random.nextInt (count)).id);
                break;
            case 2: engine.moveModule (random.nextInt (8), random.nextInt (8)); break;
            case 3:
                if (count > 0)
                    engine.setModuleBypassed (engine.getSlot (random.nextInt (count)).id, random.nextBool());
                break;
            case 4:
                // A full rebuild through single edits.
                while (engine.getNumModules() > 0)
                    engine.removeModule (engine.getSlot (0).id);
                for (int i = 0; i < 8; ++i)
                    engine.addModuleAt (i, types[random.nextInt (5)], i);
                break;
            case 5:
            {
                // A whole chain swapped in, as a state load makes; some positions keep their module.
                std::vector<VavavovuzChainRequest> chain;
                for (int i = 0, size = random.nextInt (9); i < size; ++i)
                    chain.push_back ({ types[random.nextInt (5)], random.nextInt (9) - 1, random.nextBool() });
                engine.replaceChain (chain);
                break;
            }
            default:
                // The retire timer and the change messages run on this thread, between edits.
                if (edits % 8 == 0)
                    FxTest::pumpMessages (1);

                if (auto* chorus = engine.findFirstChorus())
                    while (chorus->getVisualFeed().popAudio (audioFrame) || chorus->getVisualFeed().popState (stateFrame))
                        ++framesRead;

                if (auto* phaser = engine.findFirstPhaser())
                    while (phaser->getVisualFeed().popAudio (audioFrame))
                        ++framesRead;

                if (delayFrames.read (tapFrame))
                {
                    ++framesRead;
                    ASSERT_EQ (tapFrame.tapCount, Delay::kNumTaps);
                }
                break;
        }

        ++edits;
    }

    stop = true;
    audio.join();

    for (int i = 0; i < 100 && engine.getNumPendingCommands() > 0; ++i)
    {
        engine.processPendingCommands();
        FxTest::pumpMessages (40);
    }

    engine.processPendingCommands();
    EXPECT_EQ (engine.getNumPendingCommands(), 0);
    EXPECT_TRUE (FxTest::viewsAgree (engine));
    EXPECT_GE (edits, 2000);
    EXPECT_GE (blocks.load(), 1000);
    EXPECT_GT (framesRead, 0);
}

TEST (FxEngineStress, TheDelayFrameExchangeNeverTears)
{
    DelayTapExchange exchange;
    std::atomic<bool> stop { false };

    std::thread writer ([&]
                        {
        for (std::int32_t mark = 1; ! stop.load(); ++mark)
        {
            auto& frame = exchange.frameToFill();
            frame.onsetCount = frame.tapCount = mark;
            for (auto& tap : frame.taps)
                tap.delaySeconds = tap.meter = tap.pan = (float) mark;
            exchange.publish();
        } });

    DelayTapFrame frame;
    auto reads = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [start]
    { return std::chrono::steady_clock::now() - start; };

    while (elapsed() < std::chrono::seconds (30) && (elapsed() < std::chrono::milliseconds (300) || reads < 100))
    {
        if (! exchange.read (frame))
            continue;

        ++reads;
        ASSERT_EQ (frame.onsetCount, frame.tapCount);
        for (const auto& tap : frame.taps)
            ASSERT_EQ (tap.pan, (float) frame.tapCount);
    }

    stop = true;
    writer.join();
    EXPECT_GE (reads, 100);
}

namespace
{
/** The chain as the FX page's rack, the engine's slot table and the saved "VavavovuzChain" each tell it:
    type names in chain order, and the ids where the view keeps them. */
struct ChainViews
{
    juce::StringArray rackTypes, engineTypes, savedTypes, rackIds, engineIds;
};

ChainViews viewsOf (const Vavavovuz::VavavovuzPanel& bay, const VavavovuzEngine& engine, const juce::ValueTree& state)
{
    ChainViews v;
    for (auto* slot : bay.getSlots())
    {
        v.rackTypes.add (slot->engineTypeName);
        v.rackIds.add (slot->moduleId);
    }
    for (int i = 0; i < engine.getNumModules(); ++i)
    {
        v.engineTypes.add (engine.getSlot (i).type);
        v.engineIds.add (engine.getSlot (i).id);
    }
    const auto chain = state.getChildWithName ("VavavovuzChain");
    for (const auto& slot : chain)
        if (slot.hasType ("Slot"))
            v.savedTypes.add (slot["type"].toString());
    return v;
}
} // namespace

TEST (FxEngineStress, TheFxPageAgreesWithTheEngineAndTheSavedChainThroughAStormOfEdits)
{
    using OMBRIX::Testing::GuiHarness;
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    GuiHarness gui;
    std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditorIfNeeded());
    gui.show (*window);
    auto& editor = dynamic_cast<TarnwickAudioProcessorEditor&> (*window);
    Vavavovuz::VavavovuzPanel* bay = nullptr;
    for (auto* page : editor.getPages())
        if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (page))
            bay = host->getFxPage();
    ASSERT_NE (bay, nullptr);
    // The FX page in front, as a player editing the chain sees it: the Synth page's animated views would
    // otherwise repaint the window at every frame, which under the sanitizer takes longer than a frame, and
    // JUCE's message loop, which runs everything queued before it returns, would never come back here.
    editor.showPageByName ("Vavavovuz FX");
    GuiHarness::pump (20);
    // Then off the screen: the panels' live views, fed by the audio thread below, ask for more frames than the
    // sanitizer can paint, and JUCE's message loop, which runs everything queued before it returns, would
    // then seldom come back here. The page still rebuilds its panels, and they bind and let go as on screen.
    window->setVisible (false);
    GuiHarness::pump (5);
    auto& engine = *processor.getFxRack().getFxEngine();
    auto& rack = processor.getFxRack();
    auto& sound = processor.getSoundState();

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int n = 0; running.load(); ++n)
        {
            midi.clear();
            if (n % 16 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + n % 24, (juce::uint8) 100), 0);
            processor.processBlock (buffer, midi);
            blocks.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        } });

    // The uiTypes of modules the page adds; the EQ's instance and analyser take part too.
    const int uiTypes[] = { 0, 2, 4, 5, 6, 9, 11 };
    juce::Random random (66);
    int edits = 0, undos = 0, redos = 0, checks = 0;
    const auto start = std::chrono::steady_clock::now();
    // A minute of edits, longer on a loaded machine until enough of each kind have happened.
    const auto elapsed = [&]
    { return std::chrono::steady_clock::now() - start; };
    while ((elapsed() < std::chrono::seconds (60) || edits <= 100 || undos <= 10 || redos <= 10) && elapsed() < std::chrono::seconds (300))
    {
        const int count = engine.getNumModules();
        switch (random.nextInt (7))
        {
            case 0:
            case 1:
                bay->addModule (uiTypes[random.nextInt ((int) std::size (uiTypes))], random.nextInt (count + 1));
                break;
            case 2:
                if (bay->getSlots().size() > 0)
                    bay->removeModule (bay->getSlots()[random.nextInt (bay->getSlots().size())]);
                break;
            case 3:
                if (count > 1)
                    rack.moveModule (random.nextInt (count), random.nextInt (count));
                break;
            case 4:
                if (count > 0)
                {
                    const auto& slot = engine.getSlot (random.nextInt (count));
                    rack.setModuleBypassed (slot.id, ! slot.bypassed);
                }
                break;
            case 5:
                sound.undo();
                ++undos;
                break;
            default:
                sound.redo();
                ++redos;
                break;
        }
        ++edits;

        // Every broadcast delivered: the page has rebuilt where it was out of step.
        GuiHarness::pumpUntil ([&]
                               { return bay->isInSyncWithEngine(); },
                               5000);
        GuiHarness::pump (1);
        const auto v = viewsOf (*bay, engine, processor.parameters.state);
        ASSERT_EQ (v.rackTypes, v.engineTypes) << "after edit " << edits;
        ASSERT_EQ (v.rackIds, v.engineIds) << "after edit " << edits;
        ASSERT_EQ (v.savedTypes, v.engineTypes) << "after edit " << edits;
        ++checks;
    }

    running = false;
    audio.join();
    EXPECT_GT (blocks.load(), 100);
    EXPECT_GT (undos, 10);
    EXPECT_GT (redos, 10);
    EXPECT_EQ (checks, edits);
    EXPECT_GT (edits, 100);
    window.reset();
    getUiSettingsFile().clear();
}
