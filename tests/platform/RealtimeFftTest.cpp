// The audio thread's real FFT: the same bins and samples as JUCE's real-only
// transforms (within -100 dB), and neither allocation nor release while it
// runs, where JUCE's in-place FFTW plans free a buffer on every call.
#include <gtest/gtest.h>

#include "platform/FftFactory.h"
#include "platform/RealtimeFft.h"
#include "support/AllocationGuard.h"

#include <vector>

namespace
{
double errorDb (const float* a, const float* b, int n)
{
    double difference = 0.0, reference = 0.0;

    for (int i = 0; i < n; ++i)
    {
        difference += ((double) a[i] - b[i]) * ((double) a[i] - b[i]);
        reference += (double) b[i] * b[i];
    }

    return 10.0 * std::log10 (difference / reference + 1.0e-30);
}
} // namespace

TEST (RealtimeFft, MatchesJucesRealOnlyTransformsWithoutTouchingTheHeap)
{
    for (int order : { 8, 11 })
    {
        const auto size = 1 << order;
        OMBRIX::Platform::RealtimeFft fft (order);
        const auto reference = OMBRIX::Platform::makeFft (order);
        ASSERT_EQ (fft.getSize(), size);

        juce::Random random (order);
        std::vector<float> samples ((size_t) size), juce ((size_t) (2 * size));

        for (auto& x : samples)
            x = 2.0f * random.nextFloat() - 1.0f;

        std::copy (samples.begin(), samples.end(), juce.begin());
        std::copy (samples.begin(), samples.end(), fft.getSamples());
        reference->performRealOnlyForwardTransform (juce.data(), true);

        {
            const OMBRIX::Testing::ScopedAllocationCounter counter;
            fft.forward();
            EXPECT_EQ (counter.count(), 0);
            EXPECT_EQ (counter.releases(), 0);
        }

        EXPECT_LT (errorDb (fft.getBins(), juce.data(), size + 2), -100.0) << "forward, order " << order;
        EXPECT_LT (errorDb (fft.getSamples(), samples.data(), size), -200.0) << "the forward transform keeps its input";

        reference->performRealOnlyInverseTransform (juce.data());

        {
            const OMBRIX::Testing::ScopedAllocationCounter counter;
            fft.inverse();
            EXPECT_EQ (counter.count(), 0);
            EXPECT_EQ (counter.releases(), 0);
        }

        EXPECT_LT (errorDb (fft.getSamples(), juce.data(), size), -100.0) << "inverse, order " << order;
        EXPECT_LT (errorDb (fft.getSamples(), samples.data(), size), -100.0) << "round trip, order " << order;
    }
}
