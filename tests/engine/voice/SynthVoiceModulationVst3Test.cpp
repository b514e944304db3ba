// The voice's per-segment modulation as a host hears it through the built
// VST3: an LFO on the cutoff makes a held note's level rise and fall at the
// LFO's rate, velocity on an oscillator level scales the note, and a macro on
// the cutoff makes the same note darker or brighter.
#include <gtest/gtest.h>

#include "support/Vst3PluginFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
class SynthVoiceModulationVst3 : public OMBRIX::Testing::Vst3PluginFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE (loadPlugin());

        // A plain held saw: DAHDSR amp at full sustain, only oscillator A.
        set ("Amp Mode", "DAHDSR");
        set ("Sustain", 1.0f);
        set ("Osc2 Level", 0.0f);
    }

    juce::AudioProcessorParameter& parameterNamed (const juce::String& name) const
    {
        if (auto* parameter = OMBRIX::Testing::findParameterByName (*plugin, name))
            return *parameter;

        ADD_FAILURE() << "no parameter " << name;
        return *plugin->getParameters().getFirst();
    }

    /** Sets a parameter from its text (choices by name, numbers in their own units). */
    void set (const juce::String& name, const juce::String& text)
    {
        auto& parameter = parameterNamed (name);
        parameter.setValueNotifyingHost (parameter.getValueForText (text));
    }

    void set (const juce::String& name, float value) { set (name, juce::String (value)); }

    /** Routes source to destination on modulation slot 1 at the given depth, and lets the processor take it up. */
    void route (const juce::String& source, const juce::String& destination, float depth)
    {
        set ("Mod 1 Source", source);
        set ("Mod 1 Dest", destination);
        set ("Mod 1 Depth", depth);
        settle();
    }

    /** Runs the message loop and one silent block, so deferred parameter reactions are applied. */
    void settle()
    {
        OMBRIX::Testing::pumpMessages (60);
        render (0);
    }

    /** Renders the given number of blocks (MIDI at the first) and returns channel 0's samples. */
    std::vector<float> render (int blocks, juce::MidiBuffer midi = {})
    {
        std::vector<float> samples;
        samples.reserve ((size_t) (blocks * kBlock));

        for (int b = 0; b < juce::jmax (1, blocks); ++b)
        {
            buffer.clear();
            plugin->processBlock (buffer, midi);
            midi.clear();

            if (blocks > 0)
                samples.insert (samples.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }

        return samples;
    }

    static juce::MidiBuffer noteOn (int note, int velocity)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) velocity), 0);
        return midi;
    }

    static juce::MidiBuffer noteOff (int note)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        return midi;
    }

    /** Plays a note for the given blocks and returns the blocks after the first few (the attack). */
    std::vector<float> playHeld (int note, int velocity, int blocks)
    {
        render (1, noteOn (note, velocity));
        render (4);
        auto held = render (blocks);
        render (1, noteOff (note));
        render (12); // the 50 ms release ends
        return held;
    }

    static float rms (const std::vector<float>& x, size_t from, size_t count)
    {
        double sum = 0.0;

        for (size_t i = from; i < from + count && i < x.size(); ++i)
            sum += (double) x[i] * x[i];

        return (float) std::sqrt (sum / (double) juce::jmax ((size_t) 1, count));
    }

    /** Ratio of the RMS of the first difference to the RMS: higher is brighter. */
    static float brightness (const std::vector<float>& x)
    {
        double level = 0.0, slope = 0.0;

        for (size_t i = 1; i < x.size(); ++i)
        {
            level += (double) x[i] * x[i];
            slope += (double) (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
        }

        return level > 0.0 ? (float) std::sqrt (slope / level) : 0.0f;
    }
};

TEST_F (SynthVoiceModulationVst3, LfoOnCutoffMovesTheLevelAtTheLfoRate)
{
    set ("Filt1 Cutoff", 150.0f);
    set ("LFO1 Rate", 2.0f);
    route ("LFO1", "Cutoff 1", 1.0f);

    // 1.5 s of a held low note: three LFO periods, in 20 ms windows.
    const auto held = playHeld (57, 100, (int) (1.5 * kRate) / kBlock);
    constexpr size_t window = 960;
    std::vector<float> levels;

    for (size_t from = 2 * window; from + window <= held.size(); from += window)
        levels.push_back (rms (held, from, window));

    ASSERT_GE (levels.size(), (size_t) 70);
    const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
    ASSERT_GT (*low, 0.0f);
    EXPECT_GT (*high / *low, 1.3f) << "the cutoff does not move the level";

    // The strongest repetition of the level envelope is one LFO period, 0.5 s = 25 windows.
    double mean = 0.0;

    for (auto v : levels)
        mean += v;

    mean /= (double) levels.size();
    auto bestLag = 0;
    auto best = -1.0e30;

    for (int lag = 10; lag <= 40; ++lag)
    {
        double sum = 0.0;

        for (size_t i = 0; i + (size_t) lag < levels.size(); ++i)
            sum += (levels[i] - mean) * (levels[i + (size_t) lag] - mean);

        sum /= (double) (levels.size() - (size_t) lag);

        if (sum > best)
        {
            best = sum;
            bestLag = lag;
        }
    }

    EXPECT_NEAR (bestLag, 25, 2);
}

TEST_F (SynthVoiceModulationVst3, WithoutTheRouteTheLowCutoffHoldsTheLevel)
{
    set ("Filt1 Cutoff", 150.0f);
    set ("LFO1 Rate", 2.0f);
    route ("LFO1", "Cutoff 1", 0.0f);

    const auto held = playHeld (57, 100, (int) (0.6 * kRate) / kBlock);
    constexpr size_t window = 960;
    std::vector<float> levels;

    for (size_t from = 2 * window; from + window <= held.size(); from += window)
        levels.push_back (rms (held, from, window));

    const auto [low, high] = std::minmax_element (levels.begin(), levels.end());
    ASSERT_GT (*low, 0.0f);
    EXPECT_LT (*high / *low, 1.2f);
}

TEST_F (SynthVoiceModulationVst3, VelocityOnOscillatorLevelScalesTheNote)
{
    set ("Osc1 Level", 0.0f);
    route ("Velocity", "Osc1 Level", 0.5f);

    const auto loud = playHeld (60, 127, 8);
    const auto soft = playHeld (60, 32, 8);
    const auto loudLevel = rms (loud, 0, loud.size());
    const auto softLevel = rms (soft, 0, soft.size());

    ASSERT_GT (loudLevel, 0.01f);
    // Level 0 plus velocity at half depth: the level is half the velocity
    // (half, so the loud note stays clear of the filter's saturation).
    EXPECT_NEAR (softLevel / loudLevel, 32.0f / 127.0f, 0.02f);
}

TEST_F (SynthVoiceModulationVst3, MacroOnCutoffMakesTheNoteDarkerOrBrighter)
{
    set ("Filt1 Cutoff", 200.0f);
    route ("Macro 1", "Cutoff 1", 1.0f);

    set ("Macro 1", 0.0f);
    settle();
    const auto dark = brightness (playHeld (48, 100, 8));

    set ("Macro 1", 1.0f);
    settle();
    const auto bright = brightness (playHeld (48, 100, 8));

    ASSERT_GT (dark, 0.0f);
    EXPECT_GT (bright, 3.0f * dark);
}
} // namespace
