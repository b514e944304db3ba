// The arpeggiator as a host hears it through the built VST3: while keys are
// held it plays them one at a time (each key heard alone), and switching it off, changing its pattern mid-step,
// stopping or jumping the transport mid-step leave no voice sounding once the
// keys are up (or at once, for the switch). Playing it allocates nothing on
// the audio thread.
#include <gtest/gtest.h>

#include "support/AllocationGuard.h"
#include "support/SimulatedPlayHead.h"
#include "support/Vst3TestHost.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
using OMBRIX::Testing::loadOmbrixVst3;

constexpr double kRate = 48000.0;
constexpr int kBlock = 480; // 1/16 at 120 bpm is 12.5 blocks
constexpr int kChord[] { 48, 55, 63 };

/** The power at a frequency of a Hann-windowed stretch of signal (Goertzel). */
double powerAt (const float* x, int length, double hz)
{
    const auto coefficient = 2.0 * std::cos (juce::MathConstants<double>::twoPi * hz / kRate);
    double s1 = 0.0, s2 = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (length - 1));
        const auto s0 = window * x[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }

    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

/** How many notes of the chord were heard alone (one fundamental ten times stronger than each
    other's in a 43 ms window), and in how many of the windows one was. A held chord sounds all
    three at once and so has none alone. */
std::pair<int, double> notesHeardAlone (const std::vector<float>& signal)
{
    constexpr int window = 2048;
    std::array<bool, 3> heard {};
    int windows = 0, alone = 0;

    for (size_t start = 0; start + window <= signal.size(); start += window / 2, ++windows)
    {
        std::array<double, 3> power {};
        for (size_t n = 0; n < power.size(); ++n)
            power[n] = powerAt (signal.data() + start, window, 440.0 * std::pow (2.0, (kChord[n] - 69) / 12.0));

        for (size_t n = 0; n < power.size(); ++n)
        {
            const auto others = std::max (power[(n + 1) % 3], power[(n + 2) % 3]);
            if (power[n] > 1.0e-6 && power[n] > 10.0 * others)
            {
                heard[n] = true;
                ++alone;
            }
        }
    }

    return { (int) std::count (heard.begin(), heard.end(), true), windows > 0 ? (double) alone / windows : 0.0 };
}

class RiredaArpEngineVst3 : public ::testing::Test
{
public:
    void SetUp() override
    {
        host = {};
        juce::String error;
        plugin = loadOmbrixVst3 (kRate, kBlock, error);
        ASSERT_NE (plugin, nullptr) << error;
        plugin->setPlayHead (&host);
        plugin->prepareToPlay (kRate, kBlock);
        buffer.setSize (2, kBlock);
        keyEvents.ensureSize (4096);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
        {
            plugin->releaseResources();
            plugin->setPlayHead (nullptr);
        }

        plugin.reset();
        OMBRIX::Testing::pumpMessages (20);
    }

    /** Sets a parameter, found by its host-facing name, to a normalised value. */
    void set (const juce::String& name, float normalised)
    {
        auto* parameter = OMBRIX::Testing::findParameterByName (*plugin, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (normalised);
    }

    void keys (std::initializer_list<int> notes, bool down)
    {
        for (const auto n : notes)
            keyEvents.addEvent (down ? juce::MidiMessage::noteOn (1, n, (juce::uint8) 100) : juce::MidiMessage::noteOff (1, n), 0);
    }

    /** Renders one block with the queued key events; returns its peak. */
    float render()
    {
        buffer.clear();
        plugin->processBlock (buffer, keyEvents);
        keyEvents.clear();
        host.advance (kBlock);
        return std::max (buffer.getMagnitude (0, 0, kBlock), buffer.getMagnitude (1, 0, kBlock));
    }

    /** Renders for the given time; returns the peak and, when asked, appends the left channel. */
    float renderFor (double seconds, std::vector<float>* left = nullptr)
    {
        float peak = 0.0f;

        for (int i = 0; i < (int) (seconds * kRate) / kBlock; ++i)
        {
            peak = std::max (peak, render());
            if (left != nullptr)
                left->insert (left->end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + kBlock);
        }

        return peak;
    }

    /** Renders until a block is silent, at most five seconds (the longest release is four). */
    bool fallsSilent()
    {
        for (int i = 0; i < (int) (5.0 * kRate) / kBlock; ++i)
            if (render() < 1.0e-6f)
                return true;

        return false;
    }

    OMBRIX::Testing::SimulatedPlayHead host;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer keyEvents;
};
} // namespace

TEST_F (RiredaArpEngineVst3, NoVoiceIsLeftSoundingMidStep)
{
    // Each change comes a quarter into a step whose note lasts the whole step. The keys go up
    // with it, or soon after it, so no later note of the same number can end a hung one.
    struct Case
    {
        const char* name;
        std::function<void (RiredaArpEngineVst3&)> change;
    };

    const Case cases[] = {
        { "switching the arpeggiator off, keys still down", [] (RiredaArpEngineVst3& t)
          { t.set ("Arp On", 0.0f); } },
        { "changing the pattern", [] (RiredaArpEngineVst3& t)
          {
              t.set ("Arp Mode", 1.0f);           // "Random"
              t.set ("Arp Octaves", 2.0f / 3.0f); // 3
              t.set ("Arp Rate", 9.0f / 15.0f);   // "1/8"
              t.render();
              t.render();
              t.keys ({ 48, 55, 63 }, false);
          } },
        { "stopping the transport", [] (RiredaArpEngineVst3& t)
          {
              t.host.playing = false;
              t.keys ({ 48, 55, 63 }, false);
          } },
        { "jumping the transport back", [] (RiredaArpEngineVst3& t)
          {
              t.host.jumpTo (1.1);
              t.keys ({ 48, 55, 63 }, false);
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TearDown();
        SetUp();
        set ("Arp On", 1.0f);
        set ("Arp Gate", 1.0f);

        for (int step = 1; step <= 16; ++step)
            set ("Arp Gate " + juce::String (step), 1.0f);

        render();
        keys ({ 48, 55, 63 }, true);
        std::vector<float> played;
        EXPECT_GT (renderFor (1.25, &played), 0.05f) << "it sounds";
        const auto [notes, aloneShare] = notesHeardAlone (played);
        EXPECT_EQ (notes, 3) << "each key of the chord plays on its own: an arpeggio, not the chord";
        EXPECT_GT (aloneShare, 0.5);
        render();
        render();
        render();

        c.change (*this);
        EXPECT_TRUE (fallsSilent());
        EXPECT_LT (renderFor (1.0), 1.0e-6f) << "and stays silent";
    }
}

TEST_F (RiredaArpEngineVst3, PlayingItAllocatesNothing)
{
    set ("Arp On", 1.0f);
    set ("Arp Mode", 1.0f);
    set ("Arp Octaves", 1.0f);
    set ("Arp Rate", 1.0f); // "1/32"

    for (int step = 1; step <= 16; ++step)
    {
        set ("Step " + juce::String (step) + " Ratchet", 1.0f);
        set ("Step " + juce::String (step) + " Humanize Timing", 1.0f);
        set ("Step " + juce::String (step) + " Probability", 0.7f);
    }

    render();
    keys ({ 36, 43, 48, 52, 55, 59, 62, 67 }, true);
    render();

    int allocations = 0;

    for (int block = 0; block < (int) (10.0 * kRate) / kBlock; ++block)
    {
        // A loop every two bars, a stop and a restart, and keys that come and go.
        if (block % 400 == 399)
            host.jumpTo (0.0);

        host.playing = block % 1000 < 900;

        if (block % 97 == 0)
            keys ({ 40, 71 }, block % 194 == 0);

        const OMBRIX::Testing::ScopedAllocationCounter counter;
        render();
        allocations += counter.count();
    }

    EXPECT_EQ (allocations, 0);
}
