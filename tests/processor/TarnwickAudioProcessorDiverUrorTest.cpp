// Diver Uror in the processor: an oscillator in Forge mode switched live plays
// its engine through every voice (with unison), the block is cut at the
// material runtime's hop boundaries, a modulation route moves a Diver Uror
// destination and the sound with it, and engines swapped again and again while
// sixteen voices play are freed only after every voice has stopped reading
// them: a voice that still crossfades from an engine always finds it
// published as the fading instance, and the audio stays finite and bounded.
// A factory sound's engine switched off, on or swapped live under a held
// chord crosses over without a step.
#include "support/ProcessorFixture.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/voice/SynthVoice.h"
#include "processor/state/FactoryPresetInstall.h"
#include "support/AllocationGuard.h"
#include "support/FactoryPresetPlayer.h"
#include "support/HeldChordChange.h"
#include "support/ScopedTestFolder.h"

#include <algorithm>
#include <functional>

#include <cmath>
#include <vector>

using namespace OMBRIX::Voice;

namespace
{
class DiverUrorProcessor : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        setParameter ("OSC1_ENGINE_TYPE", 1.0f);
        setParameter ("osc1_forge_mode", 1.0f);
        setParameter ("OSC1_UNISON_VOICES", 4.0f);
        setParameter ("MIX", 0.0f);
    }

    obfl::RdnaCoordinator& coordinator() { return processor->getDiverUrorCoordinator(); }
    juce::ValueTree state() { return processor->parameters.state; }

    /** Peak of both channels of the last block; fails on a sample that is not finite. */
    float peak()
    {
        auto largest = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto x = buffer.getSample (c, i);
                EXPECT_TRUE (std::isfinite (x));
                largest = std::fmax (largest, std::abs (x));
            }
        return largest;
    }

    /** Every voice that will read a fading engine finds it published by the coordinator. */
    void expectFadingEnginesPublished()
    {
        const auto& out = coordinator().getOutput (0);

        for (int v = 0; v < processor->getSynth().getNumVoices(); ++v)
        {
            const auto* voice = dynamic_cast<SynthVoice*> (processor->getSynth().getVoice (v));
            ASSERT_NE (voice, nullptr);

            for (int k = 0; k < 16; ++k)
            {
                const auto& slot = voice->getForgeLiveVoice().getSlot (0, k);

                if (slot.fadeRemaining > 0)
                {
                    ASSERT_NE (out.previousInstance, nullptr) << "voice " << v << " fades from a retired engine";
                    EXPECT_EQ (out.previousInstance->serial, slot.retiringIdentity);
                }
            }
        }
    }
};

TEST_F (DiverUrorProcessor, ALiveOscillatorPlaysItsEngineInHopAlignedSubBlocks)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 0);
    render (midi);
    const auto forgeTable = peak();

    ASSERT_TRUE (coordinator().setOscLiveEnabled (state(), 0, true));
    render();
    EXPECT_TRUE (coordinator().isHopAlignedRendering());
    EXPECT_EQ (coordinator().getOutput (0).instance->engineId, "forge.classic_saw");

    auto loudest = 0.0f;
    for (int b = 0; b < 20; ++b)
    {
        render();
        loudest = std::fmax (loudest, peak());
    }

    EXPECT_GT (loudest, 0.01f) << "the engine sounds (the Forge table alone peaked at " << forgeTable << ")";
    EXPECT_GT (coordinator().voiceCounters[0].engineRenders.load(), 0u);
    EXPECT_EQ (coordinator().getSamplePosition() % 256, (std::uint64_t) (22 * 512) % 256);

    // The voices render the engine without allocating.
    const OMBRIX::Testing::ScopedAllocationCounter allocations;
    render();
    EXPECT_EQ (allocations.count(), 0);
}

TEST_F (DiverUrorProcessor, AModulationRouteDrivesADiverUrorDestination)
{
    ASSERT_TRUE (coordinator().selectEngine (state(), 0, "hme"));
    ASSERT_TRUE (coordinator().setOscLiveEnabled (state(), 0, true));
    setParameter ("FL_A_P11", 0.5f); // odd and even partials alike

    auto largestLive = 0.0f;
    const auto hold = [this, &largestLive]
    {
        std::vector<float> left;
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 0);

        for (int b = 0; b < 30; ++b)
        {
            render (midi);
            midi.clear();
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
            largestLive = std::fmax (largestLive, std::abs (coordinator().getLiveValue (0, 10)));
        }

        midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        render (midi);
        for (int b = 0; b < 40; ++b)
            render();
        return left;
    };

    const auto plain = hold();
    EXPECT_EQ (largestLive, 0.0f);

    // LFO1 at full depth into Diver Uror A 11, the odd/even balance.
    setParameter ("MOD1_SRC", 1.0f);
    setParameter ("MOD1_FL_DST", 11.0f);
    setParameter ("MOD1_DEPTH", 1.0f);
    const auto modulated = hold();
    EXPECT_GT (largestLive, 0.1f) << "the block's value moved";

    auto difference = 0.0, energy = 0.0;
    for (size_t i = 0; i < plain.size(); ++i)
    {
        difference += std::abs ((double) plain[i] - modulated[i]);
        energy += std::abs ((double) plain[i]);
    }
    EXPECT_GT (difference, 0.05 * energy) << "and the sound with it";
}

TEST_F (DiverUrorProcessor, EnginesSwappedWhileSixteenVoicesPlayAreFreedOnlyAfterTheVoicesLetGo)
{
    ASSERT_TRUE (coordinator().setOscLiveEnabled (state(), 0, true));

    juce::MidiBuffer midi;
    for (int n = 0; n < 16; ++n)
        midi.addEvent (juce::MidiMessage::noteOn (1, 40 + 2 * n, (juce::uint8) 90), n);

    render (midi, 256);
    const char* const engines[] = { "hme", "forge.glassy_pad", "forge.classic_saw", "hme", "forge.fm_growl" };
    auto swaps = 0;

    for (int b = 0; b < 120; ++b)
    {
        // Blocks of varied lengths, swaps at varied points, the timer's collection now and then.
        if (b % 3 == 0)
        {
            ASSERT_TRUE (coordinator().selectEngine (state(), 0, engines[swaps % 5]));
            ++swaps;
        }

        if (b % 2 == 1)
            coordinator().deleteRetiredEngines();

        render (b % 4 == 0 ? 64 : (b % 4 == 1 ? 512 : 100));
        expectFadingEnginesPublished();
        EXPECT_LT (peak(), 8.0f) << "block " << b;
    }

    EXPECT_GT (coordinator().voiceCounters[0].crossfadeRenders.load(), 0u);
    EXPECT_EQ (processor->getSynth().getNumVoices(), 16);
}

TEST (DiverUrorLiveChange, AFactorySoundsEngineSwitchedOffOnOrSwappedUnderAHeldChordCrossesOverWithoutAStep)
{
    // Aether Chime plays oscillator A through a Diver Uror engine; switched off, the oscillator plays its
    // Forge table, which came in at once, its first millisecond louder than any of the 100 ms around it.
    using namespace OMBRIX::Testing;
    using Change = std::function<void (obfl::RdnaCoordinator&, juce::ValueTree)>;
    constexpr double rate = 48000.0;
    constexpr int block = 512, blocksHeld = 40;
    constexpr int window = (int) (0.1 * rate), blocksAround = (window + block - 1) / block;

    ScopedTestFolder folder;
    ombrix::installFactoryPresets (folder.get(), ombrix::getEmbeddedFactoryPresetFiles(), ombrix::getShippedFactoryVersions());
    const auto sound = [&folder] (const Change& made)
    {
        juce::String name;
        auto loaded = loadInstalledFactoryPreset (folder.get().getChildFile ("Aether_Chime.obxpreset"), { rate, block, 2, 7 }, name);
        auto& processor = loaded->getProcessor();
        made (processor.getDiverUrorCoordinator(), processor.parameters.state);
        return loaded;
    };
    const Change asLoaded = [] (obfl::RdnaCoordinator&, juce::ValueTree) {};
    const Change off = [] (obfl::RdnaCoordinator& c, juce::ValueTree state)
    { ASSERT_TRUE (c.setOscLiveEnabled (state, 0, false)); };
    const Change on = [] (obfl::RdnaCoordinator& c, juce::ValueTree state)
    { ASSERT_TRUE (c.setOscLiveEnabled (state, 0, true)); };
    const Change swap = [] (obfl::RdnaCoordinator& c, juce::ValueTree state)
    { ASSERT_TRUE (c.selectEngine (state, 0, "forge.classic_saw")); };

    const struct
    {
        const char* change;
        const Change& before;
        const Change& made;
    } changes[] = { { "switched off", asLoaded, off }, { "switched on", off, on }, { "engine chosen", asLoaded, swap } };

    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.change);
        const auto fromPeak = heldChordPeak (*sound (change.before));
        const auto toPeak = heldChordPeak (*sound ([&change] (obfl::RdnaCoordinator& c, juce::ValueTree state)
                                                   {
                                                       change.before (c, state);
                                                       change.made (c, state); }));

        auto played = sound (change.before);
        RenderScore chord;
        for (const auto note : kHeldChord)
            chord.noteOn (0, note, (float) kHeldChordVelocity / 127.0f);

        std::vector<float> magnitudes;
        const auto held = played->render (chord, blocksHeld * block);
        const auto before = (blocksHeld - blocksAround) * block;
        appendMagnitudes (held, held.getNumSamples(), magnitudes);
        magnitudes.erase (magnitudes.begin(), magnitudes.begin() + before);

        // The player's change on the message thread, between two blocks.
        auto& processor = played->getProcessor();
        change.made (processor.getDiverUrorCoordinator(), processor.parameters.state);
        const auto changedAt = (int) magnitudes.size();
        appendMagnitudes (played->render ({}, window + blocksAround * block), window + blocksAround * block, magnitudes);

        const auto peakAfter = *std::max_element (magnitudes.begin() + changedAt, magnitudes.begin() + changedAt + window);
        const auto over = decibels (peakAfter) - decibels (juce::jmax (fromPeak, toPeak));
        const auto jump = loudestStretchOverItsSurroundingsDb (magnitudes, changedAt, changedAt + window, (int) (0.005 * rate), window);
        std::printf ("Aether Chime's engine %-14s peak %.3f in the 100 ms after, alone %.3f and %.3f (%+.1f dB), the loudest "
                     "5 ms %+.1f dB over the 100 ms around it\n",
                     change.change, peakAfter, fromPeak, toPeak, over, jump);

        EXPECT_LE (jump, 1.0f) << "a step at the change";
        EXPECT_LE (over, 1.0f);
    }
}
} // namespace
