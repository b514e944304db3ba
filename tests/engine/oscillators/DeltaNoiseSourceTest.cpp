// Delta noise: white range and pink without DC.
#include "engine/oscillators/DeltaNoiseSource.h"

#include <gtest/gtest.h>

#include <cmath>

using OMBRIX::Oscillators::DeltaNoiseSource;

TEST (DeltaNoiseSourceTest, WhiteStaysInRange)
{
    DeltaNoiseSource noise;
    noise.setSeed (3);
    double sum = 0.0;

    for (int i = 0; i < 100000; ++i)
    {
        const auto v = noise.next (false);
        ASSERT_TRUE (v >= -1.0f && v < 1.0f);
        sum += v;
    }

    EXPECT_NEAR (sum / 100000.0, 0.0, 0.01);
}

TEST (DeltaNoiseSourceTest, PinkHasNoDcAndFallsWithFrequency)
{
    DeltaNoiseSource noise;
    noise.setSeed (4);
    double sum = 0.0, energy = 0.0, differenceEnergy = 0.0;
    float previous = 0.0f;
    constexpr int count = 400000;

    for (int i = 0; i < count; ++i)
    {
        const auto v = noise.next (true);
        ASSERT_TRUE (std::isfinite (v));

        if (i >= 20000) // let the DC tracker settle
        {
            sum += v;
            energy += (double) v * v;
            differenceEnergy += (double) (v - previous) * (v - previous);
        }

        previous = v;
    }

    const auto n = (double) (count - 20000);
    const auto rms = std::sqrt (energy / n);
    EXPECT_LT (std::abs (sum / n), 0.1 * rms) << "the running average is removed";
    EXPECT_GT (rms, 0.05);
    EXPECT_LT (rms, 1.0);
    // White noise has twice its energy in its first difference; pink far less.
    EXPECT_LT (differenceEnergy / energy, 1.0);
}
