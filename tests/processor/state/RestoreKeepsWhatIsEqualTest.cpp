// A restore leaves alone every part of the sound that the incoming state has
// equal: undoing one knob while a note rings through an eight-module chain
// keeps the modules and the reverb tail going, and a preset that changes
// only parameters rebuilds no module, reloads no sample, renders no Forge
// table again and keeps the mutated table.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "engine/samples/SampleTestFiles.h"
#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/StateTestHelpers.h"
#include "support/ScopedTestFolder.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Forge;

using namespace Vavavovuz;

namespace
{
using OMBRIX::Testing::writeChainTree;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

const char* const kChainTypes[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser", "Parallax", "Dynamics" };

/** A prepared processor playing a held chord into the eight-module chain, its reverb (lane 3) long and wet. */
struct RingingChain
{
    RingingChain()
    {
        processor.setPlayConfigDetails (0, 2, kRate, kBlock);
        processor.prepareToPlay (kRate, kBlock);
        processor.seedRandomSources (11);

        for (auto* type : kChainTypes)
            processor.getFxRack().getFxEngine()->addModuleAt (8, type, -1);

        writeChainTree (processor);
        setPlain ("vavavovuz_3_reverb_mix", 0.8f);
        setPlain ("vavavovuz_3_reverb_size", 0.95f);

        for (auto note : { 48, 55, 64 })
            chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
    }

    void setPlain (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    /** One block; the chord starts with the first. */
    std::vector<float> block()
    {
        processor.processBlock (buffer, chord);
        chord.clear();
        return { buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock };
    }

    TarnwickAudioProcessor processor;
    juce::AudioBuffer<float> buffer { 2, kBlock };
    juce::MidiBuffer chord;
};

float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    auto largest = 0.0f;

    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));

    return largest;
}

float rms (const std::vector<float>& samples)
{
    auto sum = 0.0;

    for (auto sample : samples)
        sum += (double) sample * sample;

    return (float) std::sqrt (sum / (double) samples.size());
}

void runMessageLoopFor (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
} // namespace

TEST (RestoreKeepsWhatIsEqual, UndoingOneKnobKeepsTheChainAndTheReverbTailGoingOn)
{
    // The same render three times: with the knob moved and undone, with the knob moved and set back by
    // hand (the render without the undo), and with the knob never moved (to measure the knob's own change).
    RingingChain undone, setBack, untouched;
    const auto reverbBefore = undone.processor.getFxRack().getFxEngine()->getSlot (3);
    const char* const knob = "MASTER_LEVEL";
    auto& undoneKnob = *undone.processor.parameters.getParameter (knob);
    const auto start = undoneKnob.getValue();
    const auto moved = start * 0.8f;

    for (int b = 0; b < 40; ++b)
    {
        undone.block();
        setBack.block();
        untouched.block();
    }

    undoneKnob.beginChangeGesture();
    undoneKnob.setValueNotifyingHost (moved);
    undoneKnob.endChangeGesture();
    setBack.processor.parameters.getParameter (knob)->setValueNotifyingHost (moved);
    runMessageLoopFor (3 * UndoHistory::kDeferredCommitDelayMs);
    ASSERT_EQ (undone.processor.getSoundState().getUndoHistory().getUndoStack().size(), 1u);

    auto knobsOwnChange = 0.0f;

    for (int b = 0; b < 10; ++b)
    {
        const auto a = undone.block();
        setBack.block();
        knobsOwnChange = std::max (knobsOwnChange, largestDifference (a, untouched.block()));
    }

    ASSERT_GT (knobsOwnChange, 0.0f);

    undone.processor.getSoundState().undo();
    setBack.processor.parameters.getParameter (knob)->setValueNotifyingHost (start);
    ASSERT_TRUE (undone.processor.getSoundState().getUndoHistory().getUndoStack().empty());

    // Every module stayed: same ids, same objects.
    const auto& engine = *undone.processor.getFxRack().getFxEngine();
    ASSERT_EQ (engine.getNumModules(), 8);
    EXPECT_EQ (engine.getSlot (3).id, reverbBefore.id);
    EXPECT_EQ (engine.getSlot (3).module, reverbBefore.module);

    for (int b = 0; b < 20; ++b)
    {
        const auto a = undone.block();
        const auto expected = setBack.block();
        untouched.block();
        EXPECT_LE (largestDifference (a, expected), knobsOwnChange) << "block " << b << " after the undo";

        if (b == 0 || b == 19)
        {
            const auto level = 20.0f * std::log10 (rms (a) / rms (expected));
            EXPECT_LT (std::abs (level), 1.0f) << "block " << b << " after the undo";
        }
    }

    // The tail itself: released notes ring on through the reverb as they do without the undo.
    for (auto note : { 48, 55, 64 })
    {
        undone.chord.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        setBack.chord.addEvent (juce::MidiMessage::noteOff (1, note), 0);
    }

    std::vector<float> tail, expectedTail;

    for (int b = 0; b < 60; ++b)
    {
        const auto a = undone.block();
        const auto e = setBack.block();
        tail.insert (tail.end(), a.begin(), a.end());
        expectedTail.insert (expectedTail.end(), e.begin(), e.end());
    }

    ASSERT_GT (rms (expectedTail), 0.0f);
    EXPECT_LT (std::abs (20.0f * std::log10 (rms (tail) / rms (expectedTail))), 1.0f);
}

namespace
{
class ParameterOnlyPreset : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ombrix::getUserPresetsFolder().deleteRecursively();
        ombrix::getUserPresetsFolder().createDirectory();
        processor.setPlayConfigDetails (0, 2, kRate, kBlock);
        processor.prepareToPlay (kRate, kBlock);
    }

    void TearDown() override
    {
        processor.releaseResources();
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    /** Ticks the processor's timer and runs the message loop until the condition holds; false after 30 s. */
    bool tickUntil (const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        while (! condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            runMessageLoopFor (2);
            processor.getProcessorTimer().tick();
        }

        return true;
    }

    void setPlain (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    TarnwickAudioProcessor processor;
    OMBRIX::Testing::ScopedTestFolder files;
};
} // namespace

TEST_F (ParameterOnlyPreset, RebuildsNoModuleReloadsNoSampleRendersNoForgeTableAndKeepsTheMutatedTable)
{
    // A sound with every part a restore could redo: a chain, a sample, a Forge table and a Mutate.
    for (auto* type : kChainTypes)
        processor.getFxRack().getFxEngine()->addModuleAt (8, type, -1);

    writeChainTree (processor);

    auto& samples = processor.getOscillatorSamples();
    const auto wav = OMBRIX::Testing::writeWav (files / "pad.wav", OMBRIX::Testing::makeTone (1, 2000, 0.05f));
    ASSERT_NE (samples.loadOscillatorSample (2, wav.getFullPathName()), 0u);
    ASSERT_TRUE (tickUntil ([&]
                            { return samples.getOscillatorSampleInfo (2).status == OscSampleStatus::Loaded; }));

    auto& forge = processor.getForgeHandover();
    const auto request = forge.storeForgeSnapshot (ForgeSnapshot(), 1);
    ASSERT_NE (request, 0);
    ASSERT_TRUE (tickUntil ([&]
                            { return forge.getLastAppliedForgeRequestId() == request; }));

    setPlain ("OSC1_ENGINE_TYPE", 1.0f);
    setPlain ("OSC1_MUTATE_AMOUNT", 0.6f);
    setPlain ("OSC1_WT_TABLE", 3.0f);
    auto& mutation = processor.getTableMutation();
    ASSERT_TRUE (mutation.mutateOscillatorWavetable (1, false));
    ASSERT_TRUE (tickUntil ([&]
                            { return ! mutation.isMutatePending (1) && mutation.isMutatedTableInUse (0); }));

    // What plays now.
    const auto& engine = *processor.getFxRack().getFxEngine();
    std::vector<FXModule*> modules;

    for (int i = 0; i < engine.getNumModules(); ++i)
        modules.push_back (engine.getSlot (i).module);

    const auto sample = samples.getSamplePublication (2).acquire();
    const auto sampleGeneration = samples.getOscillatorSampleInfo (2).generation;
    const auto forgeTable = processor.getOscillatorTables().getOscillatorForgeTable (1);
    const auto mutated = mutation.getMutatedTableInUse (0);

    // A preset of this sound with only the master level changed.
    auto state = processor.getSoundState().copyCurrentState();

    for (auto child : state)
        if (child.hasType ("PARAM") && child["id"].toString() == "MASTER_LEVEL")
            child.setProperty ("value", 0.3, nullptr);

    auto info = ombrix::readPresetMetadata (OMBRIX::Testing::writeTestPreset (ombrix::getUserPresetsFolder(), "Level", state));
    info.name = "Level";
    auto& manager = processor.getPresetManager();
    ASSERT_TRUE (manager.loadPreset (info, manager.getCurrentSlot())) << manager.getLastLoadError();
    EXPECT_NEAR (processor.parameters.getRawParameterValue ("MASTER_LEVEL")->load(), 0.3f, 1.0e-5f);

    // Nothing waits to be redone...
    EXPECT_NE (samples.getOscillatorSampleInfo (2).status, OscSampleStatus::Loading);
    EXPECT_EQ (forge.getQueues().numWaitingRequests(), 0u);
    EXPECT_FALSE (mutation.isMutatePending (1));

    // ...and after everything queued has had its time, the same objects play.
    for (int i = 0; i < 20; ++i)
    {
        runMessageLoopFor (10);
        processor.getProcessorTimer().tick();
    }

    ASSERT_EQ (engine.getNumModules(), (int) modules.size());

    for (int i = 0; i < engine.getNumModules(); ++i)
        EXPECT_EQ (engine.getSlot (i).module, modules[(size_t) i]) << "module " << i << " was rebuilt";

    const auto after = samples.getOscillatorSampleInfo (2);
    EXPECT_EQ (after.status, OscSampleStatus::Loaded);
    EXPECT_EQ (samples.getSamplePublication (2).acquire(), sample) << "the sample was decoded again";
    EXPECT_EQ (after.contentHash, sample->contentHash);
    EXPECT_GE (after.generation, sampleGeneration);
    EXPECT_EQ (forge.getLastAppliedForgeRequestId(), request) << "the Forge table was rendered again";
    EXPECT_EQ (processor.getOscillatorTables().getOscillatorForgeTable (1), forgeTable);
    EXPECT_EQ (mutation.getMutatedTableInUse (0), mutated) << "the mutated table was rebuilt";
}
