// The catalogue as a host hears it: with a Native Factory pack and a user
// WAV written by the test, the plug-in loaded through the VST3 host gives
// them slots after the 34 built-in tables, and choosing either through the
// host's "Osc1 Wavetable" parameter makes all sixteen voices play it. Each
// table's frames are one sine harmonic (the pack's the 3rd, the user file's
// the 5th), so sixteen voices holding A4 on sixteen channels sound that
// harmonic alone: a voice still on Basic Shapes would add a fundamental.
#include <gtest/gtest.h>

#include "support/Vst3TestHost.h"
#include "support/WavetableFiles.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;
constexpr double kFundamental = 440.0;

double amplitudeAt (const std::vector<float>& signal, double frequency)
{
    double re = 0.0, im = 0.0, windowSum = 0.0;

    for (size_t i = 0; i < signal.size(); ++i)
    {
        const auto w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * (double) i / (double) (signal.size() - 1));
        const auto angle = juce::MathConstants<double>::twoPi * frequency * (double) i / kRate;
        re += w * signal[i] * std::cos (angle);
        im += w * signal[i] * std::sin (angle);
        windowSum += w;
    }

    return 2.0 * std::sqrt (re * re + im * im) / windowSum;
}

class WavetableCatalogueVst3 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (folders.nativeFactory().getChildFile ("Fixture/Third.wav"), 2, 3));
        OMBRIX::Testing::writeManifest (folders.nativeFactory().getChildFile ("Fixture"),
                                        R"({ "packId": "fixture", "items": [ { "file": "Third.wav", "id": "third" } ] })");
        ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (folders.userWavetables().getChildFile ("Fifth.wav"), 2, 5));

        juce::String error;
        plugin = OMBRIX::Testing::loadOmbrixVst3 (kRate, kBlock, error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->prepareToPlay (kRate, kBlock);
        buffer.setSize (2, kBlock);

        // Oscillator A alone, one unison voice, quiet enough for sixteen voices.
        setPlain ("Mix", 0.0f);
        setPlain ("Osc1 Unison", 1.0f);
        setPlain ("Osc1 Level", 0.01f);
        setNormalised ("Osc1 WT Position", 0.0f);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();

        plugin.reset();
        OMBRIX::Testing::pumpMessages (20);
    }

    void setPlain (const juce::String& name, float plain)
    {
        auto* parameter = OMBRIX::Testing::findParameterByName (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (parameter->getValueForText (juce::String (plain)));
    }

    void setNormalised (const juce::String& name, float value)
    {
        auto* parameter = OMBRIX::Testing::findParameterByName (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    /** Sixteen voices hold A4, one per MIDI channel; the left channel after the attack. */
    std::vector<float> holdSixteenVoices()
    {
        std::vector<float> left;

        for (int b = 0; b < (int) (0.45 * kRate) / kBlock; ++b)
        {
            juce::MidiBuffer midi;

            for (int channel = 1; b == 0 && channel <= 16; ++channel)
                midi.addEvent (juce::MidiMessage::noteOn (channel, 69, (juce::uint8) 100), 0);

            buffer.clear();
            plugin->processBlock (buffer, midi);

            if (b >= (int) (0.1 * kRate) / kBlock)
                left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }

        juce::MidiBuffer off;
        for (int channel = 1; channel <= 16; ++channel)
            off.addEvent (juce::MidiMessage::allNotesOff (channel), 0);
        plugin->processBlock (buffer, off);
        plugin->reset();
        return left;
    }

    OMBRIX::Testing::ScopedCatalogueFolders folders;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> buffer;
};
} // namespace

TEST_F (WavetableCatalogueVst3, ChoosingAPackOrUserTableMakesEveryVoicePlayIt)
{
    struct Case
    {
        float slot;
        int harmonic;
        const char* what;
    };

    for (const auto& c : { Case { 1.0f, 1, "Basic Shapes (a sine)" }, Case { 35.0f, 3, "the pack's table" },
                           Case { 36.0f, 5, "the user's WAV" } })
    {
        setPlain ("Osc1 Wavetable", c.slot);
        OMBRIX::Testing::pumpMessages (50);

        const auto signal = holdSixteenVoices();
        const auto target = amplitudeAt (signal, kFundamental * c.harmonic);
        EXPECT_GT (target, 0.01) << c.what << " sounds";

        for (const auto other : { 1, 3, 5 })
        {
            if (other != c.harmonic)
            {
                EXPECT_LT (amplitudeAt (signal, kFundamental * other), 0.01 * target) << c.what << ": harmonic " << other;
            }
        }
    }
}
