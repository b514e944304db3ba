// The voices as a host hears them through the built VST3: MIDI in, audio
// out. A held note sounds and ends after its release, the pan parameter at
// its left end silences the right channel, and sixteen notes plus a
// seventeenth that steals render without a click or a non-finite sample.
#include <gtest/gtest.h>

#include "support/Vst3PluginFixture.h"

#include <cmath>

namespace
{
class SynthVoiceVst3 : public OMBRIX::Testing::Vst3PluginFixture
{
protected:
    juce::AudioProcessorParameter* parameterNamed (const juce::String& name) const
    {
        return OMBRIX::Testing::findParameterByName (*plugin, name);
    }

    /** Renders one block with the given MIDI; returns the peak of each channel. */
    std::pair<float, float> render (juce::MidiBuffer midi = {})
    {
        buffer.clear();
        plugin->processBlock (buffer, midi);
        return { buffer.getMagnitude (0, 0, kBlock), buffer.getMagnitude (1, 0, kBlock) };
    }

    bool allFinite() const
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < kBlock; ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    return false;

        return true;
    }

    static juce::MidiBuffer notes (std::initializer_list<int> numbers, bool on, int at = 0)
    {
        juce::MidiBuffer midi;

        for (const auto n : numbers)
            midi.addEvent (on ? juce::MidiMessage::noteOn (1, n, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, n), at);

        return midi;
    }
};
} // namespace

TEST_F (SynthVoiceVst3, HeldNoteSoundsAndEndsAfterItsRelease)
{
    EXPECT_LT (render().first, 1.0e-6f);

    render (notes ({ 60 }, true));
    float held = 0.0f;

    for (int i = 0; i < 20; ++i)
    {
        held = std::max (held, render().first);
        EXPECT_TRUE (allFinite());
    }

    EXPECT_GT (held, 0.05f);

    render (notes ({ 60 }, false));
    float tail = 1.0f;

    // The longest release is 4 s.
    for (int i = 0; i < (int) (5.0 * kRate) / kBlock && tail > 1.0e-6f; ++i)
        tail = render().first;

    EXPECT_LT (tail, 1.0e-6f);
}

TEST_F (SynthVoiceVst3, PanAtItsLeftEndSilencesTheRightChannel)
{
    auto* pan = parameterNamed ("Pan");
    ASSERT_NE (pan, nullptr);
    pan->setValueNotifyingHost (0.0f);
    render();

    render (notes ({ 60 }, true));
    std::pair<float, float> peaks;

    // The note starts centred and glides left; the DC blocker before the FX chain lets what the glide left on
    // the right die away within half a second.
    for (int i = 0; i < (int) (0.6 * kRate) / kBlock; ++i)
        peaks = render();

    EXPECT_GT (peaks.first, 0.05f);
    EXPECT_LT (peaks.second, 1.0e-6f);
}

TEST_F (SynthVoiceVst3, SixteenNotesAndAStealingSeventeenthStayFinite)
{
    render (notes ({ 36, 38, 40, 41, 43, 45, 47, 48, 50, 52, 53, 55, 57, 59, 60, 62 }, true));

    for (int i = 0; i < 8; ++i)
    {
        render();
        ASSERT_TRUE (allFinite());
    }

    const auto before = render().first;
    render (notes ({ 64 }, true, 200));
    EXPECT_TRUE (allFinite());
    const auto after = render().first;

    EXPECT_GT (before, 0.05f);
    EXPECT_GT (after, 0.05f);
}
