// The Dynamics spectrum analyser told the size of each block: the spectra it
// holds once a block is through are those of an analyser that computes every
// interval, whatever the block size against the interval.
#include <gtest/gtest.h>

#include "engine/fx/modules/dynamics/DynamicsSpectrum.h"

#include <cmath>

using OMBRIX::Dynamics::DynamicsSpectrumAnalyser;

namespace
{
/** A sweep of two partials, so that every spectrum differs from the one before. */
float sampleAt (int n)
{
    const auto t = (float) n / 48000.0f;
    return 0.5f * std::sin (6.2831853f * (200.0f + 3.0f * t * 4000.0f) * t) + 0.2f * std::sin (6.2831853f * 5000.0f * t);
}
} // namespace

TEST (DynamicsSpectrum, TheSpectraAfterEachBlockAreThoseOfAnAnalyserThatComputesEveryInterval)
{
    struct Case
    {
        int blockSize, interval;
    };
    // Blocks shorter and longer than the interval, dividing it, divided by it and out of step with it.
    for (const auto c : { Case { 1, 256 }, Case { 100, 256 }, Case { 255, 256 }, Case { 256, 256 }, Case { 257, 256 }, Case { 512, 256 },
                          Case { 700, 256 }, Case { 512, 2048 }, Case { 3000, 2048 } })
    {
        DynamicsSpectrumAnalyser told, untold;
        for (auto* analyser : { &told, &untold })
        {
            analyser->prepare (48000.0);
            analyser->setInterval (c.interval);
        }

        auto n = 0, blocksWithNewSpectra = 0;
        auto lastInput = untold.getInputSpectrum();
        for (int block = 0; n < 12000; ++block)
        {
            told.beginBlock (c.blockSize);
            for (int i = 0; i < c.blockSize; ++i, ++n)
            {
                for (auto* analyser : { &told, &untold })
                {
                    analyser->pushInput (sampleAt (n));
                    analyser->pushOutput (0.5f * sampleAt (n));
                }
            }
            ASSERT_EQ (told.getInputSpectrum(), untold.getInputSpectrum()) << "block size " << c.blockSize << ", interval " << c.interval << ", block " << block;
            ASSERT_EQ (told.getOutputSpectrum(), untold.getOutputSpectrum()) << "block size " << c.blockSize << ", interval " << c.interval << ", block " << block;
            blocksWithNewSpectra += untold.getInputSpectrum() != lastInput ? 1 : 0;
            lastInput = untold.getInputSpectrum();
        }
        // The comparison means something only if the spectra moved.
        EXPECT_GT (blocksWithNewSpectra, 0) << "block size " << c.blockSize << ", interval " << c.interval;
    }
}
