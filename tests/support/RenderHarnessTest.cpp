// The render harness: a seed fixes every random source of the sound, and MIDI
// and automation take effect at their sample and not before.
#include <gtest/gtest.h>

#include "support/GoldenRender.h"
#include "support/RenderHarness.h"

#include <cmath>

using namespace OMBRIX::Testing;

namespace
{
/** A patch that draws on every seeded source: note seeds (unison phases and drift), mixer noise, Delta noise. */
juce::AudioBuffer<float> renderNoisyUnison (juce::int64 seed)
{
    RenderSetup setup;
    setup.seed = seed;
    // Each call builds its own harness, so no voice or random state carries over from an earlier
    // render and the seed is the only thing that varies.
    RenderHarness harness (setup);

    for (const auto& [id, value] : { std::pair<const char*, float> { "OSC1_UNISON_VOICES", 5.0f },
                                     { "OSC1_UNISON_PHASE_RAND", 1.0f },
                                     { "OSC1_UNISON_DRIFT", 1.0f },
                                     { "NOISE_LEVEL", 0.5f },
                                     { "DELTA_WAVE", 4.0f },
                                     { "DELTA_LEVEL", 0.5f } })
        EXPECT_TRUE (harness.setParameter (id, value)) << id;

    RenderScore score;
    // The two notes overlap from 700 to 2000, and the second is never released, so it is held to
    // the end of the render.
    score.noteOn (0, 48, 0.8f).noteOn (700, 55, 0.6f).noteOff (2000, 48);
    return harness.render (score, 4000);
}

bool silentBefore (const juce::AudioBuffer<float>& buffer, int end)
{
    // Compares with exact zero, so even the faintest output counts as sound. The end must not
    // exceed the buffer's length.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < end; ++i)
            if (buffer.getSample (channel, i) != 0.0f)
                return false;

    return true;
}

/** The first sample at which two renders differ in any channel; the length when none does. */
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // The comparison gives a negative index when it finds no difference; the length stands in for
    // it, so a caller expecting a certain sample fails clearly.
    const auto difference = compareWithGolden (a, b);
    return difference.firstDifference < 0 ? a.getNumSamples() : difference.firstDifference;
}
} // namespace

// The level check at the end keeps the test from passing on silence, since two silent renders
// would be identical as well.
TEST (RenderHarness, OneSeedGivesTheSameSamplesAndAnotherSeedOthers)
{
    const auto first = renderNoisyUnison (7);
    const auto again = renderNoisyUnison (7);
    const auto otherSeed = renderNoisyUnison (8);

    EXPECT_TRUE (compareWithGolden (first, again).identical()) << compareWithGolden (first, again).describe();
    EXPECT_FALSE (compareWithGolden (first, otherSeed).identical()) << "the seed does not reach the sound";
    EXPECT_GT (first.getRMSLevel (0, 0, first.getNumSamples()), 0.01f);
}

TEST (RenderHarness, MidiAndAutomationTakeEffectAtTheirSample)
{
    // Neither position is a multiple of the default block size of 512: 1000 lies 488 samples into
    // the block from 512, and 3001 falls inside the block from 2560. Effects that only landed on
    // regular block starts would show up at the wrong sample.
    constexpr int noteAt = 1000, cutoffAt = 3001, length = 6000;

    const auto render = [] (bool automate)
    {
        RenderHarness harness;
        RenderScore score;
        score.noteOn (noteAt, 45, 0.8f);

        if (automate)
            score.parameter (cutoffAt, "FILTER1_CUTOFF", 400.0f);

        // The score's change is applied only while rendering, so the parameter and the settings
        // are read afterwards. Without automation both are expected at 20000.
        auto output = harness.render (score, length);
        EXPECT_FLOAT_EQ (harness.getParameter ("FILTER1_CUTOFF"), automate ? 400.0f : 20000.0f);
        EXPECT_FLOAT_EQ (harness.getProcessor().getEngineSettings().filter1Cutoff, automate ? 400.0f : 20000.0f)
            << "the per-block snapshot follows the host interface";
        return output;
    };

    const auto plain = render (false);
    const auto automated = render (true);

    EXPECT_TRUE (silentBefore (plain, noteAt));
    EXPECT_FALSE (silentBefore (plain, noteAt + 64)) << "the note sounds from its sample";
    EXPECT_EQ (firstDifference (plain, automated), cutoffAt) << "the automation splits the block at its sample";
}

TEST (RenderHarness, ControllersAndPitchBendReachThePerformanceState)
{
    RenderHarness harness;
    RenderScore score;
    // All three events fall into one block, as 300 samples are fewer than 512, with offsets 0, 100
    // and 200. Controller value 127 and bend 16383 are the tops of their ranges, so both positions
    // should read 1.
    score.noteOn (0, 60, 1.0f).controller (100, 1, 127).pitchBend (200, 16383);
    harness.render (score, 300);

    auto& processor = harness.getProcessor();
    EXPECT_FLOAT_EQ (processor.getPerformance().modWheelPosition.load(), 1.0f);
    EXPECT_FLOAT_EQ (processor.getPerformance().pitchWheelPosition.load(), 1.0f);
    EXPECT_EQ (processor.getPerformance().lastNoteOnNumber.load(), 60);
    EXPECT_FALSE (harness.setParameter ("NOT_A_PARAMETER", 1.0f));
    EXPECT_TRUE (std::isnan (harness.getParameter ("NOT_A_PARAMETER")));
}
