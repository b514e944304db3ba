// The audio-thread FFT gives the magnitudes JUCE's FFT gives (within
// -100 dB of the largest) and neither allocates nor frees while it runs.
#include <gtest/gtest.h>

#include "platform/FftFactory.h"
#include "platform/RealFft.h"
#include "support/AllocationGuard.h"

#include <vector>

TEST (RealFft, GivesJuceMagnitudesWithoutAllocatingOrFreeing)
{
    for (const auto order : { 6, 9, 11 })
    {
        OMBRIX::Platform::RealFft fft (order);
        const auto juceFft = OMBRIX::Platform::makeFft (order);
        const auto size = fft.getSize();
        juce::Random random (order);
        std::vector<float> expected ((size_t) (2 * size), 0.0f), actual ((size_t) (size / 2 + 1));

        for (int i = 0; i < size; ++i)
            fft.getInput()[i] = expected[(size_t) i] = 2.0f * random.nextFloat() - 1.0f;

        juceFft->performFrequencyOnlyForwardTransform (expected.data());

        {
            const OMBRIX::Testing::ScopedAllocationCounter counter;
            fft.computeMagnitudes (actual.data());
            EXPECT_EQ (counter.count(), 0);
            EXPECT_EQ (counter.releases(), 0);
        }

        auto largest = 0.0f, worst = 0.0f;

        for (int k = 0; k <= size / 2; ++k)
        {
            largest = std::max (largest, expected[(size_t) k]);
            worst = std::max (worst, std::abs (expected[(size_t) k] - actual[(size_t) k]));
        }

        EXPECT_LT (worst, 1.0e-5f * largest) << "order " << order;
    }
}
