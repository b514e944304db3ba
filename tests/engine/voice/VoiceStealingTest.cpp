// Voice stealing without allocation: across random mixes of held, released
// and pedal-held notes it picks the voice JUCE's own search picks, and a
// steal allocates nothing.
#include <gtest/gtest.h>

#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "engine/voice/VoiceStealing.h"
#include "support/AllocationGuard.h"

using namespace OMBRIX::Voice;

namespace
{
class StealProbe : public juce::Synthesiser
{
public:
    StealProbe()
    {
        for (int i = 0; i < 16; ++i)
        {
            auto* voice = new SynthVoice();
            voice->prepareToPlay (48000.0, 64, 2);
            addVoice (voice);
        }

        addSound (new SynthSound());
        setCurrentPlaybackSampleRate (48000.0);
    }

    juce::SynthesiserVoice* juceChoice (int note) const { return juce::Synthesiser::findVoiceToSteal (getSound (0).get(), 1, note); }
    juce::SynthesiserVoice* ourChoice (int note) const { return OMBRIX::Voice::findVoiceToSteal (voices, getSound (0).get(), note); }

    void render()
    {
        juce::AudioBuffer<float> buffer (2, 64);
        renderNextBlock (buffer, {}, 0, 64);
    }
};
} // namespace

TEST (VoiceStealing, PicksTheVoiceJucePicksWithoutAllocating)
{
    juce::Random random (7);

    for (int round = 0; round < 40; ++round)
    {
        StealProbe synth;
        const auto pedal = random.nextBool();
        synth.handleSustainPedal (1, pedal);

        // Sixteen notes with renders between them, so their start order is defined.
        for (int n = 0; n < 16; ++n)
        {
            synth.noteOn (1, 30 + random.nextInt (60), 0.8f);
            synth.render();
        }

        for (int i = 0; i < 6; ++i)
            synth.noteOff (1, 30 + random.nextInt (60), 0.0f, true);

        const auto note = 30 + random.nextInt (60);
        juce::SynthesiserVoice* ours = nullptr;

        {
            const OMBRIX::Testing::ScopedAllocationCounter counter;
            ours = synth.ourChoice (note);
            EXPECT_EQ (counter.count(), 0);
        }

        EXPECT_EQ (ours, synth.juceChoice (note)) << "round " << round;
    }
}
