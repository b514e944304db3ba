// Sub oscillator: waveform choice, free-running phase and safety.
#include "engine/oscillators/SubOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Oscillators;

TEST (SubOscillatorTest, SubWaveChoicesMapToWaveforms)
{
    EXPECT_EQ (SubOscillator::waveformForSubWave (0), 2);
    EXPECT_EQ (SubOscillator::waveformForSubWave (1), 1);
    EXPECT_EQ (SubOscillator::waveformForSubWave (2), 3);
    EXPECT_EQ (SubOscillator::waveformForSubWave (7), 2);
}

TEST (SubOscillatorTest, RendersItsWaveformAndWraps)
{
    SubOscillator sub;
    sub.setWaveform (2);
    int wraps = 0;
    float peak = 0.0f;

    for (int i = 0; i < 44100; ++i)
    {
        peak = std::max (peak, sub.render (110.0f, 0.5f, 0.0f, 44100.0));
        wraps += sub.hasWrapped() ? 1 : 0;
    }

    EXPECT_EQ (wraps, 110);
    EXPECT_NEAR (peak, 1.0f, 0.001f);
}

TEST (SubOscillatorTest, NonFiniteInputsStayFinite)
{
    SubOscillator sub;
    sub.setWaveform (0);

    for (const auto f : { std::numeric_limits<float>::quiet_NaN(), 1.0e38f, -std::numeric_limits<float>::infinity() })
    {
        for (int i = 0; i < 100; ++i)
        {
            ASSERT_TRUE (std::isfinite (sub.render (f, 0.5f, std::numeric_limits<float>::quiet_NaN(), 44100.0)));
            ASSERT_GE (sub.getPhase(), 0.0f);
            ASSERT_LT (sub.getPhase(), 1.0f);
        }
    }
}

TEST (SubOscillatorTest, AdvancingKeepsThePhaseOfRendering)
{
    // A silent sub only advances; when it is heard again it must be where a
    // rendering sub would be.
    SubOscillator rendered, advanced;

    for (int n = 0; n < 10000; ++n)
    {
        const auto frequency = 40.0f + 0.05f * (float) n;
        rendered.render (frequency, 0.5f, 0.0f, 48000.0);
        advanced.advance (frequency, 48000.0);
        ASSERT_EQ (advanced.getPhase(), rendered.getPhase()) << n;
        ASSERT_EQ (advanced.hasWrapped(), rendered.hasWrapped()) << n;
    }

    // A run of samples at one frequency lands where rendering lands, also
    // backwards (negative frequencies) and with steps near the limit.
    for (const auto frequency : { 523.25f, -523.25f, 47000.0f, -47000.0f, 1.0e-3f, -1.0e-3f })
    {
        SubOscillator stepped, run;

        for (const auto length : { 1, 16, 64, 3, 500 })
        {
            for (int i = 0; i < length; ++i)
                stepped.render (frequency, 0.5f, 0.0f, 96000.0);

            run.advance (frequency, 96000.0, length);
            ASSERT_EQ (run.getPhase(), stepped.getPhase()) << frequency << " Hz, " << length;
            ASSERT_EQ (run.hasWrapped(), stepped.hasWrapped()) << frequency << " Hz, " << length;
        }
    }
}

TEST (SubOscillatorTest, LongRunsLandWhereSampleBySampleAdvancesLand)
{
    // A run leaps over the steps that stay inside one power-of-two range of
    // the phase; each case must land bit for bit where single steps land,
    // with the same wrap flag, over many cycles and runs of every length.
    // At 2^20 Hz the steps are exact: 1024 Hz is a power of two, and at
    // 1024.03125 and 1024.09375 Hz the step's last bit is half the spacing
    // of the phases in 0.5..1, where sums round by the phase's own last bit
    // (at the second the rounding goes up or down by where the phase came
    // into that range).
    struct Case
    {
        float frequency;
        double sampleRate;
    };

    const Case cases[] { { 1024.0f, 1048576.0 }, { 1024.03125f, 1048576.0 }, { 1024.09375f, 1048576.0 }, { 27.5f, 48000.0 }, { 41.2f, 48000.0 }, { 138.59f, 44100.0 }, { 1499.0f, 48000.0 }, { 2999.9f, 96000.0 }, { 0.01f, 48000.0 } };

    for (const auto& c : cases)
    {
        SubOscillator stepped, run;
        auto rendered = 0;

        // The first run ends on a wrap at 1024 Hz, where a leap must not stop at 1.
        for (const auto length : { 1024, 16, 17, 512, 100, 4096, 33, 256, 20000 })
        {
            for (int i = 0; i < length; ++i)
                stepped.advance (c.frequency, c.sampleRate);

            run.advance (c.frequency, c.sampleRate, length);
            rendered += length;
            ASSERT_EQ (run.getPhase(), stepped.getPhase()) << c.frequency << " Hz after " << rendered;
            ASSERT_EQ (run.hasWrapped(), stepped.hasWrapped()) << c.frequency << " Hz after " << rendered;
        }
    }
}

TEST (SubOscillatorTest, RunsAtChangingFrequenciesLandWhereSampleBySampleAdvancesLand)
{
    // A run keeps what it worked out for its step; a run at another step, or
    // back at an earlier one, must land bit for bit where single steps land.
    const float frequencies[] { 41.2f, 41.21f, 82.4f, 41.2f, 27.5f, 1499.0f, 41.2f, 0.01f, 138.59f, 41.21f };
    SubOscillator stepped, run;
    auto rendered = 0;

    for (int round = 0; round < 40; ++round)
    {
        for (const auto frequency : frequencies)
        {
            const auto length = 16 + (round * 37 + (int) frequency) % 700;

            for (int i = 0; i < length; ++i)
                stepped.advance (frequency, 48000.0);

            run.advance (frequency, 48000.0, length);
            rendered += length;
            ASSERT_EQ (run.getPhase(), stepped.getPhase()) << frequency << " Hz after " << rendered;
            ASSERT_EQ (run.hasWrapped(), stepped.hasWrapped()) << frequency << " Hz after " << rendered;
        }
    }
}
