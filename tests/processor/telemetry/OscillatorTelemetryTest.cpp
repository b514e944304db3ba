// The oscillator displays' telemetry: the preview frame of the table each
// oscillator plays (slot, Forge table, no Forge table, a busy table lock),
// the visual record of the voice started last (construction values without
// a voice, the onset, the changes against the previous active block, the
// reset when the voice ends), the factory flag of the table list, and no
// allocation in blocks that render previews.
#include <gtest/gtest.h>

#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableReaders.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/AllocationGuard.h"
#include "support/ProcessorFixture.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace
{
constexpr int kPreviewSamples = 256;

class OscillatorTelemetry : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        reader = std::make_unique<DisplayReader> (processor->getDisplayPublisher());
    }

    void TearDown() override
    {
        reader.reset();
        ProcessorFixture::TearDown();
    }

    /** The test reads the displays' telemetry as an open editor would. */
    std::unique_ptr<DisplayReader> reader;

    std::vector<float> previewFrame (int oscillatorIndex) const
    {
        const juce::ScopedLock sl (processor->getOscillatorTables().getLock());
        const auto& frame = processor->getDisplayPublisher().getTelemetry().getOscillatorPreviewFrame (oscillatorIndex);
        return { frame.getReadPointer (0), frame.getReadPointer (0) + frame.getNumSamples() };
    }

    // What the oscillator's preview must hold when it shows this table at its display position.
    std::vector<float> expectedFrame (const WavetableSet& table, int oscillatorIndex) const
    {
        juce::AudioBuffer<float> frame (1, kPreviewSamples);
        interpolateWavetablePreviewFrame (table, processor->getDisplayPublisher().getTelemetry().getDisplayTablePosition (oscillatorIndex), frame);
        return { frame.getReadPointer (0), frame.getReadPointer (0) + kPreviewSamples };
    }

    // Two frames: a rising ramp, then the same ramp at twice the height.
    static std::shared_ptr<WavetableSet> rampTable()
    {
        std::vector<float> flat ((size_t) (2 * OMBRIX::kWavetableFrameSize));
        for (size_t i = 0; i < flat.size(); ++i)
            flat[i] = (float) (1 + i / (size_t) OMBRIX::kWavetableFrameSize) * (float) (i % (size_t) OMBRIX::kWavetableFrameSize)
                      / (float) OMBRIX::kWavetableFrameSize;
        auto table = std::make_shared<WavetableSet>();
        table->assignFrames (flat, "Ramp");
        return table;
    }
};

void expectConstructionValues (const OscillatorVisualTelemetry& record, int oscillator)
{
    SCOPED_TRACE ("oscillator " + std::to_string (oscillator));
    EXPECT_EQ (record.level.load(), 0.0f);
    EXPECT_EQ (record.pitch.load(), 0.0f);
    EXPECT_EQ (record.cutoffHz.load(), 20000.0f);
    EXPECT_EQ (record.resonance.load(), 0.0f);
    EXPECT_EQ (record.fmDepth.load(), 0.0f);
    EXPECT_EQ (record.warpAmount.load(), 0.0f);
    EXPECT_EQ (record.unisonSpread.load(), 0.0f);
    EXPECT_EQ (record.unisonVoices.load(), 1);
    EXPECT_EQ (record.fmDepthChange.load(), 0.0f);
    EXPECT_EQ (record.warpAmountChange.load(), 0.0f);
    EXPECT_EQ (record.mutateChange.load(), 0.0f);
    EXPECT_EQ (record.cutoffChange.load(), 0.0f);
    EXPECT_EQ (record.onset.load(), 0.0f);
}
} // namespace

TEST_F (OscillatorTelemetry, WithoutAVoiceTheRecordsKeepTheirConstructionValuesButFollowTheLfos)
{
    // Four rates, so each LFO's phase is its own.
    for (int lfo = 1; lfo <= 4; ++lfo)
        setParameter ("LFO" + juce::String (lfo) + "_RATE", 0.7f * (float) (lfo * lfo));
    setParameter ("OSC1_UNISON_VOICES", 7.0f);
    setParameter ("OSC2_UNISON_SPREAD", 0.9f);
    setParameter ("OSC1_MUTATE_AMOUNT", 0.4f);

    for (int block = 0; block < 8; ++block)
        render();

    const auto& lfos = processor->getGlobalLfos();
    EXPECT_GT (lfos.lfoPhase[0].load(), 0.0f) << "the LFOs run without a note";
    EXPECT_NE (lfos.lfoPhase[0].load(), lfos.lfoPhase[1].load());

    for (int o = 0; o < 2; ++o)
    {
        const auto& record = processor->getDisplayPublisher().getTelemetry().getOscillatorVisualTelemetry (o);
        expectConstructionValues (record, o);

        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ (record.lfoPhases[k].load(), lfos.lfoPhase[k].load()) << "oscillator " << o << ", LFO " << k + 1;
    }
}

TEST_F (OscillatorTelemetry, AHeldNoteShowsTheVoiceWithOneOnsetAndChangesAgainstThePreviousBlock)
{
    setParameter ("OSC1_UNISON_VOICES", 3.0f);
    setParameter ("OSC2_UNISON_VOICES", 5.0f);
    setParameter ("OSC1_UNISON_SPREAD", 0.2f);
    setParameter ("OSC2_UNISON_SPREAD", 0.8f);
    setParameter ("FM_DEPTH_A_B", 1.5f);
    setParameter ("OSC1_WARP_AMOUNT", 0.4f);

    // Macro 1 moves the pitch, so the voice's pitch display is not 0 to begin with.
    setParameter ("MACRO1", 0.5f);
    const auto slot = processor->getModulationRoutes().setModulationRoute (16, 1, -1, {}, {});
    ASSERT_GE (slot, 0);
    setParameter ("MOD" + juce::String (slot + 1) + "_DEPTH", 1.0f);

    juce::MidiBuffer midi;
    const auto& one = processor->getDisplayPublisher().getTelemetry().getOscillatorVisualTelemetry (0);
    const auto& two = processor->getDisplayPublisher().getTelemetry().getOscillatorVisualTelemetry (1);

    // The active block before: the changes compare with it.
    struct Previous
    {
        float cutoff = 0.0f, fm = 0.0f, warp = 0.0f;
    };

    // Plays a note for twelve blocks; returns the blocks with an onset and the first above the onset level.
    const auto playNote = [&] (int note, Previous& previous)
    {
        std::vector<int> onsets;
        int firstAudible = -1;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

        for (int block = 0; block < 12; ++block)
        {
            render (midi);
            midi.clear();
            const auto* voice = processor->getSynth().getLastStartedVoice();
            EXPECT_TRUE (voice != nullptr && voice->isVoiceActive());
            if (voice == nullptr)
                return std::make_pair (onsets, firstAudible);

            const auto level = processor->getDisplayPublisher().getTelemetry().getVoiceEnvelopeLevel (0);
            if (firstAudible < 0 && level > 0.01f)
                firstAudible = block;
            EXPECT_FLOAT_EQ (one.level.load(), level) << "block " << block;
            EXPECT_EQ (one.cutoffHz.load(), voice->displayCutoff);
            EXPECT_EQ (two.cutoffHz.load(), voice->displayCutoff);
            EXPECT_EQ (one.pitch.load(), voice->displayPitch);
            EXPECT_EQ (one.resonance.load(), voice->displayResonance);
            EXPECT_EQ (two.warpAmount.load(), voice->displayWarp);
            EXPECT_FLOAT_EQ (one.cutoffChange.load(), std::abs (voice->displayCutoff - previous.cutoff) * 0.0001f);
            EXPECT_FLOAT_EQ (two.fmDepthChange.load(), std::abs (voice->displayFm - previous.fm));
            EXPECT_FLOAT_EQ (one.warpAmountChange.load(), std::abs (voice->displayWarp - previous.warp));
            previous = { voice->displayCutoff, voice->displayFm, voice->displayWarp };

            if (one.onset.load() != 0.0f)
                onsets.push_back (block);
            EXPECT_EQ (two.onset.load(), one.onset.load());
        }

        EXPECT_GT (one.level.load(), 0.01f);
        return std::make_pair (onsets, firstAudible);
    };

    Previous previous; // the history starts at zero
    const auto [firstOnsets, firstAudible] = playNote (60, previous);
    ASSERT_EQ (firstOnsets, std::vector<int> { firstAudible }) << "one onset, where the level rose above 0.01";

    EXPECT_EQ (one.unisonVoices.load(), 3);
    EXPECT_EQ (two.unisonVoices.load(), 5);
    EXPECT_FLOAT_EQ (one.unisonSpread.load(), 0.2f);
    EXPECT_FLOAT_EQ (two.unisonSpread.load(), 0.8f);
    EXPECT_NE (one.pitch.load(), 0.0f);
    EXPECT_NE (one.fmDepth.load(), 0.0f);
    EXPECT_NE (one.warpAmount.load(), 0.0f);

    // Each record compares its own oscillator's mutate amount with the previous block.
    setParameter ("OSC1_MUTATE_AMOUNT", 0.3f);
    setParameter ("OSC2_MUTATE_AMOUNT", 0.7f);
    render();
    EXPECT_NEAR (one.mutateChange.load(), 0.3f, 1.0e-6f);
    EXPECT_NEAR (two.mutateChange.load(), 0.7f, 1.0e-6f);
    setParameter ("OSC2_MUTATE_AMOUNT", 0.6f);
    render();
    EXPECT_EQ (one.mutateChange.load(), 0.0f);
    EXPECT_NEAR (two.mutateChange.load(), 0.1f, 1.0e-6f);

    // The voice is cut off while it sounds, without a release tail, so the level history
    // is still high: level, pitch, onset and changes fall to 0; the cutoff and unison stay.
    processor->getSynth().allNotesOff (0, false);
    render();
    ASSERT_FALSE (processor->getSynth().getLastStartedVoice()->isVoiceActive());

    for (const auto* record : { &one, &two })
    {
        EXPECT_EQ (record->level.load(), 0.0f);
        EXPECT_EQ (record->pitch.load(), 0.0f);
        EXPECT_EQ (record->onset.load(), 0.0f);
        EXPECT_EQ (record->fmDepthChange.load(), 0.0f);
        EXPECT_EQ (record->warpAmountChange.load(), 0.0f);
        EXPECT_EQ (record->mutateChange.load(), 0.0f);
        EXPECT_EQ (record->cutoffChange.load(), 0.0f);
        EXPECT_EQ (record->cutoffHz.load(), processor->getSynth().getLastStartedVoice()->displayCutoff);
    }
    EXPECT_EQ (two.unisonVoices.load(), 5);

    // The ended voice reset the level history, so the next note has its own onset.
    const auto [secondOnsets, secondAudible] = playNote (64, previous);
    EXPECT_EQ (secondOnsets, std::vector<int> { secondAudible });
}

TEST_F (OscillatorTelemetry, ThePreviewShowsTheTableEachOscillatorPlaysAtItsDisplayPosition)
{
    const auto forgeTable = rampTable();
    setParameter ("OSC1_WT_POSITION", 0.37f);
    setParameter ("OSC2_WT_POSITION", 0.8f);

    struct Case
    {
        const char* description;
        float table1, table2; // OSC1_WT_TABLE, OSC2_WT_TABLE
        bool forge1;
        int expectedSlot1, expectedSlot2; // slot index shown; -1 for the Forge table
    };

    const Case cases[] = {
        { "the first slot plays Basic Shapes", 1.0f, 1.0f, false, 0, 0 },
        { "factory slots, each oscillator its own", 5.0f, 20.0f, false, 4, 19 },
        { "an empty slot falls back to Basic Shapes", 300.0f, 34.0f, false, 0, 33 },
        { "Forge mode shows the Forge table", 5.0f, 20.0f, true, -1, 19 },
    };

    processor->getOscillatorTables().installLiveForgeWavetables (forgeTable, 1);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        setParameter ("OSC1_WT_TABLE", c.table1); // a new table turns Forge mode off
        setParameter ("OSC2_WT_TABLE", c.table2);
        setParameter ("osc1_forge_mode", c.forge1 ? 1.0f : 0.0f);
        render();

        const auto table1 = c.expectedSlot1 < 0 ? forgeTable : processor->getOscillatorTables().getWavetableForSlot (c.expectedSlot1);
        const auto table2 = processor->getOscillatorTables().getWavetableForSlot (c.expectedSlot2);
        ASSERT_NE (table1, nullptr);
        ASSERT_NE (table2, nullptr);
        EXPECT_EQ (previewFrame (0), expectedFrame (*table1, 0));
        EXPECT_EQ (previewFrame (1), expectedFrame (*table2, 1));
    }

    EXPECT_NE (previewFrame (0), previewFrame (1)) << "the cases above tell the two oscillators apart";
}

TEST_F (OscillatorTelemetry, AnEmptyForgeTableLeavesTheForgePreviewAsItWas)
{
    const auto forgeTable = rampTable();
    processor->getOscillatorTables().installLiveForgeWavetables (forgeTable, 1);
    setParameter ("osc1_forge_mode", 1.0f);
    setParameter ("OSC1_WT_POSITION", 0.1f);
    render();
    ASSERT_EQ (previewFrame (0), expectedFrame (*forgeTable, 0));

    // An empty table installs nothing: Forge mode goes on showing the table it has.
    processor->getOscillatorTables().installLiveForgeWavetables (nullptr, 1);
    setParameter ("OSC2_WT_TABLE", 9.0f);
    render();

    EXPECT_EQ (previewFrame (0), expectedFrame (*forgeTable, 0));
    EXPECT_EQ (previewFrame (1), expectedFrame (*processor->getOscillatorTables().getWavetableForSlot (8), 1)) << "the other oscillator still previews";
}

TEST_F (OscillatorTelemetry, ABusyTableLockSkipsThePreviewInsteadOfWaiting)
{
    setParameter ("OSC1_WT_TABLE", 5.0f);
    render();
    const auto before = previewFrame (0);

    // Set before the lock is taken: a table change hands the voices their tables under the same lock.
    setParameter ("OSC1_WT_TABLE", 12.0f);

    std::atomic<bool> locked { false }, release { false }, released { false };
    std::thread holder ([&]
                        {
        {
            const juce::ScopedLock sl (processor->getOscillatorTables().getLock());
            locked.store (true);

            // Lets go on its own after two seconds, so a block that waits ends the test instead of hanging it.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (2);
            while (! release.load() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));

            released.store (true);
        } });

    while (! locked.load())
        std::this_thread::yield();

    render();
    EXPECT_FALSE (released.load()) << "the block waited for the lock";
    release.store (true);
    holder.join();

    EXPECT_EQ (previewFrame (0), before) << "skipped while the lock was held";

    render();
    EXPECT_EQ (previewFrame (0), expectedFrame (*processor->getOscillatorTables().getWavetableForSlot (11), 0)) << "and rendered the next block";
}

TEST_F (OscillatorTelemetry, BlocksWithPreviewsAndANoteAllocateNothing)
{
    setParameter ("OSC1_ENGINE_TYPE", 1.0f);
    setParameter ("OSC2_ENGINE_TYPE", 1.0f);
    setParameter ("OSC1_WT_TABLE", 7.0f);
    setParameter ("OSC2_WT_TABLE", 3.0f);
    setParameter ("osc2_forge_mode", 1.0f);

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    render (midi); // the first block may settle lazily built state
    midi.clear();

    int allocations = 0;
    for (int block = 0; block < 32; ++block)
    {
        if (block == 20)
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), 0);

        const OMBRIX::Testing::ScopedAllocationCounter counter;
        processor->processBlock (buffer, midi);
        allocations += counter.count();
        midi.clear();
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (previewFrame (0), expectedFrame (*processor->getOscillatorTables().getWavetableForSlot (6), 0)) << "the blocks rendered previews";
}

TEST (WavetableSlotFlag, IsTrueForTheFactoryTablesOnly)
{
    TarnwickAudioProcessor processor;

    struct Case
    {
        int slot;
        bool expected;
        const char* description;
    };

    const Case cases[] = {
        { 0, false, "Basic Shapes is built in but not a factory table" },
        { 34, false, "one past the table list" },
        { 4095, false, "the last slot, outside the list" },
        { -1, false, "negative" },
        { INT_MIN, false, "the most negative index" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.getOscillatorTables().wavetableSlotFlag (c.slot), c.expected) << c.description;

    for (int slot = 1; slot <= 33; ++slot)
        EXPECT_TRUE (processor.getOscillatorTables().wavetableSlotFlag (slot)) << "factory table in slot index " << slot;
}
