// The catalogue as a host hears it: with a Native Factory pack and a user
// WAV written by the test, the plug-in loaded through the VST3 host gives
// them slots after the 34 built-in tables, and choosing either through the
// host's "Osc1 Wavetable" parameter makes all sixteen voices play it. Each
// table's frames are one sine harmonic (the pack's the 3rd, the user file's
// the 5th), so sixteen voices holding A4 on sixteen channels sound that
// harmonic alone: a voice still on Basic Shapes would add a fundamental.
#include <gtest/gtest.h>

#include "support/Vst3PluginFixture.h"
#include "support/WavetableFiles.h"
#include "support/WindowedAmplitude.h"

#include <cmath>
#include <vector>

namespace
{
constexpr double kFundamental = 440.0;

class WavetableCatalogueVst3 : public OMBRIX::Testing::Vst3PluginFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (folders.nativeFactory().getChildFile ("Fixture/Third.wav"), 2, 3));
        OMBRIX::Testing::writeManifest (folders.nativeFactory().getChildFile ("Fixture"),
                                        R"({ "packId": "fixture", "items": [ { "file": "Third.wav", "id": "third" } ] })");
        ASSERT_TRUE (OMBRIX::Testing::writeWavetableFile (folders.userWavetables().getChildFile ("Fifth.wav"), 2, 5));

        ASSERT_NO_FATAL_FAILURE (loadPlugin());

        // Oscillator A alone, one unison voice, quiet enough for sixteen voices.
        setPlain ("Mix", 0.0f);
        setPlain ("Osc1 Unison", 1.0f);
        setPlain ("Osc1 Level", 0.01f);
        setNormalised ("Osc1 WT Position", 0.0f);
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
        const auto target = OMBRIX::Testing::windowedAmplitudeAt (signal, kFundamental * c.harmonic, kRate);
        EXPECT_GT (target, 0.01) << c.what << " sounds";

        for (const auto other : { 1, 3, 5 })
        {
            if (other != c.harmonic)
            {
                EXPECT_LT (OMBRIX::Testing::windowedAmplitudeAt (signal, kFundamental * other, kRate), 0.01 * target) << c.what << ": harmonic " << other;
            }
        }
    }
}
