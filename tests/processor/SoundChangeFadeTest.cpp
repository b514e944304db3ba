// A sound replaced under sounding voices: the fade on its own (a ramp to
// silence over 5 ms, then the signal to stop the voices, without allocating;
// a wait that gives up at once where no audio thread renders elsewhere), and
// through the processor as a player stepping through the factory library
// while holding a chord hears it, the audio running on a thread of its own:
// every neighbouring pair of presets, the second loaded on the message
// thread while the first plays 48, 55, 60 and 64, gives no block
// louder than either preset played alone (by more than 1 dB), nothing over
// full scale where neither goes over it, and no note that sounds on.
#include "processor/SoundChangeFade.h"

#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "support/AllocationGuard.h"
#include "support/FactoryPresetPlayer.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <thread>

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

TEST (SoundChangeFade, ARestoreWaitsForAnAudioThreadOfItsOwnToSilenceTheVoices)
{
    SoundChangeFade fade;
    fade.prepare (kRate);
    std::atomic<bool> stop { false };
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
                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           } });
    std::this_thread::sleep_for (std::chrono::milliseconds (20));

    EXPECT_TRUE (fade.waitUntilFaded (fade.request()));
    EXPECT_EQ (fadesEnded.load(), 1) << "the voices were stopped before the wait ended";
    stop.store (true);
    audio.join();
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
