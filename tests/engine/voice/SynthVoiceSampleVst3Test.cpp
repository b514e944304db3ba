// The Sample engine as a host hears it: a generated WAV loaded into an
// oscillator and restored into the VST3 plug-in plays at the pitch of the
// note (its measured fundamental within a cent of the note an octave below
// and above the root), and the ZEROZIZODA grain field renders finite,
// bounded audio from it.
#include <gtest/gtest.h>

#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/ScopedTestFolder.h"
#include "support/Vst3PluginFixture.h"

#include <cmath>
#include <vector>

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
}
