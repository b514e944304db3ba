// The voice's stereo placement through the whole instrument: the pan hard to
// one side is heard there from the note's first sample, 20 dB at least above
// the other side, and the output meter the master strip shows agrees; two unison voices spread to the
// full width each sound on the side of their place in the stack (the lower
// one, first in the stack, on the left), each 20 dB above the other there, on
// the oscillator's own sine and through a Diver Uror engine alike.
#include <gtest/gtest.h>

#include "processor/forge/RdnaCoordinator.h"
#include "engine/oscillators/UnisonVoices.h"
#include "support/RenderHarness.h"

#include <cmath>
#include <utility>

namespace
{
using namespace OMBRIX::Testing;

/** The power of one frequency in a channel over a range of samples (Goertzel), as a linear magnitude. */
double magnitudeAt (const juce::AudioBuffer<float>& buffer, int channel, double frequency, double sampleRate, int start, int length)
{
    const auto w = juce::MathConstants<double>::twoPi * frequency / sampleRate;
    const auto coefficient = 2.0 * std::cos (w);
    auto s1 = 0.0, s2 = 0.0;
    for (int i = start; i < start + length; ++i)
    {
        const auto s0 = buffer.getSample (channel, i) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt (juce::jmax (0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / length;
}

double rms (const juce::AudioBuffer<float>& buffer, int channel)
{
    return (double) buffer.getRMSLevel (channel, 0, buffer.getNumSamples());
}

double decibels (double louder, double quieter)
{
    return 20.0 * std::log10 (louder / juce::jmax (quieter, 1.0e-15));
}

/** Oscillator A alone, a plain sine, so what each side carries is easy to tell apart. */
void playOneSine (RenderHarness& harness)
{
    for (const auto& [id, value] : { std::pair { "OSC1_ENGINE_TYPE", 0.0f }, { "OSC1_WAVE", 2.0f }, { "MIX", 0.0f }, { "OSC2_LEVEL", 0.0f }, { "SUB_LEVEL", 0.0f }, { "NOISE_LEVEL", 0.0f }, { "OSC1_UNISON_DRIFT", 0.0f }, { "OSC1_UNISON_PHASE_RAND", 0.0f } })
        ASSERT_TRUE (harness.setParameter (id, value)) << id;
}
} // namespace

TEST (StereoPlacement, ThePanHardToOneSideIsHeardThereAndTheMeterShowsIt)
{
    for (const auto pan : { -1.0f, 1.0f })
    {
        RenderHarness harness;
        playOneSine (harness);
        ASSERT_TRUE (harness.setParameter ("PAN", pan));
        const auto output = harness.render (RenderScore().noteOn (0, 69, 0.8f), 24000);

        const auto side = pan < 0 ? 0 : 1;
        const auto louder = rms (output, side);
        const auto quieter = rms (output, 1 - side);
        ASSERT_GT (louder, 1.0e-3) << "the note sounds";
        EXPECT_GE (decibels (louder, quieter), 20.0) << "pan " << pan << " is heard on the other side";

        const auto& meter = harness.getProcessor().getEngineSettings();
        const auto leftDb = meter.rmsLevelLeftDb.load(), rightDb = meter.rmsLevelRightDb.load();
        EXPECT_GE (pan < 0 ? leftDb - rightDb : rightDb - leftDb, 20.0f) << "the meter shows pan " << pan << " at " << leftDb << " / " << rightDb << " dB";
    }
}

TEST (StereoPlacement, TwoUnisonVoicesSpreadToTheFullWidthSoundEachOnItsOwnSide)
{
    // The oscillator's own sine, and a Diver Uror engine live on it, which takes the stack's pans itself.
    const std::pair<const char*, const char*> engines[] = { { "the oscillator's sine", nullptr }, { "a Diver Uror engine", "forge.classic_saw" } };
    for (const auto& [what, engine] : engines)
    {
        SCOPED_TRACE (what);
        RenderHarness harness;
        playOneSine (harness);
        for (const auto& [id, value] : { std::pair { "OSC1_UNISON_VOICES", 2.0f }, { "OSC1_UNISON_DETUNE", 1.0f }, { "OSC1_UNISON_SPREAD", 1.0f }, { "OSC1_UNISON_MODE", 0.0f }, { "OSC1_UNISON_BLEND", 0.0f } })
            ASSERT_TRUE (harness.setParameter (id, value)) << id;
        if (engine != nullptr)
        {
            auto& processor = harness.getProcessor();
            ASSERT_TRUE (harness.setParameter ("OSC1_ENGINE_TYPE", 1.0f));
            ASSERT_TRUE (harness.setParameter ("osc1_forge_mode", 1.0f));
            ASSERT_TRUE (processor.getDiverUrorCoordinator().selectEngine (processor.parameters.state, 0, engine)) << engine;
            ASSERT_TRUE (processor.getDiverUrorCoordinator().setOscLiveEnabled (processor.parameters.state, 0, true));
        }

        // Where the stack puts its two voices: the same layout and detune law the oscillator plays.
        OMBRIX::Oscillators::UnisonVoices stack;
        OMBRIX::Oscillators::UnisonSettings settings;
        settings.voices = 2;
        settings.detune = 1.0f;
        settings.spread = 1.0f;
        stack.setSettings (settings);
        std::array<float, OMBRIX::Oscillators::kMaxUnisonVoices> phases {};
        stack.start (1, phases.data());
        alignas (16) std::array<float, OMBRIX::Oscillators::kMaxUnisonVoices> frequencies {};
        stack.computeFrequencies (440.0f, frequencies.data());
        const auto lower = (double) std::min (frequencies[0], frequencies[1]), higher = (double) std::max (frequencies[0], frequencies[1]);
        ASSERT_GT (higher - lower, 8.0) << "the detune keeps the two voices apart";
        ASSERT_LT (frequencies[0], frequencies[1]) << "the first voice of the stack is the lower one";

        const auto output = harness.render (RenderScore().noteOn (0, 69, 0.8f), 48000);
        const auto rate = harness.getSetup().sampleRate;
        const auto measure = [&] (int channel, double frequency)
        { return magnitudeAt (output, channel, frequency, rate, 12000, 36000); };

        ASSERT_GT (measure (0, lower), 1.0e-4) << "the note sounds";
        // The first voice of the stack, which the oscillator's unison display draws leftmost, is heard on the left.
        EXPECT_GE (decibels (measure (0, lower), measure (0, higher)), 20.0) << "the left side carries the upper voice";
        EXPECT_GE (decibels (measure (1, higher), measure (1, lower)), 20.0) << "the right side carries the lower voice";
    }
}
