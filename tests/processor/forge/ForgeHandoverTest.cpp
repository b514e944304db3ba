// The Forge hand-over: on its own, a stored snapshot's state, hooks and render
// and the epoch that drops stale renders; in the processor, tables installed
// in every voice through the processor's timer
// (one shared table for both oscillators, a swap mid-note that keeps the
// note's phase, with no allocation or lock on the audio thread), the frames a caller publishes,
// the preview copy and the generator's restart.
#include "engine/dsp/DcBlocker.h"
#include "engine/voice/SynthVoice.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/forge/ForgeHandover.h"
#include "processor/ProcessorTimer.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"
#include "support/ParameterHost.h"
#include "support/ProcessorFixture.h"

#include <chrono>
#include <thread>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Forge;

using namespace OMBRIX::Voice;

namespace
{
// Runs the hand-over inside a whole processor, with oscillator 1 on one unison voice in Forge
// mode. Snapshots render on the generator's thread, but a finished render reaches the voices
// through a tick of the processor's timer, which the tests call themselves. They therefore poll
// and tick instead of waiting for a callback.
class ProcessorForge : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        setParameter ("OSC1_ENGINE_TYPE", 1.0f); // wavetable
        setParameter ("OSC1_UNISON_VOICES", 1.0f);
        setParameter ("osc1_forge_mode", 1.0f);
    }

    // Oscillators are numbered from 1 here, as in the hand-over, while the voice counts from 0. A
    // voice that is not a SynthVoice gives null, so tests that read the name directly rely on the
    // voice being one.
    std::shared_ptr<WavetableSet> voiceForgeTable (int voice, int oscillator)
    {
        auto* synthVoice = dynamic_cast<SynthVoice*> (processor->getSynth().getVoice (voice));
        return synthVoice != nullptr ? synthVoice->getForgeWavetable (oscillator - 1) : nullptr;
    }

    /** Ticks the processor's timer (and calls between ticks, when given) until the request is applied. */
    bool tickUntilApplied (int requestId, const std::function<void()>& betweenTicks = {})
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        // Waits for this exact id. A dropped request, or one already followed by a later install,
        // runs into the deadline. A tick installs one result at most and the id is checked after
        // each tick, so the wanted id cannot slip by between two checks.
        while (processor->getForgeHandover().getLastAppliedForgeRequestId() != requestId)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            // With a callback the caller sets the pace, for example by rendering audio so that the
            // install falls into a sounding note. Without one, the sleep leaves the generator time
            // to work.
            if (betweenTicks)
                betweenTicks();
            else
                std::this_thread::sleep_for (std::chrono::milliseconds (2));

            processor->getProcessorTimer().tick();
        }

        return true;
    }

    // A property that is not there reads as an empty string, so a removed JSON and an empty one
    // look the same to the callers.
    juce::String stateText (const char* property) const
    {
        return processor->parameters.state.getProperty (property).toString();
    }

    /** The left channel of another processor set up as this one, with the same random seed, that
        plays the snapshot from the note's start: what a note on that table alone sounds like. */
    static std::vector<float> renderFromTheStart (const ForgeSnapshot& snapshot, size_t length)
    {
        TarnwickAudioProcessor other;
        other.setPlayConfigDetails (0, 2, kRate, kBlock);
        other.prepareToPlay (kRate, kBlock);
        for (const auto& [id, value] : { std::pair { "OSC1_ENGINE_TYPE", 1.0f }, std::pair { "OSC1_UNISON_VOICES", 1.0f }, std::pair { "osc1_forge_mode", 1.0f } })
        {
            auto* parameter = other.parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }
        const auto requestId = other.getForgeHandover().storeForgeSnapshot (snapshot, 1);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        while (other.getForgeHandover().getLastAppliedForgeRequestId() != requestId && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
            other.getProcessorTimer().tick();
        }
        // Seeded after the install and just before the first block, the same order the calling
        // test uses for its own processor. Both then draw the same random values from the start of
        // the note, which is what allows a comparison sample by sample.
        other.seedRandomSources (11);

        std::vector<float> left;
        juce::AudioBuffer<float> block (2, kBlock);
        // Renders whole blocks until the length is covered, and the resize below cuts the surplus:
        // two and a half blocks take three passes. The flag is true in the first pass alone, so
        // the note starts at sample 0 and is held.
        for (bool first = true; left.size() < length; first = false)
        {
            juce::MidiBuffer midi;
            if (first)
                midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100), 0);
            block.clear();
            other.processBlock (block, midi);
            left.insert (left.end(), block.getReadPointer (0), block.getReadPointer (0) + kBlock);
        }
        other.releaseResources();
        left.resize (length);
        return left;
    }
};

// Leaves every field but the name at its default, so two such snapshots can be told apart by name
// alone.
ForgeSnapshot named (const char* name)
{
    ForgeSnapshot snapshot;
    snapshot.presetName = name;
    return snapshot;
}

TEST_F (ProcessorForge, AStoredSnapshotIsKeptWrittenToTheStateAndRendered)
{
    // The target acts as a bit mask over the two oscillators: 1 is the first, 2 the second, and 3
    // (1 + 2) both.
    const struct
    {
        int target;
        bool first, second;
    } cases[] = { { 1, true, false }, { 2, false, true }, { 3, true, true } };

    auto lastId = 0;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        // Without this, the JSON of the previous case would still be there: after target 1, the
        // check that target 2 leaves OSC1_FORGE_JSON empty would fail.
        processor->parameters.state.removeProperty ("OSC1_FORGE_JSON", nullptr);
        processor->parameters.state.removeProperty ("OSC2_FORGE_JSON", nullptr);
        // The name differs in each case, so a snapshot still held from the case before cannot pass
        // for this one.
        const auto name = "send to " + juce::String (c.target);
        const auto id = processor->getForgeHandover().storeForgeSnapshot (named (name.toRawUTF8()), c.target);
        EXPECT_GT (id, lastId);
        lastId = id;

        EXPECT_EQ (stateText ("OSC1_FORGE_JSON").isNotEmpty(), c.first);
        EXPECT_EQ (stateText ("OSC2_FORGE_JSON").isNotEmpty(), c.second);
        EXPECT_EQ (processor->getForgeHandover().getStoredForgeSnapshot (1).presetName == name, c.first);
        EXPECT_EQ (processor->getForgeHandover().getStoredForgeSnapshot (2).presetName == name, c.second);

        if (c.first)
        {
            EXPECT_EQ (parseForgeSnapshot (juce::JSON::parse (stateText ("OSC1_FORGE_JSON"))).presetName, name);
        }
    }

    // Target 0 stores and queues nothing.
    const auto json = stateText ("OSC1_FORGE_JSON");
    EXPECT_EQ (processor->getForgeHandover().storeForgeSnapshot (named ("nowhere"), 0), 0);
    EXPECT_EQ (stateText ("OSC1_FORGE_JSON"), json);
    EXPECT_EQ (processor->getForgeHandover().getStoredForgeSnapshot (1).presetName, "send to 3");

    // Waits for the last of the three sends, since the timer has not ticked yet and a newer
    // request may have superseded the earlier ones while they were queued. Waiting for one of
    // those ids could run into the deadline.
    ASSERT_TRUE (tickUntilApplied (lastId));
    EXPECT_EQ (voiceForgeTable (0, 1)->name, "Live Forge Both");

    // A target outside 0..3 is rendered but installs nothing and writes nothing.
    const auto before = voiceForgeTable (0, 1);
    // The stray request still gets an id and is marked as applied when its turn comes. That gives
    // the test a definite moment after which an install would have shown, before it compares the
    // table pointers.
    const auto stray = processor->getForgeHandover().storeForgeSnapshot (named ("stray"), 5);
    EXPECT_GT (stray, lastId);
    ASSERT_TRUE (tickUntilApplied (stray));
    EXPECT_EQ (voiceForgeTable (0, 1), before);
    EXPECT_EQ (stateText ("OSC1_FORGE_JSON"), json);
    EXPECT_EQ (processor->getForgeHandover().getStoredForgeSnapshot (1).presetName, "send to 3");
}

TEST_F (ProcessorForge, ASendToBothGivesEveryVoiceOneSharedTable)
{
    // Depending on timing, this request is superseded in the queue or rendered first. In both
    // cases the send to both has to decide what oscillator 1 plays in the end.
    processor->getForgeHandover().storeForgeSnapshot (named ("first"), 1);
    const auto both = processor->getForgeHandover().storeForgeSnapshot (named ("both"), 3);
    ASSERT_TRUE (tickUntilApplied (both));

    const auto table = voiceForgeTable (0, 1);
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->name, "Live Forge Both");
    EXPECT_EQ (table->frames.size(), 256u);

    // The comparison is of shared pointers, so it tests identity: a voice holding its own copy
    // with equal samples would fail.
    for (int v = 0; v < processor->getSynth().getNumVoices(); ++v)
    {
        EXPECT_EQ (voiceForgeTable (v, 1), table) << "voice " << v;
        EXPECT_EQ (voiceForgeTable (v, 2), table) << "voice " << v << ", the very same set";
    }
}

TEST_F (ProcessorForge, ASentSnapshotReachesEveryVoiceAtTheNotesPhaseWithoutALock)
{
    // Every frame a sine: Metallic Bell at morph 0 is its first sine alone. The table sent while the
    // note plays is the bell further along its morph, other content, so the swap is heard.
    auto snapshot = named ("sine A");
    snapshot.corners[0].recipe = "Metallic Bell";
    snapshot.xyPadX = snapshot.xyPadY = 0.0f;
    snapshot.zStart = snapshot.zEnd = 0.0f;
    // Copied after the recipe and pad are set, so the two snapshots differ in name and morph
    // position alone: 0 for the sine, 0.5 for the bell.
    auto bell = snapshot;
    bell.presetName = "bell B";
    bell.zStart = bell.zEnd = 0.5f;
    ASSERT_TRUE (tickUntilApplied (processor->getForgeHandover().storeForgeSnapshot (snapshot, 1)));
    processor->seedRandomSources (11);

    std::vector<float> left;
    int allocations = 0, locks = 0;

    const auto renderGuarded = [&] (bool noteOn)
    {
        juce::MidiBuffer midi;

        if (noteOn)
            midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8) 100), 0);

        buffer.clear();
        {
            // The counters cover processBlock alone. Filling the MIDI buffer before this scope and
            // growing the recording after it may both allocate, and must not be charged to the
            // audio code.
            const OMBRIX::Testing::ScopedAllocationCounter counter;
            OMBRIX::Testing::ScopedLockCounter lockCounter;
            // Trying this one lock is allowed because a try returns at once when another thread
            // holds it, so the audio thread does not wait.
            lockCounter.permitTryLock (processor->getOscillatorTables().getLock());
            processor->processBlock (buffer, midi);
            allocations += counter.count();
            locks += lockCounter.count();
        }
        left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
    };

    renderGuarded (true);

    // Lets the note run for about 0.2 seconds, so the swap meets an oscillator whose phase has
    // moved far from its start.
    while (left.size() < (size_t) (0.2 * kRate))
        renderGuarded (false);

    ASSERT_GT (buffer.getMagnitude (0, 0, kBlock), 0.001f) << "the Forge oscillator sounds";

    // Sent, rendered and swapped in while the note plays.
    const auto swapStart = left.size();
    // The recorded length was taken just before this send, so it marks the earliest sample at
    // which the bell could be heard.
    const auto id = processor->getForgeHandover().storeForgeSnapshot (bell, 1);
    ASSERT_TRUE (tickUntilApplied (id, [&]
                                   { renderGuarded (false); std::this_thread::sleep_for (std::chrono::milliseconds (1)); }));

    // The install happened on the tick just before, so the bell is expected to begin eight blocks
    // from the end. That leaves a margin over the four blocks demanded below.
    for (int b = 0; b < 8; ++b)
        renderGuarded (false);

    // Both sums cover the blocks before, during and after the swap, so taking over the new table
    // is included.
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (locks, 0);

    // Up to the swap the note is the sine's; from the swap on it is the bell's at the phase the
    // note had reached, as a note on the bell alone from the start. A phase reset, a swap that
    // never reached the voice or a table other than the one sent would each part from it.
    const auto sine = renderFromTheStart (snapshot, left.size());
    const auto bellAlone = renderFromTheStart (bell, left.size());
    size_t swappedAt = 0;
    // Finds the first sample that differs from the sine by more than 1e-6. The index is tested
    // before it is used, and if nothing differs it ends at left.size(), which the next check
    // rejects.
    while (swappedAt < left.size() && std::abs (left[swappedAt] - sine[swappedAt]) <= 1.0e-6f)
        ++swappedAt;
    // The unsigned subtraction cannot wrap: the opening block and the eight after the install
    // already make nine.
    ASSERT_LT (swappedAt, left.size() - 4 * (size_t) kBlock) << "the bell was never heard";
    EXPECT_GE (swappedAt, swapStart) << "the note left the sine before the bell was sent";
    // A swap at sample 20 * kBlock leaves a remainder of 0, while one ten samples into that block
    // leaves 10 and fails.
    EXPECT_EQ (swappedAt % (size_t) kBlock, 0u) << "the table changes between blocks";

    // The voice's filters still carry the sine for a few samples after the swap; from then on the two
    // renders differ only by what the DC blocker before the FX chain still holds of the sine, which decays
    // by its pole every sample.
    const auto pole = (float) std::exp (-2.0 * juce::MathConstants<double>::pi * OMBRIX::DSP::DcBlocker::kCornerHz / kRate);
    auto largestGap = 0.0f;
    // Takes what one step of decay predicts from the previous gap away from the current gap. With
    // a pole of 0.999, say, a gap of 0.01 should become 0.00999 and leaves nothing. A phase error
    // gives a gap that does not shrink this way, so it remains visible. Starting 32 samples in
    // skips the filters' settling and keeps i - 1 after the swap.
    for (auto i = swappedAt + 32; i < left.size(); ++i)
        largestGap = std::max (largestGap, std::abs ((left[i] - bellAlone[i]) - pole * (left[i - 1] - bellAlone[i - 1])));
    EXPECT_LT (largestGap, 1.0e-5f) << "after the swap, the bell at the note's phase";

    const auto table = voiceForgeTable (0, 1);
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->name, "Live Forge 1");
    EXPECT_EQ (table->frames.size(), 256u);

    // One note is sounding, yet the idle voices must hold the table too, so that the next note on
    // another voice plays the bell as well.
    for (int v = 0; v < processor->getSynth().getNumVoices(); ++v)
        EXPECT_EQ (voiceForgeTable (v, 1), table) << "voice " << v;
}

TEST_F (ProcessorForge, PublishedFramesNeedAWholeFrameAndATarget)
{
    const auto before = voiceForgeTable (3, 2);
    // One sample short of a 2048-sample frame, the largest buffer that still holds no whole frame.
    juce::AudioBuffer<float> frames (1, 2047);
    frames.clear();

    // Published frames bypass the generator and the timer: the table is looked up right after the
    // call, with no tick in between.
    processor->getForgeHandover().publishLiveForgeWavetable (frames, 2);
    EXPECT_EQ (voiceForgeTable (3, 2), before) << "2047 samples install nothing";

    // The buffer now holds exactly one frame, so the target is the only reason left to refuse it.
    frames.setSize (1, 2048);
    processor->getForgeHandover().publishLiveForgeWavetable (frames, 4);
    EXPECT_EQ (voiceForgeTable (3, 2), before) << "target 4 installs nothing";

    processor->getForgeHandover().publishLiveForgeWavetable (frames, 2);
    const auto table = voiceForgeTable (3, 2);
    ASSERT_NE (table, before);
    EXPECT_EQ (table->name, "Live Forge 2");
    EXPECT_EQ (table->frames.size(), 1u);
    EXPECT_NE (voiceForgeTable (3, 1), table) << "oscillator 1 keeps its own";

    processor->getOscillatorTables().installLiveForgeWavetables (nullptr, 2);
    EXPECT_EQ (voiceForgeTable (3, 2), table) << "an empty table changes nothing";
}

TEST_F (ProcessorForge, ThePreviewCopyIsExactForAnOscillatorAndZeroOtherwise)
{
    // The test reads the previews in the editor's place.
    const DisplayReader reader (processor->getDisplayPublisher());
    render();
    juce::AudioBuffer<float> out (2, 10);

    for (const auto oscillator : { 0, 3, -1 })
    {
        // Filling with ones shows that the copy writes the zeros itself. A call that simply
        // returned for an unknown oscillator would leave the ones in place.
        for (int c = 0; c < out.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill (out.getWritePointer (c), 1.0f, out.getNumSamples());

        processor->getDisplayPublisher().copyForgePreviewTable (oscillator, out);
        EXPECT_EQ (out.getNumChannels(), 2) << oscillator;
        EXPECT_EQ (out.getNumSamples(), 10) << oscillator;
        EXPECT_EQ (out.getMagnitude (0, 10), 0.0f) << oscillator;
    }

    // For an existing oscillator the output takes the preview's shape, so the 2 x 10 buffer comes
    // back with 256 samples. The copy counts oscillators from 1 and the telemetry from 0, so both
    // calls mean the first one.
    processor->getDisplayPublisher().copyForgePreviewTable (1, out);
    // The preview below is a reference, not a copy, so the lock is held until the last sample has
    // been compared.
    const juce::ScopedLock sl (processor->getOscillatorTables().getLock());
    const auto& preview = processor->getDisplayPublisher().getTelemetry().getOscillatorPreviewFrame (0);
    ASSERT_EQ (out.getNumSamples(), 256);
    ASSERT_EQ (out.getNumChannels(), preview.getNumChannels());
    EXPECT_GT (preview.getMagnitude (0, 256), 0.0f) << "the preview holds the Forge table's frame";

    for (int n = 0; n < 256; ++n)
        ASSERT_EQ (out.getSample (0, n), preview.getSample (0, n)) << n;
}

TEST_F (ProcessorForge, TheTimerInstallsOneFinishedRenderPerTickOldestFirst)
{
    // The sends go to different oscillators so that neither supersedes the other and both renders
    // arrive.
    const auto first = processor->getForgeHandover().storeForgeSnapshot (named ("one"), 1);
    const auto second = processor->getForgeHandover().storeForgeSnapshot (named ("two"), 2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

    // There is no tick in this loop, because a tick takes a finished render away and the count
    // might then not reach 2.
    while (processor->getForgeHandover().getNumWaitingForgeResults() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));

    ASSERT_EQ (processor->getForgeHandover().getNumWaitingForgeResults(), 2u);
    processor->getProcessorTimer().tick();
    EXPECT_EQ (processor->getForgeHandover().getLastAppliedForgeRequestId(), first);
    EXPECT_EQ (processor->getForgeHandover().getNumWaitingForgeResults(), 1u);
    processor->getProcessorTimer().tick();
    EXPECT_EQ (processor->getForgeHandover().getLastAppliedForgeRequestId(), second);
    EXPECT_EQ (voiceForgeTable (0, 2)->name, "Live Forge 2");
}

TEST_F (ProcessorForge, TheGeneratorRestartsAndRendersOnAfterwards)
{
    EXPECT_TRUE (processor->getForgeHandover().getForgeGeneratorStatus().wasOk());
    // No tick follows before the restart, so even a render that finished quickly cannot have been
    // installed.
    processor->getForgeHandover().storeForgeSnapshot (named ("dropped"), 1);
    EXPECT_TRUE (processor->getForgeHandover().restartForgeGenerator().wasOk());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    // The restart returns before the generator is ready again, and a send made in the meantime is
    // refused with id 0. The next send therefore waits for the end of the restart.
    while (processor->getForgeHandover().isForgeGeneratorRestarting() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    EXPECT_TRUE (processor->getForgeHandover().getForgeGeneratorStatus().wasOk());

    const auto id = processor->getForgeHandover().storeForgeSnapshot (named ("kept"), 2);
    ASSERT_GT (id, 0);
    ASSERT_TRUE (tickUntilApplied (id));
    EXPECT_EQ (voiceForgeTable (0, 2)->name, "Live Forge 2");
    // An installed send would have renamed this table to "Live Forge 1", so the old name shows
    // that nothing arrived for oscillator 1.
    EXPECT_EQ (voiceForgeTable (0, 1)->name, "Forge 1") << "the send dropped by the restart never arrives";
}

//==============================================================================
// The hand-over alone, on a state without the synthesiser's parameters.
class ForgeHandoverAlone : public ::testing::Test
{
protected:
    OMBRIX::Testing::ParameterHost host;
    std::vector<size_t> storedFor;
    std::vector<std::pair<juce::String, int>> installed;
    int soundChanges = 0;
    std::shared_ptr<WavetableSet> playing[2]; ///< what each oscillator plays, as the installs left it
    // Has to stay the last member. The hooks capture this fixture and write to the members above,
    // which are constructed before the hand-over and destroyed after it.
    ForgeHandover forge { host.state, recordingHooks() };

    // Replaces the processor with hooks that record each call. The numbering differs between them:
    // snapshotStored gets an oscillator index from 0, installTable a target where 3 means both,
    // and currentForgeTable an oscillator number from 1.
    ForgeHandover::Hooks recordingHooks()
    {
        ForgeHandover::Hooks hooks;
        hooks.snapshotStored = [this] (size_t o)
        { storedFor.push_back (o); };
        hooks.installTable = [this] (std::shared_ptr<WavetableSet> table, int target)
        {
            installed.emplace_back (table != nullptr ? table->name : juce::String(), target);
            // Target 1 sets playing[0], target 2 sets playing[1] and target 3 both; other targets
            // are recorded but change neither.
            for (int o = 0; o < 2; ++o)
                if (target == o + 1 || target == 3)
                    playing[o] = table;
        };
        hooks.soundChanged = [this]
        { ++soundChanges; };
        // Reports what the oscillator holds now, so a test can put another table into playing[]
        // and see how a sync reacts.
        hooks.currentForgeTable = [this] (int oscillator)
        { return playing[oscillator - 1]; };
        return hooks;
    }

    // Ends the generator's work while the fixture is still whole, before any member is destroyed.
    // It also runs after tests that did not start the generator.
    void TearDown() override { forge.stopGenerator(); }

    // Counts the results still waiting, not those made so far. Once a result has been applied, the
    // next wait starts from 1 again.
    bool waitForResults (size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        while (forge.getNumWaitingForgeResults() < count)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        return true;
    }
};

TEST_F (ForgeHandoverAlone, AStoreWritesTheTargetsJsonAndTellsTheOwnerPerOscillator)
{
    EXPECT_EQ (forge.storeForgeSnapshot (named ("none"), 0), 0);
    EXPECT_TRUE (storedFor.empty());
    EXPECT_FALSE (host.state.state.hasProperty ("OSC1_FORGE_JSON"));

    // The generator is not started in this test: a store writes the JSON and hands out an id
    // without waiting for a render.
    EXPECT_GT (forge.storeForgeSnapshot (named ("both"), 3), 0);
    // One send to both calls the hook once per oscillator, in ascending order.
    EXPECT_EQ (storedFor, (std::vector<size_t> { 0, 1 }));
    EXPECT_EQ (forge.getStoredForgeSnapshot (2).presetName, "both");
    EXPECT_EQ (host.state.state.getProperty ("OSC1_FORGE_JSON"), host.state.state.getProperty ("OSC2_FORGE_JSON"));
    // There is no oscillator 3, so the lookup answers with a default snapshot.
    EXPECT_EQ (forge.getStoredForgeSnapshot (3).presetName, ForgeSnapshot().presetName);
}

TEST_F (ForgeHandoverAlone, AFinishedRenderIsInstalledOnceAndANewEpochDropsTheRest)
{
    ASSERT_TRUE (forge.startGenerator().wasOk());
    const auto id = forge.storeForgeSnapshot (named ("first"), 2);
    ASSERT_TRUE (waitForResults (1));

    EXPECT_TRUE (forge.applyNextResult());
    // The queue is empty after one install, and false tells the caller that nothing was applied.
    EXPECT_FALSE (forge.applyNextResult());
    ASSERT_EQ (installed.size(), 1u);
    EXPECT_EQ (installed[0].second, 2);
    EXPECT_EQ (forge.getLastAppliedForgeRequestId(), id);

    forge.storeForgeSnapshot (named ("stale"), 1);
    // The render is finished and waiting before the epoch moves on. The check thus covers a result
    // discarded at install time, not a render cut short.
    ASSERT_TRUE (waitForResults (1));
    forge.advanceForgeGenerationEpoch();
    EXPECT_FALSE (forge.applyNextResult());
    EXPECT_EQ (installed.size(), 1u);
    EXPECT_EQ (forge.getLastAppliedForgeRequestId(), id);
}

TEST_F (ForgeHandoverAlone, ASyncRendersAgainOnlyWhatTheOscillatorDoesNotPlayAlready)
{
    ASSERT_TRUE (forge.startGenerator().wasOk());
    const auto id = forge.storeForgeSnapshot (named ("kept"), 1);
    ASSERT_TRUE (waitForResults (1));
    ASSERT_TRUE (forge.applyNextResult());

    // Its own snapshot: the render it plays stays, nothing is asked for.
    forge.advanceForgeGenerationEpoch();
    // The store already counted one snapshotStored call. The count staying at 1 shows that the
    // sync found its own table in place and asked for nothing.
    forge.syncForgeJsonForOscillator (1);
    EXPECT_EQ (storedFor.size(), 1u);
    EXPECT_FALSE (forge.applyNextResult());
    EXPECT_EQ (forge.getLastAppliedForgeRequestId(), id);

    // Another table in its place (a Mutate of the Forge material): the same snapshot renders again.
    playing[0] = std::make_shared<WavetableSet>();
    // The snapshot in the state is unchanged, but currentForgeTable now returns a table the
    // hand-over did not install, which is enough for a new render.
    forge.syncForgeJsonForOscillator (1);
    EXPECT_EQ (storedFor.size(), 2u);
    ASSERT_TRUE (waitForResults (1));
    ASSERT_TRUE (forge.applyNextResult());

    // Another snapshot in the state renders; so does one whose render was dropped before it arrived.
    const auto other = forge.storeForgeSnapshot (named ("other"), 1);
    ASSERT_TRUE (waitForResults (1));
    forge.advanceForgeGenerationEpoch();
    forge.syncForgeJsonForOscillator (1);
    // The four calls are the first send, the render after the replaced table, the send of "other"
    // and the sync that renders it again.
    EXPECT_EQ (storedFor.size(), 4u);
    ASSERT_TRUE (waitForResults (1));
    ASSERT_TRUE (forge.applyNextResult());
    // The sync made a request of its own with a higher id; the id of the dropped send is not used
    // again.
    EXPECT_GT (forge.getLastAppliedForgeRequestId(), other);
    EXPECT_EQ (forge.getStoredForgeSnapshot (1).presetName, "other");
}

// A snapshot whose render takes long enough to be caught in the middle.
ForgeSnapshot slowSnapshot (const char* name)
{
    auto snapshot = named (name);
    for (auto& corner : snapshot.corners)
        corner.recipe = "Phase Scatter";
    return snapshot;
}

using RequestState = ForgeHandover::RequestState;

// Polls for an exact state. Rendering cannot be missed between two polls, since a request keeps
// that state after its render is done until the result is applied or dropped.
bool waitForState (const ForgeHandover& forge, int id, RequestState state)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (forge.getForgeRequestState (id) != state)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

TEST_F (ForgeHandoverAlone, EachRequestIsQueuedRenderingDroppedOrInstalled)
{
    // Refused and unknown ids count as dropped: a send that got 0 has failed.
    EXPECT_EQ (forge.getForgeRequestState (0), RequestState::dropped);
    EXPECT_EQ (forge.getForgeRequestState (41), RequestState::dropped);

    // Stored before the generator starts, so the request is certain to be still queued at the next
    // check.
    const auto slow = forge.storeForgeSnapshot (slowSnapshot ("slow"), 1);
    EXPECT_EQ (forge.getForgeRequestState (slow), RequestState::queued) << "the generator is not running yet";
    ASSERT_TRUE (forge.startGenerator().wasOk());
    ASSERT_TRUE (waitForState (forge, slow, RequestState::rendering));

    // Behind the running render a newer request supersedes the waiting one, not the running one.
    const auto superseded = forge.storeForgeSnapshot (named ("superseded"), 1);
    EXPECT_EQ (forge.getForgeRequestState (superseded), RequestState::queued);
    // Target 3 includes oscillator 1, so this request takes the place of the one waiting for
    // target 1. The slow render has already left the queue and runs on.
    const auto newest = forge.storeForgeSnapshot (named ("newest"), 3);
    EXPECT_EQ (forge.getForgeRequestState (superseded), RequestState::dropped);
    EXPECT_NE (forge.getForgeRequestState (slow), RequestState::dropped);

    // Two results and not three: the slow one and the newest. The superseded request does not
    // render.
    ASSERT_TRUE (waitForResults (2));
    EXPECT_EQ (forge.getForgeRequestState (newest), RequestState::rendering) << "rendered, waiting for the timer";
    ASSERT_TRUE (forge.applyNextResult());
    ASSERT_TRUE (forge.applyNextResult());
    EXPECT_EQ (forge.getForgeRequestState (slow), RequestState::installed);
    EXPECT_EQ (forge.getForgeRequestState (newest), RequestState::installed);
    EXPECT_EQ (forge.getForgeRequestState (superseded), RequestState::dropped);

    // A reset drops what waits and what renders at once.
    const auto running = forge.storeForgeSnapshot (slowSnapshot ("running"), 2);
    ASSERT_TRUE (waitForState (forge, running, RequestState::rendering));
    // Goes to the other oscillator than the running render, so the restart meets one request in
    // each state.
    const auto waiting = forge.storeForgeSnapshot (named ("waiting"), 1);
    ASSERT_TRUE (forge.restartForgeGenerator().wasOk());
    // Checked without waiting for the restart to finish, since the requests must count as dropped
    // as soon as the call returns.
    EXPECT_EQ (forge.getForgeRequestState (running), RequestState::dropped);
    EXPECT_EQ (forge.getForgeRequestState (waiting), RequestState::dropped);
}

TEST_F (ForgeHandoverAlone, AResetReturnsAtOnceWhileTheGeneratorFinishesAMutation)
{
    // A wavetable Mutate of a full table runs for hundreds of milliseconds and cannot be cut short; the
    // restart waits for it on a worker, never on the message thread.
    std::vector<float> noise ((size_t) 256 * 2048);
    // A fixed seed gives the same noise on each run. The line in the loop maps 0..1 to -1..1, so
    // 0.25 becomes -0.5.
    juce::Random random (7);
    for (auto& sample : noise)
        sample = random.nextFloat() * 2.0f - 1.0f;
    auto table = std::make_shared<WavetableSet>();
    ASSERT_TRUE (table->assignFrames (noise, "noise"));

    ASSERT_TRUE (forge.startGenerator().wasOk());
    OMBRIX::Forge::MutateJob job;
    job.source = table;
    job.amount = 0.8f;
    // The job goes straight into the queue, so the generator has to be woken separately.
    forge.getQueues().queueMutateJob (job);
    forge.wakeGenerator();
    std::this_thread::sleep_for (std::chrono::milliseconds (20)); // the generator takes it

    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto result = forge.restartForgeGenerator();
    const auto returnedAfterMs = juce::Time::getMillisecondCounterHiRes() - started;
    ASSERT_TRUE (result.wasOk());
    // The limit lies well below the length of the mutation, so a restart that waited for it on
    // this thread would exceed it.
    EXPECT_LT (returnedAfterMs, 50.0);

    // This check and the next depend on the restart still being under way, which the long mutation
    // sees to.
    EXPECT_EQ (forge.storeForgeSnapshot (named ("during"), 1), 0) << "nothing is queued while the reset runs";
    EXPECT_TRUE (forge.restartForgeGenerator().failed()) << "a second reset is refused at once";

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    while (forge.isForgeGeneratorRestarting() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    ASSERT_FALSE (forge.isForgeGeneratorRestarting());
    EXPECT_TRUE (forge.getForgeGeneratorStatus().wasOk());

    // The stopped mutation handed its job back empty, and the fresh loop renders.
    const auto mutated = forge.getQueues().takeNextMutateResult();
    // The job may have left no result at all; if there is one, it must carry no table.
    if (mutated.has_value())
    {
        EXPECT_EQ (mutated->result, nullptr);
    }
    const auto after = forge.storeForgeSnapshot (named ("after"), 1);
    ASSERT_TRUE (waitForResults (1));
    ASSERT_TRUE (forge.applyNextResult());
    EXPECT_EQ (forge.getForgeRequestState (after), RequestState::installed);
}

TEST_F (ForgeHandoverAlone, TheDraftIsTheDesignButOnlyTheSentRecipeRenders)
{
    EXPECT_TRUE (forge.getOscillatorForgeDesignJson (1).isEmpty());
    ASSERT_GT (forge.storeForgeSnapshot (named ("sent"), 3), 0);
    const auto sent = forge.getOscillatorForgeJson (1);
    EXPECT_EQ (forge.getOscillatorForgeDesignJson (2), sent) << "without a draft the design is the sent recipe";

    const auto draft = writeForgeSnapshotText (named ("draft"));
    // The draft goes to oscillator 1 alone, so oscillator 2 shows that its design still falls back
    // to the sent recipe.
    forge.setOscillatorForgeDraftJson (1, draft);
    EXPECT_EQ (forge.getOscillatorForgeDesignJson (1), draft);
    EXPECT_EQ (forge.getOscillatorForgeDesignJson (2), sent);
    EXPECT_EQ (forge.getOscillatorForgeJson (1), sent) << "the draft leaves the sent recipe alone";

    // A restore re-applies the sent recipe only.
    storedFor.clear();
    // The state now holds a sent recipe and a draft for oscillator 1, and the sync has to pick the
    // sent one.
    forge.syncForgeJsonFromState();
    EXPECT_EQ (forge.getStoredForgeSnapshot (1).presetName, "sent");

    // A Forge file loaded into the oscillator becomes its design.
    const juce::TemporaryFile file (".ombrixforge");
    ASSERT_TRUE (file.getFile().replaceWithText (writeForgeSnapshotText (named ("loaded"))));
    ASSERT_TRUE (forge.setOscillatorEngine (file.getFile(), 1));
    EXPECT_EQ (forge.getStoredForgeSnapshot (1).presetName, "loaded");
    // The load has replaced the earlier draft too: design and sent recipe are the same text again.
    EXPECT_EQ (forge.getOscillatorForgeDesignJson (1), forge.getOscillatorForgeJson (1));
    EXPECT_TRUE (forge.getOscillatorForgeJson (3).isEmpty());
}

TEST_F (ForgeHandoverAlone, AFileThatIsNotJsonChangesNothing)
{
    // A default File names no path, so there is nothing to read. The call reports false and
    // neither hook is called.
    EXPECT_FALSE (forge.setOscillatorEngine (juce::File(), 1));
    EXPECT_FALSE (forge.setOscillatorEngine (juce::File(), 3));
    EXPECT_EQ (soundChanges, 0);
    EXPECT_TRUE (storedFor.empty());
}
} // namespace
