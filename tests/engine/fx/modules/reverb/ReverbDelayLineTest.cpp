// The reverb's own delay line stands in for juce::dsp::DelayLine (linear
// interpolation, read before write): over random delays, whole and
// fractional, up to the maximum and through resets it gives JUCE's output,
// and a reset reads as a cleared line without clearing anything.
#include <gtest/gtest.h>

#include "engine/fx/modules/reverb/ReverbDelayLine.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
using Vavavovuz::ReverbDelayLine;
using JuceLine = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;
} // namespace

TEST (ReverbDelayLine, GivesJuceDelayLineOutputThroughRandomDelaysAndResets)
{
    struct Case
    {
        int maximumDelay, numChannels;
    };

    for (const auto& c : { Case { 0, 1 }, Case { 3, 1 }, Case { 37, 2 }, Case { 4800, 2 }, Case { 144000, 1 } })
    {
        JuceLine reference (c.maximumDelay);
        reference.prepare ({ 48000.0, 512, (juce::uint32) c.numChannels });
        ReverbDelayLine line;
        line.prepare (c.numChannels, c.maximumDelay);
        ASSERT_EQ (line.getMaximumDelay(), reference.getMaximumDelayInSamples());

        juce::Random random (c.maximumDelay + 1);
        const auto top = (float) reference.getMaximumDelayInSamples();
        auto worst = 0.0;
        const auto steps = std::max (4 * (c.maximumDelay + 4), 20000);

        for (int n = 0; n < steps; ++n)
        {
            if (random.nextInt (5000) == 0)
            {
                reference.reset();
                line.reset();
            }

            // Whole delays, fractional ones and both ends of the range.
            const auto pick = random.nextInt (4);
            const auto delay = pick == 0 ? (float) random.nextInt (c.maximumDelay + 1)
                                         : (pick == 1 ? top : random.nextFloat() * top);

            for (int channel = 0; channel < c.numChannels; ++channel)
            {
                const auto expected = reference.popSample (channel, delay);
                const auto actual = line.read (channel, delay);
                worst = std::max (worst, (double) std::abs (expected - actual));

                const auto x = 2.0f * random.nextFloat() - 1.0f;
                reference.pushSample (channel, x);
                line.write (channel, x);
            }

            line.advance();
        }

        EXPECT_LT (worst, 1.0e-5) << "maximum delay " << c.maximumDelay; // -100 dB of full scale
    }
}

TEST (ReverbDelayLine, AResetReadsAsSilenceUntilNewSamplesReachTheDelay)
{
    ReverbDelayLine line;
    line.prepare (1, 100);

    for (int n = 0; n < 300; ++n)
    {
        line.write (0, 1.0f);
        line.advance();
    }

    line.reset();

    for (auto delay : { 0.0f, 1.0f, 50.5f, 100.0f })
        EXPECT_EQ (line.read (0, delay), 0.0f) << delay;

    for (int n = 0; n < 10; ++n)
    {
        line.write (0, 0.5f);
        line.advance();
    }

    EXPECT_EQ (line.read (0, 10.0f), 0.5f);
    EXPECT_FLOAT_EQ (line.read (0, 10.5f), 0.25f); // halfway to the silence before the reset
    EXPECT_EQ (line.read (0, 11.0f), 0.0f);
    EXPECT_EQ (line.read (0, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}
