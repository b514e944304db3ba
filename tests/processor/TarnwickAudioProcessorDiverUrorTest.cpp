// Diver Uror in the processor: an oscillator in Forge mode switched live plays
// its engine through every voice (with unison), the block is cut at the
// material runtime's hop boundaries, a modulation route moves a Diver Uror
// destination and the sound with it, and engines swapped again and again while
// sixteen voices play are freed only after every voice has stopped reading
// them: a voice that still crossfades from an engine always finds it
// published as the fading instance, and the audio stays finite and bounded.
#include "support/ProcessorFixture.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/voice/SynthVoice.h"
#include "support/AllocationGuard.h"

#include <cmath>
#include <vector>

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
} // namespace
