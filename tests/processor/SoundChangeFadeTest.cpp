// A sound replaced under sounding voices: the fade on its own (a ramp to
// silence over 5 ms, then the signal to stop the voices, without allocating;
// a wait that gives up at once where no audio thread renders elsewhere, or
// where the audio thread is inside the host's call that restores), and
// through the processor as a player stepping through the factory library
// while holding a chord hears it, the audio running on a thread of its own:
// every neighbouring pair of presets, the second loaded on the message
// thread while the first plays 48, 55, 60 and 64, gives no block
// louder than either preset played alone (by more than 1 dB), nothing over
// full scale where neither goes over it, and no note that sounds on. The FX
// chain's tail: a change of the chain's structure under a ringing delay and
// reverb ramps the tail to silence with no step larger than the tail's own
// and holds the chain silent until the new one plays; a change that keeps the
// chain lets the tail ring on.
#include "processor/SoundChangeFade.h"

#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/StateTestHelpers.h"
#include "support/AllocationGuard.h"
#include "support/FactoryPresetPlayer.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <thread>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kBlocksHeld = 40;
constexpr int kBlocksAfter = 40;
constexpr int kMostBlocks = 4000;

juce::AudioBuffer<float> ones (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, numSamples);
    return buffer;
}
} // namespace

TEST (SoundChangeFade, RampsTheVoicesToSilenceInFiveMillisecondsThenAsksForThemToStop)
{
    SoundChangeFade fade;
    fade.prepare (kRate);
    const auto length = (int) std::lround (kRate * SoundChangeFade::kFadeSeconds);
    ASSERT_EQ (length, 240);

    EXPECT_FALSE (fade.beginBlock (true)) << "nothing asked for";
    fade.request();
    EXPECT_FALSE (fade.beginBlock (false)) << "silent voices have nothing to fade";
    EXPECT_FALSE (fade.beginBlock (true)) << "a request is taken once";

    fade.request();
    auto block = ones (100);
    {
        const ScopedAllocationCounter allocations;
        ASSERT_TRUE (fade.beginBlock (true));
        EXPECT_FALSE (fade.apply (block, 100)) << "the fade is longer than this block";
        EXPECT_EQ (allocations.count(), 0);
    }

    auto previous = 1.0f;
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_LT (block.getSample (0, i), previous) << i;
        EXPECT_EQ (block.getSample (1, i), block.getSample (0, i));
        previous = block.getSample (0, i);
    }

    // A second request while it runs does not start it over.
    fade.request();
    block = ones (200);
    ASSERT_TRUE (fade.beginBlock (true));
    EXPECT_TRUE (fade.apply (block, 200)) << "it ends in this block";
    EXPECT_LT (block.getSample (0, 0), previous);
    EXPECT_NEAR (block.getSample (0, 139), 0.0f, 1.0e-6f) << "silent at its 240th sample";
    for (int i = 140; i < 200; ++i)
        EXPECT_EQ (block.getSample (0, i), 0.0f) << i;

    EXPECT_FALSE (fade.isFading());
    EXPECT_FALSE (fade.beginBlock (true));

    // Rendered on this very thread: a restore here cannot wait for the next block, and does not.
    const auto start = juce::Time::getMillisecondCounter();
    EXPECT_FALSE (fade.waitUntilFaded (fade.request(), 1000));
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 50u);
}

TEST (SoundChangeFade, AChainThatChangesFadesItsTailThenStaysSilentUntilReleasedAndItsNewChainPlays)
{
    SoundChangeFade fade;
    fade.prepare (kRate);

    // A silent chain has no tail to fade, and a change that keeps the chain does not touch it.
    fade.request (true);
    EXPECT_FALSE (fade.beginBlock (false, false));
    fade.request (false);
    EXPECT_FALSE (fade.beginBlock (false, true));
    EXPECT_FALSE (fade.holdsChain());
    auto block = ones (100);
    fade.applyToChain (block, 100, 0);
    EXPECT_EQ (block.getSample (0, 99), 1.0f);

    // The chain rings: its output ramps down over 240 samples, the chain commands held meanwhile, and a
    // sample that is no number becomes silence.
    fade.request (true);
    block = ones (200);
    block.setSample (1, 10, std::numeric_limits<float>::quiet_NaN());
    {
        const ScopedAllocationCounter allocations;
        ASSERT_TRUE (fade.beginBlock (false, true));
        EXPECT_TRUE (fade.holdsChain());
        fade.applyToChain (block, 200, 0);
        EXPECT_EQ (allocations.count(), 0);
    }
    auto previous = 1.0f;
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_LT (block.getSample (0, i), previous) << i;
        previous = block.getSample (0, i);
    }
    EXPECT_EQ (block.getSample (1, 10), 0.0f);

    block = ones (200);
    ASSERT_TRUE (fade.beginBlock (false, true));
    fade.applyToChain (block, 200, 0);
    EXPECT_LT (block.getSample (0, 0), previous);
    EXPECT_NEAR (block.getSample (0, 39), 0.0f, 1.0e-6f) << "silent at its 240th sample";
    for (int i = 40; i < 200; ++i)
        EXPECT_EQ (block.getSample (0, i), 0.0f) << i;
    EXPECT_FALSE (fade.holdsChain()) << "the new chain may come in";

    // Silent until released and until the chain commands queued by then have been applied.
    for (const auto& [released, applied] : { std::pair { false, 5u }, std::pair { true, 4u } })
    {
        if (released)
            fade.releaseChain (5);
        block = ones (100);
        EXPECT_FALSE (fade.beginBlock (false, true));
        fade.applyToChain (block, 100, applied);
        EXPECT_EQ (block.getMagnitude (0, 100), 0.0f) << released << " " << applied;
    }
    // Then the chain comes in over the same length: a chain the restore kept after all has no step.
    block = ones (200);
    EXPECT_FALSE (fade.beginBlock (false, true));
    fade.applyToChain (block, 200, 5);
    EXPECT_NEAR (block.getSample (0, 0), 1.0f / 240.0f, 1.0e-6f);
    for (int i = 1; i < 200; ++i)
        EXPECT_GT (block.getSample (1, i), block.getSample (1, i - 1)) << i;
    block = ones (100);
    fade.applyToChain (block, 100, 5);
    EXPECT_NEAR (block.getSample (0, 39), 1.0f, 1.0e-6f) << "whole at its 240th sample";
    EXPECT_EQ (block.getSample (1, 99), 1.0f) << "the new chain plays";
}

TEST (SoundChangeFade, ARestoreWaitsForAnAudioThreadOfItsOwnToSilenceTheVoices)
{
    SoundChangeFade fade;
    fade.prepare (kRate);
    std::atomic<bool> stop { false };
    std::atomic<int> fadesEnded { 0 };
    std::atomic<int> chainFadeBlocks { 0 };
    std::thread audio ([&]
                       {
                           auto block = ones (kBlock);
                           while (! stop.load())
                           {
                               if (fade.beginBlock (true, true) && fade.apply (block, kBlock))
                               {
                                   fadesEnded.fetch_add (1);
                                   fade.voicesStopped();
                               }
                               if (fade.holdsChain())
                                   chainFadeBlocks.fetch_add (1);
                               fade.applyToChain (block, kBlock, 0);
                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           } });
    std::this_thread::sleep_for (std::chrono::milliseconds (20));

    EXPECT_TRUE (fade.waitUntilFaded (fade.request()));
    EXPECT_EQ (fadesEnded.load(), 1) << "the voices were stopped before the wait ended";
    EXPECT_EQ (chainFadeBlocks.load(), 0) << "the chain stays as it is";

    // Where the chain changes, the wait also ends only once the chain's tail has faded.
    EXPECT_TRUE (fade.waitUntilFaded (fade.request (true)));
    EXPECT_EQ (chainFadeBlocks.load(), 1);
    EXPECT_EQ (fadesEnded.load(), 2);
    stop.store (true);
    audio.join();
}

TEST (SoundChangeFade, AnAudioThreadCountsAsRenderingFor100MillisecondsAfterItsLastBlock)
{
    // Times after the block's start on the stepped counter: a window counted in seconds, or one a step
    // long, fails a row.
    std::atomic<juce::uint32> nowMs { 70000 };
    SoundChangeFade fade;
    fade.setClock ([&nowMs]
                   { return nowMs.load(); });
    fade.prepare (kRate);
    EXPECT_FALSE (fade.rendersElsewhere()) << "no block yet";

    std::thread audio ([&fade]
                       { fade.beginBlock (false); });
    audio.join();
    EXPECT_TRUE (fade.rendersElsewhere());

    const struct
    {
        juce::uint32 afterMs;
        bool rendering;
    } cases[] = { { 1, true }, { 99, true }, { 100, false }, { 5000, false } };

    for (const auto& c : cases)
    {
        nowMs = 70000 + c.afterMs;
        EXPECT_EQ (fade.rendersElsewhere(), c.rendering) << c.afterMs << " ms after the last block";
    }
}

TEST (SoundChangeFade, ARestoreDoesNotWaitWhileTheAudioThreadIsInsideTheHostsCallThatRestores)
{
    // A host that restores on its audio thread: the call hands the restore to another thread and waits for
    // it, so no block renders until it returns.
    SoundChangeFade fade;
    fade.prepare (kRate);
    std::atomic<bool> stop { false }, inCall { false }, leaveCall { false };
    std::atomic<int> fadesEnded { 0 };
    std::thread audio ([&]
                       {
                           auto block = ones (kBlock);
                           while (! stop.load())
                           {
                               if (fade.beginBlock (true) && fade.apply (block, kBlock))
                               {
                                   fadesEnded.fetch_add (1);
                                   fade.voicesStopped();
                               }
                               if (inCall.load())
                               {
                                   const SoundChangeFade::HostCall call (fade);
                                   while (! leaveCall.load())
                                       std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                   inCall.store (false);
                               }
                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           } });
    std::this_thread::sleep_for (std::chrono::milliseconds (20));

    // A call on this thread, which renders nothing, leaves the wait as it was.
    {
        const SoundChangeFade::HostCall call (fade);
        EXPECT_TRUE (fade.waitUntilFaded (fade.request()));
    }
    EXPECT_EQ (fadesEnded.load(), 1);

    inCall.store (true);
    std::this_thread::sleep_for (std::chrono::milliseconds (20));
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (fade.waitUntilFaded (fade.request())) << "no block can fade the voices meanwhile";
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, SoundChangeFade::kLongestWaitMs / 2.0);
    EXPECT_EQ (fadesEnded.load(), 1);

    // Once the call returns, the blocks after it play the fade.
    leaveCall.store (true);
    for (int i = 0; i < 1000 && fadesEnded.load() < 2; ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    EXPECT_EQ (fadesEnded.load(), 2);
    stop.store (true);
    audio.join();
}

namespace
{
/** A prepared processor whose dark chord, once let go, rings on through a wet delay (lane 0) and a long
    reverb (lane 1), and whatever else the case puts after them. */
struct RingingTail
{
    explicit RingingTail (const std::function<void (TarnwickAudioProcessor&)>& setUp = {})
    {
        processor.setPlayConfigDetails (0, 2, kRate, kBlock);
        processor.prepareToPlay (kRate, kBlock);
        processor.seedRandomSources (5);
        processor.getFxRack().addModuleAt (8, "Delay", 0);
        processor.getFxRack().addModuleAt (8, "Reverb", 1);
        setPlain (processor, "vavavovuz_0_delay_mix", 0.5f);
        setPlain (processor, "vavavovuz_0_delay_feedback", 0.6f);
        setPlain (processor, "vavavovuz_1_reverb_mix", 0.8f);
        setPlain (processor, "vavavovuz_1_reverb_size", 0.95f);
        // A dark chord, whose tail moves little from one sample to the next: a cut stands out.
        setPlain (processor, "FILTER1_CUTOFF", 300.0f);

        if (setUp)
            setUp (processor);
    }

    /** The chord held for 30 blocks, then let go and rung out for 30 more; the last 20 blocks. */
    juce::AudioBuffer<float> ringOut()
    {
        for (const auto note : { 48, 55, 60, 64 })
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
        render (30);
        for (const auto note : { 48, 55, 60, 64 })
            midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        render (10);
        return render (20);
    }

    /** The next blocks, one after the other. */
    juce::AudioBuffer<float> render (int blocks)
    {
        juce::AudioBuffer<float> out (2, blocks * kBlock);
        for (int b = 0; b < blocks; ++b)
        {
            processor.processBlock (block, midi);
            midi.clear();
            for (int c = 0; c < 2; ++c)
                out.copyFrom (c, b * kBlock, block, c, 0, kBlock);
        }
        return out;
    }

    TarnwickAudioProcessor processor;
    juce::AudioBuffer<float> block { 2, kBlock };
    juce::MidiBuffer midi;
};

/** The largest step from one sample to the next over both channels, from the sample before first on;
    first 0 counts the step from the last sample of before. */
float largestStep (const juce::AudioBuffer<float>& before, const juce::AudioBuffer<float>& after, int first, int end)
{
    auto largest = 0.0f;
    for (int c = 0; c < 2; ++c)
    {
        auto previous = first == 0 ? before.getSample (c, before.getNumSamples() - 1) : after.getSample (c, first - 1);
        for (int i = first; i < end; ++i)
        {
            largest = juce::jmax (largest, std::abs (after.getSample (c, i) - previous));
            previous = after.getSample (c, i);
        }
    }
    return largest;
}

float peakOf (const juce::AudioBuffer<float>& buffer, int start, int end)
{
    return juce::jmax (buffer.getMagnitude (0, start, end - start), buffer.getMagnitude (1, start, end - start));
}

/** The ringing sound itself, every value as it is, its chain edited. */
juce::MemoryBlock withChainEdited (TarnwickAudioProcessor& processor, const std::function<void (juce::ValueTree&)>& edit)
{
    auto state = processor.getSoundState().copyCurrentState();
    auto chain = state.getChildWithName ("VavavovuzChain");
    edit (chain);
    return blobOf (*state.createXml());
}

void swapTheModules (juce::ValueTree& chain) { chain.moveChild (1, 0, nullptr); }

/** The ringing sound itself with other filter envelope values: the same chain, another sound for the voices. */
juce::MemoryBlock sameChainOtherEnvelope (TarnwickAudioProcessor& processor)
{
    const char* const ids[] = { "FILTER_ATTACK", "FILTER_DECAY", "FILTER_SUSTAIN", "FILTER_RELEASE", "FILTER_HOLD", "FILTER_DELAY" };
    std::vector<float> was;
    for (const auto* id : ids)
    {
        was.push_back (plainValue (processor, id));
        setPlain (processor, id, 0.3f);
    }
    const auto blob = saveState (processor);
    for (size_t i = 0; i < was.size(); ++i)
        setPlain (processor, ids[i], was[i]);
    return blob;
}
} // namespace

TEST (SoundChangeFade, AChainChangedUnderARingingTailFadesTheTailOutAndAKeptChainRingsOn)
{
    using Processor = TarnwickAudioProcessor;
    struct Case
    {
        const char* name;
        std::function<void (Processor&)> setUp;
        std::function<juce::MemoryBlock (Processor&)> restored; ///< null: an undo
        bool chainChanges;
    };
    const auto chainEdited = [] (std::function<void (juce::ValueTree&)> edit)
    { return [edit] (Processor& processor)
      { return withChainEdited (processor, edit); }; };
    const Case cases[] = {
        { "a host restore with the reverb of another type", {}, chainEdited ([] (juce::ValueTree& chain)
                                                                             { chain.getChild (1).setProperty ("type", "Chorus", nullptr); }),
          true },
        { "a host restore with the modules the other way round", {}, chainEdited (swapTheModules), true },
        { "a host restore with a module added", {}, chainEdited ([] (juce::ValueTree& chain)
                                                                 { chain.appendChild (juce::ValueTree ("Slot", { { "type", "Phaser" }, { "id", "Phaser_90" }, { "bypass", 0 }, { "namespaceLane", 2 } }), nullptr); }),
          true },
        { "a host restore without the modules", {}, chainEdited ([] (juce::ValueTree& chain)
                                                                 { chain.removeAllChildren (nullptr); }),
          true },
        { "an undo of the module added last", [] (Processor& processor)
          { processor.getFxRack().addModuleAt (8, "Parallax", 2); },
          {},
          true },
        { "a host restore of the same chain with another envelope", {}, sameChainOtherEnvelope, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        RingingTail ringing (c.setUp), twin (c.setUp);
        const auto blob = c.restored ? c.restored (ringing.processor) : juce::MemoryBlock();
        const auto before = ringing.ringOut();
        twin.ringOut();
        const auto tailsOwnStep = largestStep (before, before, 1, before.getNumSamples());
        const auto tailPeak = peakOf (before, 0, before.getNumSamples());
        ASSERT_GT (tailPeak, 0.05f) << "the tail rings";

        // The change between two blocks, as an offline render makes it: the next block fades.
        const auto reverbBefore = ringing.processor.getFxRack().getFxEngine()->getSlot (1).module;
        if (c.restored)
            restore (ringing.processor, blob);
        else
            ringing.processor.getSoundState().undo();
        const auto after = ringing.render (40);
        const auto alone = twin.render (40);
        const auto length = (int) std::lround (kRate * SoundChangeFade::kFadeSeconds);

        const auto stepAtChange = largestStep (before, after, 0, 4 * kBlock);
        EXPECT_LE (stepAtChange, tailsOwnStep * 1.25f) << "the tail's own largest step is " << tailsOwnStep << ", its peak " << tailPeak;
        const auto* engine = ringing.processor.getFxRack().getFxEngine();
        EXPECT_EQ (engine->getNumModules() > 1 && engine->getSlot (1).module == reverbBefore, ! c.chainChanges);

        if (c.chainChanges)
        {
            EXPECT_GT (peakOf (after, 0, length / 8), 0.25f * tailPeak) << "the tail goes on into the ramp";
            EXPECT_LT (peakOf (after, length, after.getNumSamples()), 1.0e-6f) << "and from its end on is silent";
        }
        else
        {
            const auto level = juce::Decibels::gainToDecibels (peakOf (after, kBlock, after.getNumSamples()) / peakOf (alone, kBlock, alone.getNumSamples()));
            EXPECT_LT (std::abs (level), 1.0f) << "the tail rings on as without the restore";
        }
    }
}

TEST (SoundChangeFade, TheInitFadesTheRingingChainItEmptiesInsteadOfCuttingItsTailOff)
{
    // The init replaces the sound in place, not through a restore, and takes every module out: its
    // tail ended in a click where a restore of another chain fades it.
    RingingTail ringing;
    const auto before = ringing.ringOut();
    const auto tailsOwnStep = largestStep (before, before, 1, before.getNumSamples());
    const auto tailPeak = peakOf (before, 0, before.getNumSamples());
    ASSERT_GT (tailPeak, 0.05f) << "the tail rings";

    ASSERT_TRUE (ringing.processor.getPresetManager().loadInitPreset());
    const auto after = ringing.render (40);
    const auto length = (int) std::lround (kRate * SoundChangeFade::kFadeSeconds);
    EXPECT_LE (largestStep (before, after, 0, 4 * kBlock), tailsOwnStep * 1.25f) << "the tail's own largest step is " << tailsOwnStep;
    EXPECT_GT (peakOf (after, 0, length / 8), 0.25f * tailPeak) << "the tail goes on into the ramp";
    EXPECT_LT (peakOf (after, length, after.getNumSamples()), 1.0e-6f) << "and the emptied chain is silent after it";
    EXPECT_EQ (ringing.processor.getFxRack().getFxEngine()->getNumModules(), 0);
}

TEST (SoundChangeFade, ARestoreOfAnotherChainFadesTheTailTheAudioThreadOfItsOwnPlays)
{
    RingingTail ringing;
    const auto blob = withChainEdited (ringing.processor, swapTheModules);
    const auto before = ringing.ringOut();
    const auto tailsOwnStep = largestStep (before, before, 1, before.getNumSamples());

    // The host's audio thread, a block about every millisecond, while this thread restores.
    constexpr int kBlocks = 300;
    juce::AudioBuffer<float> played (2, kBlocks * kBlock);
    std::atomic<int> rendered { 0 };
    std::thread audio ([&]
                       {
                           for (int b = 0; b < kBlocks; ++b)
                           {
                               ringing.processor.processBlock (ringing.block, ringing.midi);
                               for (int c = 0; c < 2; ++c)
                                   played.copyFrom (c, b * kBlock, ringing.block, c, 0, kBlock);
                               rendered.store (b + 1);
                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           } });
    while (rendered.load() < 20)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    const auto restoreStart = rendered.load();
    restore (ringing.processor, blob);
    const auto restored = rendered.load();
    audio.join();
    ASSERT_LT (restored, kBlocks);

    const auto step = largestStep (before, played, 0, played.getNumSamples());
    EXPECT_LE (step, tailsOwnStep * 1.25f);
    EXPECT_GT (peakOf (played, restoreStart * kBlock, (restoreStart + 1) * kBlock), 0.05f) << "the tail rang as the restore began";
    EXPECT_LT (peakOf (played, restored * kBlock, played.getNumSamples()), 1.0e-6f) << "it had faded when the restore returned";
}

TEST (SoundChangeFade, EveryNeighbouringFactoryPairArrivesCleanlyUnderAHeldChord)
{
    ScopedTestFolder folder;
    ombrix::installFactoryPresets (folder.get(), ombrix::getEmbeddedFactoryPresetFiles(), ombrix::getShippedFactoryVersions());
    const auto presets = embeddedFactoryPresets();
    ASSERT_GE (presets.size(), 2u);
    const RenderSetup setup { kRate, kBlock, 2, 7 };

    RenderScore chord;
    for (const auto note : { 48, 55, 60, 64 })
        chord.noteOn (0, note, 100.0f / 127.0f);

    const auto blockPeaks = [] (const juce::AudioBuffer<float>& out)
    {
        std::vector<float> peaks;
        for (int start = 0; start < out.getNumSamples(); start += kBlock)
        {
            const auto length = juce::jmin (kBlock, out.getNumSamples() - start);
            peaks.push_back (juce::jmax (out.getMagnitude (0, start, length), out.getMagnitude (1, start, length)));
        }
        return peaks;
    };
    const auto largest = [] (const std::vector<float>& peaks)
    { return peaks.empty() ? 0.0f : *std::max_element (peaks.begin(), peaks.end()); };

    // Each preset on its own, the chord held as long as in the pairs.
    std::map<juce::String, float> ownPeak;
    for (const auto& preset : presets)
    {
        juce::String name;
        auto alone = loadInstalledFactoryPreset (folder.get().getChildFile (preset.fileName), setup, name);
        ownPeak[preset.fileName] = largest (blockPeaks (alone->render (chord, (kBlocksHeld + kBlocksAfter) * kBlock)));
    }

    for (size_t i = 0; i + 1 < presets.size(); ++i)
    {
        const auto& from = presets[i];
        const auto& to = presets[i + 1];
        SCOPED_TRACE (from.fileName + " -> " + to.fileName);

        juce::String name;
        auto harness = loadInstalledFactoryPreset (folder.get().getChildFile (from.fileName), setup, name);

        // The audio thread of a host, a block about every millisecond, while this thread (the message
        // thread) loads the next preset as the header's ">" does, the keys still down.
        std::vector<float> peaks ((size_t) kMostBlocks, 0.0f);
        std::atomic<int> rendered { 0 };
        std::atomic<bool> stop { false };
        std::thread audio ([&]
                           {
                               for (int b = 0; b < kMostBlocks && ! stop.load(); ++b)
                               {
                                   peaks[(size_t) b] = largest (blockPeaks (harness->render (b == 0 ? chord : RenderScore(), kBlock)));
                                   rendered.store (b + 1);
                                   std::this_thread::sleep_for (std::chrono::milliseconds (1));
                               } });
        const auto waitForBlocks = [&rendered] (int count)
        {
            while (rendered.load() < juce::jmin (count, kMostBlocks))
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        };

        waitForBlocks (kBlocksHeld);
        const auto loadStart = rendered.load();
        auto info = ombrix::readPresetMetadata (folder.get().getChildFile (to.fileName));
        info.sourceType = ombrix::PresetSourceType::Factory;
        juce::String error;
        const auto loaded = harness->getProcessor().getPresetManager().loadPreset (info, 0, &error);
        waitForBlocks (rendered.load() + kBlocksAfter);
        stop.store (true);
        audio.join();
        ASSERT_TRUE (loaded) << error;

        const auto bound = juce::jmax (ownPeak[from.fileName], ownPeak[to.fileName]);
        for (auto b = loadStart; b < rendered.load(); ++b)
        {
            const auto peak = peaks[(size_t) b];
            EXPECT_LE (peak, bound * juce::Decibels::decibelsToGain (1.0f))
                << "block " << b - loadStart << " from the load on peaks at " << peak << ", the presets alone at " << ownPeak[from.fileName]
                << " and " << ownPeak[to.fileName];
            if (bound <= 1.0f)
            {
                EXPECT_LE (peak, 1.0f) << "block " << b - loadStart << " from the load on goes over full scale";
            }
        }

        // Nothing sounds on from the chord: the keys are let go and the tails die away.
        RenderScore release;
        for (const auto note : { 48, 55, 60, 64 })
            release.noteOff (0, note);
        harness->render (release, kBlock);
        harness->render ({}, 40 * kBlock);
        auto sounding = 0;
        for (int v = 0; v < harness->getProcessor().getSynth().getNumVoices(); ++v)
            if (auto* voice = harness->getProcessor().getSynth().getVoice (v); voice != nullptr && voice->getCurrentlyPlayingNote() >= 0
                                                                               && voice->isKeyDown())
                ++sounding;
        EXPECT_EQ (sounding, 0) << "a note stuck";
    }
}

TEST (SoundChangeFade, TheArpeggiatorForgetsTheKeysItHeldWhenTheSoundIsReplaced)
{
    // Keys held through a sound change sound only when pressed again. An arpeggiator that kept them
    // played them on after the fade: in the old sound until the restore had written the new one (a
    // note that then rang on into the new sound), and in the new sound after it.
    ScopedTestFolder folder;
    ombrix::installFactoryPresets (folder.get(), ombrix::getEmbeddedFactoryPresetFiles(), ombrix::getShippedFactoryVersions());
    const auto file = folder.get().getChildFile ("Fracture_Loop.obxpreset");
    ASSERT_TRUE (file.existsAsFile()) << "a factory sound that arpeggiates";
    juce::String name;
    auto harness = loadInstalledFactoryPreset (file, { kRate, kBlock, 2, 7 }, name);
    const auto activeVoices = [&harness]
    {
        auto active = 0;
        auto& synth = harness->getProcessor().getSynth();
        for (int v = 0; v < synth.getNumVoices(); ++v)
            active += synth.getVoice (v) != nullptr && synth.getVoice (v)->isVoiceActive() ? 1 : 0;
        return active;
    };

    RenderScore chord;
    for (const auto note : { 48, 55, 60, 64 })
        chord.noteOn (0, note, 100.0f / 127.0f);
    harness->render (chord, kBlocksHeld * kBlock);
    ASSERT_GT (activeVoices(), 0) << "the arpeggiator plays the held chord";

    // The same sound again, loaded between two blocks as an offline render does: the next block fades
    // the voices and stops them, and nothing plays until a key goes down.
    auto info = ombrix::readPresetMetadata (file);
    info.sourceType = ombrix::PresetSourceType::Factory;
    juce::String error;
    ASSERT_TRUE (harness->getProcessor().getPresetManager().loadPreset (info, 0, &error)) << error;
    for (int b = 0; b < 60; ++b)
    {
        harness->render ({}, kBlock);
        EXPECT_EQ (activeVoices(), 0) << "block " << b << " after the load";
    }

    RenderScore again;
    again.noteOn (0, 60, 100.0f / 127.0f);
    harness->render (again, 20 * kBlock);
    EXPECT_GT (activeVoices(), 0) << "a key pressed again plays";
}
