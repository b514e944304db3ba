// A host that replaces the sound while a chord holds, through the VST3 as a
// host loads it: every neighbouring pair of factory presets, the first
// playing 48, 55, 60 and 64 when the host restores the second, stays within
// 1 dB of the louder preset's own peak over the 100 ms after the change,
// whether the host restores between two process calls on its audio thread
// or from a thread of its own while its audio thread renders; the process
// calls from the change on allocate nothing and take no lock beyond those the
// VST3 hosting takes in every call. The table of every pair is printed.
#include "processor/state/StateTestHelpers.h"
#include "support/AllocationGuard.h"
#include "support/FactoryPresetPlayer.h"
#include "support/LockGuard.h"
#include "support/ScopedTestFolder.h"
#include "support/Vst3TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace
{
using namespace OMBRIX::Testing;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr int kBlocksHeld = 40;
constexpr int kChangeWindow = (int) (0.1 * kRate);
constexpr int kBlocksAfter = (kChangeWindow + kBlock - 1) / kBlock;
constexpr int kChord[] = { 48, 55, 60, 64 };

/** The built VST3, prepared for stereo blocks at 48 kHz, that plays a factory preset's state. */
struct HostedInstance
{
    explicit HostedInstance (const juce::MemoryBlock& pluginState)
    {
        juce::String error;
        plugin = loadOmbrixVst3 (kRate, kBlock, error);
        EXPECT_NE (plugin, nullptr) << error;

        if (plugin == nullptr)
            return;

        plugin->setPlayConfigDetails (0, 2, kRate, kBlock);
        plugin->prepareToPlay (kRate, kBlock);
        setState (pluginState);
        // A sample the preset plays comes back from the cache on the plug-in's own threads.
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }

    ~HostedInstance()
    {
        if (plugin != nullptr)
            plugin->releaseResources();
    }

    /** The host's restore of the plug-in's state blob, on the calling thread. */
    void setState (const juce::MemoryBlock& pluginState)
    {
        juce::MemoryBlock hostState;
        plugin->getStateInformation (hostState);
        const auto restored = withPluginState (hostState, pluginState);
        ASSERT_GT (restored.getSize(), 0u);
        plugin->setStateInformation (restored.getData(), (int) restored.getSize());
    }

    /** The host's blob that restores the plug-in's state blob, made ahead of the change. */
    juce::MemoryBlock hostStateFor (const juce::MemoryBlock& pluginState)
    {
        juce::MemoryBlock hostState;
        plugin->getStateInformation (hostState);
        return withPluginState (hostState, pluginState);
    }

    /** One process call with the chord's keys going down (or up); the block's peak over both channels. */
    float process (bool keysDown = false, bool keysUp = false)
    {
        juce::MidiBuffer midi;

        for (const auto note : kChord)
        {
            if (keysDown)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);
            if (keysUp)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        }

        buffer.clear();
        plugin->processBlock (buffer, midi);
        return juce::jmax (buffer.getMagnitude (0, 0, kBlock), buffer.getMagnitude (1, 0, kBlock));
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> buffer { 2, kBlock };
};

/** Who restores the state while the chord holds. */
enum class Restorer
{
    audioThreadBetweenBlocks,
    hostThreadWhileRendering
};

struct PairResult
{
    float peakAfter = 0.0f;
    int allocations = 0; ///< in the process calls from the change on
    int heldLocks = 0;   ///< the most locks one process call took while the chord held (the hosting's own)
    int changeLocks = 0; ///< the most one took from the change on
};

/** Runs the host's work on a thread of its own while this thread, the host's message thread, dispatches: the
    host side of a VST3 takes the message thread's lock for a state call. */
void onHostThread (const std::function<void()>& work)
{
    std::atomic<bool> done { false };
    std::thread host ([&]
                      {
                          work();
                          done.store (true); });

    while (! done.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    host.join();
}

/** The chord held on the first preset, the second restored, and the peak of the 100 ms from the change on. */
PairResult changeUnderTheChord (const juce::MemoryBlock& from, const juce::MemoryBlock& to, Restorer restorer)
{
    HostedInstance host (from);
    PairResult result;

    if (host.plugin == nullptr)
        return result;

    const auto restore = host.hostStateFor (to);
    // The VST3 hosting takes locks of its own in every process call, on both sides: a change may add none.
    const auto holdChord = [&host, &result]
    {
        for (int b = 0; b < kBlocksHeld; ++b)
        {
            const ScopedLockCounter locks;
            host.process (b == 0);
            result.heldLocks = juce::jmax (result.heldLocks, locks.count());
        }
    };
    const auto processCounted = [&host, &result]
    {
        const ScopedAllocationCounter allocations;
        const ScopedLockCounter locks;
        const auto peak = host.process();
        result.allocations += allocations.count();
        result.changeLocks = juce::jmax (result.changeLocks, locks.count());
        return peak;
    };

    if (restorer == Restorer::audioThreadBetweenBlocks)
    {
        // The host's audio thread restores between two of its process calls.
        onHostThread ([&]
                      {
                          holdChord();
                          host.plugin->setStateInformation (restore.getData(), (int) restore.getSize());

                          for (int b = 0; b < kBlocksAfter; ++b)
                              result.peakAfter = juce::jmax (result.peakAfter, processCounted()); });
        return result;
    }

    // The host's audio thread renders a block about every millisecond while a thread of its own restores;
    // the window runs from the block in which the restore began to 100 ms after the block in which it ended.
    std::atomic<bool> restoring { false }, restored { false }, held { false };
    std::thread audio ([&]
                       {
                           holdChord();
                           held.store (true);

                           while (! restoring.load())
                               std::this_thread::sleep_for (std::chrono::microseconds (200));

                           for (auto after = 0; after < kBlocksAfter;)
                           {
                               const auto ended = restored.load();
                               result.peakAfter = juce::jmax (result.peakAfter, processCounted());
                               after += ended ? 1 : 0;
                               std::this_thread::sleep_for (std::chrono::milliseconds (1));
                           } });

    onHostThread ([&]
                  {
                      while (! held.load())
                          std::this_thread::sleep_for (std::chrono::microseconds (200));

                      restoring.store (true);
                      host.plugin->setStateInformation (restore.getData(), (int) restore.getSize());
                      restored.store (true); });
    audio.join();
    return result;
}

/** The loaded preset alone: the loudest block of the chord held for 3 s, longer than any change's render (an
    arpeggio at random reaches its loudest only over its whole pattern). */
float ownPeak (RenderHarness& loaded)
{
    RenderScore chord;

    for (const auto note : kChord)
        chord.noteOn (0, note, 100.0f / 127.0f);

    const auto played = loaded.render (chord, (int) (3.0 * kRate));
    auto peak = 0.0f;

    for (int start = 0; start < played.getNumSamples(); start += kBlock)
    {
        const auto length = juce::jmin (kBlock, played.getNumSamples() - start);
        peak = juce::jmax (peak, played.getMagnitude (0, start, length), played.getMagnitude (1, start, length));
    }

    return peak;
}

float decibels (float gain) { return juce::Decibels::gainToDecibels (gain, -200.0f); }
} // namespace

TEST (SoundChangeFadeVst3, EveryNeighbouringFactoryPairFadesWhicheverHostThreadRestoresIt)
{
    ScopedTestFolder folder;
    ombrix::installFactoryPresets (folder.get(), ombrix::getEmbeddedFactoryPresetFiles(), ombrix::getShippedFactoryVersions());
    const auto presets = embeddedFactoryPresets();
    ASSERT_GE (presets.size(), 2u);

    // Each preset's state as the program saves it once it has loaded the preset from the library, and its
    // own peak as that program plays it.
    std::vector<juce::MemoryBlock> states;
    std::vector<float> peaks;

    for (const auto& preset : presets)
    {
        juce::String name;
        auto loaded = loadInstalledFactoryPreset (folder.get().getChildFile (preset.fileName), { kRate, kBlock, 2, 7 }, name);
        states.push_back (saveState (loaded->getProcessor()));
        peaks.push_back (ownPeak (*loaded));
    }

    const std::pair<Restorer, const char*> restorers[] = { { Restorer::audioThreadBetweenBlocks, "the audio thread between two blocks" },
                                                           { Restorer::hostThreadWhileRendering, "a host thread while the audio thread renders" } };

    for (const auto& [restorer, who] : restorers)
    {
        std::printf ("Restored by %s: pair, peak in the 100 ms after the change, each preset's own peak, dB over the louder\n", who);

        for (size_t i = 0; i + 1 < presets.size(); ++i)
        {
            const auto pair = presets[i].fileName.upToLastOccurrenceOf (".", false, false) + " -> "
                              + presets[i + 1].fileName.upToLastOccurrenceOf (".", false, false);
            SCOPED_TRACE (pair + ", restored by " + who);
            const auto result = changeUnderTheChord (states[i], states[i + 1], restorer);
            const auto louder = juce::jmax (peaks[i], peaks[i + 1]);
            const auto over = decibels (result.peakAfter) - decibels (louder);
            std::printf ("  %-48s %.3f  %.3f  %.3f  %+.1f dB\n", pair.toRawUTF8(), result.peakAfter, peaks[i], peaks[i + 1], over);

            EXPECT_LE (over, 1.0f) << "the change peaks at " << result.peakAfter << ", the presets alone at " << peaks[i]
                                   << " and " << peaks[i + 1];
            EXPECT_EQ (result.allocations, 0);
            EXPECT_LE (result.changeLocks, result.heldLocks);
        }
    }

    std::fflush (stdout);
}
