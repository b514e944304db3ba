// The comb's delay line gives JUCE's linearly interpolated delay line's
// samples bit for bit, through delay changes and resets, and a line nothing
// was pushed into costs no memory, even after a reset.
#include <gtest/gtest.h>

#include "engine/filters/CombDelayLine.h"

#include <juce_dsp/juce_dsp.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

using OMBRIXFilters::CombDelayLine;

namespace
{
// The process's resident memory in KiB.
long residentKib()
{
    long pages = 0, resident = 0;

    if (auto* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;

        std::fclose (statm);
    }

    return resident * (long) sysconf (_SC_PAGESIZE) / 1024;
}

struct DelayCase
{
    const char* name;
    int maximumDelay;
    std::vector<float> delays; // one per block of 64 samples; a negative value resets both lines first
};
} // namespace

TEST (CombDelayLine, GivesJuceDelayLineSamples)
{
    const std::vector<DelayCase> cases {
        { "fixed fractional delay", 4800, { 91.37f, 91.37f, 91.37f, 91.37f } },
        { "delay moving up and down", 4800, { 1.2f, 40.5f, 300.25f, 2.75f, 4799.0f, 12.0f } },
        { "longer than the line", 100, { 150.0f, 99.5f, 3.0f } },
        { "reset in the middle", 480, { 33.3f, -1.0f, 33.3f, 200.9f } },
        { "shortest line", 1, { 0.0f, 2.5f, 1.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> reference { 0 };
        reference.prepare ({ 48000.0, 64, 2 });
        reference.setMaximumDelayInSamples (c.maximumDelay);

        CombDelayLine line;
        line.prepare (2, c.maximumDelay);
        ASSERT_EQ (line.getMaximumDelayInSamples(), reference.getMaximumDelayInSamples());

        juce::Random random (7);
        int sample = 0;

        for (const auto delay : c.delays)
        {
            if (delay < 0.0f)
            {
                reference.reset();
                line.reset();
                continue;
            }

            for (int i = 0; i < 64; ++i, ++sample)
            {
                for (int channel = 0; channel < 2; ++channel)
                {
                    const auto expected = reference.popSample (channel);
                    ASSERT_EQ (line.popSample (channel), expected) << "sample " << sample << " channel " << channel;

                    // A feedback loop, as the comb runs it: the output goes back in with fresh input.
                    const auto input = random.nextFloat() - 0.5f + 0.5f * expected;
                    reference.pushSample (channel, input);
                    line.pushSample (channel, input);
                }
            }

            reference.setDelay (delay);
            line.setDelay (delay);
        }
    }
}

TEST (CombDelayLine, LinesNeverPushedIntoStayUntouched)
{
    // 100 ms at 192 kHz in two channels, 150 KiB a line: prepared and reset, as every voice
    // prepares a comb per filter slot, the lines add next to nothing to what the process holds.
    std::vector<CombDelayLine> lines (64);
    const auto before = residentKib();

    for (auto& line : lines)
    {
        line.prepare (2, 19200);
        line.reset();
        line.setDelay (19000.0f);
        ASSERT_EQ (line.popSample (1), 0.0f);
    }

    EXPECT_LT (residentKib() - before, 64 * 150 / 4) << "at most a quarter of them backed";
}
