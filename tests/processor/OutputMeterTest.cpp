// The output meter's ballistics: RMS with a 0.3 s time constant, a peak
// that holds 2 s and then falls 1.0 per second, and the sticky clip flag.
#include <gtest/gtest.h>

#include "processor/OutputMeter.h"

#include <cmath>

using namespace OMBRIX;

namespace
{
constexpr double kRate = 48000.0;

struct Meter
{
    void feed (float value, double seconds, int channels = 2)
    {
        juce::AudioBuffer<float> block (channels, 480);
        const auto blocks = (int) std::lround (seconds * kRate / 480.0);

        for (int i = 0; i < blocks; ++i)
        {
            for (int ch = 0; ch < channels; ++ch)
                juce::FloatVectorOperations::fill (block.getWritePointer (ch), value, 480);

            OMBRIX::updateOutputMeter (state, published, block, kRate);
        }
    }

    void feedSingle (float value)
    {
        juce::AudioBuffer<float> block (2, 1);
        block.setSample (0, 0, value);
        block.setSample (1, 0, value);
        OMBRIX::updateOutputMeter (state, published, block, kRate);
    }

    OutputMeterState state;
    EngineSettings published;
};
} // namespace

TEST (OutputMeter, SteadyHalfScaleReadsMinusSixDecibels)
{
    Meter meter;
    meter.feed (0.5f, 0.3);
    const auto afterOneTimeConstant = 20.0f * std::log10 (0.5f * std::sqrt (1.0f - std::exp (-1.0f)));
    EXPECT_NEAR (meter.published.rmsLevelLeftDb.load(), afterOneTimeConstant, 0.05f);

    meter.feed (0.5f, 3.0);
    EXPECT_NEAR (meter.published.rmsLevelLeftDb.load(), -6.02f, 0.01f);
    EXPECT_NEAR (meter.published.rmsLevelRightDb.load(), -6.02f, 0.01f);
    EXPECT_NEAR (meter.published.peakLevelLeftDb.load(), -6.02f, 0.01f);
    EXPECT_FALSE (meter.published.clipped.load());
}

TEST (OutputMeter, ClipsOnlyAboveFullScaleAndTheFlagSticks)
{
    Meter exact;
    exact.feedSingle (1.0f);
    EXPECT_FALSE (exact.published.clipped.load());

    Meter over;
    over.feedSingle (1.2f);
    EXPECT_TRUE (over.published.clipped.load());
    EXPECT_NEAR (over.published.peakLevelLeftDb.load(), 1.58f, 0.01f);

    over.feed (0.0f, 1.9);
    EXPECT_TRUE (over.published.clipped.load());
    EXPECT_NEAR (over.published.peakLevelLeftDb.load(), 1.58f, 0.01f) << "the peak holds for 2 s";

    over.feed (0.0f, 0.6);
    // 0.5 s of the fall at 1.0 per second after the hold (2.5 s in all).
    EXPECT_NEAR (over.state.peakLeft, 1.2f - 0.5f, 0.01f);
}

TEST (OutputMeter, SilenceAndMonoAndReset)
{
    Meter silent;
    silent.feed (0.0f, 0.1);
    EXPECT_FLOAT_EQ (silent.published.rmsLevelLeftDb.load(), -100.0f);
    EXPECT_FLOAT_EQ (silent.published.peakLevelRightDb.load(), -100.0f);

    Meter mono;
    mono.feed (0.25f, 1.0, 1);
    EXPECT_FLOAT_EQ (mono.published.rmsLevelLeftDb.load(), mono.published.rmsLevelRightDb.load());
    EXPECT_FLOAT_EQ (mono.published.peakLevelLeftDb.load(), mono.published.peakLevelRightDb.load());

    mono.feedSingle (2.0f);
    OMBRIX::resetOutputMeter (mono.state, mono.published);
    EXPECT_FALSE (mono.published.clipped.load());
    EXPECT_FLOAT_EQ (mono.published.peakLevelLeftDb.load(), -100.0f);
    EXPECT_FLOAT_EQ (mono.state.peakLeft, 0.0f);

    juce::AudioBuffer<float> empty (2, 0);
    OMBRIX::updateOutputMeter (mono.state, mono.published, empty, kRate);
    EXPECT_FLOAT_EQ (mono.published.rmsLevelLeftDb.load(), -100.0f);
}
