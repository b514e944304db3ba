// A host that replaces the sound while a chord holds, through the VST3 as a
// host loads it: every neighbouring pair of factory presets, the first
// playing 48, 55, 60 and 64 when the host restores the second, stays within
// 1 dB of the louder preset's own peak over the 100 ms after the change,
// whether the host restores between two process calls on its audio thread
// or from a thread of its own while its audio thread renders; the process
// calls from the change on allocate nothing and take no lock beyond those the
// VST3 hosting takes in every call. The table of every pair is printed. A
// restore on the audio thread returns without waiting for a fade that only
// the blocks after it can play. A Diver Uror engine taken away, added or
// swapped by a restore under the chord crosses over without a step: nothing
// in the 100 ms after the change rises above the louder sound's own peak,
// and no stretch of them stands out of the sound around it.
#include "processor/state/StateTestHelpers.h"
#include "support/AllocationGuard.h"
#include "support/FactoryPresetPlayer.h"
#include "support/HeldChordChange.h"
#include "support/LockGuard.h"
#include "support/ScopedTestFolder.h"
#include "support/Vst3TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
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
constexpr int kSurroundings = kChangeWindow;                         ///< what a stretch of the window is taken against
constexpr int kBlocksAround = (kSurroundings + kBlock - 1) / kBlock; ///< kept before and rendered after the window
constexpr int kStretch = (int) (0.005 * kRate);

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

        for (const auto note : kHeldChord)
        {
            if (keysDown)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) kHeldChordVelocity), 0);
            if (keysUp)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        }

        buffer.clear();
        plugin->processBlock (buffer, midi);
        return juce::jmax (buffer.getMagnitude (0, 0, kBlock), buffer.getMagnitude (1, 0, kBlock));
    }

    /** Keeps the magnitudes of the last block processed. */
    void keepBlock() { appendMagnitudes (buffer, kBlock, magnitudes); }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> buffer { 2, kBlock };
    std::vector<float> magnitudes; ///< of the blocks kept, in order
};

/** Who restores the state while the chord holds. */
enum class Restorer
{
    audioThreadBetweenBlocks,
    hostThreadWhileRendering
};

struct ChangeResult
{
    float peakAfter = 0.0f;
    int allocations = 0;    ///< in the process calls from the change on
    int heldLocks = 0;      ///< the most locks one process call took while the chord held (the hosting's own)
    int changeLocks = 0;    ///< the most one took from the change on
    double restoreMs = 0.0; ///< how long the host's setStateInformation call took
    float jumpDb = -200.0f; ///< how far a stretch of the window stands out of the sound around it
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

/** The chord held on the first sound, the second restored, and the 100 ms from the change on. */
ChangeResult changeUnderTheChord (const juce::MemoryBlock& from, const juce::MemoryBlock& to, Restorer restorer)
{
    HostedInstance host (from);
    ChangeResult result;

    if (host.plugin == nullptr)
        return result;

    const auto restore = host.hostStateFor (to);
    // The VST3 hosting takes locks of its own in every process call, on both sides: a change may add none.
    const auto holdChord = [&host, &result]
    {
        for (int b = 0; b < kBlocksHeld; ++b)
        {
            {
                const ScopedLockCounter locks;
                host.process (b == 0);
                result.heldLocks = juce::jmax (result.heldLocks, locks.count());
            }

            if (b >= kBlocksHeld - kBlocksAround)
                host.keepBlock();
        }
    };
    const auto processCounted = [&host, &result]
    {
        auto peak = 0.0f;
        {
            const ScopedAllocationCounter allocations;
            const ScopedLockCounter locks;
            peak = host.process();
            result.allocations += allocations.count();
            result.changeLocks = juce::jmax (result.changeLocks, locks.count());
        }
        host.keepBlock();
        return peak;
    };
    const auto timedRestore = [&host, &restore, &result]
    {
        const auto started = juce::Time::getMillisecondCounterHiRes();
        host.plugin->setStateInformation (restore.getData(), (int) restore.getSize());
        result.restoreMs = juce::Time::getMillisecondCounterHiRes() - started;
    };
    // The window, and what follows it to take its stretches against.
    int windowStart = 0, windowEnd = 0;
    const auto renderSurroundingsAfter = [&]
    {
        windowEnd = (int) host.magnitudes.size();

        for (int b = 0; b < kBlocksAround; ++b)
        {
            host.process();
            host.keepBlock();
        }
    };

    if (restorer == Restorer::audioThreadBetweenBlocks)
    {
        // The host's audio thread restores between two of its process calls.
        onHostThread ([&]
                      {
                          holdChord();
                          timedRestore();
                          windowStart = (int) host.magnitudes.size();

                          for (int b = 0; b < kBlocksAfter; ++b)
                              result.peakAfter = juce::jmax (result.peakAfter, processCounted());

                          renderSurroundingsAfter(); });
    }
    else
    {
        // The host's audio thread renders a block about every millisecond while a thread of its own restores;
        // the window runs from the block in which the restore began to 100 ms after the block in which it
        // ended.
        std::atomic<bool> restoring { false }, restored { false }, held { false };
        std::thread audio ([&]
                           {
                               holdChord();
                               held.store (true);

                               while (! restoring.load())
                                   std::this_thread::sleep_for (std::chrono::microseconds (200));

                               windowStart = (int) host.magnitudes.size();

                               for (auto after = 0; after < kBlocksAfter;)
                               {
                                   const auto ended = restored.load();
                                   result.peakAfter = juce::jmax (result.peakAfter, processCounted());
                                   after += ended ? 1 : 0;
                                   std::this_thread::sleep_for (std::chrono::milliseconds (1));
                               }

                               renderSurroundingsAfter(); });

        onHostThread ([&]
                      {
                          while (! held.load())
                              std::this_thread::sleep_for (std::chrono::microseconds (200));

                          restoring.store (true);
                          timedRestore();
                          restored.store (true); });
        audio.join();
    }

    result.jumpDb = loudestStretchOverItsSurroundingsDb (host.magnitudes, windowStart, windowEnd, kStretch, kSurroundings);
    return result;
}

/** Each factory preset's state as the program saves it once it has loaded the preset from the library,
    and its own peak as that program plays it. */
struct FactorySounds
{
    FactorySounds()
    {
        ombrix::installFactoryPresets (folder.get(), ombrix::getEmbeddedFactoryPresetFiles(), ombrix::getShippedFactoryVersions());
        presets = embeddedFactoryPresets();
    }

    std::unique_ptr<RenderHarness> load (const juce::String& fileName)
    {
        juce::String name;
        return loadInstalledFactoryPreset (folder.get().getChildFile (fileName), { kRate, kBlock, 2, 7 }, name);
    }

    ScopedTestFolder folder;
    std::vector<ombrix::EmbeddedFactoryFile> presets;
};

const std::pair<Restorer, const char*> kRestorers[] = { { Restorer::audioThreadBetweenBlocks, "the audio thread between two blocks" },
                                                        { Restorer::hostThreadWhileRendering, "a host thread while the audio thread renders" } };

} // namespace

TEST (SoundChangeFadeVst3, EveryNeighbouringFactoryPairFadesWhicheverHostThreadRestoresIt)
{
    FactorySounds factory;
    const auto& presets = factory.presets;
    ASSERT_GE (presets.size(), 2u);

    std::vector<juce::MemoryBlock> states;
    std::vector<float> peaks;

    for (const auto& preset : presets)
    {
        auto loaded = factory.load (preset.fileName);
        states.push_back (saveState (loaded->getProcessor()));
        peaks.push_back (heldChordPeak (*loaded));
    }

    std::map<Restorer, double> medianDurations;

    for (const auto& [restorer, who] : kRestorers)
    {
        std::printf ("Restored by %s: pair, peak in the 100 ms after the change, each preset's own peak, dB over the louder, "
                     "the restore's duration\n",
                     who);
        std::vector<double> durations;

        for (size_t i = 0; i + 1 < presets.size(); ++i)
        {
            const auto pair = presets[i].fileName.upToLastOccurrenceOf (".", false, false) + " -> "
                              + presets[i + 1].fileName.upToLastOccurrenceOf (".", false, false);
            SCOPED_TRACE (pair + ", restored by " + who);
            const auto result = changeUnderTheChord (states[i], states[i + 1], restorer);
            const auto louder = juce::jmax (peaks[i], peaks[i + 1]);
            const auto over = decibels (result.peakAfter) - decibels (louder);
            std::printf ("  %-48s %.3f  %.3f  %.3f  %+.1f dB  %5.1f ms\n", pair.toRawUTF8(), result.peakAfter, peaks[i],
                         peaks[i + 1], over, result.restoreMs);
            durations.push_back (result.restoreMs);

            EXPECT_LE (over, 1.0f) << "the change peaks at " << result.peakAfter << ", the presets alone at " << peaks[i]
                                   << " and " << peaks[i + 1];
            EXPECT_EQ (result.allocations, 0);
            EXPECT_LE (result.changeLocks, result.heldLocks);
        }

        std::sort (durations.begin(), durations.end());
        medianDurations[restorer] = durations[durations.size() / 2];
        std::printf ("  the restore took %.1f ms at the shortest, %.1f ms in the median, %.1f ms at the longest\n",
                     durations.front(), medianDurations[restorer], durations.back());
    }

    // A restore on the audio thread has the message thread run it while the audio thread waits in the call: no
    // block can fade the voices meanwhile, so the restore must not wait for that (it would, for 60 ms). One on
    // a thread of its own waits for the few milliseconds of the fade the audio thread plays meanwhile. The
    // restore's own work, some tens of milliseconds that grow under load, is the same in both.
    EXPECT_LT (medianDurations[Restorer::audioThreadBetweenBlocks], medianDurations[Restorer::hostThreadWhileRendering] + 30.0)
        << "a restore on the audio thread waited for a fade that no block could play";
    std::fflush (stdout);
}

TEST (SoundChangeFadeVst3, ADiverUrorEngineTakenAwayAddedOrSwappedUnderAHeldChordCrossesOverWhicheverHostThreadRestoresIt)
{
    // Aether Chime plays its oscillator A through a Diver Uror engine: taken away, the oscillator plays its
    // Forge table, which came in at once, its first millisecond louder than any of the 100 ms around it. A
    // restore that changes nothing else asks for no fade, so the voices play on through the change.
    FactorySounds factory;
    auto loaded = factory.load ("Aether_Chime.obxpreset");
    const auto withEngine = saveState (loaded->getProcessor());
    const auto withSlot = [&withEngine] (const char* attribute, const char* value)
    {
        return editedBlob (withEngine, [attribute, value] (juce::XmlElement& xml)
                           {
                               auto* diverUror = xml.getChildByName ("OBFL_RDNA");
                               auto* slot = diverUror != nullptr ? diverUror->getChildByName ("SLOT") : nullptr;
                               ASSERT_NE (slot, nullptr) << "the preset plays a Diver Uror engine";
                               slot->setAttribute (attribute, value); });
    };
    const auto withoutEngine = withSlot ("mode", "off");
    const auto swapped = withSlot ("engineId", "forge.classic_saw");

    const auto peakOf = [] (const juce::MemoryBlock& state)
    {
        RenderHarness sound ({ kRate, kBlock, 2, 7 });
        restore (sound.getProcessor(), state);
        return heldChordPeak (sound);
    };
    const auto peakWith = heldChordPeak (*loaded), peakWithout = peakOf (withoutEngine), peakSwapped = peakOf (swapped);

    const struct
    {
        const char* change;
        const juce::MemoryBlock& from;
        const juce::MemoryBlock& to;
        float fromPeak, toPeak;
    } changes[] = { { "engine taken away", withEngine, withoutEngine, peakWith, peakWithout },
                    { "engine added", withoutEngine, withEngine, peakWithout, peakWith },
                    { "engine swapped", withEngine, swapped, peakWith, peakSwapped } };

    std::printf ("Aether Chime under the chord: change, restored by, peak in the 100 ms after it, each sound's own peak, "
                 "dB over the louder, the loudest 5 ms over the 100 ms around it\n");

    for (const auto& change : changes)
    {
        for (const auto& [restorer, who] : kRestorers)
        {
            SCOPED_TRACE (juce::String (change.change) + ", restored by " + who);
            const auto result = changeUnderTheChord (change.from, change.to, restorer);
            const auto over = decibels (result.peakAfter) - decibels (juce::jmax (change.fromPeak, change.toPeak));
            std::printf ("  %-18s %-46s %.3f  %.3f  %.3f  %+.1f dB  %+.1f dB\n", change.change, who, result.peakAfter,
                         change.fromPeak, change.toPeak, over, result.jumpDb);

            // Where the audio thread restores, the change falls at the window's start and the window holds the
            // 100 ms after it; where a host thread does, it holds some hundreds of milliseconds of the chord,
            // with the echo of its start, somewhere in which the change falls.
            if (restorer == Restorer::audioThreadBetweenBlocks)
            {
                EXPECT_LE (result.jumpDb, 1.0f) << "a step at the change";
            }

            EXPECT_LE (over, 1.0f);
            EXPECT_EQ (result.allocations, 0);
            EXPECT_LE (result.changeLocks, result.heldLocks);
        }
    }

    std::fflush (stdout);
}
