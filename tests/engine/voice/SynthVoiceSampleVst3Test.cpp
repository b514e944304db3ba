// The Sample engine as a host hears it: a generated WAV loaded into an
// oscillator and restored into the VST3 plug-in plays at the pitch of the
// note (its measured fundamental within a cent of the note an octave below
// and above the root), and the ZEROZIZODA grain field renders finite,
// bounded audio from it, spread off the note's one pitch.
#include <gtest/gtest.h>

#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/ScopedTestFolder.h"
#include "support/Vst3PluginFixture.h"

#include <cmath>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::pumpMessages;

constexpr double kRate = 48000.0;
constexpr double kRootHz = 261.6255653; // note 60

/** The fundamental in Hz from the first and last rising zero crossings (linearly interpolated). */
double measuredFrequency (const std::vector<float>& signal)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (size_t i = 1; i < signal.size(); ++i)
    {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f)
        {
            const auto t = (double) (i - 1) + (double) -signal[i - 1] / (double) (signal[i] - signal[i - 1]);

            if (first < 0.0)
                first = t;
            else
                ++crossings;

            last = t;
        }
    }

    return crossings > 0 ? (double) crossings * kRate / (last - first) : 0.0;
}

/** The share of a signal's power that lies at one frequency, averaged over Hann-windowed stretches
    of 4096 samples: near 1 for a steady sine of that frequency, small for a spread of pitches. */
double purityAt (const std::vector<float>& signal, double hz)
{
    constexpr int window = 4096;
    const auto coefficient = 2.0 * std::cos (juce::MathConstants<double>::twoPi * hz / kRate);
    double sum = 0.0;
    int count = 0;

    for (size_t start = 0; start + window <= signal.size(); start += window, ++count)
    {
        double s1 = 0.0, s2 = 0.0, energy = 0.0;
        for (int i = 0; i < window; ++i)
        {
            const auto x = (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (window - 1))) * signal[start + (size_t) i];
            const auto s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
            energy += x * x;
        }
        // A windowed sine of the frequency puts window / 3 times its windowed energy here.
        if (energy > 0.0)
            sum += (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (energy * window / 3.0);
    }

    return count > 0 ? sum / count : 0.0;
}

class SynthVoiceSampleVst3 : public OMBRIX::Testing::Vst3PluginFixture
{
protected:
    void SetUp() override
    {
        // A four-second sine at the root note's pitch, loaded in the processor and saved with its state.
        juce::AudioBuffer<float> tone (1, 44100 * 4);

        for (int i = 0; i < tone.getNumSamples(); ++i)
            tone.setSample (0, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * kRootHz * i / 44100.0));

        const auto file = OMBRIX::Testing::writeWav (folder / "root-c.wav", tone, 44100.0, 24);
        juce::MemoryBlock state;

        {
            TarnwickAudioProcessor source;
            source.getOscillatorSamples().loadOscillatorSample (1, file.getFullPathName());

            for (int i = 0; i < 2000 && source.getOscillatorSamples().getOscillatorSampleInfo (1).status == OscSampleStatus::Loading; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

            ASSERT_EQ (source.getOscillatorSamples().getOscillatorSampleInfo (1).status, OscSampleStatus::Loaded);

            // Oscillator A alone as a plain sample player, quiet enough for the stages after the voice.
            const auto set = [&source] (const char* id, float plain)
            {
                auto* parameter = source.parameters.getParameter (id);
                ASSERT_NE (parameter, nullptr) << id;
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
            };

            set ("OSC1_ENGINE_TYPE", 2.0f);
            set ("OSC1_SAMPLE_ROOT_NOTE", 60.0f);
            set ("MIX", 0.0f);
            set ("OSC1_UNISON_VOICES", 1.0f);
            set ("OSC1_LEVEL", 0.1f);
            source.getStateInformation (state);
        }

        ASSERT_NO_FATAL_FAILURE (loadPlugin());

        // The host keeps the plug-in's own blob as the base64 text of its "IComponent" element.
        juce::MemoryBlock hostState;
        plugin->getStateInformation (hostState);
        auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
        ASSERT_NE (xml, nullptr);
        auto* component = xml->getChildByName ("IComponent");
        ASSERT_NE (component, nullptr);
        component->deleteAllTextElements();
        component->addTextElement (state.toBase64Encoding());
        juce::AudioProcessor::copyXmlToBinary (*xml, hostState);
        plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());

        // The restored sample loads asynchronously: wait until a note sounds (the oscillator plays nothing before).
        for (int attempt = 0; attempt < 40 && ! sounds(); ++attempt)
            pumpMessages (50);

        ASSERT_TRUE (sounds()) << "the restored sample never played";
    }

    /** Holds a note for the given seconds and returns the left and right channels after the first 0.1 s. */
    std::vector<float> holdNote (int note, double seconds, std::vector<float>* right = nullptr)
    {
        std::vector<float> left;
        const auto blocks = (int) (seconds * kRate) / kBlock;
        const auto skip = (int) (0.1 * kRate) / kBlock;

        for (int b = 0; b < blocks; ++b)
        {
            juce::MidiBuffer midi;

            if (b == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

            buffer.clear();
            plugin->processBlock (buffer, midi);

            if (b >= skip)
            {
                left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);

                if (right != nullptr)
                    right->insert (right->end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + kBlock);
            }
        }

        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        buffer.clear();
        plugin->processBlock (buffer, off);
        plugin->reset();
        return left;
    }

    bool sounds()
    {
        const auto out = holdNote (60, 0.15);
        return std::any_of (out.begin(), out.end(), [] (float x)
                            { return std::abs (x) > 1e-4f; });
    }

    OMBRIX::Testing::ScopedTestFolder folder;
};
} // namespace

TEST_F (SynthVoiceSampleVst3, ANotePlaysTheSampleAtItsPitch)
{
    for (int note : { 48, 60, 72 })
    {
        const auto expected = kRootHz * std::pow (2.0, (note - 60) / 12.0);
        const auto measured = measuredFrequency (holdNote (note, 0.8));
        ASSERT_GT (measured, 0.0) << note;
        EXPECT_LT (std::abs (1200.0 * std::log2 (measured / expected)), 1.0) << "note " << note << ": " << measured << " Hz";
    }
}

TEST_F (SynthVoiceSampleVst3, TheGrainFieldRendersFiniteBoundedAudio)
{
    // The sample alone is a sine at the note; the grain field, its pitches spread an octave
    // either way, must move most of its power off that one frequency.
    const auto noteHz = kRootHz * std::pow (2.0, 4.0 / 12.0);
    setPlain ("Osc1 Unison", 4.0f);
    const auto plainPurity = purityAt (holdNote (64, 1.5), noteHz);
    ASSERT_GT (plainPurity, 0.6) << "without grains the sample plays at the note";

    setPlain ("Osc1 Grain Enable", 1.0f);
    setPlain ("Osc1 Grain Density", 120.0f);
    setPlain ("Osc1 Grain Size", 500.0f);
    setPlain ("Osc1 Grain Spray", 1.0f);
    setPlain ("Osc1 Grain Pitch Spread", 12.0f);
    setPlain ("Osc1 Unison", 4.0f);

    std::vector<float> right;
    const auto left = holdNote (64, 1.5, &right);
    auto peak = 0.0f;
    auto energy = 0.0;

    for (size_t i = 0; i < left.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << i;
        peak = std::max ({ peak, std::abs (left[i]), std::abs (right[i]) });
        energy += (double) left[i] * left[i];
    }

    EXPECT_GT (energy, 1e-3) << "the grains sound";
    EXPECT_LT (peak, 1.0f);
    const auto grainPurity = purityAt (left, noteHz);
    EXPECT_LT (grainPurity, plainPurity * 0.5) << "the grains spread the pitch (" << grainPurity << " against " << plainPurity << ")";
}
